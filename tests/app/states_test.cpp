// Switching the state shown, the views, and copying layouts between states.
#include "app/clickable_widgets.h"
#include "app/color_box.h"
#include "app/spin_edit.h"
#include "app/state_names.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBox>

namespace plk::test {
namespace {

using StatesTest = EditorTest;

void Click(QWidget* w) {
    // The middle of the widget, in its own coordinates. The widget needs its final size by then,
    // so tests show the window and settle first.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // In a release event the button that changed is still Left, but the set of buttons held is
    // already empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The numbers in the names do not run in step with the states for the boxes: GroupBox3 belongs to
// Over and GroupBox2 to Down, while the images follow the order 1, 2, 3.
TEST(StateNames, SenderNamesPickTheirState) {
    EXPECT_EQ(StateForSenderName("Image1"), 1);
    EXPECT_EQ(StateForSenderName("GroupBox1"), 1);
    EXPECT_EQ(StateForSenderName("Image2"), 2);
    EXPECT_EQ(StateForSenderName("GroupBox3"), 2);
    EXPECT_EQ(StateForSenderName("Image3"), 3);
    EXPECT_EQ(StateForSenderName("GroupBox2"), 3);
    // The whole name has to match. A test for the beginning alone would take Image10 for Image1; a
    // name without a state gives 0.
    EXPECT_EQ(StateForSenderName("Image10"), 0);
}

TEST_F(StatesTest, ClickingAButtonImageOrItsBoxSelectsItsState) {
    Start();
    Form().show();
    Settle();
    Click(C().Image3);
    EXPECT_EQ(Form().CurrentState, 3);
    EXPECT_TRUE(C().DownButton1->isChecked());
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Down"));
    EXPECT_TRUE(C().GroupBox2->isFlat()); // the selected look
    EXPECT_TRUE(C().GroupBox2->font().bold());
    EXPECT_FALSE(C().GroupBox1->isFlat());
    // The picture boxes are indexed from 0 and the states from 1, so Down, state 3, is at index 2.
    EXPECT_FALSE(C().PictureBoxes[2]->isHidden()); // on the Button Image page
    EXPECT_TRUE(C().PictureBoxes[0]->isHidden());

    Click(C().GroupBox3);
    EXPECT_EQ(Form().CurrentState, 2);
    EXPECT_TRUE(C().OverButton1->isChecked());
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Over"));
    Click(C().Image1);
    EXPECT_EQ(Form().CurrentState, 1);
}

TEST_F(StatesTest, SwitchingDrawsNothingAndClickingTheShownStateChangesNothing) {
    Start();
    // An edit first, so the Default record holds something that a needless reload or rewrite could
    // lose.
    C().Text1->setText(QStringLiteral("edited"));
    const TLayoutSet before = Form().Layouts;
    const QImage image2 = Form().DisplayImages().Image2.Image();
    // Default is already the state shown, so this selection must leave its record untouched.
    Select(bstDefault);
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before.Default));
    Select(bstOver);
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), image2));
    EXPECT_TRUE(SameBytes(Form().OverLayout(), before.Over));
}

TEST_F(StatesTest, SingleViewShowsOnlyTheSelectedStateFillingThePanel) {
    Start();
    Form().show();
    Settle();
    // Over is selected before changing the view, so a single view that simply fell back to Default
    // would fail.
    Select(bstOver);
    C().SingleButtonLayout1->trigger();
    Settle();
    EXPECT_FALSE(C().GroupBox1->isVisible());
    EXPECT_TRUE(C().GroupBox3->isVisible());
    EXPECT_FALSE(C().GroupBox2->isVisible());
    EXPECT_EQ(C().GroupBox3->geometry(), C().Panel1->rect());
    // Changing the state within the single view has to swap the visible box and fit the new one to
    // the panel.
    Select(bstDown);
    EXPECT_FALSE(C().GroupBox3->isVisible());
    EXPECT_TRUE(C().GroupBox2->isVisible());
    EXPECT_EQ(C().GroupBox2->geometry(), C().Panel1->rect());

    C().FullButtonLayout1->trigger();
    Settle();
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget* box : {(QWidget*)C().GroupBox1, (QWidget*)C().GroupBox3, (QWidget*)C().GroupBox2})
        EXPECT_TRUE(box->isVisible());
    // The view changes which boxes are visible, not which state is selected.
    EXPECT_EQ(Form().CurrentState, 3);
}

