// The caption, recent files, drag and drop: what the editor does as a
// desktop program.
#include "app/clickable_widgets.h"
#include "app/color_box.h"
#include "app/help_file.h"
#include "app/recent_files.h"
#include "app/spin_edit.h"
#include "app/window_title.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QToolBox>
#include <QUrl>

#include <functional>

namespace plk::test {
namespace {

using DesktopTest = EditorTest;

// The title uses the bare file name without its folder and puts the star directly behind it. With
// no file and no change only the program name remains, and "Untitled" appears just with the star.
// Square brackets in a name pass through unchanged.
TEST(WindowTitle, NamesTheFileAndMarksUnsavedChanges) {
    struct Case {
        QString file;
        bool modified;
        QString title;
    } cases[] = {
        {QString(), false, QStringLiteral("Plakorin 4.0")},
        {QString(), true, QStringLiteral("Untitled* \u2013 Plakorin 4.0")},
        {QStringLiteral("/tmp/a/shop.PL4"), false, QStringLiteral("shop.PL4 \u2013 Plakorin 4.0")},
        {QStringLiteral("/tmp/a/shop.PL4"), true, QStringLiteral("shop.PL4* \u2013 Plakorin 4.0")},
        {QStringLiteral("rel/b [x].pl4"), true, QStringLiteral("b [x].pl4* \u2013 Plakorin 4.0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowTitleFor(c.file, c.modified), c.title)
            << c.file.toStdString() << c.modified;
}

// The lookup depends on which files exist, so the test creates them one at a time and asks again
// after each step.
TEST_F(DesktopTest, HelpFileBesideTheProgramElseWhereInstallingPutsIt) {
    const QString program = TempPath("prefix/bin/plakorin");
    const QString beside = TempPath("prefix/bin/plakorin.hlp");
    const QString installed = TempPath("prefix/share/plakorin/plakorin.hlp");
    EXPECT_EQ(HelpFileNameFor(program), beside); // neither there: named where it was looked for
    ASSERT_TRUE(QDir().mkpath(TempPath("prefix/share/plakorin")));
    ASSERT_TRUE(QDir().mkpath(TempPath("prefix/bin")));
    ASSERT_TRUE(WriteFileBytes(installed, "<html></html>"));
    // Only the installed file exists now. It is found from the program's own path, one folder up
    // and then under share, so the prefix can lie anywhere.
    EXPECT_EQ(HelpFileNameFor(program), installed);
    ASSERT_TRUE(WriteFileBytes(beside, "<html></html>"));
    // With both files present the one beside the program wins.
    EXPECT_EQ(HelpFileNameFor(program), beside);
}

// One layout is taken through change, undo, open, save, save as and new, with a look at the title
// after each step. The steps build on each other, so their order cannot be changed freely.
TEST_F(DesktopTest, TitleFollowsTheFileAndTheUnsavedMark) {
    const QString file = TempPath("shop.PL4");
    ASSERT_TRUE(WriteLayoutFile(file, DefaultLayoutSet()));
    Start();
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Plakorin 4.0"));
    C().Text1->setText(QStringLiteral("Changed"));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Untitled* \u2013 Plakorin 4.0"));
    Form().Undo1Click(); // back to the new layout as it started
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Plakorin 4.0"));
    // The text is changed again so that opening a file has unsaved changes to ask about.
    C().Text1->setText(QStringLiteral("Changed"));

    // The answers are queued before the click because both dialogs come up inside it, first the
    // question about the changes and then the choice of a file.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No); // do not save the changes
    dialogs.AnswerFile(file);
    Form().ToolButton5Click();
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("shop.PL4 \u2013 Plakorin 4.0"));
    C().btnWidth->SetValue(97);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("shop.PL4* \u2013 Plakorin 4.0"));

    // The layout already has a file name, so this save asks nothing and no answer is queued for
    // it.
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("shop.PL4 \u2013 Plakorin 4.0"));

    dialogs.AnswerFile(TempPath("copy.PL4"));
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("copy.PL4 \u2013 Plakorin 4.0"));

