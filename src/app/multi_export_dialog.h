#pragma once
// The Multiple Export dialog: the caption list, the file name prefix, the
// image type, the export type (buttons only or with an HTML table), the
// export folder, and the rollover script with the states it shows.
#include "export/multi_export_settings.h"

#include <QDialog>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace plk {

class ColorBox;
class UserDialogs;

class TfrmMultiExport : public QDialog {
    Q_OBJECT
public:
    // `startFolder`: the folder used last; `showHelp` shows a help topic.
    TfrmMultiExport(UserDialogs& dialogs, const QString& startFolder,
                    std::function<void(const QString& topic)> showHelp, QWidget* parent = nullptr);

    // The controls, named as the handlers and the tests reach them.
    QGroupBox* GroupBox1;
    QLabel* Label4;
    QPlainTextEdit* Memo1; // Tab leaves it; Ctrl+Tab types the tab before a link
    QLabel* LinkHint;      // "Caption<Tab>link<Tab>title"
    QLabel* Label3;
    QLineEdit* Edit1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QGroupBox* GroupBox2;
    QLineEdit* FolderEdit;     // the export folder, typed or picked
    QPushButton* BrowseButton; // picks the folder
    QCheckBox* CheckBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QCheckBox* CssPageBox; // the CSS page instead of the table and its script
    QLabel* LanguageLabel;
    QLineEdit* LanguageEdit; // the CSS page's language tag; empty: English
    QCheckBox* SpriteBox;    // CSS page: one image a button holding its three states
    QCheckBox* FragmentBox;  // CSS page: a style sheet and a snippet instead of the page
    QLabel* ScaleLabel;
    QComboBox* ScaleBox;       // "1x", "2x (High Density)", "3x (High Density)"
    QCheckBox* TransparentBox; // transparent corners
    QCheckBox* WebpLossyBox;   // lossy WebP; enabled for the WebP type
    QLabel* CurrentLabel;
    QSpinBox* CurrentBox; // the page's current button from 1; 0 "None"; read with a page
    QLabel* NamesLabel;
    QComboBox* NamesBox; // numbered file names, or from the captions
    QLabel* MatteLabel;
    ColorBox* MatteBox;   // a transparent GIF's matte (gif_matte_box.h)
    QPushButton* Button3; // Help
    QPushButton* Button2; // Cancel
    QPushButton* Button1; // OK

    // The export folder as it stands (kept whether the dialog ends with OK or Cancel).
    QString Folder() const;
    // What the batch writes, from the controls' values and checked states.
    TMultiExportSettings Settings() const;
    // The caption lines of Memo1.
    QStringList Captions() const;

    void ComboBox1Change();
    void ComboBox2Change();
    void CheckBox1Click();
    // The CSS page writes all three states and has no script: the script
    // controls rest while it is chosen.
    void CssPageClick();
    // Sprites and the fragment are choices of the CSS page alone.
    void CssChoicesEnable();
    void BitBtn3Click();
    void BrowseClick();

    // CanClose for OK: the settings can be used, with a page no caption
    // line's link is refused and the current button is in the list, and
    // the export folder is there (a missing one is created when the user
    // agrees). Otherwise the reason is shown over the dialog, which stays
    // open with all it holds.
    bool FormCloseQuery();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FolderIsReady();
    std::optional<QString> CaptionsProblem() const;

    UserDialogs& dialogs_;
    std::function<void(const QString&)> showHelp_;
    QButtonGroup* radios_;
};

} // namespace plk
