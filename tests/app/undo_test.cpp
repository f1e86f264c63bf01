// Undo and redo over the three layouts: records byte for byte, pictures,
// the unsaved mark, the Edit menu's items and where the history starts over.
#include "app/color_box.h"
#include "app/font_settings_form.h"
#include "app/spin_edit.h"
#include "app/undo_history.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace plk::test {
namespace {

using UndoTest = EditorTest;

// What one step of the history has to bring back. The pictures are noted only as present or
// absent, in the order Default, Over, Down; the pixels are compared for the shown Default button
// alone.
struct Snapshot {
    QByteArray records;
    bool modified;
    std::array<bool, 3> pictures;
    QImage shownDefault;
};

// The copy gives the snapshot pixels of its own, so a later redraw of the form cannot change what
// was noted earlier.
Snapshot Take(TfrmMain& form) {
    return {SerializeLayoutFile(form.Layouts),
            bool(form.LayoutModified),
            {form.Picture(bstDefault) != nullptr, form.Picture(bstOver) != nullptr,
             form.Picture(bstDown) != nullptr},
            form.DisplayImages().ForState(bstDefault).Image().copy()};
}

// The checks are EXPECTs, so one failing part does not hide the others, and the text in where
// tells which undo or redo went wrong.
void ExpectSame(const Snapshot& actual, const Snapshot& expected, const std::string& where) {
    EXPECT_EQ(actual.records, expected.records) << where;
    EXPECT_EQ(actual.modified, expected.modified) << where;
    EXPECT_EQ(actual.pictures, expected.pictures) << where;
    EXPECT_TRUE(SameImage(actual.shownDefault, expected.shownDefault)) << where;
}

// States holds one snapshot more than there are edits: edits[i - 1] leads from states[i - 1] to
// states[i]. With the ten edits here, the first undo takes back "Second Text" and must land on
// states[9]. An edit added to the list is covered by all three loops without further changes.
TEST_F(UndoTest, MixedEditsUndoAndRedoByteForByteAtEveryStep) {
    const QString picture = WritePictureFile(TempPath("pic.bmp"), 10, 6, Qt::green, Qt::black);
    Start();
    ScriptedDialogs& d = dialogs;
    const MainFormControls& c = C();
    // Each edit is one step, named as the Undo item shows it.
    const std::vector<std::pair<QString, std::function<void()>>> edits = {
        {"Width", [&] { c.btnWidth->SetValue(140); }},
        {"Text", [&] { c.Text1->setText(QStringLiteral("Go")); }},
        {"Shadow", [&] { c.UseShadowValue->toggle(); }},
        {"Load Picture",
         [&] {
             // The answer must be queued before the click, which opens the file dialog and takes
             // it.
             d.AnswerFile(picture);
             c.Button2->click();
         }},
        {"Gradient",
         [&] {
             c.GradientDirection->setCurrentIndex(2);
             emit c.GradientDirection->activated(2);
         }},
        {"Font Size", [&] { c.FontSizeValue->SetValue(20); }},
        {"Copy Layout",
         [&] {
             // Choosing Over only selects the target of the copy. It adds no step of its own, so a
             // single undo must lead back to the snapshot before both triggers.
             c.OverButton1->trigger();
             c.CopyDefaultLayout1->trigger();
         }},
        {"Clear Picture", [&] { c.Button4->click(); }},
        {"Text Effect",
         [&] {
             // The step changes the open dialog and the queued result then accepts it. Both must
             // be in place before ButtonText1 is clicked.
             d.ModalSteps.push_back([](QDialog& dialog) {
                 auto& f = dynamic_cast<TfrmFontSettings&>(dialog);
                 f.Controls().Bold->toggle();
             });
             d.ModalResults.push_back(QDialog::Accepted);
             c.ButtonText1->click();
         }},
        {"Second Text", [&] { c.Text2->setText(QStringLiteral("Now")); }},
    };
    std::vector<Snapshot> states{Take(Form())};
    EXPECT_FALSE(c.Undo1->isEnabled());
    for (const auto& [name, edit] : edits) {
        edit();
        states.push_back(Take(Form()));
        // An edit that left the records alone would make the undo comparison for that step prove
        // nothing.
        EXPECT_NE(states.back().records, states[states.size() - 2].records) << name.toStdString();
        EXPECT_EQ(c.Undo1->text(), "&Undo " + name);
        EXPECT_FALSE(c.Redo1->isEnabled());
    }
    EXPECT_TRUE(d.AllAnswersUsed());

    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(c.Undo1->isEnabled()) << i;
        EXPECT_EQ(c.Undo1->text(), "&Undo " + edits[i - 1].first);
        c.Undo1->trigger();
        ExpectSame(Take(Form()), states[i - 1], "undo to " + std::to_string(i - 1));
        EXPECT_EQ(c.Redo1->text(), "&Redo " + edits[i - 1].first);
    }
    EXPECT_FALSE(c.Undo1->isEnabled());
    EXPECT_FALSE(Form().LayoutModified); // back at the layout as it started
    for (size_t i = 1; i < states.size(); ++i) {
        c.Redo1->trigger();
        ExpectSame(Take(Form()), states[i], "redo to " + std::to_string(i));
    }
    EXPECT_FALSE(c.Redo1->isEnabled());
    EXPECT_TRUE(d.Errors.isEmpty()) << d.Errors.join("\n").toStdString();
}

