// The option bar controls and the records: shared fields, storing and
// refilling, text rules, ranges, colour boxes, and the controls themselves.
#include "app/color_box.h"
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "render/composer.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBox>

namespace plk::test {
namespace {

using BindingTest = EditorTest;

// Picks an entry of a combo box as the user does.
void Choose(QComboBox* box, int index) {
    // Setting the index from code does not emit activated, which Qt keeps for picks by the user.
    // The signal is therefore sent by hand, after the index is in place, so that handlers bound to
    // it run and read the new entry.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Sets every bound control to a value other than its default.
void SetEveryControl(const MainFormControls& c) {
    // Each value below lies inside its control's range, so it reaches the record unclamped and a
    // later comparison sees exactly what was set here. For example -7 fits FontTop, which starts
    // at -10, while FontTop2 starts at 0.
    c.FontSizeValue->SetValue(22);
    c.Text1->setText(QStringLiteral("  Buy now "));
    c.Text2->setText(QStringLiteral("line two"));
    c.FontTop->SetValue(-7);
    c.FontLeft->SetValue(12);
    c.FontTop2->SetValue(20);
    c.FontLeft2->SetValue(31);
    Choose(c.ShapeValue, 2);
    c.btnWidth->SetValue(180);
    c.btnHeight->SetValue(60);
    // SetSelected picks the colour, and ColorChanged is then emitted by hand so that the form's
    // handler runs as after a user's pick. The order matters, because the handler has to find the
    // new colour in the box.
    c.TransparentColor->SetSelected(clAqua);
    emit c.TransparentColor->ColorChanged();
    c.Fill1->SetSelected(clYellow);
    emit c.Fill1->ColorChanged();
    // Index 13 is the last of the 14 gradient entries, the one shown as "Neo".
    Choose(c.GradientDirection, 13);
    c.Fill2->SetSelected(0x123456); // no entry: the custom one
    emit c.Fill2->ColorChanged();
    c.UseShadowValue->setChecked(false);
    // None and Default are entries of the list with names of their own, so these two colours come
    // back by name and not as the custom entry.
    c.ShadowColor->SetSelected(clNone);
    emit c.ShadowColor->ColorChanged();
    c.ShadowOffsetValue->SetValue(7);
    c.FontSizeValue2->SetValue(9);
    c.RoundedValue->SetValue(40);
    c.UseOutline->setChecked(false);
    c.OutlineWidth->SetValue(4);
    c.OutlineColor->SetSelected(clDefault);
    emit c.OutlineColor->ColorChanged();
    // The ImageTop box fills the record's ImageX and the ImageLeft box fills ImageY. So -15 is
    // later expected in ImageX and 900 in ImageY.
    c.ImageTop->SetValue(-15);
    c.ImageLeft->SetValue(900);
}

// Size, shape and rounding belong to the whole button set, although every state's record has room
// for them. The test changes them in one state and follows when each record takes them over.
TEST_F(BindingTest, SharedFieldsAreOneSettingForAllStates) {
    Start();
    Select(bstOver);
    C().btnWidth->SetValue(200);
    EXPECT_TRUE(Form().LayoutModified);
    // A width changed while Over is selected goes at once into the Over record and into the
    // Default record. Down's record still holds 150.
    EXPECT_EQ(Form().OverLayout().Width, 200);
    EXPECT_EQ(Form().DefaultLayout().Width, 200);
    EXPECT_EQ(Form().DownLayout().Width, 150); // its copy dates from its last store
    // All three images are drawn at the new width, even Down's with its older record. The drawing
    // takes the size from the shared setting and not from the record of the state it draws.
    for (int state : {1, 2, 3})
        EXPECT_EQ(Form().DisplayImages().ForState(state).Width(), 200) << state;

    Choose(C().ShapeValue, 1);
    C().RoundedValue->SetValue(60);
    // Down's record still says 150 at this moment. The control must keep 200, so selecting a state
    // must not refill the shared controls from that state's record.
    Select(bstDown);
    EXPECT_EQ(C().btnWidth->value(), 200);
    EXPECT_EQ(C().ShapeValue->currentIndex(), 1);
    EXPECT_EQ(C().RoundedValue->value(), 60);
    // Leaving a state stores the controls into its record. This switch is what brings Down's width
    // from 150 to 200, as the last check of the test confirms.
    Select(bstDefault);
    EXPECT_EQ(C().btnWidth->value(), 200);
    EXPECT_EQ(Form().DefaultLayout().Shape, 1);
    EXPECT_EQ(Form().DefaultLayout().RoundedValue, 60);
    EXPECT_EQ(Form().DownLayout().Width, 200); // stored when Down was left
}

// Every control is set in Over, then Down is selected and Over again. The way out stores the
// controls and the way back refills them, so a field missing from either direction shows up as a
// difference.
TEST_F(BindingTest, OverToDownAndBackKeepsEveryValue) {
    Start();
    Select(bstOver);
    SetEveryControl(C());
    // This is a copy by value. A reference would follow the record through the state changes, and
    // the comparison at the end would hold the record against itself.
    const TButtonLayout over = Form().OverLayout();
    EXPECT_EQ(over.Text1.ToQString(), QStringLiteral("  Buy now "));
    EXPECT_EQ(over.GradientColor, 0x123456);
    EXPECT_EQ(over.ImageX, -15);
    EXPECT_EQ(over.ImageY, 900);
    EXPECT_EQ(over.Shape, 2);

    Select(bstDown);
    // Down must show its own text and fill here. Otherwise the controls might simply never have
    // been refilled, and the return to Over would prove nothing.
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Down"));
    EXPECT_EQ(C().Fill1->Selected(), clGreen);
    Select(bstOver);

    // The record is compared field by field and then byte by byte, so a change that the field
    // listing does not cover is noticed as well.
    EXPECT_EQ(FieldLines(Form().OverLayout()), FieldLines(over));
    EXPECT_TRUE(SameBytes(Form().OverLayout(), over));
    // 0x123456 is not among the listed colours, so the refilled box has to stand on its custom
    // entry and still return the exact value.
    EXPECT_EQ(C().Fill2->currentIndex(), ColorBox::kCustomIndex);
    EXPECT_EQ(C().Fill2->Selected(), 0x123456);
    EXPECT_EQ(C().ShadowColor->currentText(), QStringLiteral("None"));
    EXPECT_EQ(C().OutlineColor->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(C().Text2->text(), QStringLiteral("line two"));
    EXPECT_EQ(C().FontTop->value(), -7);
    EXPECT_EQ(C().ImageLeft->value(), 900);
    EXPECT_FALSE(C().UseShadowValue->isChecked());
    EXPECT_EQ(C().GradientDirection->currentText(), QStringLiteral("Neo"));
}

// The two text lines follow different rules. Line one is stored with its outer blanks, line two
// without them, and both records are cut at 75 characters.
TEST_F(BindingTest, TextLineTwoIsTrimmedAndLineOneKeptAndCut) {
    Start();
    C().Text1->setText(QStringLiteral("  Buy Now  "));
    C().Text2->setText(QStringLiteral("  Buy Now  \t"));
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("  Buy Now  "));
    EXPECT_EQ(Form().DefaultLayout().Text2.ToQString(), QStringLiteral("Buy Now"));
    // Going to Over and back refills the boxes from the record. Only then does the second box show
    // the trimmed text.
    Select(bstOver);
    Select(bstDefault);
    EXPECT_EQ(C().Text1->text(), QStringLiteral("  Buy Now  "));
    EXPECT_EQ(C().Text2->text(), QStringLiteral("Buy Now"));

    // This is 75 times x followed by one Y, 76 characters in all. The Y is the one character too
    // many, so a cut in the right place leaves nothing but x.
    const QString seventySix = QString(75, QLatin1Char('x')) + QLatin1Char('Y');
    C().Text1->setText(seventySix);
    EXPECT_EQ(C().Text1->text(), seventySix); // the box keeps what was typed
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QString(75, QLatin1Char('x')));
    // With three blanks in front the text has 79 characters. Trimming first leaves 76, and the cut
    // then leaves 75 x. Cutting first would leave only 72 x after the trim, so this fixes the
    // order of the two steps.
    C().Text2->setText(QStringLiteral("   ") + seventySix);
    EXPECT_EQ(Form().DefaultLayout().Text2.ToQString(), QString(75, QLatin1Char('x')));
}

TEST_F(BindingTest, SpinEditsBringValuesIntoTheirRanges) {
    Start();
    // The values go straight into Over's record while Default is selected, past the controls and
    // their ranges. They meet the ranges only when Over is selected and the controls are filled.
    TButtonLayout odd = Form().OverLayout();
    odd.Text1Effect.FontSize = 99;
    odd.Text1Top = -50;
    odd.Text2Left = -1;
    odd.ShadowOffset = 0;
    odd.OutlineWidth = 1000;
    odd.ImageX = -21;
    odd.ImageY = 5000;
    Form().OverLayout() = odd;
    Select(bstOver);
    // Each value lands on the nearest end of its range. A font size of 99 becomes 46, a top of -50
    // becomes -10, and a shadow offset of 0 becomes 1.
    EXPECT_EQ(C().FontSizeValue->value(), 46);
    EXPECT_EQ(C().FontTop->value(), -10);
    EXPECT_EQ(C().FontLeft2->value(), 0);
    EXPECT_EQ(C().ShadowOffsetValue->value(), 1);
    EXPECT_EQ(C().OutlineWidth->value(), 10);
    // ImageX held -21, one below the range, and appears in the ImageTop box as -20.
    EXPECT_EQ(C().ImageTop->value(), -20);
    EXPECT_EQ(C().ImageLeft->value(), 1000);
    // Merely selecting and leaving the state replaces the out-of-range values in the record by the
    // clamped ones, without any edit by the user.
    Select(bstDefault); // stores the controls into Over
    EXPECT_EQ(Form().OverLayout().Text1Effect.FontSize, 46);
    EXPECT_EQ(Form().OverLayout().ImageY, 1000);

    // A box emptied by the user stores its minimum.
    C().ShadowOffsetValue->setValue(5);
    // The line edit is the spin box's own child. The box stood at 5 before, so the 1 expected next
    // comes from the minimum and not from the last valid number. It is stored at once, with no
    // need to leave the box.
    C().ShadowOffsetValue->findChild<QLineEdit*>()->clear();
    EXPECT_EQ(C().ShadowOffsetValue->Value(), 1);
    EXPECT_EQ(Form().DefaultLayout().ShadowOffset, 1);
}

// RenderingEnabled holds back both storing and drawing, while the mark for unsaved changes is
// still set. Code that fills controls with rendering off has to deal with that mark itself.
TEST_F(BindingTest, NothingIsStoredOrDrawnWhileRenderingIsOff) {
    Start();
    const TButtonLayout before = Form().DefaultLayout();
    // QImage shares its pixels until one side is written to, so this copy keeps the earlier
    // picture even if the form draws a new one.
    const QImage image = Form().DisplayImages().Image1.Image();
    Form().RenderingEnabled = false;
    C().Fill1->SetSelected(clRed);
    emit C().Fill1->ColorChanged();
    C().btnWidth->SetValue(300);
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before));
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image1.Image(), image));
}

