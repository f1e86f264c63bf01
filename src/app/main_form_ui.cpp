// Building the main window: menus, tool bar, option bar, button panel and
// status bar, every part named and hinted as the handlers and users know it.
#include "app_icons.h"
#include "clickable_widgets.h"
#include "color_box.h"
#include "group_bar_keys.h"
#include "line_text_validator.h"
#include "main_form.h"
#include "option_page.h"
#include "scale_items.h"
#include "spin_edit.h"
#include "state_names.h"
#include "wheel_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace plk {

namespace {

// Creates the main window's widgets and actions, names them, and stores most of them in c_,
// through which the other TfrmMain methods reach them. BuildWindow drives the work: menus and tool
// bar first, then the option bar and button panel side by side in the central widget, then the
// status bar. The file-local helpers and the builders' lambdas keep names, hints and sizes
// uniform. Order matters in several places, because a later step uses a pointer in c_ that an
// earlier one has set. Apart from the Smooth Edges action, the code here connects no click handler
// itself.
constexpr int kOptionBarWidth = 217;

// The menu creates and owns the action, so callers may keep the pointer but must not delete it.
// With no hint the status tip is derived from the text: "&Open Layout…" becomes "Open Layout". A
// caller that wants longer wording can also call setStatusTip afterwards, which replaces the
// derived tip.
QAction* MenuItem(QMenu* menu, const QString& name, const QString& text, const QString& hint = {}) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    // The status bar names the command, without its Alt key or the "…" that
    // says a dialog follows.
    QString plain = QString(text).remove(QLatin1Char('&'));
    if (plain.endsWith(QChar(0x2026))) plain.chop(1);
    a->setStatusTip(hint.isEmpty() ? plain : hint);
    return a;
}

// An action group is exclusive by default, so checking one item unchecks the others in the same
// group. The item has to be checkable for that, as a plain action carries no check mark. The text
// goes through MenuItem and so gets the same derived status tip.
QAction* RadioItem(QMenu* menu, QActionGroup* group, const QString& name, const QString& text) {
    QAction* a = MenuItem(menu, name, text);
    a->setCheckable(true);
    group->addAction(a);
    return a;
}

} // namespace

// Builds everything once, from the outside in. The central widget starts without a parent; its
// layout adopts the option bar and the panel, and setCentralWidget then hands the whole tree to
// the window, which deletes it.
void TfrmMain::BuildWindow() {
    BuildMenus();
    BuildToolBar();

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(BuildOptionBar());
    // Has to follow BuildOptionBar, which sets c_.OptionBar and fills it with the edit controls;
    // before that call there is no bar to pass.
    GuardWheelEdits(c_.OptionBar);
    // The stretch factor of 1 gives the panel all the width left over, while the option bar keeps
    // its fixed width when the window is resized.
    row->addWidget(BuildButtonPanel(), 1);
    setCentralWidget(central);

    // QMainWindow shows an action's status tip in its status bar, so this is where the tips set by
    // MenuItem appear.
    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
}

// Adds the submenu at the point in the File menu that has been reached, so the place of the call
// in BuildMenus decides where it appears. The three items share one group, which keeps exactly one
// scale checked.
void TfrmMain::BuildExportScaleMenu(QMenu* file) {
    c_.ExportScale1 = file->addMenu(QStringLiteral("Export Scale"));
    c_.ExportScale1->setObjectName(QStringLiteral("ExportScale1"));
    auto* group = new QActionGroup(this);
    // Indexed 0 to 2 below without a check, so ScaleItemTexts must return at least three texts,
    // ordered from 1x to 3x.
    const QStringList texts = ScaleItemTexts();
    c_.ExportScale1x = RadioItem(c_.ExportScale1, group, QStringLiteral("ExportScale1x"), texts[0]);
    c_.ExportScale2x = RadioItem(c_.ExportScale1, group, QStringLiteral("ExportScale2x"), texts[1]);
    c_.ExportScale3x = RadioItem(c_.ExportScale1, group, QStringLiteral("ExportScale3x"), texts[2]);
    // Replaces the tip MenuItem derived from the bare scale text, which would say little by itself
    // in the status bar.
    for (QAction* a : {c_.ExportScale1x, c_.ExportScale2x, c_.ExportScale3x})
        a->setStatusTip(QStringLiteral("Export buttons drawn at this many times their size"));
    // The group does not check an item by itself, so one is checked here to give it a starting
    // choice.
    c_.ExportScale1x->setChecked(true);
}

