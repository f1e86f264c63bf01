#pragma once
// Export Animated: the dialog that chooses the states taking part and how
// long each is shown (TfrmAnimExport), and the save dialog SD that follows.
#include "export/animated_export.h"
#include "user_dialogs.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace plk {

class ColorBox;
class SpinEdit;

// SD: GIF, and WebP beside it; the chosen entry decides the format,
// whatever extension the name is given.
inline const QString kAnimationFilter =
    QStringLiteral("Animated GIF(*.gif)|*.gif|Animated WebP(*.webp)|*.webp");
inline constexpr int kAnimationFilterWebP = 1;
FileDialogRequest AnimationSaveRequest();
AnimationFormat AnimationFormatForEntry(int filterIndex);

class TfrmAnimExport : public QDialog {
    Q_OBJECT
public:
    // `showHelp` shows a topic of the program's help file.
    TfrmAnimExport(UserDialogs& dialogs, std::function<void(const QString& topic)> showHelp,
                   QWidget* parent = nullptr);

    // The frame table as the controls show it; a spin edit whose text is no
    // number counts as 1.
    AnimationChoice Choice() const;
    // The frames' scale: 1, or 2 or 3 for high-density screens.
    int Scale() const;

    // CanClose for OK: false, after saying so, while fewer than two states
    // are checked. Cancel, Esc and the close box always close.
    bool FormCloseQuery();
    // Help: the topic "animbutton".
    void Button3Click();

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // Default
    QCheckBox* CheckBox2 = nullptr; // Mouse Over
    QCheckBox* CheckBox3 = nullptr; // Mouse Down
    SpinEdit* SpinEdit1 = nullptr;
    SpinEdit* SpinEdit2 = nullptr;
    SpinEdit* SpinEdit3 = nullptr;
    QLabel* ScaleLabel = nullptr;
    QComboBox* ScaleBox = nullptr;       // "1x", "2x (High Density)", "3x (High Density)"
    QPushButton* Button1 = nullptr;      // OK
    QPushButton* Button2 = nullptr;      // Cancel
    QPushButton* Button3 = nullptr;      // Help
    QCheckBox* TransparentBox = nullptr; // transparent corners on every frame
    QCheckBox* WebpLossyBox = nullptr;   // a WebP's frames lossy
    QLabel* MatteLabel = nullptr;
    ColorBox* MatteBox = nullptr; // a transparent GIF's matte (gif_matte_box.h)

    void done(int result) override;

private:
    UserDialogs& dialogs_;
    std::function<void(const QString&)> showHelp_;
};

} // namespace plk