// A fill colour concerns one state, so only that state's image may change. The transparent colour
// concerns all three. The expected images are composed here from the same records, independently
// of the form.
TEST_F(BindingTest, AChangeRedrawsOnlyTheCurrentButtonAndShapeRedrawsAll) {
    Start();
    Select(bstOver);
    const QImage defaultBefore = Form().DisplayImages().Image1.Image();
    C().Fill1->SetSelected(clRed);
    emit C().Fill1->ColorChanged();
    EXPECT_EQ(Form().OverLayout().BackgroundColor, clRed);
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image1.Image(), defaultBefore));

    ButtonComposer composer;
    TDisplayImages expected;
    // These numbers have to equal the shared settings the form holds after Start, because the
    // images are compared pixel for pixel. Whoever changes the defaults has to change them here
    // too.
    const TSharedShape shape{150, 45, 0, 25};
    ASSERT_TRUE(
        composer.RenderButton(bstOver, Form().Layouts, shape, TButtonPictures{}, expected).ok());
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), expected.Image2.Image()));

    // The transparent colour redraws all three from the records.
    C().TransparentColor->SetSelected(clSilver);
    emit C().TransparentColor->ColorChanged();
    // The form's own records are used again, now with the red fill in Over and the new transparent
    // colour, so the expected images contain both changes.
    ASSERT_TRUE(composer.RenderAll(Form().Layouts, shape, TButtonPictures{}, expected).ok());
    for (int state : {1, 2, 3})
        EXPECT_TRUE(SameImage(Form().DisplayImages().ForState(state).Image(),
                              expected.ForState(state).Image()))
            << state;
}

