// Styles: a new untitled layout from one of them (New from Style), and the
// open layout kept as a style of the user's own (Save as Style).
#include "ini_file.h"
#include "main_form.h"
#include "save_style_dialog.h"
#include "style_gallery_dialog.h"
#include "user_dialogs.h"

#include <QLineEdit>

namespace plk {

namespace {
// [Styles] PreviewBackground=checkerboard|light|dark|#rrggbb
const QString kStylesSection = QStringLiteral("Styles");
const QString kPreviewBackgroundKey = QStringLiteral("PreviewBackground");
} // namespace

void TfrmMain::NewFromStyle1Click() {
    // The styles are read first: when they cannot be, the layout stays and
    // nothing is asked.
    const Result<std::vector<TLayoutStyle>> styles = ReadStyleIndex(options_.StylesFolder);
    if (!styles) {
        dialogs_.ShowError(styles.message());
        return;
    }
    // The user's own styles add to them; a damaged index of theirs is
    // reported and leaves the built-in ones to choose from.
    Result<std::vector<TLayoutStyle>> own = ReadUserStyles(options_.UserStylesFolder);
    if (!own) {
        dialogs_.ShowError(own.message());
        own = std::vector<TLayoutStyle>{};
    }
    const auto remove = [this](const TLayoutStyle& style) {
        if (!dialogs_.AskYesNo(QStringLiteral("Remove Style"),
                               QStringLiteral("Remove your style \"%1\"?").arg(style.Name)))
            return false;
        const Status s = RemoveUserStyle(options_.UserStylesFolder, style.Name);
        if (!s) dialogs_.ShowError(s.message());
        return bool(s);
    };
    TfrmStyleGallery gallery(*styles, this, *own, remove);
    // The background last chosen, kept in the INI file.
    const TPreviewBackground background = PreviewBackgroundFromText(
        IniFile(options_.SettingsFile).ReadText(kStylesSection, kPreviewBackgroundKey));
    gallery.SetBackground(background);
    gallery.PickColour = [this](const QColor& initial) {
        return dialogs_.PickColor(initial, QStringLiteral("Preview Background"));
    };
    const bool accepted = dialogs_.RunModal(gallery) == QDialog::Accepted;
    if (gallery.Background() != background) {
        IniFile ini(options_.SettingsFile);
        ini.WriteText(kStylesSection, kPreviewBackgroundKey, PreviewBackgroundText(gallery.Background()));
        if (const Status s = ini.Save(); !s)
            qWarning("plakorin: preview background not saved: %s", qPrintable(s.message()));
    }
    if (!accepted || !gallery.ChosenLayouts()) return;
    // Asked once a style is chosen: a gallery closed without one asks nothing.
    if (!SavePromptAllowsGoingOn()) return;
    StartDocumentFrom(*gallery.ChosenLayouts());
}

void TfrmMain::SaveAsStyle1Click() {
    TfrmSaveStyle dialog(this);
    if (dialogs_.RunModal(dialog) != QDialog::Accepted) return;
    const QString name = dialog.NameEdit->text().trimmed();
    if (name.isEmpty()) return;
    const Result<std::vector<TLayoutStyle>> own = ReadUserStyles(options_.UserStylesFolder);
    if (own && FindStyle(*own, name) &&
        !dialogs_.AskYesNo(QStringLiteral("Save as Style"),
                           QStringLiteral("You have a style named \"%1\". Replace it?").arg(name)))
        return;
    // The layout as the controls show it, as Save keeps it.
    CurrentLayout() = ReadLayoutFromControls(CurrentLayout());
    const Status s = SaveUserStyle(options_.UserStylesFolder, name, dialog.DescriptionEdit->text(), Layouts);
    if (!s) dialogs_.ShowError(s.message());
}

} // namespace plk
