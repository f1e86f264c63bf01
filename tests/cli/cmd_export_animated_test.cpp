// plakorin-cli export-animated: the buttons as `render` draws them, written
// as the editor's Export Animated writes them.
#include "cli/cli.h"
#include "cli_runner.h"
#include "export/animated_export.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/imaging_test_support.h"
#include "support/animation_decoding.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;

// Three different buttons: a gradient, a rounded body, a colour per state.
TLayoutSet ThreeButtons() {
    // The three states must look different, or a frame showing the wrong button would still pass
    // the image comparisons.
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 1;
    set.Default.GradientType = 3;
    set.Default.GradientColor = clYellow;
    set.Over.BackgroundColor = clLime;
    set.Down.BackgroundColor = clNavy;
    return set;
}

// The buttons `render` draws for `layouts`.
TDisplayImages Drawn(const TLayoutSet& layouts) {
    // The layouts are converted to what the editor shows before drawing, and the shape shared by
    // all three buttons is taken from the converted Default record. Skipping either step could
    // give images that differ from those the command draws.
    const TLayoutSet opened = OpenedAsEditorShowsIt(layouts);
    ButtonComposer composer;
    TDisplayImages images;
    // A failed drawing is recorded without stopping, since a function that returns a value cannot
    // use ASSERT_TRUE; the caller then goes on with whatever images there are.
    EXPECT_TRUE(composer.RenderAll(opened, SharedShapeOf(opened.Default), {}, images));
    return images;
}