// The box has 19 entries: the custom one first, then 18 named colours. The position of a name is
// part of the contract, as other tests pick colours by index.
TEST_F(BindingTest, ColourBoxListsTheStandardColoursAndKeepsAnyValue) {
    Start();
    ColorBox* box = C().Fill1;
    ASSERT_EQ(box->count(), 19);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Custom\u2026"));
    const QStringList names = {"Black", "Maroon",  "Green",  "Olive", "Navy", "Purple",
                               "Teal",  "Gray",    "Silver", "Red",   "Lime", "Yellow",
                               "Blue",  "Fuchsia", "Aqua",   "White", "None", "Default"};
    // Entry 0 is the custom one, so name i stands at i + 1. Black is entry 1 and Default is entry
    // 18.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(box->itemText(i + 1), names[i]);

    // The list mixes named colours with values that have no entry, one of them with bits set in
    // the top byte. Selected must return each unchanged, without rounding to a listed colour or
    // masking bits.
    for (TColor c :
         {clGreen, clNone, clDefault, TColor(0x00ABCDEF), clBtnFace, TColor(0x7F000001)}) {
        box->SetSelected(c);
        EXPECT_EQ(box->Selected(), c);
    }
    // clBtnFace has no name in the list, so the box falls back on the custom entry.
    box->SetSelected(clBtnFace);
    EXPECT_EQ(box->currentIndex(), ColorBox::kCustomIndex);
}

