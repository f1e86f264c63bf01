// First start, the INI file and what the window leaves in it.
#include "app/ini_file.h"
#include "app/recent_files.h"
#include "app/window_settings.h"
#include "model/layout_defaults.h"
#include "render/composer.h"
#include "support/app_fixture.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include "app/clickable_widgets.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QToolBox>

namespace plk::test {
namespace {

using StartupTest = EditorTest;

// Gives the raw text instead of going through IniFile, so the tests can check order, spelling and
// foreign lines that a parser would hide.
QString IniText(const QString& path) {
    return QString::fromUtf8(ReadFileBytes(path));
}

TEST_F(StartupTest, FirstStartWithoutIniFile) {
    Start();
    EXPECT_EQ(Form().pos(), QPoint(25, 25));
    EXPECT_EQ(Form().size(), QSize(520, 500)); // the width of 500 raised to the minimum
    EXPECT_FALSE(Form().isMaximized());
    EXPECT_TRUE(C().FullButtonLayout1->isChecked());
    EXPECT_TRUE(C().OptionBarLeft1->isChecked());
    EXPECT_TRUE(C().DefaultButton1->isChecked());
    EXPECT_EQ(Form().CurrentState, 1);
    EXPECT_EQ(C().OptionBar->currentIndex(), 0);
    EXPECT_TRUE(Form().RenderingEnabled);
    EXPECT_FALSE(Form().LayoutModified);

    // The layouts and the controls hold the defaults, not the designed values.
    const TLayoutSet defaults = DefaultLayoutSet();
    // The field by field comparison names the field that differs when it fails. The byte
    // comparison further down then covers the whole Default record.
    EXPECT_EQ(FieldLines(Form().DefaultLayout()), FieldLines(defaults.Default));
    EXPECT_EQ(FieldLines(Form().OverLayout()), FieldLines(defaults.Over));
    EXPECT_EQ(FieldLines(Form().DownLayout()), FieldLines(defaults.Down));
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), defaults.Default));

    // The three default buttons are drawn.
    ButtonComposer composer;
    TDisplayImages expected;
    // The shared shape is spelled out instead of being derived from the defaults, so a change to
    // the default size shows up here as well.
    ASSERT_TRUE(
        composer.RenderAll(defaults, TSharedShape{150, 45, 0, 25}, TButtonPictures{}, expected)
            .ok());
    for (int state : {1, 2, 3}) {
        EXPECT_EQ(Form().DisplayImages().ForState(state).Width(), 150);
        EXPECT_TRUE(SameImage(Form().DisplayImages().ForState(state).Image(),
                              expected.ForState(state).Image()))
            << "state " << state;
    }
    // An empty log means that no dialog appeared: a missing INI file is an ordinary first start,
    // not an error.
    EXPECT_TRUE(dialogs.Log.isEmpty()) << dialogs.Log.join('\n').toStdString();

    // The settings are written when the window goes away, so the file can be read back only after
    // Stop.
    Stop();
    const WindowSettings written = ReadWindowSettings(IniPath());
    EXPECT_FALSE(written.Max);
    EXPECT_EQ(written.Top, 25);
    EXPECT_EQ(written.Left, 25);
    // The width in effect is written, 520, not the 500 that was raised to reach it.
    EXPECT_EQ(written.Width, 520);
    EXPECT_EQ(written.Height, 500);
    EXPECT_TRUE(written.MultiButton);
    EXPECT_TRUE(written.OptionLeft);
    const QString text = IniText(IniPath());
    EXPECT_TRUE(text.startsWith("[Main]\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nMax=0\n")) << text.toStdString(); // booleans as 1 or 0
    EXPECT_TRUE(text.contains("\nMultiButton=1\n")) << text.toStdString();
}

TEST_F(StartupTest, ExitWhileMaximisedWritesMaximisedBoundsAndComesBackMaximised) {
    Start();
    Form().show();
    Form().setWindowState(Qt::WindowMaximized);
    // The change of window state arrives through events, so they have to be handled before the
    // state and bounds are read.
    Settle();
    ASSERT_TRUE(Form().isMaximized());
    // Taken before Stop, because the window cannot be asked for its bounds afterwards.
    const QRect maxBounds(Form().pos(), Form().size());
    Stop();

    const WindowSettings written = ReadWindowSettings(IniPath());
    EXPECT_TRUE(written.Max);
    EXPECT_TRUE(IniText(IniPath()).contains("\nMax=1\n"));
    EXPECT_EQ(written.Left, maxBounds.left());
    EXPECT_EQ(written.Top, maxBounds.top());
    EXPECT_EQ(written.Width, maxBounds.width());
    EXPECT_EQ(written.Height, maxBounds.height());

    // A second start in the same test reads the file that Stop has just written.
    Start();
    EXPECT_TRUE(Form().windowState() & Qt::WindowMaximized);
}