// Items appear in the order they are added, so moving a statement moves its menu item. Shortcuts
// are set after the File items exist, since they are assigned through the c_ pointers.
void TfrmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    c_.NewLayout1 = MenuItem(file, QStringLiteral("NewLayout1"), QStringLiteral("&New Layout"));
    c_.NewFromStyle1 =
        MenuItem(file, QStringLiteral("NewFromStyle1"), QStringLiteral("New from S&tyle\u2026"));
    c_.NewFromStyle1->setStatusTip(QStringLiteral("Start a new layout from a ready-made style"));
    c_.OpenLayout1 =
        MenuItem(file, QStringLiteral("OpenLayout1"), QStringLiteral("&Open Layout\u2026"));
    c_.SaveLayout1 = MenuItem(file, QStringLiteral("SaveLayout1"), QStringLiteral("&Save Layout"));
    c_.SaveLayoutAs1 =
        MenuItem(file, QStringLiteral("SaveLayoutAs1"), QStringLiteral("Save Layout As\u2026"));
    c_.SaveAsStyle1 =
        MenuItem(file, QStringLiteral("SaveAsStyle1"), QStringLiteral("Save as St&yle\u2026"));
    c_.SaveAsStyle1->setStatusTip(
        QStringLiteral("Keep this layout as a style of your own for New from Style"));
    // Takes the Save Layout action as an argument, so that action must be created before this
    // call.
    BuildRecentMenu(file, c_.SaveLayout1);
    c_.SmoothEdges1 =
        MenuItem(file, QStringLiteral("SmoothEdges1"), QStringLiteral("Smoot&h Edges"));
    c_.SmoothEdges1->setCheckable(true);
    c_.SmoothEdges1->setStatusTip(
        QStringLiteral("Draw rounded and elliptic shapes with smooth edges: each edge pixel "
                       "blended by the share of it the shape covers"));
    // Uses triggered, which fires when the user picks the item but not when code calls setChecked.
    // The check mark can therefore be set to match a setting without running the handler.
    connect(c_.SmoothEdges1, &QAction::triggered, this, &TfrmMain::SmoothEdges1Click);
    file->addSeparator();
    c_.ExportDefaultButton1 = MenuItem(file, QStringLiteral("ExportDefaultButton1"),
                                       QStringLiteral("Export Default Button\u2026"));
    c_.ExportOverButton1 = MenuItem(file, QStringLiteral("ExportOverButton1"),
                                    QStringLiteral("Export Over Button\u2026"));
    // The names differ here: ExportClickButton1 is the item the user sees as "Export Down Button",
    // for the mouse down state.
    c_.ExportClickButton1 = MenuItem(file, QStringLiteral("ExportClickButton1"),
                                     QStringLiteral("Export Down Button\u2026"));
    BuildExportScaleMenu(file);
    c_.TransparentCorners1 = MenuItem(file, QStringLiteral("TransparentCorners1"),
                                      QStringLiteral("Transparent Corners"));
    // Belongs to no action group, so it toggles on its own; Lossy WebP below is likewise
    // independent, and both may be checked at once.
    c_.TransparentCorners1->setCheckable(true);
    c_.TransparentCorners1->setStatusTip(QStringLiteral(
        "Export Default, Over and Down Button write the background around the shape transparent "
        "(PNG, WebP, Targa, TIFF, GIF)"));
    c_.LossyWebp1 = MenuItem(file, QStringLiteral("LossyWebp1"), QStringLiteral("Lossy WebP"));
    c_.LossyWebp1->setCheckable(true);
    c_.LossyWebp1->setStatusTip(
        QStringLiteral("Export Default, Over and Down Button write WebP near-lossless: colours "
                       "within 24 levels, lossless where that is not smaller"));
    c_.ExportMultiple1 =
        MenuItem(file, QStringLiteral("ExportMultiple1"), QStringLiteral("Export &Multiple\u2026"));
    c_.ExportAnimated1 =
        MenuItem(file, QStringLiteral("ExportAnimated1"), QStringLiteral("Export Animated\u2026"));
    file->addSeparator();
    c_.Exit1 = MenuItem(file, QStringLiteral("Exit1"), QStringLiteral("&Exit"));

    // The usual desktop keys, shown beside the items.
    c_.NewLayout1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // Each key sequence must stay unique in the window. Qt treats a sequence shared by two enabled
    // actions as ambiguous and triggers neither. Ctrl+Shift+Z is already taken by Redo in
    // BuildUndoItems, and F1 by the help item below.
    c_.NewFromStyle1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    c_.OpenLayout1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    c_.SaveLayout1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    c_.SaveLayoutAs1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    c_.ExportDefaultButton1->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    c_.Exit1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    // Adds Undo, Redo and a separator, so it comes before the copy items to keep those two at the
    // top of the menu. It also connects both actions and sets their first enabled state.
    BuildUndoItems(edit);
    c_.CopyDefaultLayout1 =
        MenuItem(edit, QStringLiteral("CopyDefaultLayout1"), QStringLiteral("Copy Default Layout"));
    c_.CopyOverLayout1 =
        MenuItem(edit, QStringLiteral("CopyOverLayout1"), QStringLiteral("Copy Over Layout"));
    c_.CopyDownLayout1 =
        MenuItem(edit, QStringLiteral("CopyDownLayout1"), QStringLiteral("Copy Down Layout"));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    // The View menu holds three separate groups, one each for the layout, the option bar's side
    // and the state shown. A choice in one leaves the others alone: picking Option Bar Right does
    // not uncheck Full Button Layout. The groups are children of the window and are kept in
    // members, so other methods can use them.
    viewGroup_ = new QActionGroup(this);
    c_.SingleButtonLayout1 = RadioItem(view, viewGroup_, QStringLiteral("SingleButtonLayout1"),
                                       QStringLiteral("Single Button Layout"));
    c_.FullButtonLayout1 = RadioItem(view, viewGroup_, QStringLiteral("FullButtonLayout1"),
                                     QStringLiteral("Full Button Layout"));
    // setChecked emits toggled but not triggered, so this marks the starting choice without acting
    // as a user's pick. The same holds for Option Bar Left and Default Button below.
    c_.FullButtonLayout1->setChecked(true);
    view->addSeparator();
    sideGroup_ = new QActionGroup(this);
    c_.OptionBarLeft1 = RadioItem(view, sideGroup_, QStringLiteral("OptionBarLeft1"),
                                  QStringLiteral("Option Bar Left"));
    c_.OptionBarRight1 = RadioItem(view, sideGroup_, QStringLiteral("OptionBarRight1"),
                                   QStringLiteral("Option Bar Right"));
    c_.OptionBarLeft1->setChecked(true);
    view->addSeparator();
    // The three items name the states in the order default, over, down, and one is checked from
    // the start, so the menu has a state marked as shown even before the user picks one.
    stateGroup_ = new QActionGroup(this);
    c_.DefaultButton1 = RadioItem(view, stateGroup_, QStringLiteral("DefaultButton1"),
                                  QStringLiteral("Default Button"));
    c_.OverButton1 = RadioItem(view, stateGroup_, QStringLiteral("OverButton1"),
                               QStringLiteral("Mouse Over Button"));
    c_.DownButton1 = RadioItem(view, stateGroup_, QStringLiteral("DownButton1"),
                               QStringLiteral("Mouse Down Button"));
    c_.DefaultButton1->setChecked(true);
    view->addSeparator();
    BuildPreviewMenu(view);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    c_.PlakorinHelp1 =
        MenuItem(help, QStringLiteral("PlakorinHelp1"), QStringLiteral("Plakorin Help"));
    c_.PlakorinHelp1->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    c_.AboutPlakorin1 =
        MenuItem(help, QStringLiteral("AboutPlakorin1"), QStringLiteral("About Plakorin\u2026"));
}

