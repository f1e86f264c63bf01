// What a new user runs into: emptied spin boxes, the wheel over the option
// pages, the colour dialog's start, window placement, keys, the layout
// dialogs' folder and filter, files that are no layout, and the about links.
#include "app/about_box.h"
#include "app/app_constants.h"
#include "app/button_save_dialog.h"
#include "app/color_box.h"
#include "app/file_filter.h"
#include "app/qt_user_dialogs.h"
#include "app/spin_edit.h"
#include "app/window_settings.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBox>
#include <QWheelEvent>

namespace plk::test {
namespace {

using UsabilityTest = EditorTest;

// The event goes straight to `w` and is handled before the call returns. The application's real
// focus does not move, so this works without an active window.
void LoseFocus(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

// Return goes to the spin box itself, not to the line edit inside it, and no key release follows.
void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// One notch of the wheel, turning down, over the middle of `w`, delivered as
// the window system's wheel events are: to the widget under the pointer, then
// up its parents while it is ignored. (Qt walks the parents itself only for
// events that come from the window system, which a test cannot send.)
void WheelNotch(QWidget* w) {
    // The pointer's place is fixed once in global coordinates; each parent tried below gets the
    // same spot mapped into its own coordinates.
    const QPoint spot = w->mapToGlobal(w->rect().center());
    // The climb ends after the window itself, so a wheel turn that everybody ignores is simply
    // dropped.
    for (QWidget* target = w; target;
         target = target->isWindow() ? nullptr : target->parentWidget()) {
        const QPointF at = target->mapFromGlobal(spot);
        // Qt counts the angle in eighths of a degree, so 120 is one 15 degree notch, and the minus
        // sign turns it down. A new event is built for each target, so an earlier widget's
        // ignore() does not carry over.
        QWheelEvent wheel(at, QPointF(spot), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
        if (wheel.isAccepted()) return;
    }
}

// Pairs a way of leaving the box with the name that SCOPED_TRACE prints when a check fails.
struct LeaveEmpty {
    const char* how;
    void (*leave)(QWidget*);
};

TEST_F(UsabilityTest, AnEmptiedSpinBoxShowsTheMinimumItDrawsWith) {
    // Each way gets its own Start() and Stop(), so the second also begins at width 150 and not at
    // the minimum the first one left behind.
    for (const LeaveEmpty& way :
         {LeaveEmpty{"focus moves on", LoseFocus}, LeaveEmpty{"Enter", PressEnter}}) {
        SCOPED_TRACE(way.how);
        Start();
        SpinEdit* width = C().btnWidth;
        ASSERT_EQ(width->value(), 150);
        // Clearing the inner line edit leaves no number to read, so the value checked below has to
        // come from what the box does when it is left.
        width->findChild<QLineEdit*>()->clear();
        way.leave(width);
        // The box, the layout and every button say the same width.
        EXPECT_EQ(width->text(), QString::number(width->minimum()));
        EXPECT_EQ(width->value(), width->minimum());
        EXPECT_EQ(Form().DefaultLayout().Width, width->minimum());
        // The drawn images are measured as well as the layout field, so a width that is stored but
        // not drawn with would fail.
        for (int state : {1, 2, 3})
            EXPECT_EQ(Form().DisplayImages().ForState(state).Width(), width->minimum())
                << "state " << state;
        Stop();
    }
}

TEST_F(UsabilityTest, ASpinBoxLeftWithANumberKeepsIt) {
    Start();
    SpinEdit* offset = C().ShadowOffsetValue;
    // Writing into the inner line edit stands in for typing; the checks come only after focus has
    // left, when the number must be in both the box and the layout.
    offset->findChild<QLineEdit*>()->setText(QStringLiteral("7"));
    LoseFocus(offset);
    EXPECT_EQ(offset->value(), 7);
    EXPECT_EQ(Form().DefaultLayout().ShadowOffset, 7);
}

TEST_F(UsabilityTest, TheWheelOverAnUnfocusedControlScrollsThePageInstead) {
    Start();
    Form().show();
    // The page must be taller than its viewport, or there would be nothing to scroll and the last
    // check could not hold.
    Form().resize(Form().minimumSize());
    Settle();
    // Button F/X, the longest page, scrolls in the smallest window.
    C().OptionBar->setCurrentIndex(1);
    auto* scroll = qobject_cast<QScrollArea*>(C().OptionBar->widget(1));
    ASSERT_NE(scroll, nullptr);
    Settle();
    ColorBox* colour = nullptr;
    SpinEdit* spin = nullptr;
    // Keeps the first box found: once `colour` is set, later ones are passed over. The spin boxes
    // below are picked the same way.
    for (ColorBox* b : scroll->widget()->findChildren<ColorBox*>())
        colour = colour ? colour : b;
    for (SpinEdit* s : scroll->widget()->findChildren<SpinEdit*>())
        spin = spin ? spin : s;
    ASSERT_TRUE(colour && spin);
    const TColor colourBefore = colour->Selected();
    const int spinBefore = spin->value();
    // Cleared here so that only a change made by the wheel can set it again.
    Form().LayoutModified = false;

    // The controls move as the page scrolls; WheelNotch works out the middle anew on each call, so
    // it stays over them.
    for (int notch = 0; notch < 20; ++notch) {
        WheelNotch(colour);
        WheelNotch(spin);
    }
    EXPECT_EQ(colour->Selected(), colourBefore);
    EXPECT_EQ(spin->value(), spinBefore);
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_TRUE(dialogs.Log.isEmpty()) << dialogs.Log.join('\n').toStdString(); // no colour dialog
    // Tells a page with no room to scroll apart from one that ignored the wheel.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(UsabilityTest, TheCustomColourDialogStartsAtTheCurrentColourAndCancelKeepsIt) {
    Start();
    ColorBox* fill = C().Fill1;
    ASSERT_EQ(fill->Selected(), clBlue);
    // An answer without a colour is a cancel. It is queued first because the dialog asks for it
    // while the signal is being handled.
    dialogs.Colors.push_back(std::nullopt);
    fill->setCurrentIndex(ColorBox::kCustomIndex);
    // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the test
    // emits it itself.
    emit fill->activated(ColorBox::kCustomIndex);
    ASSERT_EQ(dialogs.ColorDialogStarts.size(), 1u);
    // Swapping red and blue on the way from TColor to QColor would give 255, 0, 0 here.
    EXPECT_EQ(dialogs.ColorDialogStarts[0], QColor(0, 0, 255));
    EXPECT_EQ(fill->Selected(), clBlue);
    // The custom row was current when the dialog opened, so a cancel must also put the row back,
    // not just keep the colour.
    EXPECT_EQ(fill->currentText(), QStringLiteral("Blue"));
}

struct Placement {
    const char* what;
    QRect wanted;
    QRect expected;
};

TEST(WindowPlacement, AWindowIsKeptWhollyOnAnAvailableScreen) {
    // Two screens side by side: the first spans x 0 to 1919, the second 1920 to 3199 and is 16
    // pixels shorter.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // A window moves just far enough to fit. Far right: 1920 + 1280 - 600 gives left 2600, and top
    // 100 stays. Off the bottom: 1040 - 500 gives top 540. At left 1800 and 800 wide, 120 pixels
    // lie on the first screen and 680 on the second, so the second wins and left becomes 1920.
    // Only a window larger than the screen loses size.
    const Placement cases[] = {
        {"inside stays", QRect(25, 25, 520, 500), QRect(25, 25, 520, 500)},
        {"far left and up", QRect(-5000, -5000, 600, 480), QRect(0, 0, 600, 480)},
        {"far right lands on the right screen", QRect(9000, 100, 600, 480),
         QRect(2600, 100, 600, 480)},
        {"huge is cut to the nearest screen", QRect(9000, -5000, 100000, 100000),
         QRect(1920, 0, 1280, 1024)},
        {"mostly on the second screen", QRect(1800, 50, 800, 600), QRect(1920, 50, 800, 600)},
        {"hanging off the bottom", QRect(100, 900, 520, 500), QRect(100, 540, 520, 500)},
    };
    for (const Placement& c : cases)
        EXPECT_EQ(PlaceOnScreens(c.wanted, screens), c.expected) << c.what;
}

TEST_F(UsabilityTest, PlacementFromTheIniFileOffEveryScreenIsBroughtBack) {
    // The file must be there before Start(), which takes the placement from it. Left and top lie
    // off the screen and the width is larger than it.
    ASSERT_TRUE(WriteFileBytes(IniPath(),
                               "[Main]\nMax=0\nTop=-5000\nLeft=9000\nWidth=100000\nHeight=480\n"));
    Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Form().geometry()))
        << Form().geometry().x() << "," << Form().geometry().y();
    // The file is read back after Stop(), so the placement kept for the next start must be the
    // corrected one too.
    Stop();
    const WindowSettings written = ReadWindowSettings(IniPath());
    EXPECT_TRUE(screen.contains(QRect(written.Left, written.Top, written.Width, written.Height)));
}

TEST_F(UsabilityTest, MenusCarryTheUsualKeys) {
    Start();
    const std::pair<QAction*, const char*> keys[] = {
        {C().NewLayout1, "Ctrl+N"},
        {C().OpenLayout1, "Ctrl+O"},
        {C().SaveLayout1, "Ctrl+S"},
        {C().SaveLayoutAs1, "Ctrl+Shift+S"},
        {C().ExportDefaultButton1, "Ctrl+E"},
        {C().Exit1, "Ctrl+Q"},
        {C().PlakorinHelp1, "F1"},
        {C().Undo1, "Ctrl+Z"},
        {C().Redo1, "Ctrl+Shift+Z"},
    };
    // toString() gives the portable spelling by default, so the expected texts do not depend on
    // platform or language.
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(key))
            << action->objectName().toStdString();
}

TEST(LayoutFilter, NamesItsPatternOnce) {
    EXPECT_EQ(FileFilter(kLayoutFileFilter).QtNameFilters(), QStringList{"Plakorin File (*.PL4)"});
    // Descriptions without their patterns still get them.
    EXPECT_EQ(FileFilter(QStringLiteral("PaintBrush (PCX)|*.pcx")).QtNameFilters(),
              QStringList{"PaintBrush (PCX) (*.pcx)"});
}

TEST_F(UsabilityTest, LayoutDialogsOpenInTheFolderOfTheLayout) {
    const QString folder = TempPath("layouts");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/sample.PL4";
    // A real layout is written so that the first open succeeds and its path becomes the current
    // one.
    ASSERT_TRUE(WriteLayoutFile(path, DefaultLayoutSet()).ok());
    Start();
    // Each answer is queued before the click that uses it, as the dialog is answered inside the
    // call.
    dialogs.AnswerFile(path);
    Form().ToolButton5Click();
    dialogs.CancelFile();
    Form().ToolButton5Click();
    dialogs.CancelFile();
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Cancelled);
    // Guards the indexes below: request 0 is the open that succeeded, 1 the cancelled open, 2 the
    // cancelled Save As.
    ASSERT_EQ(dialogs.FileRequests.size(), 3u);
    EXPECT_EQ(dialogs.FileRequests[1].Folder, folder);
    EXPECT_EQ(dialogs.FileRequests[2].Folder, folder);
    EXPECT_EQ(dialogs.FileRequests[2].FileName, path);

