// The main window's life: creation, the INI file, the close query, help and
// the about box.
#include "main_form.h"

#include "about_box.h"
#include "app_constants.h"
#include "app_icons.h"
#include "clickable_widgets.h"
#include "color_box.h"
#include "help_file.h"
#include "model/layout_defaults.h"
#include "spin_edit.h"
#include "state_names.h"
#include "user_dialogs.h"
#include "window_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBox>
#include <QToolButton>

namespace plk {

// options.Dialogs is dereferenced in the initialiser list, so it must not be null, and the dialogs
// object must outlive the window. The body depends on its order: the controls are built, then
// connected, then set from the INI file, and the document is started last.
TfrmMain::TfrmMain(const MainFormOptions& options, QWidget* parent)
    : QMainWindow(parent), Layouts(DefaultLayoutSet()), options_(options),
      dialogs_(*options.Dialogs) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle);
    setWindowIcon(MakeProgramIcon());
    // The designed face where the desktop has it; the desktop's own otherwise.
    if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
        setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // Remains the normal size when the settings ask for a maximised window, because ReadSettings
    // then applies no stored size.
    resize(533, 459);
    // ReadSettings reads this back through minimumSize(), so it has to be set before that call.
    setMinimumSize(520, 450);
    // The pointers in c_ are null until this returns; ConnectHandlers and ReadSettings both use
    // them.
    BuildWindow();
    ConnectHandlers();
    setAcceptDrops(true); // layout files and pictures (main_form_desktop.cpp)

    // Hints reach the status bar as status tips; the text effect object and
    // the image writers' settings belong to the composer and the image layer.
    c_.OptionBar->setCurrentIndex(0);
    ReadSettings();
    StartFreshDocument();
}

// The settings are read from the controls, which still exist here: child widgets are deleted
// later, by the QWidget base destructor.
TfrmMain::~TfrmMain() {
    WriteSettings();
}

// The result points into pictures_, so do not keep it past a change of that state's picture.
const TBitmap* TfrmMain::Picture(int state) const {
    const auto& p = pictures_[StateSlot(state)];
    return p ? &*p : nullptr;
}

