#pragma once
// The text effect dialog ("Text Settings"): everything about one text line's
// look but its text, position and size in the main window. A group bar with
// the pages "General", "Gradient", "Shadow" and "Font Image Background"; a
// live preview of "Button Text:" drawn through the same mapping and text
// engine as the buttons, with the dialog's own font and TFont3D; Help,
// Cancel and OK. The dialog edits nothing itself: its owner fills it
// (LoadSettings) and, on OK, takes the settings back (StoredSettings).
#include "model/button_layout.h"
#include "model/effect_binding.h"
#include "platform/tfont.h"
#include "text3d/font3d.h"
#include "user_dialogs.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBox;

namespace plk {

class ColorBox;
class FontNameBox;
class SpinEdit;
class TextEngine;

// Every named part of the dialog, as the handlers and the tests reach them.
struct FontSettingsControls {
    QToolBox* GroupBar = nullptr;
    // "General"
    ColorBox* FontColor = nullptr;
    FontNameBox* FontName = nullptr;
    SpinEdit* FontSize = nullptr;
    QCheckBox* Bold = nullptr;
    QCheckBox* Italic = nullptr;
    SpinEdit* CharacterMargin = nullptr;
    ColorBox* BorderColor = nullptr;
    SpinEdit* BorderHeight = nullptr;
    SpinEdit* Altitude = nullptr;
    QComboBox* Site = nullptr;
    // "Gradient"
    QCheckBox* UseGradient = nullptr;
    ColorBox* GradientColor1 = nullptr;
    ColorBox* GradientColor2 = nullptr;
    QComboBox* GradientStyle = nullptr;
    // "Shadow"
    QComboBox* ShadowStyle = nullptr;
    SpinEdit* ShadowDarkness = nullptr;
    SpinEdit* ViewDirection = nullptr;
    // "Font Image Background"
    QPushButton* Button1 = nullptr; // Load Image
    QPushButton* Button2 = nullptr; // Clear Image
    QLabel* Label16 = nullptr;      // the texture's file name
    QLabel* Image2 = nullptr;       // the texture
    // Beside the group bar.
    QLabel* Image1 = nullptr; // the preview
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button3 = nullptr; // Help
    QPushButton* Button4 = nullptr; // Cancel
    QPushButton* Button5 = nullptr; // OK
};

// The group bar's pages, in order.
enum FontSettingsGroup { fsgGeneral = 0, fsgGradient = 1, fsgShadow = 2, fsgImageBackground = 3 };

class TfrmFontSettings : public QDialog {
    Q_OBJECT
public:
    // The preview's size in pixels.
    static constexpr QSize kPreviewSize{281, 150};

    // `engine` draws the preview (the main window's, so glyphs rendered for
    // the buttons serve the preview too); `showHelp` shows the topic "text".
    TfrmFontSettings(UserDialogs& dialogs, TextEngine& engine, std::function<void()> showHelp,
                     QWidget* owner);
    ~TfrmFontSettings() override;

    // True while the owner fills the controls: the preview is not drawn.
    bool LoadingSettings = false;

    const FontSettingsControls& Controls() const { return c_; }

    // Names what the dialog edits ("Mouse Over, line 1") in its title and in
    // the texture dialog's: "Text Settings – Mouse Over, line 1".
    void SetEditedLine(const QString& stateAndLine);

    // Fills the controls from a line's settings and texture file (loading
    // the texture into Image2) and "Button Text:" from `text`. Call with
    // LoadingSettings set, then FontColorChange.
    void LoadSettings(const TTextEffectSettings& settings, const QString& textureFile,
                      const QString& text);
    // `base` with the values of the setting controls.
    TTextEffectSettings StoredSettings(const TTextEffectSettings& base) const;
    // The texture file Label16 shows; empty for none.
    QString TextureFile() const;
    // The line's font file (absolute), shown in the font list; empty: the
    // family chosen there. Set after LoadSettings.
    void SetFontFile(const QString& fileName);
    QString FontFile() const;
    QString ButtonText() const;

    TEffectControls ShownInControls() const;
    void ShowInControls(const TEffectControls& values);

    // What the preview draws with, and the preview as last drawn.
    const TFont3D& PreviewFont3D() const { return previewFont3D_; }
    QImage PreviewImage() const;

public slots:
    // Redraws the preview from the controls; the change handler of every
    // setting control and of Edit1.
    void FontColorChange();
    void Button1Click();  // Load Image
    void Button2Click();  // Clear Image
    void FontFileClick(); // "Font file…" in the font list
    void BitBtn3Click();  // Help

private:
    void BuildWindow();
    QWidget* BuildGroupBar();
    QWidget* BuildPreviewSide();
    void ConnectHandlers();

    // Label16 shows the texture's file name; empty for none.
    void SetTextureFile(const QString& fileName);
    // Shows the texture in Image2; false, with the reason shown once, when
    // it cannot be read.
    bool ShowTexture(const QString& fileName);
    void ReportTextureFailure(const QString& fileName, const QString& message);

    UserDialogs& dialogs_;
    TextEngine& engine_;
    std::function<void()> showHelp_;
    FontSettingsControls c_;
    TTextEffectSettings base_{}; // what the fields without a control keep
    TFont previewTextFont_;
    TFont3D previewFont3D_;
    QString editedLine_;           // "Mouse Over, line 1"; empty: not named
    QString textureFile_;          // the name Label16 shows
    QStringList reportedTextures_; // unreadable textures already reported
};

// The texture dialog OP: bitmap files first, every picture the program
// reads as the second entry.
FileDialogRequest TextureOpenRequest();
// The font file dialog: TTF, OTF, WOFF and WOFF2 files.
FileDialogRequest FontFileOpenRequest();

} // namespace plk