    // After New the folder used last is still where the dialogs open.
    Form().ToolButton2Click();
    dialogs.CancelFile();
    Form().ToolButton5Click();
    EXPECT_EQ(dialogs.FileRequests[3].Folder, folder);
}

TEST_F(UsabilityTest, SaveNeverWritesOverAFileThatIsNoWholeLayout) {
    // A picture opened by mistake, and a longer file: both open (any file of
    // at least a layout's size does), but Save must ask for a name.
    const QByteArray picture = QByteArray(4000, '\x89');
    QByteArray longer = SerializeLayoutFile(DefaultLayoutSet());
    longer.append("trailing bytes of something else");
    // The picture holds no layout at all, while the longer file begins with a complete one, so a
    // good start alone must not make the file a target for Save.
    for (const QByteArray& bytes : {picture, longer}) {
        const QString path = TempPath("opened.png");
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        Start();
        dialogs.AnswerFile(path);
        Form().ToolButton5Click();
        // With no current name, Save has to ask; the cancelled dialog below then leaves the file's
        // bytes as they were.
        EXPECT_TRUE(Form().CurrentFileName().isEmpty());
        dialogs.CancelFile();
        EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Cancelled);
        EXPECT_EQ(dialogs.FileRequests.back().Kind, FileDialogKind::Save);
        EXPECT_EQ(ReadFileBytes(path), bytes);
        Stop();
        // Drops the recorded requests and errors, so the next round starts with an empty script.
        dialogs = ScriptedDialogs();
    }
}