TEST_F(StartupTest, ExitWhileMinimisedLeavesThePlacementKeys) {
    // The comment line and the [Other] section do not belong to the window. They are here to show
    // that its writing leaves them in place.
    ASSERT_TRUE(WriteFileBytes(IniPath(),
                               "; kept\n[Main]\nMax=0\nTop=40\nLeft=50\nWidth=600\nHeight=480\n"
                               "MultiButton=1\nOptionLeft=1\n[Other]\nKey=value\n"));
    Start();
    // Left is x and Top is y, so Top=40 and Left=50 give the point (50, 40).
    EXPECT_EQ(Form().pos(), QPoint(50, 40));
    EXPECT_EQ(Form().size(), QSize(600, 480));
    C().SingleButtonLayout1->trigger();
    C().OptionBarRight1->trigger();
    Form().show();
    // Moves the window away from the position in the file. If exit wrote the placement while
    // minimised, Left and Top could no longer read 50 and 40.
    Form().move(300, 200);
    Form().setWindowState(Qt::WindowMinimized);
    Settle();
    ASSERT_TRUE(Form().isMinimized());
    Stop();

    // The two view keys go from 1 to 0, and the rest of the file stays as it was, byte for byte.
    EXPECT_EQ(IniText(IniPath()),
              QStringLiteral("; kept\n[Main]\nMax=0\nTop=40\nLeft=50\nWidth=600\nHeight=480\n"
                             "MultiButton=0\nOptionLeft=0\n[Other]\nKey=value\n"));
}

TEST_F(StartupTest, ViewSettingsComeFromTheIniFile) {
    // Section and key names differ in case from those the window writes, and must still be found.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[main]\nmultibutton=0\nOPTIONLEFT=0\nTop=abc\n"));
    Start();
    Form().show();
    Settle();
    EXPECT_TRUE(C().SingleButtonLayout1->isChecked());
    EXPECT_FALSE(C().FullButtonLayout1->isChecked());
    EXPECT_TRUE(C().OptionBarRight1->isChecked());
    EXPECT_GT(C().OptionBar->x(), C().Panel1->x()); // the bar is on the right
    EXPECT_EQ(Form().pos(), QPoint(25, 25));        // "abc" is no number: the default
    // Single view: only the Default box, filling the panel.
    EXPECT_TRUE(C().GroupBox1->isVisible());
    EXPECT_FALSE(C().GroupBox3->isVisible());
    EXPECT_FALSE(C().GroupBox2->isVisible());
    // The box is a child of the panel, so its geometry is compared with the panel's rectangle in
    // the panel's own coordinates.
    EXPECT_EQ(C().GroupBox1->geometry(), C().Panel1->rect());
}

TEST(IniFile, WritesOnlyItsKeysAndReadsNamesWithoutRegardToCase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    ASSERT_TRUE(
        WriteFileBytes(path, "[Other]\nTop=7\n\n[MAIN]\n Top = 12 \nName=text\n\n[Last]\nA=1\n"));
    // Top stands in two sections with different values, so a lookup that ignored the section would
    // be caught. The spaces around " Top = 12 " must not hinder reading.
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("main", "top", 0), 12);
    EXPECT_EQ(ini.ReadInteger("Other", "Top", 0), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Name", 5), 5); // not a number
    // The fallback values differ from one another and from the numbers in the file, so a returned
    // default cannot be mistaken for a value that was read.
    EXPECT_EQ(ini.ReadInteger("Main", "Missing", -3), -3);
    EXPECT_EQ(ini.ReadInteger("Nowhere", "Top", 9), 9);
    EXPECT_TRUE(ini.ReadBool("Other", "Top", false)); // any number but 0 is true
    ini.WriteInteger("Main", "Top", -20);
    ini.WriteBool("Main", "Max", true);
    ini.WriteBool("New", "Flag", false);
    ASSERT_TRUE(ini.Save().ok());
    // A changed key keeps its place and the file's own spelling of its section, but loses its
    // spaces: " Top = 12 " becomes "Top=-20". The new key Max follows the last key of [MAIN],
    // before the blank line. The unknown section New goes to the end after a blank line.
    EXPECT_EQ(
        IniText(path),
        QStringLiteral("[Other]\nTop=7\n\n[MAIN]\nTop=-20\nName=text\nMax=1\n\n[Last]\nA=1\n\n"
                       "[New]\nFlag=0\n"));
}

