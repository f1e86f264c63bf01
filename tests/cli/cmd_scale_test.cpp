// --scale of render, export-multiple and export-animated, and --page css.
#include "cli/cli.h"
#include "cli_runner.h"
#include "export/css_page.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "render/scaled_layout.h"
#include "support/animation_decoding.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;

// Gives each test a temporary folder holding a default layout file and a two-line caption file.
// The tests run the tool on these and compare what it writes with `Drawn`, which renders the same
// layout in-process, so neither side relies on stored images. Tests that expect a refusal count
// the files left in the folder instead.
class CliScale : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so gtest skips the test body rather than run the tool on
    // missing input. `f` is flushed and closed when it goes out of scope, before the body starts.
    void SetUp() override {
        ASSERT_TRUE(WriteLayoutFile(layout, DefaultLayoutSet()));
        QFile f(captions);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Buy{}Now\nHome\n");
    }
    // The buttons as opened, drawn at `scale`.
    TDisplayImages Drawn(int scale) {
        const TLayoutSet opened = OpenedAsEditorShowsIt(DefaultLayoutSet());
        ButtonComposer composer;
        TDisplayImages images;
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(
            RenderAllScaled(composer, opened, SharedShapeOf(opened.Default), {}, scale, images));
        return images;
    }
    // Must stay declared before the two paths: members initialise in declaration order, and both
    // paths are built from `dir`.
    QTemporaryDir dir;
    const QString layout = dir.filePath("layout.PL4");
    const QString captions = dir.filePath("captions.txt");
};

TEST_F(CliScale, RenderDrawsTheButtonAtTheScale) {
    for (int scale : {1, 2, 3}) {
        const QString png = dir.filePath(QStringLiteral("over%1.png").arg(scale));
        const CliRun r = RunTool(
            {"render", layout, "--state", "over", "--scale", QString::number(scale), "-o", png});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // QImage equality also compares pixel formats, and a loaded PNG may come back in a format
        // other than RGB32.
        EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Drawn(scale).Image2.Image())
            << scale;
        // The default button is 150 by 45, so scale 3 must give 450 by 135.
        EXPECT_EQ(QImage(png).size(), QSize(150 * scale, 45 * scale));
    }
}

TEST_F(CliScale, ScalesOtherThanOneToThreeAreUsageErrors) {
    const QString out = dir.filePath("x.png");
    for (const char* bad : {"0", "4", "two", "", "2.5"}) {
        for (const QStringList& command : {QStringList{"render", layout, "-o", out},
                                           QStringList{"export-animated", layout, "-o", out},
                                           QStringList{"export-multiple", layout, "--captions",
                                                       captions, "--folder", dir.path()}}) {
            const CliRun r = RunTool(command + QStringList{"--scale", bad});
            EXPECT_EQ(r.code, kExitUsage) << bad;
            // Checking the message as well as the code shows that the scale was refused, not some
            // other argument.
            EXPECT_TRUE(
                r.err.contains(QStringLiteral("--scale must be 1, 2 or 3, not \"%1\"").arg(bad)))
                << r.err.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(out));
    // `export-multiple` was pointed at this same folder, so an image or page it wrote before
    // refusing would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // the layout and the captions
}

TEST_F(CliScale, AnimationFramesAreTheButtonsAtTheScale) {
    const QString gif = dir.filePath("anim.webp");
    const CliRun r = RunTool({"export-animated", layout, "-o", gif, "--format", "webp", "--frames",
                              "default,down", "--scale", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const ::plk::test::DecodedWebp decoded =
        ::plk::test::DecodeWebpAnimation(::plk::test::ReadFileBytes(gif));
    const TDisplayImages expected = Drawn(2);
    ASSERT_TRUE(decoded.ok);
    // Fatal, because the lines below index both frames.
    ASSERT_EQ(decoded.frames.size(), 2u);
    // Frames follow the `--frames` list: frame 0 is default (`Image1`) and frame 1 is down
    // (`Image3`), with over left out. Exact equality needs the WebP frames to be lossless.
    EXPECT_EQ(decoded.frames[0].image, expected.Image1.Image());
    EXPECT_EQ(decoded.frames[1].image, expected.Image3.Image());
}

TEST_F(CliScale, ExportMultipleWritesTheCssPageAndTheHighDensityImages) {
    const QString out = dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(out));
    const CliRun r =
        RunTool({"export-multiple", layout, "--captions", captions, "--folder", out, "--type",
                 "png", "--table", "vertical", "--page", "css", "--scale", "3"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The page is built from the unscaled 150 by 45 size, with the scale passed separately.
    EXPECT_EQ(
        ::plk::test::ReadFileBytes(out + "/PL.html"),
        CssPageBytes({"Buy{}Now", "Home"}, "PL", ".png", 150, 45, THtmlOrientation::Vertical, 3));
    // Two captions times three states make six; index 1 below is the second caption, "Home".
    EXPECT_EQ(QDir(out).entryList({"*@3x.png"}, QDir::Files).size(), 6);
    EXPECT_EQ(QImage(out + "/PLdown1@3x.png").size(), QSize(450, 135));
}

TEST_F(CliScale, CssPageOptionsThatContradictItAreUsageErrors) {
    struct Case {
        QStringList options;
        const char* message;
    };
    // Each case breaks one rule only: the others name a table, so the missing layout is reported
    // just for the bare `--page css`.
    const Case cases[] = {
        {{"--page", "css", "--table", "horizontal", "--script", "over"},
         "--page css has no script"},
        {{"--page", "css", "--table", "horizontal", "--images", "over"},
         "--page css writes --images over-down"},
        {{"--page", "css"}, "The CSS page needs a horizontal or vertical layout."},
        {{"--page", "fancy", "--table", "horizontal"}, "unknown page \"fancy\""},
    };
    for (const Case& c : cases) {
        const CliRun r = RunTool(
            QStringList{"export-multiple", layout, "--captions", captions, "--folder", dir.path()} +
            c.options);
        EXPECT_EQ(r.code, kExitUsage) << c.message;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
} // namespace plk::cli
