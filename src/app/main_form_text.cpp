// The "Configure F/X" buttons: the text effect dialog for line 1 or line 2
// of the state shown.
#include "app_constants.h"
#include "font_settings_form.h"
#include "main_form.h"
#include "model/document_extras.h"
#include "spin_edit.h"
#include "state_names.h"
#include "user_dialogs.h"

#include <QLineEdit>
#include <QToolBox>

namespace plk {

void TfrmMain::ButtonText1Click() {
    ConfigureTextLine(1);
}

void TfrmMain::ButtonText2Click() {
    ConfigureTextLine(2);
}

void TfrmMain::ConfigureTextLine(int line) {
    // The dialog works on a copy: the layout changes only on OK.
    TButtonLayout copy = CurrentLayout();
    const bool first = line == 1;
    TTextEffectSettings& effect = first ? copy.Text1Effect : copy.Text2Effect;
    CountedString<255>& texture = first ? copy.Text1BackgroundFile : copy.Text2BackgroundFile;
    QLineEdit* text = first ? c_.Text1 : c_.Text2;
    SpinEdit* fontSize = first ? c_.FontSizeValue : c_.FontSizeValue2;
    ++changeGroupDepth_; // OK sets several boxes: one step
    {
        TfrmFontSettings dialog(
            dialogs_, composer_.Text().Engine(), [this] { ShowHelpTopic(kHelpTopicText); }, this);
        dialog.SetEditedLine(
            QStringLiteral("%1, line %2").arg(StateCaption(CurrentState)).arg(line));
        dialog.LoadingSettings = true;
        dialog.Controls().GroupBar->setCurrentIndex(fsgGeneral);
        dialog.LoadSettings(effect, texture.ToQString(), text->text());
        TLineExtras& extras = Layouts.Extras.ForState(CurrentState).Line(line);
        dialog.SetFontFile(extras.FontFile);
        dialog.LoadingSettings = false;
        dialog.FontColorChange();
        if (dialogs_.RunModal(dialog) == QDialog::Accepted) {
            texture.Assign(dialog.TextureFile());
            effect = dialog.StoredSettings(effect);
            // Through the main window's boxes, whose handlers mark the layout
            // modified and redraw; the size box holds at most 46.
            fontSize->SetValue(effect.FontSize);
            text->setText(dialog.ButtonText());
            CurrentLayout() = copy;
            extras.FontFile = dialog.FontFile(); // what only a document keeps
            LayoutModified = true;
        }
    }
    // Stores the controls first, so the line's text and size are the boxes'.
    RenderCurrentButton();
    --changeGroupDepth_;
    RecordChange(QStringLiteral("Text Effect"));
}

} // namespace plk