TEST(IniFile, SaveOnAFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    const QByteArray old = "[Main]\nTop=7\n";
    ASSERT_TRUE(WriteFileBytes(path, old));
    IniFile ini(path);
    // Ten lines of 7 bytes and ninety of 9 add 880 bytes to the 13 of the old text. The 893 bytes
    // exceed the 512 handed to RunInChild below.
    for (int i = 0; i < 100; ++i)
        ini.WriteInteger("Main", QStringLiteral("Key%1").arg(i), i);
    // Saving runs in a child, which hands its outcome back through the exit code and the report.
    // The expectations are therefore checked here in the parent.
    const test::ChildOutcome outcome = test::RunInChild({512}, [&](int report) {
        const Status s = ini.Save();
        test::WriteReport(report, s.message().toUtf8());
        return s ? 0 : 1;
    });
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.report, QByteArray("Disk full"));
    EXPECT_EQ(ReadFileBytes(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.ini"});
}

TEST(WindowSettingsFile, InTheUserConfigurationFolderEvenBesideAWritableProgram) {
    QTemporaryDir dir;
    const QString program = dir.filePath("bin/plakorin");
    // The program's folder exists and can be written to, yet the settings path must still point
    // into the configuration folder.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    EXPECT_EQ(PrepareSettingsFile(program, dir.filePath("config")),
              dir.filePath("config/plakorin.ini"));
    // Nothing to take over: nothing is written before the window writes it.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("config")));
    // A program folder that does not exist leads to the same answer, and the .exe ending does not
    // affect the name of the settings file.
    EXPECT_EQ(PrepareSettingsFile(dir.filePath("gone/plakorin.exe"), dir.filePath("config")),
              dir.filePath("config/plakorin.ini"));

    // Writing creates the configuration folder.
    WindowSettings s;
    // Differs from the default width of 500, so reading 640 back shows that the value came from
    // the file.
    s.Width = 640;
    ASSERT_TRUE(WriteWindowSettings(dir.filePath("config/plakorin.ini"), s, true).ok());
    EXPECT_EQ(ReadWindowSettings(dir.filePath("config/plakorin.ini")).Width, 640);
}

// The file an earlier version kept beside the program, named like it, is read
// once: while the new file does not exist, it starts as a copy of the old one.
TEST(WindowSettingsFile, TakesOverTheFileBesideTheProgramOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    // The old file is looked up under the program's own name, plakorin-4.ini, whereas the new one
    // is called plakorin.ini.
    const QString program = dir.filePath("bin/plakorin-4");
    const QByteArray old =
        "[Main]\nWidth=640\nOptionLeft=0\n\n[Recent Files]\nFile1=/tmp/shop.PL4\n";
    ASSERT_TRUE(WriteFileBytes(dir.filePath("bin/plakorin-4.ini"), old));
    const QString settings = PrepareSettingsFile(program, dir.filePath("config/Plakorin"));
    EXPECT_EQ(settings, dir.filePath("config/Plakorin/plakorin.ini"));
    // The copy is byte for byte, so sections other than [Main] come along, such as the recent
    // files checked below.
    EXPECT_EQ(ReadFileBytes(settings), old);
    EXPECT_EQ(ReadWindowSettings(settings).Width, 640);
    EXPECT_FALSE(ReadWindowSettings(settings).OptionLeft);
    EXPECT_EQ(ReadRecentFiles(settings), QStringList{"/tmp/shop.PL4"});

    // From now on the old file is left alone, whatever it holds.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("bin/plakorin-4.ini"), "[Main]\nWidth=900\n"));
    // The new file exists by now, so the width of 900 in the old one is not taken over and 640
    // stays.
    EXPECT_EQ(PrepareSettingsFile(program, dir.filePath("config/Plakorin")), settings);
    EXPECT_EQ(ReadWindowSettings(settings).Width, 640);

    // An old name that is a folder is nothing to take over.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin/odd.ini")));
    EXPECT_EQ(PrepareSettingsFile(dir.filePath("bin/odd"), dir.filePath("other")),
              dir.filePath("other/plakorin.ini"));
    // With nothing to copy, the configuration folder is not created either.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("other")));
}

} // namespace
} // namespace plk::test