TEST(AboutBox, ALinkNoProgramOpensIsSaidPlainly) {
    // Declared before the box, which is handed a reference to it, so that it is destroyed after
    // the box.
    ScriptedDialogs dialogs;
    dialogs.DesktopOpensUrls = false;
    AboutBox box(dialogs);
    // The link text is just "#", so the address expected in the error must come from the program's
    // constants, not from the link.
    emit box.findChild<QLabel*>("WebLink")->linkActivated("#");
    emit box.findChild<QLabel*>("EmailLink")->linkActivated("#");
    ASSERT_EQ(dialogs.Errors.size(), 2);
    EXPECT_TRUE(dialogs.Errors[0].contains(kMakerWebAddress)) << dialogs.Errors[0].toStdString();
    EXPECT_TRUE(dialogs.Errors[1].contains(kMakerEmailAddress)) << dialogs.Errors[1].toStdString();
}

} // namespace
} // namespace plk::test

namespace plk::test {
namespace {

TEST_F(UsabilityTest, TextLinesTakeAnyLanguageUpTo75Characters) {
    Start();
    // 75 of these have a QString length of 150; a limit that counted UTF-16 units would stop after
    // 37.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    for (QLineEdit* line : {C().Text1, C().Text2}) {
        line->setText(QString());
        // insert() checks the new text as typing does and can be refused, whereas setText() is
        // used here only to empty the line.
        line->insert(QString::fromUtf8("Ωmega")); // typed or pasted
        EXPECT_EQ(line->text(), QString::fromUtf8("Ωmega")) << line->objectName().toStdString();
        // 75 characters fit, an emoji counting once; the 76th is refused.
        line->setText(QString());
        line->insert(emoji.repeated(75));
        EXPECT_EQ(line->text(), emoji.repeated(75));
        line->insert(QStringLiteral("x"));
        EXPECT_EQ(line->text(), emoji.repeated(75));
        line->setText(QString());
        line->insert(QString(76, QLatin1Char('x'))); // pasted too long: refused whole
        EXPECT_EQ(line->text(), QString());
        line->insert(QString::fromUtf8("Ümega €5"));
    }
    // Ü and € exist in Windows-1252, unlike the Ω and the emoji tried before, so the layout's own
    // fields hold the final texts and Extras must end up empty.
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QString::fromUtf8("Ümega €5"));
    EXPECT_EQ(Form().DefaultLayout().Text2.ToQString(), QString::fromUtf8("Ümega €5"));
    EXPECT_TRUE(Form().Layouts.Extras.Empty());
}

