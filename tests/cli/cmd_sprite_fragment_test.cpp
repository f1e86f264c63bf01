// plakorin-cli export-multiple --sprite and --fragment: choices of the CSS
// page, writing what the core's batch writes.
#include "cli/cli.h"
#include "cli_runner.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;
using test::RunToolWithinAddressSpace;

// Every test starts with an empty output folder, a default layout and two captions. The layout and
// the captions lie outside the output folder, so whatever is found in there was written by the
// tool.
class CliSpriteFragment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
        ASSERT_TRUE(WriteLayoutFile(Layout(), DefaultLayoutSet()));
        ASSERT_TRUE(plk::test::WriteFileBytes(Captions(), "Home\nBuy{}Now\n"));
    }
    QString Layout() const { return dir.filePath("l.PL4"); }
    QString Captions() const { return dir.filePath("captions.txt"); }
    QString Out() const { return dir.filePath("out"); }
    // The list is built anew on each call, so a test can append its own options to the result
    // without affecting later runs.
    QStringList Base() const {
        return {"export-multiple", Layout(), "--captions", Captions(), "--folder", Out(),
                "--type",          "png",    "--table",    "vertical"};
    }
    QTemporaryDir dir;
};

TEST_F(CliSpriteFragment, OnlyWithTheCssPage) {
    for (const char* option : {"--sprite", "--fragment"}) {
        const CliRun r = RunTool(Base() << option);
        EXPECT_EQ(r.code, kExitUsage) << option;
        EXPECT_TRUE(r.err.contains(QStringLiteral("%1 needs --page css").arg(option)))
            << r.err.toStdString();
        // The options are checked before the batch starts: a usage error leaves the output folder
        // empty.
        EXPECT_TRUE(QDir(Out()).isEmpty());
    }
}

TEST_F(CliSpriteFragment, WritesWhatTheBatchWrites) {
    const CliRun r = RunTool(Base() << "--page"
                                    << "css"
                                    << "--sprite"
                                    << "--fragment"
                                    << "--scale"
                                    << "2");
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    // These settings repeat the command line for the core's batch: image type 3 for png, the
    // vertical table, scale 2, and the CSS page with both of its choices. If an option were passed
    // on wrongly, the files would differ.
    TMultiExportSettings s;
    s.ImageType = 3;
    s.Table = TExportTable::Vertical;
    s.Scale = 2;
    ChooseCssPage(s);
    s.Sprite = s.Fragment = true;
    // The batch writes into a second folder, to be compared file by file with what the tool wrote.
    QTemporaryDir expected;
    s.Folder = expected.path();
    ASSERT_TRUE(
        ExportMultiple(OpenedAsEditorShowsIt(DefaultLayoutSet()), {}, {"Home", "Buy{}Now"}, s)
            .Result);
    const QStringList files = QDir(Out()).entryList(QDir::Files, QDir::Name);
    // The list is exact, so an unexpected extra file fails as well. Two captions at two scales
    // make four sprites, next to one fragment and one style sheet.
    EXPECT_EQ(files, QStringList({"PL-snippet.html", "PL.css", "PLsprite0.png", "PLsprite0@2x.png",
                                  "PLsprite1.png", "PLsprite1@2x.png"}));
    for (const QString& f : files)
        EXPECT_EQ(plk::test::ReadFileBytes(Out() + "/" + f),
                  plk::test::ReadFileBytes(expected.filePath(f)))
            << f.toStdString();
}

// The largest button's sprites at --scale 3 as BMP, each a sheet of three
// states 2700 x 8100 pixels: the batch keeps within the memory bound of the
// state images' batch. The tool runs under an address-space limit; a
// folder in the way of the fourth caption's sprite ends it.
TEST_F(CliSpriteFragment, TheLargestSpritesAtTheHighestScaleStayWithinTheBound) {
    if (!plk::test::kAddressSpaceLimitsWork) GTEST_SKIP() << "a sanitizer's address space";
    TLayoutSet large = DefaultLayoutSet();
    // At scale 3 a button of 900 by 900 becomes 2700 by 2700, and three states in one sheet make
    // 2700 by 8100. At four bytes a pixel that is about 83 MiB for a single sheet.
    for (TButtonLayout* l : {&large.Default, &large.Over, &large.Down}) {
        l->Width = 900;
        l->Height = 900;
        l->Text1Effect.FontSize = 200;
        l->Text2Effect.FontSize = 200;
    }
    const QString layoutFile = dir.filePath("large.PL4");
    ASSERT_TRUE(WriteLayoutFile(layoutFile, large));
    // A hundred captions are offered, but the run ends at the fourth, which is enough to show
    // whether memory grows from one caption to the next.
    ASSERT_TRUE(plk::test::WriteFileBytes(Captions(), QByteArray("Big{}Button\n").repeated(100)));
    // Sprites are numbered from 0, so number 3 belongs to the fourth caption. A folder of that
    // name cannot be opened as a file, which stops the batch at a known point.
    ASSERT_TRUE(QDir(Out()).mkdir("PLsprite3.bmp"));
    // The limit is 384 MiB, as 20 bits of shift turn mebibytes into bytes. That leaves room for
    // only about four sheets of 83 MiB, besides the program itself.
    const plk::test::ChildOutcome outcome = RunToolWithinAddressSpace(
        dir.path(), rlim_t(384) << 20, 120,
        {"export-multiple", layoutFile, "--captions", Captions(), "--folder", Out(), "--table",
         "vertical", "--page", "css", "--sprite", "--fragment", "--scale", "3", "--type", "bmp"});
    const QString blocked = QDir(Out()).filePath("PLsprite3.bmp");
    // A child ended by a signal has the negative signal number as its code, so the sign is turned
    // for the message.
    EXPECT_TRUE(outcome.exited) << "ended by signal " << -outcome.code << ": "
                                << outcome.report.toStdString();
    // The whole report has to match, so a run that failed for want of memory before reaching the
    // folder would not pass.
    EXPECT_EQ(QString::fromUtf8(outcome.report),
              blocked + ": Cannot create file " + blocked + "\n");
    // Three captions' sprites at 1x and 3x, the folder; no fragment.
    EXPECT_EQ(QDir(Out())
                  .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                  .size(),
              3 * 2 + 1);
}

} // namespace
} // namespace plk::cli