// Picking the custom entry opens the colour dialog. The answers are queued beforehand, because the
// dialog is asked for inside the call that picks the entry.
TEST_F(BindingTest, CustomColourEntryAsksTheColourDialog) {
    Start();
    ColorBox* box = C().Fill1;
    Form().LayoutModified = false;
    dialogs.Colors.push_back(std::nullopt); // cancelled: nothing changes
    // By the time the handler runs, the index already stands on the custom entry. After a
    // cancelled dialog the box therefore has to go back to the colour it held before, here blue,
    // and must report no change.
    Choose(box, ColorBox::kCustomIndex);
    EXPECT_EQ(box->Selected(), clBlue);
    EXPECT_EQ(box->currentText(), QStringLiteral("Blue"));
    EXPECT_FALSE(Form().LayoutModified);

    dialogs.Colors.push_back(QColor(0x11, 0x22, 0x33));
    Choose(box, ColorBox::kCustomIndex);
    EXPECT_EQ(box->Selected(), RGB(0x11, 0x22, 0x33));
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().DefaultLayout().BackgroundColor, RGB(0x11, 0x22, 0x33));
    // Both queued answers must be gone, which shows that each of the two picks really opened the
    // dialog.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// One row of the tables below. The limits are read for spin edits only; rows for other controls
// leave them at 0.
struct ControlSpec {
    const char* name;
    const char* hint;
    int min = 0;
    int max = 0; // for spin edits
};