TEST_F(UsabilityTest, APicturePathTheLayoutCannotKeepIsRefused) {
    // The first name has a letter outside the code page. The second is 244 characters before its
    // folder is added: short enough for common file systems, too long for the layout's field.
    const QString unstorable[] = {
        WritePictureFile(TempPath(QString::fromUtf8("Ωmega.png")), 8, 8, Qt::red, Qt::white),
        WritePictureFile(TempPath(QString(240, QLatin1Char('p')) + ".png"), 8, 8, Qt::red,
                         Qt::white),
    };
    Start();
    for (const QString& path : unstorable) {
        ASSERT_FALSE(path.isEmpty());
        dialogs.AnswerFile(path);
        Form().Button2Click();
        // A refusal must leave nothing half done: no picture, no stored path and no modified mark.
        EXPECT_EQ(Form().Picture(bstDefault), nullptr);
        EXPECT_EQ(Form().DefaultLayout().ImageFile.Size(), 0);
        EXPECT_FALSE(Form().LayoutModified);
        ASSERT_FALSE(dialogs.Errors.isEmpty());
        EXPECT_TRUE(dialogs.Errors.last().contains(path)) << dialogs.Errors.last().toStdString();
    }
    // A path in the code page and within the field loads as before.
    dialogs.AnswerFile(
        WritePictureFile(TempPath(QString::fromUtf8("Ümlaut.png")), 8, 8, Qt::red, Qt::white));
    Form().Button2Click();
    EXPECT_NE(Form().Picture(bstDefault), nullptr);
    EXPECT_EQ(Form().DefaultLayout().ImageFile.ToQString(),
              TempPath(QString::fromUtf8("Ümlaut.png")));
}

} // namespace
} // namespace plk::test

namespace plk::test {
namespace {

TEST_F(UsabilityTest, EveryRowOfEveryGroupShowsAtTheDefaultSize) {
    Start(); // no INI file: the default size
    Form().show();
    for (int group = 0; group < C().OptionBar->count(); ++group) {
        C().OptionBar->setCurrentIndex(group);
        // The page must be laid out before its scroll bar is read, or the range could still be
        // that of an earlier size.
        Settle();
        auto* scroll = qobject_cast<QScrollArea*>(C().OptionBar->widget(group));
        ASSERT_NE(scroll, nullptr);
        // A maximum of 0 means the whole page fits in the viewport; the message gives both heights
        // when it does not.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
            << C().OptionBar->itemText(group).toStdString() << " needs "
            << scroll->widget()->minimumSizeHint().height() << " px, has "
            << scroll->viewport()->height();
    }
}

} // namespace
} // namespace plk::test

namespace plk::test {
namespace {

TEST(MessageBoxes, ShowNamesWithTheirControlCharactersEscaped) {
    // The real dialogs are used here, not the scripted ones, because the message box itself is
    // under test.
    QtUserDialogs dialogs;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // ShowError() blocks until the box closes, so the timer is set first and fires inside the
    // box's own event loop. The captured locals outlive it, as the call has not returned yet.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Text and format are copied before accept(), since the box may be gone once ShowError()
        // returns.
        shown = box->text();
        format = box->textFormat();
        box->accept();
    });
    dialogs.ShowError(
        QStringLiteral("Cannot load picture red\x1b[31m<b>x</b>.png:\nFile not found"));
    // The escape character turns into the four visible characters \x1b, while the line break stays
    // a line break.
    EXPECT_EQ(shown,
              QStringLiteral("Cannot load picture red\\x1b[31m<b>x</b>.png:\nFile not found"));
    // Plain text makes the <b> in the name appear as typed; under Qt::AutoText, Qt could take it
    // for markup.
    EXPECT_EQ(format, Qt::PlainText);
}

} // namespace
} // namespace plk::test
