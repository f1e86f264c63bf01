// Styles: a new untitled layout from one of them (New from Style), and the
// open layout kept as a style of the user's own (Save as Style).
#include "ini_file.h"
#include "main_form.h"
#include "render/transparent_corners.h"
#include "save_style_dialog.h"
#include "style_gallery_dialog.h"
#include "user_dialogs.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace plk {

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
    // One preview background for the gallery and the window's buttons.
    const TPreviewBackground background = previewBackground_;
    gallery.SetBackground(background);
    gallery.PickColour = [this](const QColor& initial) {
        return dialogs_.PickColor(initial, QStringLiteral("Preview Background"));
    };
    const bool accepted = dialogs_.RunModal(gallery) == QDialog::Accepted;
    if (gallery.Background() != background) SetPreviewBackground(gallery.Background(), true);
    if (!accepted || !gallery.ChosenLayouts()) return;
    // Asked once a style is chosen: a gallery closed without one asks nothing.
    if (!SavePromptAllowsGoingOn()) return;
    StartDocumentFrom(*gallery.ChosenLayouts());
}

void TfrmMain::BuildPreviewMenu(QMenu* view) {
    QMenu* menu = view->addMenu(QStringLiteral("Preview &Background"));
    menu->setObjectName(QStringLiteral("PreviewBackground1"));
    auto* group = new QActionGroup(this);
    const auto item = [&](const char* name, const QString& text, PreviewBackground kind) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setStatusTip(QStringLiteral(
            "Show the buttons on this background while Transparent Corners is ticked"));
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, kind] {
            TPreviewBackground chosen{kind, {}};
            if (kind == PreviewBackground::Colour) {
                const std::optional<QColor> colour = dialogs_.PickColor(
                    previewBackground_.Colour.isValid() ? previewBackground_.Colour
                                                        : QColor(Qt::white),
                    QStringLiteral("Preview Background"));
                if (!colour) {
                    SetPreviewBackground(previewBackground_, false); // the check mark back
                    return;
                }
                chosen.Colour = *colour;
            }
            SetPreviewBackground(chosen, true);
        });
        return a;
    };
    c_.PreviewCheckerboard1 = item("PreviewCheckerboard1", QStringLiteral("Checkerboard"),
                                   PreviewBackground::Checkerboard);
    c_.PreviewLight1 = item("PreviewLight1", QStringLiteral("Light"), PreviewBackground::Light);
    c_.PreviewDark1 = item("PreviewDark1", QStringLiteral("Dark"), PreviewBackground::Dark);
    c_.PreviewColour1 =
        item("PreviewColour1", QStringLiteral("Colour\u2026"), PreviewBackground::Colour);
    SetPreviewBackground(
        PreviewBackgroundFromText(
            IniFile(options_.SettingsFile).ReadText(kPreviewSection, kPreviewBackgroundKey)),
        false);
    // Ticking Transparent Corners shows the corners as an export will write
    // them: the buttons are drawn again, also over the contrast keys.
    connect(c_.TransparentCorners1, &QAction::toggled, this, [this](bool on) {
        if (!on) overContrast_ = TDisplayImages();
        if (on && RenderingEnabled) return RenderAllButtons();
        for (int state : {bstDefault, bstOver, bstDown})
            ShowDisplayImage(state);
    });
}

void TfrmMain::SetPreviewBackground(const TPreviewBackground& background, bool keep) {
    previewBackground_ = background;
    QAction* items[] = {c_.PreviewCheckerboard1, c_.PreviewLight1, c_.PreviewDark1,
                        c_.PreviewColour1};
    items[int(background.Kind)]->setChecked(true);
    if (keep) {
        IniFile ini(options_.SettingsFile);
        ini.WriteText(kPreviewSection, kPreviewBackgroundKey, PreviewBackgroundText(background));
        if (const Status s = ini.Save(); !s)
            qWarning("plakorin: preview background not saved: %s", qPrintable(s.message()));
    }
    if (c_.Image1)
        for (int state : {bstDefault, bstOver, bstDown})
            ShowDisplayImage(state);
}

QPixmap TfrmMain::PreviewPixmap(int state) const {
    const TBitmap& shown = images_.ForState(state);
    if (!c_.TransparentCorners1 || !c_.TransparentCorners1->isChecked() || shown.Empty())
        return QPixmap::fromImage(shown.Image());
    QPixmap picture(shown.Width(), shown.Height());
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), PreviewBackgroundBrush(previewBackground_));
    painter.drawImage(0, 0,
                      WithTransparentCorners(shown, overContrast_.ForState(state), Layouts, state,
                                             SharedShape()));
    return picture;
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
    StoreControls();
    const Status s =
        SaveUserStyle(options_.UserStylesFolder, name, dialog.DescriptionEdit->text(), Layouts);
    if (!s) dialogs_.ShowError(s.message());
}

} // namespace plk