    // Everything has just been saved, so New puts no question either.
    Form().ToolButton2Click(); // New: no file any more
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Plakorin 4.0"));
    C().Fill1->setCurrentIndex(3);
    // A changed index alone does not count as a pick by the user, so activated is emitted as well.
    // Entry 3 is Green, counted from the custom entry at 0.
    emit C().Fill1->activated(3); // a colour picked from the list
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Untitled* \u2013 Plakorin 4.0"));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// The items of Open Recent above its separator: "text|enabled".
QStringList RecentItems(const MainFormControls& c) {
    // The menu is filled when it is about to open. Without this signal the actions would still be
    // those of the last time, and a file removed since would not be greyed.
    emit c.OpenRecent1->aboutToShow(); // as opening the menu does
    QStringList items;
    for (QAction* a : c.OpenRecent1->actions()) {
        // Whatever follows the separator is no recent file, so the walk ends there.
        if (a->isSeparator()) break;
        items << a->text() + (a->isEnabled() ? QStringLiteral("|on") : QStringLiteral("|off"));
    }
    return items;
}

// The keys of one section of an INI file, in order.
QStringList SectionKeys(const QString& iniFile, const QString& section) {
    // The file is read as plain text, since the tests are about the order of the keys and about
    // which section each one is written in.
    QStringList keys;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(ReadFileBytes(iniFile)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            // A header line switches the section on only if it matches completely, and any other
            // header switches it off again. "Main" is therefore not confused with a section whose
            // name merely begins with it.
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        // The key is what stands before the first equals sign, so a value containing further ones
        // does no harm.
        if (inside && line.contains(QLatin1Char('='))) keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

TEST(RecentFileList, NewestFirstEachOnceAtMostEight) {
    QStringList files;
    // Ten names are added, 0 to 9, and each goes to the top. With room for eight, 0 and 1 drop out
    // at the end, which leaves 9 down to 2.
    for (int i = 0; i < 10; ++i)
        files = WithRecentFile(files, QStringLiteral("/l/%1.PL4").arg(i));
    EXPECT_EQ(files.size(), kMaxRecentFiles);
    EXPECT_EQ(files.first(), QStringLiteral("/l/9.PL4"));
    EXPECT_EQ(files.last(), QStringLiteral("/l/2.PL4"));
    files = WithRecentFile(files, QStringLiteral("/l/5.PL4")); // again: moves to the top
    // Number 5 moves up and the others keep their order, so the head of the list is now 5, 9, 8.
    EXPECT_EQ(files.mid(0, 3), QStringList({"/l/5.PL4", "/l/9.PL4", "/l/8.PL4"}));
    EXPECT_EQ(files.count(QStringLiteral("/l/5.PL4")), 1);
    // A name one INI line cannot hold is not kept.
    EXPECT_EQ(WithRecentFile(files, QStringLiteral("/l/a\nb.PL4")), files);
    // A name ending in a blank is refused too, and the list comes back unchanged.
    EXPECT_EQ(WithRecentFile(files, QStringLiteral("/l/a.PL4 ")), files);
}

TEST_F(DesktopTest, RecentFilesSurviveARestartAndLeaveTheMainSectionAlone) {
    const QString a = TempPath("a.PL4");
    // The ampersand is in the name on purpose, as menus treat it as the mark of an access key.
    const QString b = TempPath("b & c.PL4");
    for (const QString& f : {a, b})
        ASSERT_TRUE(WriteLayoutFile(f, DefaultLayoutSet()));
    Start();
    EXPECT_TRUE(RecentItems(C()).isEmpty());
    EXPECT_FALSE(C().ClearRecent1->isEnabled());
    ASSERT_TRUE(Form().OpenLayoutFile(a));
    C().Text1->setText(QStringLiteral("Changed"));
    dialogs.AnswerFile(b);
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    // The restart makes the form read the list back from the INI file, so the checks after it
    // cover writing and reading together.
    Restart();

    // The file saved last comes first. Its ampersand is doubled so that the menu displays one,
    // while the single one before the number makes 1 and 2 the access keys.
    EXPECT_EQ(RecentItems(C()),
              QStringList({"&1 " + QString(b).replace("&", "&&") + "|on", "&2 " + a + "|on"}));
    // The recent files have a section of their own, and the main section must keep exactly these
    // keys in this order.
    EXPECT_EQ(SectionKeys(IniPath(), "Main"),
              QStringList({"Max", "Top", "Left", "Width", "Height", "MultiButton", "OptionLeft"}));
    EXPECT_EQ(SectionKeys(IniPath(), "Recent Files"), QStringList({"File1", "File2"}));

    // A file gone since is greyed; choosing a present one opens it.
    ASSERT_TRUE(QFile::remove(a));
    EXPECT_EQ(RecentItems(C()).last(), "&2 " + a + "|off");
    // The menu was refilled by the line before, so its first action is the saved copy, which still
    // exists.
    C().OpenRecent1->actions().first()->trigger();
    EXPECT_EQ(Form().CurrentFileName(), TempPath("b & c.PL4"));
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Changed"));

    C().ClearRecent1->trigger();
    Restart();
    EXPECT_TRUE(RecentItems(C()).isEmpty());
    // Clearing must reach the INI file too and not just the menu, while the seven keys of the main
    // section stay.
    EXPECT_TRUE(SectionKeys(IniPath(), "Recent Files").isEmpty());
    EXPECT_EQ(SectionKeys(IniPath(), "Main").size(), 7);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// Drops one local file at the centre of `target`.
void DropFile(QWidget& window, QWidget* target, const QString& file) {
    // The data lives on the stack and the event only points to it. That works because the event is
    // delivered directly and is finished before the function returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The window receives the drop and has to find out from the position which widget it hit, so
    // the centre is converted from the target's coordinates to the window's.
    const QPoint at = target->mapTo(&window, target->rect().center());
    // The event is sent through a QObject reference because QWidget declares event as protected.
    // The call is virtual, so the window's own handling still runs.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application lets a drop through only
    // while a real drag is under way.
    static_cast<QObject&>(window).event(&drop);
}

TEST_F(DesktopTest, DroppedLayoutOpensAfterTheSaveQuestion) {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QStringLiteral("Dropped");
    const QString file = TempPath("dropped.pl4");
    ASSERT_TRUE(WriteLayoutFile(file, set));
    Start();
    // The window has to be shown and laid out first. Before that the widgets have no final
    // positions, and a drop at a computed point could hit another one.
    Form().show();
    Settle();
    C().Text1->setText(QStringLiteral("Unsaved"));

    dialogs.YesNoCancel.push_back(QuestionAnswer::No); // do not save
    DropFile(Form(), C().Panel1, file);
    // The unsaved text must lead to exactly one question, and the dropped file is opened only
    // after it.
    ASSERT_EQ(dialogs.Log.filter("ask: New Layout").size(), 1);
    EXPECT_EQ(Form().CurrentFileName(), file);
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Dropped"));
    EXPECT_FALSE(Form().LayoutModified);

    // A damaged layout is reported and leaves the open one as it was.
    const QString bad = TempPath("bad.PL4");
    ASSERT_TRUE(WriteFileBytes(bad, "short"));
    // No answer is queued for this drop. The layout just opened has no changes, so nothing is
    // asked before the error.
    DropFile(Form(), C().Panel1, bad);
    EXPECT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(Form().CurrentFileName(), file);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// A picture or random bytes under a layout's name: refused by name through
// Open, Open Recent and a drop alike, the open layout kept, and the file
// never joins the recent list.
TEST_F(DesktopTest, AFileThatIsNoLayoutOpensByNoPath) {
    const QString picture = TempPath("picture.PL4");
    ASSERT_TRUE(QFile::copy(
        WritePictureFile(TempPath("pic.bmp"), 60, 40, QColor(210, 190, 30), Qt::blue), picture));
    ASSERT_GE(QFileInfo(picture).size(), 3780);
    // The bytes are computed, so every run tests the same content. The cast keeps the low eight
    // bits: i = 0 gives 0, and i = 1 gives 7919, of which 0xEF remains.
    QByteArray noise(5000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) ^ (i >> 3));
    const QString random = TempPath("noise.pl4");
    ASSERT_TRUE(WriteFileBytes(random, noise));
    const QString recent = TempPath("recent.PL4");
    ASSERT_TRUE(WriteLayoutFile(recent, DefaultLayoutSet()));

    Start();
    Form().show();
    Settle();
    ASSERT_TRUE(Form().OpenLayoutFile(recent));
    // The change makes every path ask about saving, and it gives the checks a text to find again.
    C().Text1->setText(QStringLiteral("mine"));
    // This copy already contains the new text, because a change in the box is stored at once.
    const TLayoutSet before = Form().Layouts;
    const QStringList recentBefore = RecentItems(C());
    ASSERT_EQ(recentBefore.size(), 1);

    // Each entry has a label for failure messages, the file the error must name, and the action
    // that tries to open it. The last one replaces the opened file on disk.
    const struct {
        const char* how;
        QString file;
        std::function<void()> open;
    } paths[] = {
        {"Open", picture,
         [&] {
             dialogs.AnswerFile(picture);
             C().OpenLayout1->trigger();
         }},
        {"drop", random, [&] { DropFile(Form(), C().Panel1, random); }},
        {"Open Recent", recent,
         [&] {
             // The old file has to go first, since QFile::copy does not overwrite an existing one.
             ASSERT_TRUE(QFile::remove(recent));
             ASSERT_TRUE(QFile::copy(picture, recent)); // replaced since it was opened
             C().OpenRecent1->actions().first()->trigger();
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.how);
        // Each pass must see only its own error, so the list is emptied first.
        dialogs.Errors.clear();
        // Answering No gives up the changes only if the new file really opens. When it is refused,
        // the edited layout must still be there and still count as unsaved.
        dialogs.YesNoCancel.push_back(QuestionAnswer::No); // do not save
        p.open();
        EXPECT_EQ(dialogs.Errors, QStringList{p.file + " is not a Plakorin layout"});
        EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before.Default));
        EXPECT_TRUE(SameBytes(Form().Layouts.Over, before.Over));
        EXPECT_TRUE(SameBytes(Form().Layouts.Down, before.Down));
        EXPECT_EQ(C().Text1->text(), QStringLiteral("mine"));
        EXPECT_TRUE(Form().LayoutModified);
        EXPECT_EQ(Form().CurrentFileName(), recent);
        // The refused file must not be added, and the order must stay as it was.
        EXPECT_EQ(RecentItems(C()), recentBefore);
        EXPECT_TRUE(Form().windowTitle().startsWith(QStringLiteral("recent.PL4*")))
            << Form().windowTitle().toStdString();
    }
    // One answer was queued per pass, so an empty queue shows that each of the three paths asked
    // its question.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(DesktopTest, DroppedPictureBecomesThatStatesPicture) {
    const QString picture = WritePictureFile(TempPath("pic.bmp"), 12, 8, Qt::red, Qt::blue);
    Start();
    Form().show();
    Settle();
    // The drop below has to change the selected state, so the test first makes sure that another
    // one is selected.
    ASSERT_EQ(Form().CurrentState, int(bstDefault));
    // A hidden box has no place in the window that a drop could hit.
    ASSERT_TRUE(C().GroupBox2->isVisible());

    DropFile(Form(), C().GroupBox2, picture); // Mouse Down's button box
    EXPECT_EQ(Form().CurrentState, int(bstDown));
    // The picture must exist before the next line reads its size.
    ASSERT_NE(Form().Picture(bstDown), nullptr);
    EXPECT_EQ(Form().Picture(bstDown)->Image().size(), QSize(12, 8));
    EXPECT_EQ(Form().DownLayout().ImageFile.ToQString(), picture);
    // Only the state whose box was hit gets the picture. Default, selected before the drop, must
    // stay without one.
    EXPECT_EQ(Form().Picture(bstDefault), nullptr);
    EXPECT_TRUE(Form().LayoutModified);

    // Not a picture: reported, the state keeps its picture.
    const QString text = TempPath("notes.txt");
    ASSERT_TRUE(WriteFileBytes(text, "not a picture"));
    // The file is refused for its content. The error is reported and the record still names the
    // earlier picture.
    DropFile(Form(), C().GroupBox2, text);
    EXPECT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(Form().DownLayout().ImageFile.ToQString(), picture);

    // Dropped on no button box: nothing happens.
    DropFile(Form(), C().OptionBar, picture);
    // A valid picture dropped on the option bar neither becomes a button's picture nor raises an
    // error, so the count stays at one.
    EXPECT_EQ(Form().Picture(bstDefault), nullptr);
    EXPECT_EQ(dialogs.Errors.size(), 1);
}

} // namespace
} // namespace plk::test
