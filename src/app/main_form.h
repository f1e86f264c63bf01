#pragma once
// The main window: the three buttons of the open layout, the option bar whose
// controls edit the state shown, menus, tool bar and status bar. Handler
// names follow the controls and events they serve (ShapeValueClick, ...).
#include "button_save_dialog.h"
#include "model/button_layout.h"
#include "model/control_binding.h"
#include "picture_loading.h"
#include "preview_background.h"
#include "render/composer.h"
#include "render/transparent_corners.h"
#include "undo_history.h"
#include "window_title.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBox;
class QToolButton;

namespace plk {

class ClickableImage;
class ColorBox;
class SpinEdit;
class StateBox;
class UserDialogs;

struct MainFormOptions {
    UserDialogs* Dialogs = nullptr; // required; outlives the window
    QString SettingsFile;           // the INI file with the window settings
    QString HelpFile;               // the ".hlp" file beside the program
    QString StylesFolder;           // the built-in styles (layout_styles.h)
    QString UserStylesFolder;       // the user's own styles: Save as Style
};

// Every named part of the window, as the handlers and the tests reach them.
struct MainFormControls {
    // "Button General"
    QComboBox* ShapeValue = nullptr;
    SpinEdit* btnWidth = nullptr;
    SpinEdit* btnHeight = nullptr;
    ColorBox* TransparentColor = nullptr;
    SpinEdit* RoundedValue = nullptr;
    // "Button F/X"
    ColorBox* Fill1 = nullptr;
    QComboBox* GradientDirection = nullptr;
    ColorBox* Fill2 = nullptr;
    QCheckBox* UseShadowValue = nullptr;
    SpinEdit* ShadowOffsetValue = nullptr;
    ColorBox* ShadowColor = nullptr;
    QCheckBox* UseOutline = nullptr;
    ColorBox* OutlineColor = nullptr;
    SpinEdit* OutlineWidth = nullptr;
    // "Text General"
    QLineEdit* Text1 = nullptr;
    SpinEdit* FontTop = nullptr;
    SpinEdit* FontLeft = nullptr;
    SpinEdit* FontSizeValue = nullptr;
    QPushButton* ButtonText1 = nullptr;
    QLineEdit* Text2 = nullptr;
    SpinEdit* FontTop2 = nullptr;
    SpinEdit* FontLeft2 = nullptr;
    SpinEdit* FontSizeValue2 = nullptr;
    QPushButton* ButtonText2 = nullptr;
    // "Button Image"
    QPushButton* Button2 = nullptr;           // Load
    QPushButton* Button4 = nullptr;           // Clear
    QLabel* Label26 = nullptr;                // the picture's file name
    std::array<QGroupBox*, 3> PictureBoxes{}; // GroupBox7, GroupBox8, GroupBox9
    std::array<QLabel*, 3> PictureImages{};   // Image10, Image11, Image12
    SpinEdit* ImageLeft = nullptr;            // "Top:", the picture's y
    SpinEdit* ImageTop = nullptr;             // "Left:", the picture's x

    QToolBox* OptionBar = nullptr;
    QWidget* Panel1 = nullptr;
    StateBox* GroupBox1 = nullptr; // Default
    StateBox* GroupBox3 = nullptr; // Mouse Over
    StateBox* GroupBox2 = nullptr; // Mouse Down
    ClickableImage* Image1 = nullptr;
    ClickableImage* Image2 = nullptr;
    ClickableImage* Image3 = nullptr;