// The history should hold three steps: FontTop up to 34, FontLeft up to 6, FontTop to 40. The
// undos therefore lead to 34, then to the bytes of afterTop, then to the start, and never to 31,
// 32 or 33.
TEST_F(UndoTest, OneSpinBoxTurnedSeveralTimesIsOneStep) {
    Start();
    const QByteArray start = SerializeLayoutFile(Form().Layouts);
    for (int v : {31, 32, 33, 34})
        C().FontTop->SetValue(v);
    const QByteArray afterTop = SerializeLayoutFile(Form().Layouts);
    for (int v : {5, 6})
        C().FontLeft->SetValue(v);
    C().FontTop->SetValue(40); // another box came between: a new step

    C().Undo1->trigger();
    EXPECT_EQ(Form().DefaultLayout().Text1Top, 34);
    C().Undo1->trigger();
    EXPECT_EQ(SerializeLayoutFile(Form().Layouts), afterTop);
    C().Undo1->trigger();
    EXPECT_EQ(SerializeLayoutFile(Form().Layouts), start);
    // The box itself must follow the undo, not only the record behind it.
    EXPECT_EQ(C().FontTop->Value(), Form().DefaultLayout().Text1Top);
    EXPECT_FALSE(C().Undo1->isEnabled());

    // After an undo the same box starts a new step instead of changing an old one.
    C().Redo1->trigger();
    // The redo above put FontTop back at 34. If 50 were merged into that step, the next undo would
    // go to the start instead of to afterTop.
    C().FontTop->SetValue(50);
    C().Undo1->trigger();
    EXPECT_EQ(SerializeLayoutFile(Form().Layouts), afterTop);
}

// The mark depends on where the present state stands relative to the saved one, not on whether
// anything was edited since. The history runs from the starting height to 40, which is saved, and
// then to 44.
TEST_F(UndoTest, UndoingBackToTheSavedLayoutClearsTheUnsavedMark) {
    const QString file = TempPath("saved.PL4");
    Start();
    C().btnHeight->SetValue(40);
    dialogs.AnswerFile(file);
    ASSERT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    const QByteArray saved = ReadFileBytes(file);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("saved.PL4 \u2013 Plakorin 4.0"));

    C().btnHeight->SetValue(44); // not merged into the saved step
    EXPECT_TRUE(Form().LayoutModified);
    C().Undo1->trigger();
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_EQ(SerializeLayoutFile(Form().Layouts), saved);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("saved.PL4 \u2013 Plakorin 4.0"));
    C().Undo1->trigger(); // before the save: unsaved again
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("saved.PL4* \u2013 Plakorin 4.0"));
    C().Redo1->trigger();
    EXPECT_FALSE(Form().LayoutModified);

    // A change after undoing past the save can never come back to it.
    C().Undo1->trigger();
    // Recording 60 here drops the redo branch that held the saved height of 40. The undo then
    // returns to the starting height, which was never saved, so the mark stays.
    C().btnHeight->SetValue(60);
    C().Undo1->trigger();
    EXPECT_TRUE(Form().LayoutModified);
}