// Gives each test a fresh temporary folder, because googletest builds a new fixture object per
// test and QTemporaryDir deletes its folder when destroyed. Path only composes a name inside that
// folder and creates nothing.
class CliExportAnimated : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The name is fixed, so a second call in the same test replaces the first layout.
    QString Write(const TLayoutSet& layouts) {
        const QString path = Path(QStringLiteral("layout.PL4"));
        EXPECT_TRUE(WriteLayoutFile(path, layouts));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CliExportAnimated, ListedStatesInFrameOrderWithTheirDelays) {
    const QString layout = Write(ThreeButtons());
    const TDisplayImages expected = Drawn(ThreeButtons());
    struct Case {
        QStringList extra;
        std::vector<int> states;
        std::vector<int> delays;
    };
    // Frames follow the order Default, Over, Down, whatever order the list has:
    // "down=15,default=1" yields Default for 100 and then Down for 1500 centiseconds. A state
    // listed without a number gets 2 seconds, or 200, and a space after a comma is accepted.
    const Case cases[] = {
        {{}, {bstDefault, bstOver, bstDown}, {200, 200, 200}},
        {{"--frames", "down=15,default=1"}, {bstDefault, bstDown}, {100, 1500}},
        {{"--frames", "over, down=7"}, {bstOver, bstDown}, {200, 700}},
        {{"--format", "gif", "--frames", "default=15,over=1,down=3"},
         {bstDefault, bstOver, bstDown},
         {1500, 100, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const QString out = Path(QStringLiteral("anim.gif"));
        const CliRun r = RunTool(QStringList{"export-animated", layout, "-o", out} + c.extra);
        // The cases share one output name, so a failed run must stop here; otherwise the file of
        // the previous case would be decoded in its place.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const plk::test::DecodedGif gif = plk::test::DecodeGif(plk::test::ReadFileBytes(out));
        ASSERT_TRUE(gif.ok) << gif.error.toStdString();
        // A loop count of 0 means repeat for ever. Comparing with an optional also fails a file
        // that carries no loop count at all.
        EXPECT_EQ(gif.loopCount, std::optional<int>(0));
        // The sizes must agree before the loop indexes the frames by the expected states.
        ASSERT_EQ(gif.frames.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(gif.frames[i].delayCentiseconds, c.delays[i]) << i;
            EXPECT_FALSE(gif.frames[i].transparentIndex) << i;
            // The drawn image is looked up by state, not by frame position: in the second case
            // frame 1 is compared with Down. GIF allows at most 256 colours to a palette, hence a
            // comparison of its own instead of the one used for WebP.
            EXPECT_EQ(plk::test::GifFrameDifferences(expected.ForState(c.states[i]).Image(),
                                                     gif.frames[i].image),
                      "")
                << i;
        }
    }
}

TEST_F(CliExportAnimated, WebpKeepsEveryColour) {
    const QString layout = Write(ThreeButtons());
    const TDisplayImages expected = Drawn(ThreeButtons());
    const QString out = Path(QStringLiteral("anim.gif")); // the format, not the name, decides
    const CliRun r = RunTool(
        {"export-animated", layout, "-o", out, "--format", "webp", "--frames", "default=3,down=5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const plk::test::DecodedWebp webp =
        plk::test::DecodeWebpAnimation(plk::test::ReadFileBytes(out));
    ASSERT_TRUE(webp.ok);
    EXPECT_EQ(webp.loopCount, 0);
    ASSERT_EQ(webp.frames.size(), 2u);
    // WebP durations are in milliseconds where GIF delays are in hundredths of a second, so
    // "default=3" becomes 3000 here and would be 300 there.
    EXPECT_EQ(webp.frames[0].durationMilliseconds, 3000);
    EXPECT_EQ(webp.frames[1].durationMilliseconds, 5000);
    // The frames are compared directly with the drawn images, without the allowance for a palette.
    // Over is not listed, so the second frame is Image3 and Image2 is not used.
    EXPECT_EQ(plk::test::DescribeDifferences(expected.Image1.Image(), webp.frames[0].image), "");
    EXPECT_EQ(plk::test::DescribeDifferences(expected.Image3.Image(), webp.frames[1].image), "");
}

TEST_F(CliExportAnimated, BadArgumentsAreUsageErrorsAndWriteNothing) {
    const QString layout = Write(ThreeButtons());
    const QString out = Path(QStringLiteral("never.gif"));
    struct Case {
        QStringList args;
        const char* says;
    };
    // A lone "default=2" is a valid entry but makes only one frame, which is too few. The seconds
    // 0 and 16 sit just outside the accepted range of 1 to 15.
    const Case cases[] = {
        {{"export-animated", layout}, "-o OUT"},
        {{"export-animated", "-o", out}, ""},
        {{"export-animated", layout, "-o", out, "--frames", "default=2"}, "at least 2 buttons"},
        {{"export-animated", layout, "-o", out, "--frames", "over"}, "at least 2 buttons"},
        {{"export-animated", layout, "-o", out, "--frames", "default=0,over=2"}, "1 to 15"},
        {{"export-animated", layout, "-o", out, "--frames", "default=16,over=2"}, "not \"16\""},
        {{"export-animated", layout, "-o", out, "--frames", "default=two,over=2"}, "not \"two\""},
        {{"export-animated", layout, "-o", out, "--frames", "default=,over=2"}, "whole number"},
        {{"export-animated", layout, "-o", out, "--frames", "default=2,hover=2"},
         "unknown state \"hover\""},
        {{"export-animated", layout, "-o", out, "--frames", "down=2,down=3"}, "listed twice"},
        {{"export-animated", layout, "-o", out, "--frames", ""}, "unknown state"},
        {{"export-animated", layout, "-o", out, "--format", "png"}, "unknown format \"png\""},
        {{"export-animated", layout, "-o", out, "--loop", "3"}, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = RunTool(c.args);
        EXPECT_EQ(r.code, kExitUsage) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
    // One check after the loop covers the whole table, since the cases that name an output share
    // this path and nothing here removes it.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliExportAnimated, BadFilesAreFailures) {
    const QString layout = Write(ThreeButtons());
    // The parent folders do not exist, and the command is expected to report that instead of
    // creating them.
    const QString cannot = Path(QStringLiteral("no/such/folder/anim.gif"));
    const CliRun r = RunTool({"export-animated", layout, "-o", cannot});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot create file ") + cannot))
        << r.err.toStdString();

    const QString damaged = Path(QStringLiteral("short.PL4"));
    // 1000 bytes end before a layout is complete, so the command fails while reading, before it
    // has any button to export.
    ASSERT_TRUE(plk::test::WriteFileBytes(damaged, QByteArray(1000, '\0')));
    const QString out = Path(QStringLiteral("anim.gif"));
    const CliRun d = RunTool({"export-animated", damaged, "-o", out});
    EXPECT_EQ(d.code, kExitFailure);
    EXPECT_TRUE(d.err.contains(QStringLiteral("Read beyond end of file"))) << d.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The command adds nothing of its own: its file is the core's export of
// the buttons it draws.
TEST_F(CliExportAnimated, BytesAreTheCoresExportOfTheDrawnButtons) {
    const QString layout = Write(ThreeButtons());
    const TDisplayImages drawn = Drawn(ThreeButtons());
    // This choice has to say the same as "default,down=9" below: Over unchecked, Down at 9
    // seconds, and Default left untouched. The test thus also holds the command's default duration
    // to that of AnimationChoice.
    AnimationChoice choice;
    choice.ForState(bstOver).Checked = false;
    choice.ForState(bstDown).Seconds = 9;
    for (const char* format : {"gif", "webp"}) {
        const QString out = Path(QStringLiteral("anim.%1").arg(QLatin1String(format)));
        const CliRun r = RunTool({"export-animated", layout, "-o", out, "--frames",
                                  "default,down=9", "--format", format});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const auto expected = EncodeAnimatedButtons(drawn, choice,
                                                    QLatin1String(format) == QLatin1String("gif")
                                                        ? AnimationFormat::Gif
                                                        : AnimationFormat::WebP);
        // Encoding can yield no result, so this is checked before the value is dereferenced.
        ASSERT_TRUE(expected);
        // The buttons are drawn and encoded twice, once by the command and once here, so equal
        // bytes also require both steps to be repeatable.
        EXPECT_EQ(plk::test::ReadFileBytes(out), *expected) << format;
    }
}

} // namespace
} // namespace plk::cli