    // Menu items.
    QAction* NewLayout1 = nullptr;
    QAction* NewFromStyle1 = nullptr; // the style gallery (main_form_styles.cpp)
    QAction* SaveAsStyle1 = nullptr;  // the layout as a style of the user's own
    // View > Preview Background: what the three buttons are shown over while
    // File > Transparent Corners is ticked (and the style gallery always).
    QAction* PreviewCheckerboard1 = nullptr;
    QAction* PreviewLight1 = nullptr;
    QAction* PreviewDark1 = nullptr;
    QAction* PreviewColour1 = nullptr;
    QAction* OpenLayout1 = nullptr;
    QAction* SaveLayout1 = nullptr;
    QAction* SaveLayoutAs1 = nullptr;
    QAction* ExportDefaultButton1 = nullptr;
    QAction* ExportOverButton1 = nullptr;
    QAction* ExportClickButton1 = nullptr;
    QAction* TransparentCorners1 =
        nullptr;                     // checked: the three exports above keep transparent corners
    QAction* LossyWebp1 = nullptr;   // checked: they write WebP lossy
    QAction* SmoothEdges1 = nullptr; // the layout's Smooth Edges setting
    // "Export Scale": the single exports draw the button 1, 2 or 3 times as large.
    QMenu* ExportScale1 = nullptr;
    QAction* ExportScale1x = nullptr;
    QAction* ExportScale2x = nullptr;
    QAction* ExportScale3x = nullptr;
    QAction* ExportMultiple1 = nullptr;
    QAction* ExportAnimated1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* OpenRecent1 = nullptr;    // the layouts opened or saved last
    QAction* ClearRecent1 = nullptr; // "Clear Menu" at its foot
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* CopyDefaultLayout1 = nullptr;
    QAction* CopyOverLayout1 = nullptr;
    QAction* CopyDownLayout1 = nullptr;
    QAction* SingleButtonLayout1 = nullptr;
    QAction* FullButtonLayout1 = nullptr;
    QAction* OptionBarLeft1 = nullptr;
    QAction* OptionBarRight1 = nullptr;
    QAction* DefaultButton1 = nullptr;
    QAction* OverButton1 = nullptr;
    QAction* DownButton1 = nullptr;
    QAction* PlakorinHelp1 = nullptr;
    QAction* AboutPlakorin1 = nullptr;

    // Tool bar buttons.
    QToolButton* ToolButton2 = nullptr; // New
    QToolButton* ToolButton5 = nullptr; // Open
    QToolButton* ToolButton1 = nullptr; // Save
    QToolButton* ToolButton4 = nullptr; // Export Multiple
    QToolButton* ToolButton8 = nullptr; // Export Animated
    QToolButton* ToolButton6 = nullptr; // Help

    StateBox* StateBoxFor(int state) const {
        return state == bstDefault ? GroupBox1 : state == bstOver ? GroupBox3 : GroupBox2;
    }
    QAction* StateItemFor(int state) const {
        return state == bstDefault ? DefaultButton1 : state == bstOver ? OverButton1 : DownButton1;
    }
};

// How a save ended: the save questions let a command go on only after Saved.
enum class [[nodiscard]] SaveOutcome{Saved, Cancelled, Failed};

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(const MainFormOptions& options, QWidget* parent = nullptr);
    ~TfrmMain() override; // FormDestroy: writes the INI file

    // The open document. Layouts holds DefaultLayout, OverLayout, DownLayout.
    TLayoutSet Layouts;
    int CurrentState = 0;          // 1, 2 or 3 once the window is up
    bool RenderingEnabled = false; // false while the program fills the controls
    // Unsaved changes; the caption follows it.
    ModifiedFlag LayoutModified{[this] { UpdateWindowTitle(); }};

    TButtonLayout& DefaultLayout() { return Layouts.Default; }
    TButtonLayout& OverLayout() { return Layouts.Over; }
    TButtonLayout& DownLayout() { return Layouts.Down; }
    // The layout of CurrentState (DownLayout for anything but 1 and 2).
    TButtonLayout& CurrentLayout() { return Layouts.ForState(CurrentState); }

    const MainFormControls& Controls() const { return c_; }
    // The finished buttons Image1, Image2, Image3, as the exports take them.
    const TDisplayImages& DisplayImages() const { return images_; }
    // The picture placed on a state's button (Image10..Image12); null: none.
    const TBitmap* Picture(int state) const;
    // The layout file Save writes to; empty until one is opened or chosen.
    // Opening a file that is not a whole layout file leaves it empty, so
    // Save asks where to write instead of cutting that file.
    const QString& CurrentFileName() const { return currentFileName_; }
    const QString& SettingsFile() const { return options_.SettingsFile; }