TEST_F(UndoTest, NewAndOpenStartTheHistoryOver) {
    const QString file = TempPath("other.PL4");
    ASSERT_TRUE(WriteLayoutFile(file, DefaultLayoutSet()));
    Start();
    C().Text1->setText(QStringLiteral("One"));
    // The typed text leaves unsaved changes, so starting a new layout asks about them; No lets it
    // go on without saving.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    Form().ToolButton2Click();
    EXPECT_FALSE(C().Undo1->isEnabled());
    EXPECT_FALSE(C().Redo1->isEnabled());

    // Typing and undoing leaves a step to redo, so that opening a file has something to clear on
    // that side too.
    C().Text1->setText(QStringLiteral("Two"));
    C().Undo1->trigger();
    EXPECT_TRUE(C().Redo1->isEnabled());
    ASSERT_TRUE(Form().OpenLayoutFile(file));
    EXPECT_FALSE(C().Undo1->isEnabled());
    EXPECT_FALSE(C().Redo1->isEnabled());
    // Switching states refills the controls: no step.
    Select(bstOver);
    Select(bstDefault);
    EXPECT_FALSE(C().Undo1->isEnabled());
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// Ctrl+Z and Ctrl+Shift+Z pressed in a text or number box, as the desktop
// delivers keys (the box is offered the shortcut first), reach the document.
TEST_F(UndoTest, UndoAndRedoKeysWorkWhileABoxHasFocus) {
    Start();
    Form().show();
    Form().activateWindow();
    // Keyboard focus needs an active window; without this wait focusWidget could still be null
    // below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    // Two different boxes give two steps, so the first undo may take back only the outline and the
    // second the width.
    C().btnWidth->SetValue(97);
    C().OutlineWidth->SetValue(7);
    QWidget* boxes[] = {C().Text1, C().FontSizeValue, C().Text2, C().ImageTop};
    // Each pass undoes both steps and redoes both, so the next box starts from width 97 and
    // outline 7 again.
    for (QWidget* box : boxes) {
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Form().DefaultLayout().OutlineWidth, DefaultLayoutSet().Default.OutlineWidth)
            << box->objectName().toStdString();
        EXPECT_EQ(Form().DefaultLayout().Width, 97) << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(C().btnWidth->Value(), 150) << box->objectName().toStdString();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Form().DefaultLayout().Width, 97) << box->objectName().toStdString();
        EXPECT_EQ(Form().DefaultLayout().OutlineWidth, 7) << box->objectName().toStdString();
    }
    // The boxes keep their other keys: typing still types.
    C().Text1->setFocus();
    C().Text1->selectAll();
    QTest::keyClicks(C().Text1, QStringLiteral("Buy"));
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Buy"));
    // The three typed letters are one step: a single undo goes from "Buy" straight to "Default",
    // not to "Bu".
    QTest::keyClick(C().Text1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Default"));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Default"));
}

// The limit counts states, the present one included. Reset and the loop make kMaxSteps + 6 of
// them, so the oldest six drop off: the one from Reset and widths 1 to 5. Width 6 is the earliest
// left, reached after kMaxSteps - 1 undos. Records with the same name are not merged at this
// level.
TEST(UndoHistoryTest, KeepsAtMostItsLimitAndForgetsASavedStateDroppedOff) {
    UndoHistory h;
    DocumentState s;
    h.Reset(s);
    for (size_t i = 1; i <= UndoHistory::kMaxSteps + 5; ++i) {
        s.Layouts.Default.Width = int32_t(i);
        ASSERT_TRUE(h.Record(s, QStringLiteral("Width")));
    }
    EXPECT_FALSE(h.Record(s, QStringLiteral("Width"))); // nothing changed
    size_t undos = 0;
    while (h.CanUndo()) {
        h.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, UndoHistory::kMaxSteps - 1);
    EXPECT_FALSE(h.AtSaved()); // the saved state fell off the end
    EXPECT_EQ(h.Present().Layouts.Default.Width, 6);
}

} // namespace
} // namespace plk::test
