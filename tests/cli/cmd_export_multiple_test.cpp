// plakorin-cli export-multiple: the editor's multiple export from the command line.
#include "cli/cli.h"
#include "cli_runner.h"
#include "export/caption_lines.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;
using test::RunToolWithinAddressSpace;

class CliExportMultiple : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
        TLayoutSet layouts = DefaultLayoutSet();
        layouts.Down.Width = 77; // only the Default record's size counts
        layouts.Over.BackgroundColor = 0x00FFFF;
        ASSERT_TRUE(WriteLayoutFile(Layout(), layouts));
        written = layouts;
    }
    QString Layout() const { return dir.filePath("l.PL4"); }
    QString Out() const { return dir.filePath("out"); }
    QString Captions(const QByteArray& bytes) {
        const QString name = dir.filePath("captions.txt");
        EXPECT_TRUE(plk::test::WriteFileBytes(name, bytes));
        return name;
    }
    QStringList OutFiles() const {
        return QDir(Out()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                     QDir::Name);
    }

    QTemporaryDir dir;
    TLayoutSet written;
};

// Every combination the dialog can make, and the bytes the core's batch
// writes for the layout as the editor opens it.
TEST_F(CliExportMultiple, WritesWhatTheEditorWrites) {
    struct Case {
        QStringList options;
        int imageType;
        TStateImages images;
        TExportTable table;
        TScriptMode script;
        const char* prefix;
    };
    const Case cases[] = {
        {{}, 0, TStateImages::Default, TExportTable::None, TScriptMode::None, "PL"},
        {{"--type", "png", "--images", "over", "--table", "horizontal"},
         3,
         TStateImages::Over,
         TExportTable::Horizontal,
         TScriptMode::None,
         "PL"},
        {{"--type", "gif", "--images", "over-down", "--table", "vertical", "--script", "over-down",
          "--prefix", ""},
         5,
         TStateImages::OverDown,
         TExportTable::Vertical,
         TScriptMode::OverDown,
         ""},
        {{"--type", "bmp", "--images", "over", "--table", "vertical", "--script", "over",
          "--prefix", "nav_"},
         2,
         TStateImages::Over,
         TExportTable::Vertical,
         TScriptMode::Over,
         "nav_"},
        {{"--type", "tif", "--images", "over-down"},
         6,
         TStateImages::OverDown,
         TExportTable::None,
         TScriptMode::None,
         "PL"},
    };
    // Windows-1252 bytes (not UTF-8), an empty middle line, an empty last line.
    const QString captions = Captions("Caf\xE9{}Ol\xE9\r\n\r\nHome\r\n");
    const QStringList lines = {QString::fromUtf8("Caf\u00e9{}Ol\u00e9"), "", "Home"};
    for (const Case& c : cases) {
        QTemporaryDir cliOut, coreOut;
        const CliRun r = RunTool(QStringList{"export-multiple", Layout(), "--captions", captions,
                                             "--folder", cliOut.path()} +
                                 c.options);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString(); // no progress line off a terminal

        TMultiExportSettings s;
        s.Folder = coreOut.path();
        s.Prefix = c.prefix;
        s.ImageType = c.imageType;
        s.Images = c.images;
        s.Table = c.table;
        s.Script = c.script;
        const TMultiExportOutcome core =
            ExportMultiple(OpenedAsEditorShowsIt(written), {}, lines, s);
        ASSERT_TRUE(core.Result);
        const QStringList files =
            QDir(coreOut.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        EXPECT_EQ(QDir(cliOut.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        EXPECT_EQ(files.size(), core.Written.size());
        for (const QString& f : files)
            EXPECT_EQ(plk::test::ReadFileBytes(cliOut.filePath(f)),
                      plk::test::ReadFileBytes(coreOut.filePath(f)))
                << f.toStdString();
    }
}

TEST_F(CliExportMultiple, UsageErrorsWriteNothing) {
    const QString captions = Captions("a\nb\n");
    const QStringList base{"export-multiple", Layout(), "--captions", captions, "--folder", Out()};
    struct Case {
        QStringList args;
        const char* messagePart;
    };
    const Case cases[] = {
        {{"export-multiple", Layout(), "--folder", Out()}, "expected --captions"},
        {{"export-multiple", Layout(), "--captions", captions}, "expected --folder"},
        {{"export-multiple", "--captions", captions, "--folder", Out()}, "expected LAYOUT"},
        {base + QStringList{"--type", "jpeg"}, "unknown type \"jpeg\""},
        {base + QStringList{"--images", "down"}, "unknown images \"down\""},
        {base + QStringList{"--table", "grid"}, "unknown table"},
        {base + QStringList{"--script", "all"}, "unknown script"},
        {base + QStringList{"--script", "over", "--images", "over"}, "needs an HTML table"},
        {base + QStringList{"--table", "vertical", "--script", "over"},
         "needs the Mouse Over images"},
        {base + QStringList{"--table", "vertical", "--script", "over-down", "--images", "over"},
         "needs the Mouse Over and Mouse Down images"},
        {base + QStringList{"--prefix", "../x"}, "which a file name cannot hold"},
        {base + QStringList{"--prefix", "a\\b"}, "which a file name cannot hold"},
        {base + QStringList{"--prefix", "<b>", "--table", "vertical"}, "HTML page cannot refer to"},
        {base + QStringList{"--names", "title"}, "unknown names \"title\""},
        {base + QStringList{"--current", "1"}, "--current needs a page"},
        {base + QStringList{"--table", "vertical", "--current", "0"}, "a button number from 1"},
        {base + QStringList{"--table", "vertical", "--current", "two"}, "a button number from 1"},
        {base + QStringList{"--table", "vertical", "--current", "3"},
         "--current 3 is beyond the list's 2 captions"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunTool(c.args);
        EXPECT_EQ(r.code, kExitUsage) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.messagePart))) << r.err.toStdString();
        EXPECT_TRUE(OutFiles().isEmpty()) << c.args.join(' ').toStdString();
    }
}

// A refused link is reported with its caption line before any file is
// written, as a list that cannot be read is; without a page no link is used.
TEST_F(CliExportMultiple, ARefusedLinkNamesItsLineAndWritesNothing) {
    struct Case {
        QByteArray list;
        const char* line;
    };
    const Case cases[] = {
        {"Home\t/index.html\nShop\t javascript:alert(1)\tShop\n", "Caption line 2"},
        {"A\nB\nC\tVBSCRIPT:x\n", "Caption line 3"},
        {"\tdata:text/html,x\n", "Caption line 1"},
    };
    for (const Case& c : cases) {
        const QString captions = Captions(c.list);
        for (const char* page : {"table", "css"}) {
            const CliRun r = RunTool({"export-multiple", Layout(), "--captions", captions,
                                      "--folder", Out(), "--table", "vertical", "--page", page});
            EXPECT_EQ(r.code, kExitFailure) << c.list.constData();
            EXPECT_TRUE(r.err.startsWith(captions + ": " + c.line + ": the link \""))
                << r.err.toStdString();
            EXPECT_TRUE(OutFiles().isEmpty()) << OutFiles().join(' ').toStdString();
        }
    }
    const CliRun noPage = RunTool({"export-multiple", Layout(), "--captions",
                                   Captions("A\tjavascript:x\n"), "--folder", Out()});
    EXPECT_EQ(noPage.code, kExitOk) << noPage.err.toStdString();
    EXPECT_EQ(OutFiles(), QStringList({"PLdefault0.jpg"}));
}

// Links and titles from the list, caption
// names, and the current button with the Down image written for it alone.
TEST_F(CliExportMultiple, LinksCaptionNamesAndTheCurrentButton) {
    const QByteArray list = "Home{}Page\t/index.html?a=1&b=2\tStart \"page\"\r\n"
                            "Caf\xC3\xA9\r\nHome page\r\n";
    const CliRun r =
        RunTool({"export-multiple", Layout(), "--captions", Captions(list), "--folder", Out(),
                 "--type", "png", "--table", "horizontal", "--names", "caption", "--current", "2"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_EQ(OutFiles(), QStringList({"PL.html", "cafe-default.png", "cafe-down.png",
                                       "home-page-2-default.png", "home-page-default.png"}));
    const QByteArray page = plk::test::ReadFileBytes(QDir(Out()).filePath("PL.html"));
    EXPECT_TRUE(page.contains("<TD><A HREF=\"/index.html?a=1&amp;b=2\" "
                              "TITLE=\"Start &quot;page&quot;\">\r\n<IMG ALIGN=LEFT "
                              "SRC=\"home-page-default.png\""))
        << page.constData();
    EXPECT_TRUE(page.contains("<TD><A HREF=\"your_link_here.html\" aria-current=\"page\">\r\n"
                              "<IMG ALIGN=LEFT SRC=\"cafe-down.png\""));
    // The typed caption is the first field alone: the buttons are those of
    // the caption without its link.
    QTemporaryDir plain;
    ASSERT_EQ(RunTool({"export-multiple", Layout(), "--captions", Captions("Home{}Page\n"),
                       "--folder", plain.path(), "--type", "png"})
                  .code,
              kExitOk);
    EXPECT_EQ(plk::test::ReadFileBytes(QDir(Out()).filePath("home-page-default.png")),
              plk::test::ReadFileBytes(QDir(plain.path()).filePath("PLdefault0.png")));
}

// A UTF-8 caption list of several scripts: a button per caption, each named
// by its whole caption on the CSS page, which --lang declares.
TEST_F(CliExportMultiple, CaptionsInAnyScriptWithThePagesLanguage) {
    const QByteArray list = "Купить{}сейчас\nاشترِ الآن\n立即购买\nקנה 24\nGo \xF0\x9F\x98\x80\n";
    const QStringList base{"export-multiple", Layout(),     "--captions", Captions(list),
                           "--folder",        Out(),        "--type",     "png",
                           "--table",         "horizontal", "--page",     "css"};
    const CliRun r = RunTool(base + QStringList{"--lang", "ar"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString page = QString::fromUtf8(plk::test::ReadFileBytes(dir.filePath("out/PL.html")));
    EXPECT_TRUE(page.contains("<html lang=\"ar\" dir=\"rtl\">")) << page.toStdString();
    for (const char* alt :
         {"Купить сейчас", "اشترِ الآن", "立即购买", "קנה 24", "Go \xF0\x9F\x98\x80"})
        EXPECT_TRUE(page.contains(QStringLiteral("alt=\"%1\"").arg(QString::fromUtf8(alt)))) << alt;
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/PLdown%1.png").arg(k)))) << k;

    // A tag of the wrong shape, or one without the CSS page, writes nothing.
    ASSERT_TRUE(QDir(Out()).removeRecursively() && QDir(dir.path()).mkdir("out"));
    for (const QStringList& args :
         {base + QStringList{"--lang", "arabic language!"}, base + QStringList{"--lang", ""},
          QStringList{"export-multiple", Layout(), "--captions", Captions(list), "--folder", Out(),
                      "--table", "vertical", "--lang", "ar"}}) {
        const CliRun bad = RunTool(args);
        EXPECT_EQ(bad.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(bad.err.contains("language")) << bad.err.toStdString();
        EXPECT_TRUE(OutFiles().isEmpty());
    }
}

// Images no browser shows, with a page: written as asked, exit 0, and a
// warning on standard error that says which types a page can use.
TEST_F(CliExportMultiple, APageOfImagesNoBrowserShowsIsWrittenWithAWarning) {
    const CliRun r = RunTool({"export-multiple", Layout(), "--captions", Captions("a\nb\n"),
                              "--folder", Out(), "--type", "tga", "--table", "vertical"});
    EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("warning: No web browser shows tga images, so the page will show "
                               "no buttons; browsers show png, jpg, gif and webp."))
        << r.err.toStdString();
    EXPECT_EQ(OutFiles(), QStringList({"PL.html", "PLdefault0.tga", "PLdefault1.tga"}));

    const CliRun plain = RunTool({"export-multiple", Layout(), "--captions", Captions("a\n"),
                                  "--folder", Out(), "--type", "png", "--table", "vertical"});
    EXPECT_EQ(plain.code, kExitOk);
    EXPECT_FALSE(plain.err.contains("warning")) << plain.err.toStdString();
}

TEST_F(CliExportMultiple, FailuresNameTheFile) {
    ASSERT_TRUE(QDir(Out()).mkdir("PLdefault1.jpg")); // in the way of the second caption
    const QString captions = Captions("a\nb\nc");
    const CliRun r = RunTool({"export-multiple", Layout(), "--captions", captions, "--folder",
                              Out(), "--table", "horizontal"});
    const QString blocked = QDir(Out()).filePath("PLdefault1.jpg");
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, blocked + ": Cannot create file " + blocked + "\n");
    EXPECT_EQ(OutFiles(), QStringList({"PLdefault0.jpg", "PLdefault1.jpg"}));

    const QString missing = dir.filePath("none.txt");
    const CliRun noCaptions =
        RunTool({"export-multiple", Layout(), "--captions", missing, "--folder", Out()});
    EXPECT_EQ(noCaptions.code, kExitFailure);
    EXPECT_EQ(noCaptions.err, missing + ": File not found\n");

    const QString noLayout = dir.filePath("none.PL4");
    const CliRun layout =
        RunTool({"export-multiple", noLayout, "--captions", captions, "--folder", Out()});
    EXPECT_EQ(layout.code, kExitFailure);
    EXPECT_EQ(layout.err, noLayout + ": File not found\n");
}

// As a whole process: captions from standard input, and the tool's exit code.
TEST_F(CliExportMultiple, ReadsCaptionsFromStandardInput) {
    QProcess tool;
    tool.start(PLAKORIN_CLI, {"export-multiple", Layout(), "--captions", "-", "--folder", Out(),
                              "--type", "png", "--prefix", ""});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("One\nTwo{}2\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(tool.readAllStandardError().isEmpty());
    EXPECT_EQ(OutFiles(), QStringList({"default0.png", "default1.png"}));
}

TEST_F(CliExportMultiple, AProgressLineOnlyOnATerminal) {
    const QString captions = Captions("a\nb\nc\n");
    QString out, err;
    QTextStream o(&out), e(&err);
    Io io{o, e, true};
    ASSERT_EQ(RunCli({"export-multiple", Layout(), "--captions", captions, "--folder", Out(),
                      "--type", "bmp"},
                     io),
              kExitOk);
    e.flush();
    EXPECT_EQ(err, "\rCaption 1 of 3\rCaption 2 of 3\rCaption 3 of 3\n");
    EXPECT_EQ(OutFiles(), QStringList({"PLdefault0.bmp", "PLdefault1.bmp", "PLdefault2.bmp"}));
}

// The tool's environment in tests: caches and settings in the test's folder.
QProcessEnvironment TestEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    for (const char* xdg : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(xdg, home);
    return env;
}

// A batch ended by a signal keeps the files it finished and leaves neither
// a page nor a temporary file, and the tool ends by that signal.
TEST_F(CliExportMultiple, ASignalMidBatchLeavesNoTemporaryFile) {
    const QString captions = Captions(QByteArray("x{}y\n").repeated(200000));
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir out;
        QProcess tool;
        tool.setProcessEnvironment(TestEnvironment(dir.path()));
        tool.start(PLAKORIN_CLI, {"export-multiple", Layout(), "--captions", captions, "--folder",
                                  out.path(), "--type", "png", "--images", "over-down", "--table",
                                  "vertical", "--script", "over-down"});
        ASSERT_TRUE(tool.waitForStarted());
        // Well into the batch: the page's temporary file is being written.
        for (int i = 0; i < 6000 && QDir(out.path()).entryList(QDir::Files).size() < 30; ++i)
            tool.waitForFinished(10);
        ASSERT_EQ(tool.state(), QProcess::Running) << "the batch ended before the signal";
        ASSERT_EQ(kill(pid_t(tool.processId()), sig), 0);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit) << sig;
        const QStringList left =
            QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_GE(left.size(), 30) << sig;
        EXPECT_TRUE(left.filter(".tmp").isEmpty())
            << sig << ": " << left.filter(".tmp").join(' ').toStdString();
        EXPECT_FALSE(left.contains("PL.html")) << sig;
    }
}

// However long the list, the batch needs no more memory: 50 MB of empty
// lines (50 million buttons) once took gigabytes before a file was written;
// so do 50 MB of links (6 million buttons), checked before the batch,
// kept for the table behind the script, and named from their captions.
// The tool runs under an address-space limit, and a folder in the way of
// the 500th file ends it there.
TEST_F(CliExportMultiple, ALongListNeedsNoMoreMemoryThanAShortOne) {
    if (!plk::test::kAddressSpaceLimitsWork) GTEST_SKIP() << "a sanitizer's address space";
    struct Case {
        QByteArray line;
        const char* blocked;
        std::vector<const char*> options;
    };
    const Case cases[] = {
        {"\n", "PLdefault500.jpg", {}},
        {"\t/a.html\tA\n", "button-501-default.jpg", {"--names", "caption", "--current", "3"}},
    };
    for (const Case& c : cases) {
        QDir(Out()).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
        const QString captions = Captions(c.line.repeated((50 << 20) / c.line.size()));
        ASSERT_TRUE(QDir(Out()).mkdir(c.blocked));
        QStringList args{"export-multiple", Layout(), "--captions", captions,
                         "--folder",        Out(),    "--table",    "horizontal",
                         "--script",        "over",   "--images",   "over"};
        for (const char* option : c.options)
            args << QString::fromLatin1(option);
        const plk::test::ChildOutcome outcome =
            RunToolWithinAddressSpace(dir.path(), rlim_t(1) << 30, 60, args);
        const QString blocked = QDir(Out()).filePath(c.blocked);
        EXPECT_TRUE(outcome.exited)
            << "ended by signal " << -outcome.code << ": " << outcome.report.toStdString();
        EXPECT_EQ(outcome.code, kExitFailure) << outcome.report.toStdString();
        EXPECT_EQ(QString::fromUtf8(outcome.report),
                  blocked + ": Cannot create file " + blocked + "\n");
        // 500 captions' Default and Mouse Over (and the current one's Down),
        // and the folder
        EXPECT_EQ(OutFiles().size(), 1001 + (c.options.empty() ? 0 : 1)) << c.blocked;
    }
}

// The largest button at --scale 3, all three states as BMP: the batch stays
// within its memory bound (it once took 1.5 GB on this machine, a worker
// per core each holding its own buttons). The tool runs under an
// address-space limit; a folder in the way of the fourth caption ends it.
TEST_F(CliExportMultiple, TheLargestButtonAtTheHighestScaleStaysWithinTheBound) {
    if (!plk::test::kAddressSpaceLimitsWork) GTEST_SKIP() << "a sanitizer's address space";
    TLayoutSet large = DefaultLayoutSet();
    for (TButtonLayout* l : {&large.Default, &large.Over, &large.Down}) {
        l->Width = 900;
        l->Height = 900;
        l->Text1Effect.FontSize = 200;
        l->Text2Effect.FontSize = 200;
    }
    const QString layoutFile = dir.filePath("large.PL4");
    ASSERT_TRUE(WriteLayoutFile(layoutFile, large));
    const QString captions = Captions(QByteArray("Big{}Button\n").repeated(100));
    ASSERT_TRUE(QDir(Out()).mkdir("PLdefault3.bmp"));
    const plk::test::ChildOutcome outcome = RunToolWithinAddressSpace(
        dir.path(), rlim_t(384) << 20, 120,
        {"export-multiple", layoutFile, "--captions", captions, "--folder", Out(), "--images",
         "over-down", "--scale", "3", "--type", "bmp"});
    const QString blocked = QDir(Out()).filePath("PLdefault3.bmp");
    EXPECT_TRUE(outcome.exited) << "ended by signal " << -outcome.code << ": "
                                << outcome.report.toStdString();
    EXPECT_EQ(QString::fromUtf8(outcome.report),
              blocked + ": Cannot create file " + blocked + "\n");
    EXPECT_EQ(OutFiles().size(), 3 * 6 + 1);
}

} // namespace
} // namespace plk::cli