    // The binding of the controls to a record.
    TEditorControls ShownInControls() const;
    TButtonLayout ReadLayoutFromControls(const TButtonLayout& base);
    void WriteLayoutToControls(const TButtonLayout& layout);
    // The same for the state shown, with the lines' texts in any language
    // (kept beside the record when it cannot hold them).
    void StoreControls();
    void WriteStateToControls(int state);

    // Redraws; both do nothing while RenderingEnabled is false.
    void RenderCurrentButton();
    void RenderAllButtons();
    // File > Smooth Edges: the layout's setting, one undoable change.
    void SmoothEdges1Click(bool checked);
    // The item's check as the layout has it (after Open, New, Undo...).
    void ShowSmoothEdges();

    // Opens a layout file without the open dialog (the command line's file);
    // the save prompt is not asked since nothing can be unsaved yet.
    bool OpenLayoutFile(const QString& fileName);

    // Shows a topic of the help file, or says plainly why it cannot.
    void ShowHelpTopic(const QString& topic);

public slots:
    // Change handlers of the option bar controls.
    void ShapeValueClick();
    void ShadowOffsetValueChange();
    void UseShadowValueClick();
    void GradientDirectionChange();
    void ImageTopChange();

    // File commands.
    void ToolButton2Click(); // New
    void NewFromStyle1Click();
    void SaveAsStyle1Click();
    void ToolButton5Click();        // Open
    SaveOutcome ToolButton1Click(); // Save
    SaveOutcome SaveLayoutAs1Click();
    void ExportDefaultButton1Click();
    void ExportOverButton1Click();
    void ExportClickButton1Click();
    void ExportAnimated1Click();
    void Exit1Click();

    // The text effect dialog for text line 1 or 2 ("Configure F/X").
    void ButtonText1Click();
    void ButtonText2Click();

    // Pictures.
    void Button2Click(); // Load
    void Button4Click(); // Clear

    // States, views, copying.
    void ButtonSelection(QAction* sender);
    void ButtonImageSelection(QObject* sender);
    void GroupBox1Click(QObject* sender);
    void ViewLayout(QAction* sender);
    void OptionBarSelect(QAction* sender);
    void Panel1Resize();
    void CopyDefaultLayout1Click(QAction* sender);

    // Undo and redo over the three layouts and their pictures (main_form_undo.cpp).
    void Undo1Click();
    void Redo1Click();

    // Help and about.
    void PlakorinHelp1Click();
    void ToolButton6Click();
    void AboutPlakorin1Click();

    // Export Multiple (main_form_multi_export.cpp).
    void ExportMultiple1Click();

protected:
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A layout file dropped anywhere opens; a picture dropped on a state's
    // button box becomes that state's picture (main_form_desktop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool missingShown_ = false; // the status bar names missing characters

    // Building the window (main_form_ui.cpp).
    void BuildWindow();
    void BuildMenus();
    void BuildExportScaleMenu(QMenu* file);
    void BuildToolBar();
    QWidget* BuildOptionBar();
    QWidget* BuildButtonPanel();
    void ConnectHandlers();
    void ShowControls(const TEditorControls& shown);

    void ReadSettings();
    void WriteSettings();
    void ClickCheckedStateItem();
    void ShowDefaultBoxSelected();
    void ApplyButtonView();
    void PlaceStateBoxes();
    void ApplyOptionBarSide();

    TSharedShape SharedShape() const;
    TButtonPictures Pictures() const;
    void ShowDisplayImage(int state);
    // The state's button as the view shows it (main_form_styles.cpp).
    QPixmap PreviewPixmap(int state) const;
    void BuildPreviewMenu(QMenu* view);
    void SetPreviewBackground(const TPreviewBackground& background, bool keep);
    TPreviewBackground previewBackground_;
    void ShowPicture(int state);
    void SetPicture(int state, std::optional<TBitmap> picture);
    void ReportRenderFailure(const Status& status);
    // The status bar names the characters of the drawn lines that no
    // installed font has (drawn as empty boxes); cleared when there are none.
    void ShowMissingCharacters();
    void ConfigureTextLine(int line);