// Runs once, from the constructor. A second call would double the connections and run each handler
// twice per change.
void TfrmMain::ConnectHandlers() {
    // Shared settings and the transparent colour redraw all three buttons.
    connect(c_.ShapeValue, &QComboBox::activated, this, &TfrmMain::ShapeValueClick);
    for (SpinEdit* s : {c_.btnWidth, c_.btnHeight, c_.RoundedValue})
        connect(s, &SpinEdit::Changed, this, &TfrmMain::ShapeValueClick);
    connect(c_.TransparentColor, &ColorBox::ColorChanged, this, &TfrmMain::ShapeValueClick);

    for (ColorBox* b : {c_.Fill1, c_.Fill2, c_.ShadowColor, c_.OutlineColor})
        connect(b, &ColorBox::ColorChanged, this, &TfrmMain::ShadowOffsetValueChange);
    for (SpinEdit* s : {c_.ShadowOffsetValue, c_.OutlineWidth, c_.FontTop, c_.FontLeft,
                        c_.FontSizeValue, c_.FontTop2, c_.FontLeft2, c_.FontSizeValue2})
        connect(s, &SpinEdit::Changed, this, &TfrmMain::ShadowOffsetValueChange);
    // textChanged, like toggled below, also fires when the program sets the value, not just when
    // the user does. RenderingEnabled is false during such filling, which keeps the redraws from
    // running. QComboBox::activated fires for the user's choice alone.
    for (QLineEdit* e : {c_.Text1, c_.Text2})
        connect(e, &QLineEdit::textChanged, this, &TfrmMain::ShadowOffsetValueChange);
    connect(c_.UseOutline, &QCheckBox::toggled, this, &TfrmMain::ShadowOffsetValueChange);
    connect(c_.UseShadowValue, &QCheckBox::toggled, this, &TfrmMain::UseShadowValueClick);
    connect(c_.GradientDirection, &QComboBox::activated, this, &TfrmMain::GradientDirectionChange);
    for (SpinEdit* s : {c_.ImageTop, c_.ImageLeft})
        connect(s, &SpinEdit::Changed, this, &TfrmMain::ImageTopChange);

    connect(c_.ButtonText1, &QPushButton::clicked, this, &TfrmMain::ButtonText1Click);
    connect(c_.ButtonText2, &QPushButton::clicked, this, &TfrmMain::ButtonText2Click);
    connect(c_.Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    connect(c_.Button4, &QPushButton::clicked, this, &TfrmMain::Button4Click);

    connect(c_.NewLayout1, &QAction::triggered, this, &TfrmMain::ToolButton2Click);
    connect(c_.NewFromStyle1, &QAction::triggered, this, &TfrmMain::NewFromStyle1Click);
    connect(c_.SaveAsStyle1, &QAction::triggered, this, &TfrmMain::SaveAsStyle1Click);
    connect(c_.ToolButton2, &QToolButton::clicked, this, &TfrmMain::ToolButton2Click);
    connect(c_.OpenLayout1, &QAction::triggered, this, &TfrmMain::ToolButton5Click);
    connect(c_.ToolButton5, &QToolButton::clicked, this, &TfrmMain::ToolButton5Click);
    // From a menu or a button the save says its own outcome to the user;
    // only the commands that go on after a save read it.
    connect(c_.SaveLayout1, &QAction::triggered, this, [this] { (void)ToolButton1Click(); });
    connect(c_.ToolButton1, &QToolButton::clicked, this, [this] { (void)ToolButton1Click(); });
    connect(c_.SaveLayoutAs1, &QAction::triggered, this, [this] { (void)SaveLayoutAs1Click(); });
    connect(c_.ExportDefaultButton1, &QAction::triggered, this,
            &TfrmMain::ExportDefaultButton1Click);
    connect(c_.ExportOverButton1, &QAction::triggered, this, &TfrmMain::ExportOverButton1Click);
    connect(c_.ExportClickButton1, &QAction::triggered, this, &TfrmMain::ExportClickButton1Click);
    connect(c_.ExportAnimated1, &QAction::triggered, this, &TfrmMain::ExportAnimated1Click);
    connect(c_.ToolButton8, &QToolButton::clicked, this, &TfrmMain::ExportAnimated1Click);
    connect(c_.Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);

    // The lambda copies the pointer, so each connection hands its own action to the shared
    // handler, which tells the three apart by it. The loops below work the same way.
    for (QAction* a : {c_.CopyDefaultLayout1, c_.CopyOverLayout1, c_.CopyDownLayout1})
        connect(a, &QAction::triggered, this, [this, a] { CopyDefaultLayout1Click(a); });
    for (QAction* a : {c_.SingleButtonLayout1, c_.FullButtonLayout1})
        connect(a, &QAction::triggered, this, [this, a] { ViewLayout(a); });
    for (QAction* a : {c_.OptionBarLeft1, c_.OptionBarRight1})
        connect(a, &QAction::triggered, this, [this, a] { OptionBarSelect(a); });
    for (QAction* a : {c_.DefaultButton1, c_.OverButton1, c_.DownButton1})
        connect(a, &QAction::triggered, this, [this, a] { ButtonSelection(a); });
    for (ClickableImage* i : {c_.Image1, c_.Image2, c_.Image3})
        connect(i, &ClickableImage::Clicked, this, [this, i] { ButtonImageSelection(i); });
    for (StateBox* b : {c_.GroupBox1, c_.GroupBox3, c_.GroupBox2})
        connect(b, &StateBox::Clicked, this, [this, b] { GroupBox1Click(b); });

    connect(c_.PlakorinHelp1, &QAction::triggered, this, &TfrmMain::PlakorinHelp1Click);
    connect(c_.ToolButton6, &QToolButton::clicked, this, &TfrmMain::ToolButton6Click);
    connect(c_.AboutPlakorin1, &QAction::triggered, this, &TfrmMain::AboutPlakorin1Click);

    connect(c_.ExportMultiple1, &QAction::triggered, this, &TfrmMain::ExportMultiple1Click);
    connect(c_.ToolButton4, &QToolButton::clicked, this, &TfrmMain::ExportMultiple1Click);
}

// Restores the placement first, then the checks, then applies them. The handlers for view and side
// are connected to triggered, which setChecked does not emit, so the Apply calls are needed to
// make the window match the checks.
void TfrmMain::ReadSettings() {
    const WindowSettings s = ReadWindowSettings(options_.SettingsFile);
    // A maximised window ignores the stored position and size.
    if (s.Max) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The minimum size applies before the window is fitted to a screen.
        const QSize size = QSize(s.Width, s.Height).expandedTo(minimumSize());
        // With the minimum of 520 by 450, a stored 400 by 500 has become 520 by 500 by now. The
        // available areas leave out space the desktop reserves, such as panels.
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas << screen->availableGeometry();
        const QRect placed = PlaceOnScreens(QRect(QPoint(s.Left, s.Top), size), areas);
        // Both position and size are taken from the fitted rectangle, since fitting may change
        // either. move() counts the window frame and resize() does not, which matches pos() and
        // width() in WriteSettings, so the window does not creep between runs.
        move(placed.topLeft());
        resize(placed.size());
    }
    // One stored flag sets two items: MultiButton true checks the full view and unchecks the
    // single one, false does the reverse. OptionLeft works likewise for the sides.
    c_.FullButtonLayout1->setChecked(s.MultiButton);
    c_.SingleButtonLayout1->setChecked(!s.MultiButton);
    c_.OptionBarLeft1->setChecked(s.OptionLeft);
    c_.OptionBarRight1->setChecked(!s.OptionLeft);
    ApplyOptionBarSide();
    ApplyButtonView();
    ClickCheckedStateItem();
}

