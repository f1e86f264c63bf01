// plakorin-cli export-multiple --sprite and --fragment: choices of the CSS
// page, writing what the core's batch writes.
#include "cli/cli.h"
#include "cli_runner.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;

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
    QStringList Base() const {
        return {"export-multiple", Layout(), "--captions", Captions(), "--folder", Out(),
                "--type", "png", "--table", "vertical"};
    }
    QTemporaryDir dir;
};

TEST_F(CliSpriteFragment, OnlyWithTheCssPage) {
    for (const char* option : {"--sprite", "--fragment"}) {
        const CliRun r = RunTool(Base() << option);
        EXPECT_EQ(r.code, kExitUsage) << option;
        EXPECT_TRUE(r.err.contains(QStringLiteral("%1 needs --page css").arg(option)))
            << r.err.toStdString();
        EXPECT_TRUE(QDir(Out()).isEmpty());
    }
}

TEST_F(CliSpriteFragment, WritesWhatTheBatchWrites) {
    const CliRun r =
        RunTool(Base() << "--page" << "css" << "--sprite" << "--fragment" << "--scale" << "2");
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    TMultiExportSettings s;
    s.ImageType = 3;
    s.Table = TExportTable::Vertical;
    s.Scale = 2;
    ChooseCssPage(s);
    s.Sprite = s.Fragment = true;
    QTemporaryDir expected;
    s.Folder = expected.path();
    ASSERT_TRUE(ExportMultiple(OpenedAsEditorShowsIt(DefaultLayoutSet()), {},
                               {"Home", "Buy{}Now"}, s)
                    .Result);
    const QStringList files = QDir(Out()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"PL-snippet.html", "PL.css", "PLsprite0.png", "PLsprite0@2x.png",
                                  "PLsprite1.png", "PLsprite1@2x.png"}));
    for (const QString& f : files)
        EXPECT_EQ(plk::test::ReadFileBytes(Out() + "/" + f),
                  plk::test::ReadFileBytes(expected.filePath(f)))
            << f.toStdString();
}

} // namespace
} // namespace plk::cli