// The bar holds its own QToolButtons rather than the menu's actions. Disabling or renaming a menu
// item therefore does not change the matching button, and each button needs its own click
// connection.
void TfrmMain::BuildToolBar() {
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // Together with the line below, this pins the bar to the top area: the user can neither drag
    // it to another edge nor detach it.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    // Makes every button alike and adds it to the bar at once, so the order of the calls is the
    // order on screen. The fixed 31 by 30 size leaves 3 to 4 pixels around the 24 pixel icon.
    // addWidget makes the bar the button's owner.
    auto button = [bar](const QString& name, ToolIcon icon, const QString& hint) {
        auto* b = Named(new QToolButton, name, hint);
        b->setIcon(MakeToolIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(31, 30);
        b->setAutoRaise(true); // a flat tool bar
        bar->addWidget(b);
        return b;
    };
    // The numbers in the button names do not follow their places: from left to right they run 2,
    // 5, 1, 4, 8, 6. Go by the icon and hint when connecting one.
    c_.ToolButton2 =
        button(QStringLiteral("ToolButton2"), ToolIcon::New, QStringLiteral("New Layout"));
    c_.ToolButton5 =
        button(QStringLiteral("ToolButton5"), ToolIcon::Open, QStringLiteral("Open Layout"));
    c_.ToolButton1 =
        button(QStringLiteral("ToolButton1"), ToolIcon::Save, QStringLiteral("Save Layout"));
    bar->addSeparator();
    c_.ToolButton4 = button(QStringLiteral("ToolButton4"), ToolIcon::ExportMultiple,
                            QStringLiteral("Export Multiple"));
    c_.ToolButton8 = button(QStringLiteral("ToolButton8"), ToolIcon::ExportAnimated,
                            QStringLiteral("Export Animated"));
    bar->addSeparator();
    c_.ToolButton6 =
        button(QStringLiteral("ToolButton6"), ToolIcon::Help, QStringLiteral("Plakorin Help"));
    addToolBar(Qt::TopToolBarArea, bar);
}

// Builds the four pages in turn; the order of the addItem calls gives each its index in the tool
// box, Button General being 0. The bar is returned without a parent, and BuildWindow's row layout
// adopts it.
QWidget* TfrmMain::BuildOptionBar() {
    auto* bar = Named(new QToolBox, QStringLiteral("OptionBar"));
    bar->setFixedWidth(kOptionBarWidth);
    bar->setFrameShape(QFrame::StyledPanel);
    c_.OptionBar = bar;

    // "Button General"
    {
        // Each page has its own block and its own OptionPage, whose Finish gives the widget to add
        // to the bar. The Alt letters are unique within a page but repeat between pages, as S does
        // for Shape here and UseShadow on the next. They also avoid F, E, V and H, which open the
        // menus; a new row should keep to both rules.
        OptionPage page;
        c_.ShapeValue = Named(new QComboBox, QStringLiteral("ShapeValue"),
                              QStringLiteral("Shange Button Shape"));
        c_.ShapeValue->addItems({QStringLiteral("Rectangle"), QStringLiteral("Rounded Rectangle"),
                                 QStringLiteral("Ellipse")});
        page.WideRow(QStringLiteral("&Shape:"), c_.ShapeValue);
        // Width and height share one range, so a change to ranges::ButtonSize alters the limits of
        // both.
        c_.btnWidth = MakeSpin(ranges::ButtonSize, QStringLiteral("btnWidth"),
                               QStringLiteral("Change Button Width"));
        page.Row(QStringLiteral("&Width:"), c_.btnWidth);
        c_.btnHeight = MakeSpin(ranges::ButtonSize, QStringLiteral("btnHeight"),
                                QStringLiteral("Change Button Height"));
        page.Row(QStringLiteral("Hei&ght:"), c_.btnHeight);
        c_.TransparentColor = Named(new ColorBox(dialogs_), QStringLiteral("TransparentColor"),
                                    QStringLiteral("Change Button Transparency Color"));
        page.WideRow(QStringLiteral("&Transparent Color:"), c_.TransparentColor);
        c_.RoundedValue = MakeSpin(ranges::Rounded, QStringLiteral("RoundedValue"),
                                   QStringLiteral("Change Rounded Value"));
        page.Row(QStringLiteral("&Rounded Value:"), c_.RoundedValue);
        bar->addItem(page.Finish(), QStringLiteral("Button General"));
    }
    // "Button F/X"
    {
        OptionPage page;
        c_.Fill1 = Named(new ColorBox(dialogs_), QStringLiteral("Fill1"),
                         QStringLiteral("Change Background Color"));
        page.WideRow(QStringLiteral("&Background Color:"), c_.Fill1);
        c_.GradientDirection = Named(new QComboBox, QStringLiteral("GradientDirection"),
                                     QStringLiteral("Change Gradient Type"));
        // Stored as written, the trailing blank and the comma included.
        c_.GradientDirection->addItems(
            {QStringLiteral("None"), QStringLiteral("Horizontal "), QStringLiteral("Vertical"),
             QStringLiteral("Elliptic"), QStringLiteral("Rectangle"),
             QStringLiteral("VerticalCenter,"), QStringLiteral("HorizontalCenter"),
             QStringLiteral("NWSE"), QStringLiteral("NWSW"), QStringLiteral("SENW"),
             QStringLiteral("SWNE"), QStringLiteral("Sweet"), QStringLiteral("Strange"),
             QStringLiteral("Neo")});
        // A combo box shows ten rows by default, which would make this list of 14 scroll. When a
        // gradient is added, the constant has to be kept in step with the list.
        c_.GradientDirection->setMaxVisibleItems(ranges::kGradientTypeItems);
        page.WideRow(QStringLiteral("Gradient &Type:"), c_.GradientDirection);
        c_.Fill2 = Named(new ColorBox(dialogs_), QStringLiteral("Fill2"),
                         QStringLiteral("Change End Gradient Color"));
        page.WideRow(QStringLiteral("&Gradient Color:"), c_.Fill2);
        c_.UseShadowValue =
            Named(new QCheckBox(QStringLiteral("Use&Shadow")), QStringLiteral("UseShadowValue"),
                  QStringLiteral("Use Button Shadow"));
        // The row label is empty because the check box carries its own text and Alt key.
        page.Row({}, c_.UseShadowValue);
        c_.ShadowOffsetValue = MakeSpin(ranges::ShadowOffset, QStringLiteral("ShadowOffsetValue"),
                                        QStringLiteral("Change Shadow Offset Value"));
        page.Row(QStringLiteral("Shadow &Offset:"), c_.ShadowOffsetValue);
        c_.ShadowColor = Named(new ColorBox(dialogs_), QStringLiteral("ShadowColor"),
                               QStringLiteral("Change Shadow Color"));
        page.WideRow(QStringLiteral("Shadow &Color:"), c_.ShadowColor);
        c_.UseOutline = Named(new QCheckBox(QStringLiteral("&Use Outline")),
                              QStringLiteral("UseOutline"), QStringLiteral("Use Button Outline"));
        page.Row({}, c_.UseOutline);
        c_.OutlineColor = Named(new ColorBox(dialogs_), QStringLiteral("OutlineColor"),
                                QStringLiteral("Change Outline Color"));
        page.WideRow(QStringLiteral("Outline Colo&r:"), c_.OutlineColor);
        c_.OutlineWidth = MakeSpin(ranges::OutlineWidth, QStringLiteral("OutlineWidth"),
                                   QStringLiteral("Change Outline Width"));
        page.Row(QStringLiteral("Outline &Width:"), c_.OutlineWidth);
        bar->addItem(page.Finish(), QStringLiteral("Button F/X"));
    }
    // "Text General"
    {
        OptionPage page;
        c_.Text1 = Named(new QLineEdit, QStringLiteral("Text1"), QStringLiteral("Button Text"));
        // setValidator does not take ownership, so the validator is made a child of the edit and
        // is deleted with it. Each line gets its own instance, here and for Text2 below.
        c_.Text1->setValidator(new LineTextValidator(c_.Text1));
        page.WideRow(QStringLiteral("Te&xt Line 1:"), c_.Text1);
        c_.FontTop = MakeSpin(ranges::Text1Position, QStringLiteral("FontTop"),
                              QStringLiteral("Button Top Position"));
        page.Row(QStringLiteral("T&op:"), c_.FontTop);
        c_.FontLeft = MakeSpin(ranges::Text1Position, QStringLiteral("FontLeft"),
                               QStringLiteral("Button Left Position"));
        page.Row(QStringLiteral("&Left:"), c_.FontLeft);
        c_.FontSizeValue = MakeSpin(ranges::FontSize, QStringLiteral("FontSizeValue"),
                                    QStringLiteral("Button Text Font Size"));
        page.Row(QStringLiteral("Font &Size:"), c_.FontSizeValue);
        // ButtonText1Click and ButtonText2Click lead to ConfigureTextLine with 1 and 2. On OK that
        // method writes the new text and size back through the edit and size box of the same line
        // on this page.
        c_.ButtonText1 =
            Named(new QPushButton(QStringLiteral("&Configure F/X")), QStringLiteral("ButtonText1"),
                  QStringLiteral("Configure Button Text"));
        page.Row({}, c_.ButtonText1);
        page.Space(4);
        c_.Text2 = Named(new QLineEdit, QStringLiteral("Text2"), QStringLiteral("Button Text"));
        c_.Text2->setValidator(new LineTextValidator(c_.Text2));
        page.WideRow(QStringLiteral("Text L&ine 2:"), c_.Text2);
        c_.FontTop2 = MakeSpin(ranges::Text2Position, QStringLiteral("FontTop2"),
                               QStringLiteral("Button Text Top Position"));
        page.Row(QStringLiteral("To&p:"), c_.FontTop2);
        c_.FontLeft2 = MakeSpin(ranges::Text2Position, QStringLiteral("FontLeft2"),
                                QStringLiteral("Button Text Left Position"));
        page.Row(QStringLiteral("Lef&t:"), c_.FontLeft2);
        c_.FontSizeValue2 = MakeSpin(ranges::FontSize, QStringLiteral("FontSizeValue2"),
                                     QStringLiteral("Button Font Size"));
        page.Row(QStringLiteral("Font Si&ze:"), c_.FontSizeValue2);
        c_.ButtonText2 = Named(new QPushButton(QStringLiteral("Confi&gure F/X")),
                               QStringLiteral("ButtonText2"), QStringLiteral("Configure Button"));
        page.Row({}, c_.ButtonText2);
        bar->addItem(page.Finish(), QStringLiteral("Text General"));
    }
    // "Button Image"
    {
        OptionPage page;
        c_.Button2 = Named(new QPushButton(QStringLiteral("Lo&ad")), QStringLiteral("Button2"),
                           QStringLiteral("Load image for button"));
        c_.Button4 = Named(new QPushButton(QStringLiteral("&Clear")), QStringLiteral("Button4"),
                           QStringLiteral("Clear image on button"));
        page.SideBySide({c_.Button2, c_.Button4});
        // Passes 217 - 70 = 147 pixels, leaving 70 for the "File:" caption and the margins. As it
        // is derived from kOptionBarWidth, it follows when the bar's width is changed.
        c_.Label26 = MakePathLabel(QStringLiteral("Label26"), kOptionBarWidth - 70);
        page.Row(QStringLiteral("File:"), c_.Label26);
        // The two name tables run in parallel, and the index also picks the slot in c_: i = 1
        // makes GroupBox8 holding Image11, stored in PictureBoxes[1] and PictureImages[1].
        static const char* const kBoxNames[3] = {"GroupBox7", "GroupBox8", "GroupBox9"};
        static const char* const kImageNames[3] = {"Image10", "Image11", "Image12"};
        for (int i = 0; i < 3; ++i) {
            auto* box =
                Named(new QGroupBox(QStringLiteral("Image")), QString::fromLatin1(kBoxNames[i]));
            auto* image = Named(new QLabel, QString::fromLatin1(kImageNames[i]));
            image->setAlignment(Qt::AlignCenter);
            // Keeps room for a preview, so the box does not shrink to its title while the label
            // has no picture.
            image->setMinimumSize(160, 110);
            auto* inside = new QVBoxLayout(box);
            inside->addWidget(image);
            // A widget hidden explicitly stays hidden when its parent is shown. Without this all
            // three boxes would appear one below the other until one was chosen.
            box->hide();
            c_.PictureBoxes[i] = box;
            c_.PictureImages[i] = image;
        }
        page.Widgets(
            {c_.PictureBoxes[0], c_.PictureBoxes[1], c_.PictureBoxes[2]}); // one spot, one shown
        // Name and label differ here: ImageLeft is the box labelled Top, and ImageTop the one
        // labelled Left. ControlName follows the labels, calling them "Picture Top" and "Picture
        // Left" in the undo history.
        c_.ImageLeft = MakeSpin(ranges::ImagePosition, QStringLiteral("ImageLeft"),
                                QStringLiteral("Image Top Position"));
        page.Row(QStringLiteral("&Top:"), c_.ImageLeft);
        c_.ImageTop = MakeSpin(ranges::ImagePosition, QStringLiteral("ImageTop"),
                               QStringLiteral("Image Left Position"));
        page.Row(QStringLiteral("&Left:"), c_.ImageTop);
        bar->addItem(page.Finish(), QStringLiteral("Button Image"));
    }
    // The steps from here on work on the finished bar. The search for color boxes below finds only
    // those already in it, so a new page has to be added above this point.
    MakeGroupBarKeyboardReachable(bar, this);
    // The transparent colour is shared by the three states; the others are
    // the shown state's.
    for (ColorBox* box : bar->findChildren<ColorBox*>())
        if (box != c_.TransparentColor)
            box->SetDialogContext([this] { return StateCaption(CurrentState); });
    return bar;
}

// The panel gets no layout of its own, so nothing here places the three state boxes inside it.
// They are made children of the panel explicitly, because no layout would adopt them.
QWidget* TfrmMain::BuildButtonPanel() {
    auto* panel = Named(new QWidget, QStringLiteral("Panel1"));
    panel->setMinimumSize(100, 120);
    c_.Panel1 = panel;
    // Builds one state's frame with its image inside and returns both, so that std::tie can store
    // the pair in c_ in one step. Frame and image get the same hint, as the image covers most of
    // the frame.
    auto box = [panel](const QString& name, const QString& title, const QString& hint,
                       const QString& imageName) {
        auto* b = Named(new StateBox(title, panel), name, hint);
        auto* image = Named(new ClickableImage(b), imageName, hint);
        auto* inside = new QVBoxLayout(b);
        inside->setContentsMargins(4, 4, 4, 4);
        inside->addWidget(image);
        return std::pair(b, image);
    };
    std::tie(c_.GroupBox1, c_.Image1) =
        box(QStringLiteral("GroupBox1"), QStringLiteral("Default"),
            QStringLiteral("Select Default Button"), QStringLiteral("Image1"));
    // The numbers cross over: Mouse Over is GroupBox3 with Image2, and Mouse Down is GroupBox2
    // with Image3. Pairing frames and images by equal numbers would mix up the two states.
    std::tie(c_.GroupBox3, c_.Image2) =
        box(QStringLiteral("GroupBox3"), QStringLiteral("Mouse Over"),
            QStringLiteral("Select Mouse Over Button"), QStringLiteral("Image2"));
    std::tie(c_.GroupBox2, c_.Image3) =
        box(QStringLiteral("GroupBox2"), QStringLiteral("Mouse Down"),
            QStringLiteral("Select Mouse Down Button"), QStringLiteral("Image3"));
    // Sends the panel's events to the window's eventFilter first. It is installed last, when the
    // frames and images are already stored in c_, so the filter does not see the panel's events
    // from adding those children.
    panel->installEventFilter(this); // Panel1Resize
    return panel;
}

} // namespace plk