// Called from the destructor, after any close question has been answered.
void TfrmMain::WriteSettings() {
    WindowSettings s;
    // While maximised, the four values below describe the maximised window; ReadSettings passes
    // over them when Max is set.
    s.Max = isMaximized();
    s.Left = pos().x();
    s.Top = pos().y();
    s.Width = width();
    s.Height = height();
    s.MultiButton = c_.FullButtonLayout1->isChecked();
    s.OptionLeft = c_.OptionBarLeft1->isChecked();
    // A minimised window's placement says nothing about where it should come back.
    const Status written = WriteWindowSettings(options_.SettingsFile, s, !isMinimized());
    // A failed write is only logged, so it cannot hold up the closing of the window.
    if (!written)
        qWarning("plakorin: window settings not saved: %s", qPrintable(written.message()));
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // False means the user cancelled, or chose to save and the save was cancelled or failed. In
    // each case the window has to stay open, or the changes would be lost.
    if (!UnsavedChangesMayGo(
            QStringLiteral("Exit Plakorin"),
            QStringLiteral("Do you want to save your existing layout before exiting?"))) {
        event->ignore();
        return;
    }
    // Accepting only lets the window close; the settings are written later, when the window object
    // is destroyed.
    event->accept();
}

// close() sends a close event, so leaving by the menu asks the same question as the window's own
// close button.
void TfrmMain::Exit1Click() {
    close();
}

// Panel1Resize runs before the panel handles the event itself. The base class result is passed on,
// so the event is not swallowed.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.Panel1 && event->type() == QEvent::Resize) Panel1Resize();
    return QMainWindow::eventFilter(watched, event);
}

// Reads the help file afresh on each call, and opens the viewer only once the file has been read
// and the topic found in it. Either failure shows one error and stops.
void TfrmMain::ShowHelpTopic(const QString& topic) {
    const Result<HelpFile> help = HelpFile::Read(options_.HelpFile);
    if (!help) {
        dialogs_.ShowError(help.message());
        return;
    }
    // help holds a value only past the check above, so this test cannot come first.
    if (!help->HasTopic(topic)) {
        dialogs_.ShowError(MissingHelpTopicMessage(options_.HelpFile, topic));
        return;
    }
    dialogs_.ShowHelp(options_.HelpFile, topic);
}

void TfrmMain::PlakorinHelp1Click() {
    ShowHelpTopic(kHelpTopicWelcome);
}

void TfrmMain::ToolButton6Click() {
    PlakorinHelp1Click();
}

void TfrmMain::AboutPlakorin1Click() {
    // The box lives on the stack and is destroyed on return, before its parent, so the window does
    // not delete it a second time.
    AboutBox box(dialogs_, this);
    dialogs_.RunModal(box);
}

} // namespace plk