    // With unsaved changes, asks whether to save them first: Yes saves, No
    // lets them go, Cancel (Esc, the close box) keeps them. False when the
    // command must stop: Cancel, or a save that was cancelled or failed.
    bool UnsavedChangesMayGo(const QString& caption, const QString& question);
    // The question before New and Open.
    bool SavePromptAllowsGoingOn();
    // The document the window starts with and New makes: the default layout
    // in all three states, no pictures, Default shown and drawn, no file,
    // nothing unsaved and nothing to undo.
    void StartFreshDocument();
    // The same with the three layouts given (a style's).
    void StartDocumentFrom(const TLayoutSet& layouts);
    // Loads the picture each of the three layouts names; the ones that
    // cannot be read are left out and returned, to be told once.
    PictureFailures LoadStatePictures();
    SaveOutcome WriteLayoutsTo(const QString& fileName);
    // The file Save writes for `fileName`: itself, or, when a .PL4 file
    // would lose something of the layout and the user agrees, the same name
    // as a .plk document; nothing when the user declines.
    std::optional<QString> FileKeepingAll(const QString& fileName);
    // Save and Save As: the layout to `fileName` (or its .plk, see above),
    // which becomes the document's file once written.
    SaveOutcome SaveTo(const QString& fileName);
    // Loads a picture file for the state shown, as Load does after its dialog.
    void LoadPictureFile(const QString& fileName);
    void ExportButton(int state);
    // The scale checked in the "Export Scale" menu.
    int ExportScale() const;

    MainFormOptions options_;
    UserDialogs& dialogs_;
    MainFormControls c_;
    QActionGroup* viewGroup_ = nullptr;
    QActionGroup* sideGroup_ = nullptr;
    QActionGroup* stateGroup_ = nullptr;

    ButtonComposer composer_;
    TDisplayImages images_;
    // While Transparent Corners is ticked: images_ drawn again in the same
    // way over the contrast keys, which gives each pixel its alpha.
    TDisplayImages overContrast_;
    // The corners of the display images as they stand: from overContrast_,
    // or, while Transparent Corners is not ticked, from the buttons drawn
    // again over the contrast keys now.
    TCornerSource ShownCorners();
    std::array<std::optional<TBitmap>, 3> pictures_; // Image10, Image11, Image12
    ButtonSaveDialog buttonSaveDialog_;
    QString currentFileName_;
    QString lastExportFolder_; // where the next multiple export starts
    QString lastLayoutFolder_; // where a layout was last opened or saved
    // The folder the layout dialogs open in.
    QString LayoutDialogFolder() const;

    // The layout file the caption names (main_form_desktop.cpp).
    void SetDocumentFile(const QString& fileName);
    void UpdateWindowTitle();
    QString documentFile_;
    // The Open Recent menu and its list in the INI file.
    void BuildRecentMenu(QMenu* file, QAction* before);
    void FillRecentMenu();
    void SetRecentFiles(const QStringList& files);
    // Open without its dialog: the save question, then the file.
    void OpenLayoutAfterPrompt(const QString& fileName);
    QStringList recentFiles_;
    // Undo history (main_form_undo.cpp). Handlers that change the document
    // record the result; inside a group of changes (the text effect dialog
    // setting several boxes) only the group's end records.
    void BuildUndoItems(QMenu* edit);
    DocumentState CurrentDocument() const;
    void RecordChange(const QString& what, const QObject* mergeKey = nullptr);
    void RecordControlChange(); // a change handler's sender names the step
    void ResetHistory();        // New, Open: the layout as it is, saved
    void MarkHistorySaved();
    void ApplyDocument(const DocumentState& state);
    void UpdateUndoItems();
    QString ControlName(const QObject* control) const;
    UndoHistory history_;
    std::array<quint64, 3> pictureIds_{}; // which load each picture is; 0: none
    quint64 nextPictureId_ = 0;
    int changeGroupDepth_ = 0;
    // The state whose button box or picture box is at `pos`; 0: none.
    int StateBoxAt(const QPoint& pos) const;
};

} // namespace plk