TEST_F(BindingTest, ControlsCarryTheirNamesHintsAndRanges) {
    Start();
    // Controls are looked up by object name, and the hints are compared character for character.
    // Note that the hint of ImageLeft speaks of the top and that of ImageTop of the left.
    const ControlSpec spins[] = {
        {"btnWidth", "Change Button Width", 10, 900},
        {"btnHeight", "Change Button Height", 10, 900},
        {"RoundedValue", "Change Rounded Value", 0, 100},
        {"ShadowOffsetValue", "Change Shadow Offset Value", 1, 10},
        {"OutlineWidth", "Change Outline Width", 1, 10},
        {"FontTop", "Button Top Position", -10, 300},
        {"FontLeft", "Button Left Position", -10, 300},
        {"FontSizeValue", "Button Text Font Size", 6, 46},
        {"FontTop2", "Button Text Top Position", 0, 300},
        {"FontLeft2", "Button Text Left Position", 0, 300},
        {"FontSizeValue2", "Button Font Size", 6, 46},
        {"ImageLeft", "Image Top Position", -20, 1000},
        {"ImageTop", "Image Left Position", -20, 1000},
    };
    for (const ControlSpec& s : spins) {
        auto* spin = Form().findChild<SpinEdit*>(s.name);
        // The test stops here if a control is missing, since the next lines use the pointer.
        ASSERT_NE(spin, nullptr) << s.name;
        EXPECT_EQ(spin->toolTip(), s.hint) << s.name;
        EXPECT_EQ(spin->statusTip(), s.hint) << s.name;
        EXPECT_EQ(spin->minimum(), s.min) << s.name;
        EXPECT_EQ(spin->maximum(), s.max) << s.name;
    }
    const ControlSpec others[] = {
        {"ShapeValue", "Shange Button Shape"},
        {"TransparentColor", "Change Button Transparency Color"},
        {"Fill1", "Change Background Color"},
        {"GradientDirection", "Change Gradient Type"},
        {"Fill2", "Change End Gradient Color"},
        {"UseShadowValue", "Use Button Shadow"},
        {"ShadowColor", "Change Shadow Color"},
        {"UseOutline", "Use Button Outline"},
        {"OutlineColor", "Change Outline Color"},
        {"Text1", "Button Text"},
        {"Text2", "Button Text"},
        {"ButtonText1", "Configure Button Text"},
        {"ButtonText2", "Configure Button"},
        {"Button2", "Load image for button"},
        {"Button4", "Clear image on button"},
        {"GroupBox1", "Select Default Button"},
        {"GroupBox3", "Select Mouse Over Button"},
        {"GroupBox2", "Select Mouse Down Button"},
        {"ToolButton8", "Export Animated"},
    };
    for (const ControlSpec& s : others) {
        auto* w = Form().findChild<QWidget*>(s.name);
        ASSERT_NE(w, nullptr) << s.name;
        EXPECT_EQ(w->toolTip(), s.hint) << s.name;
    }
    // For these widgets only the presence under the expected object name is checked.
    for (const char* name :
         {"Label26", "GroupBox7", "GroupBox8", "GroupBox9", "Image10", "Image11", "Image12",
          "Image1", "Image2", "Image3", "Panel1", "StatusBar1", "ToolBar1", "ToolButton2",
          "ToolButton5", "ToolButton1", "ToolButton4", "ToolButton6"})
        EXPECT_NE(Form().findChild<QWidget*>(name), nullptr) << name;

    // The ampersand marks the access key and is not displayed, so the S is the key of the first
    // box and the U that of the second.
    EXPECT_EQ(C().UseShadowValue->text(), QStringLiteral("Use&Shadow"));
    EXPECT_EQ(C().UseOutline->text(), QStringLiteral("&Use Outline"));
    EXPECT_EQ(C().ButtonText1->text(), QStringLiteral("&Configure F/X"));
    const QStringList shapes = {"Rectangle", "Rounded Rectangle", "Ellipse"};
    // The count is asserted first, so the loop does not run over a list of another length and an
    // additional entry is noticed.
    ASSERT_EQ(C().ShapeValue->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(C().ShapeValue->itemText(i), shapes[i]);
    // The entries are compared exactly, including the trailing blank of the second one and the
    // comma in the sixth. The order matters too, since the record stores the index.
    const QStringList gradients = {"None",
                                   "Horizontal ",
                                   "Vertical",
                                   "Elliptic",
                                   "Rectangle",
                                   "VerticalCenter,",
                                   "HorizontalCenter",
                                   "NWSE",
                                   "NWSW",
                                   "SENW",
                                   "SWNE",
                                   "Sweet",
                                   "Strange",
                                   "Neo"};
    ASSERT_EQ(C().GradientDirection->count(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(C().GradientDirection->itemText(i), gradients[i]);
    const QStringList groups = {"Button General", "Button F/X", "Text General", "Button Image"};
    ASSERT_EQ(C().OptionBar->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(C().OptionBar->itemText(i), groups[i]);
    EXPECT_EQ(C().OptionBar->width(), 217);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Plakorin 4.0"));
    EXPECT_EQ(Form().minimumSize(), QSize(520, 450));

    // A hint shows in the status bar as the mouse passes.
    QStatusTipEvent tip(C().Fill1->statusTip());
    // The event goes to the control, which does not handle it itself. Qt passes it up through the
    // parents until the main window shows its text in the status bar.
    QCoreApplication::sendEvent(C().Fill1, &tip);
    EXPECT_EQ(Form().statusBar()->currentMessage(), QStringLiteral("Change Background Color"));
}

TEST_F(BindingTest, MenusHoldTheirItems) {
    Start();
    // The object name is expected to equal the name of the member that holds the action, so that
    // findChild and the controls structure lead to the same object.
    struct Item {
        QAction* action;
        const char* name;
        const char* text;
    };
    const Item items[] = {
        {C().NewLayout1, "NewLayout1", "&New Layout"},
        {C().OpenLayout1, "OpenLayout1", "&Open Layout\u2026"},
        {C().SaveLayout1, "SaveLayout1", "&Save Layout"},
        {C().SaveLayoutAs1, "SaveLayoutAs1", "Save Layout As\u2026"},
        {C().ExportDefaultButton1, "ExportDefaultButton1", "Export Default Button\u2026"},
        {C().ExportOverButton1, "ExportOverButton1", "Export Over Button\u2026"},
        {C().ExportClickButton1, "ExportClickButton1", "Export Down Button\u2026"},
        {C().ExportMultiple1, "ExportMultiple1", "Export &Multiple\u2026"},
        {C().ExportAnimated1, "ExportAnimated1", "Export Animated\u2026"},
        {C().Exit1, "Exit1", "&Exit"},
        {C().CopyDefaultLayout1, "CopyDefaultLayout1", "Copy Default Layout"},
        {C().CopyOverLayout1, "CopyOverLayout1", "Copy Over Layout"},
        {C().CopyDownLayout1, "CopyDownLayout1", "Copy Down Layout"},
        {C().SingleButtonLayout1, "SingleButtonLayout1", "Single Button Layout"},
        {C().FullButtonLayout1, "FullButtonLayout1", "Full Button Layout"},
        {C().OptionBarLeft1, "OptionBarLeft1", "Option Bar Left"},
        {C().OptionBarRight1, "OptionBarRight1", "Option Bar Right"},
        {C().DefaultButton1, "DefaultButton1", "Default Button"},
        {C().OverButton1, "OverButton1", "Mouse Over Button"},
        {C().DownButton1, "DownButton1", "Mouse Down Button"},
        {C().PlakorinHelp1, "PlakorinHelp1", "Plakorin Help"},
        {C().AboutPlakorin1, "AboutPlakorin1", "About Plakorin\u2026"},
    };
    for (const Item& i : items) {
        // A missing action ends the test with its name, before the pointer is used.
        ASSERT_NE(i.action, nullptr) << i.name;
        EXPECT_EQ(i.action->objectName(), i.name);
        EXPECT_EQ(i.action->text(), i.text);
    }
    QStringList menus;
    for (QAction* a : Form().menuBar()->actions())
        menus << a->text();
    // This compares the whole menu bar, so an added, missing or moved top-level menu fails.
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
}

} // namespace
} // namespace plk::test