TEST_F(StatesTest, PanelResizeGivesTheOuterBoxesAThirdEach) {
    Start();
    Form().show();
    // Several heights exercise the rounding of the division by three.
    for (int height : {500, 641, 700}) {
        Form().resize(600, height);
        Settle();
        // The panel's height is read after settling, since the window's height also has to hold
        // its other parts.
        const int h = C().Panel1->height();
        const int third = h / 3;
        EXPECT_EQ(C().GroupBox1->geometry(), QRect(0, 0, C().Panel1->width(), third));
        EXPECT_EQ(C().GroupBox2->geometry(), QRect(0, h - third, C().Panel1->width(), third));
        // The middle box takes what the integer division leaves over. For a panel 500 high the
        // outer boxes get 166 each, and the middle one starts at 166 and gets 168, so no gap
        // remains.
        EXPECT_EQ(C().GroupBox3->geometry(), QRect(0, third, C().Panel1->width(), h - 2 * third));
    }
}

TEST_F(StatesTest, OptionBarMovesLeftAndRight) {
    Start();
    Form().show();
    Settle();
    EXPECT_LT(C().OptionBar->x(), C().Panel1->x());
    C().OptionBarRight1->trigger();
    Settle();
    EXPECT_TRUE(C().OptionBarRight1->isChecked());
    EXPECT_GT(C().OptionBar->x(), C().Panel1->x());
    C().OptionBarLeft1->trigger();
    Settle();
    EXPECT_LT(C().OptionBar->x(), C().Panel1->x());
}

TEST_F(StatesTest, CopyingALayoutOntoItselfIsRefused) {
    Start();
    Select(bstOver);
    // Gives Over a fill of its own, so that a layout copied in from another state would be
    // noticed.
    C().Fill1->SetSelected(clRed);
    emit C().Fill1->ColorChanged();
    Form().LayoutModified = false;
    const TLayoutSet before = Form().Layouts;
    // Copies Over into the state shown, which is Over itself, hence the refusal.
    C().CopyOverLayout1->trigger();
    EXPECT_EQ(dialogs.Messages, QStringList{"Unable to copy a layout onto itself."});
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before.Default));
    EXPECT_TRUE(SameBytes(Form().OverLayout(), before.Over));
    EXPECT_TRUE(SameBytes(Form().DownLayout(), before.Down));
    EXPECT_FALSE(Form().LayoutModified);
    // Refusing must not leave drawing switched off, or later edits would no longer reach the
    // pictures.
    EXPECT_TRUE(Form().RenderingEnabled);
    EXPECT_EQ(C().Fill1->Selected(), clRed);
}

TEST_F(StatesTest, CopyingDefaultWhileDownIsShownMakesTheRecordsEqual) {
    Start();
    // These edits go to Default, the state shown after Start, and have to turn up in Down after
    // the copy.
    C().Text2->setText(QStringLiteral("second"));
    C().OutlineWidth->SetValue(3);
    Select(bstDown);
    Form().LayoutModified = false;
    C().CopyDefaultLayout1->trigger();
    EXPECT_TRUE(dialogs.Log.isEmpty());
    EXPECT_TRUE(SameBytes(Form().DownLayout(), Form().DefaultLayout()));
    // The record is copied whole, its StateTag included, so Down now carries the tag "01" from
    // Default.
    EXPECT_EQ(Form().DownLayout().StateTag.ToQString(), QStringLiteral("01"));
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().CurrentState, 3);
    // The controls are loaded again from the copied record. Without that they would still show
    // "Down", although Down stays the selected state.
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Default"));
    EXPECT_EQ(C().Text2->text(), QStringLiteral("second"));
    EXPECT_EQ(C().OutlineWidth->value(), 3);
    EXPECT_EQ(C().Fill1->Selected(), clBlue);
    EXPECT_TRUE(
        SameImage(Form().DisplayImages().Image3.Image(), Form().DisplayImages().Image1.Image()));
}

} // namespace
} // namespace plk::test
