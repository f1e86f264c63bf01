// --smooth of render, export-multiple and export-animated, and the Smooth
// Edges setting of a layout document, on an elliptic button.
#include "cli/cli.h"
#include "cli_runner.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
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

using ::plk::test::ReadFileBytes;
using test::CliRun;
using test::RunTool;

// Only the default state is given the ellipse. That is enough because Drawn takes the shape shared
// by all three buttons from the default state.
TLayoutSet Elliptic() {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 2;
    return set;
}

class CliSmooth : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteLayoutFile(layout, Elliptic()));
        QFile f(captions);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when f goes out of scope at the end of SetUp, before
        // a test runs the tool on it.
        f.write("Buy\nHome\n");
    }
    // The buttons as opened, drawn at `scale` with or without smooth edges.
    static TDisplayImages Drawn(bool smooth, int scale) {
        TLayoutSet opened = OpenedAsEditorShowsIt(Elliptic());
        // Smoothness is set on the opened copy and not in the file, just as --smooth does it for
        // one run.
        opened.Extras.SmoothEdges = smooth;
        ButtonComposer composer;
        TDisplayImages images;
        // EXPECT is used because ASSERT needs a function that returns nothing, and this one
        // returns the images.
        EXPECT_TRUE(
            RenderAllScaled(composer, opened, SharedShapeOf(opened.Default), {}, scale, images));
        return images;
    }
    QImage Rendered(const QStringList& options) {
        const QString png = dir.filePath("out.png");
        // The same name is used for each run. Without this removal a run that wrote nothing could
        // pass with the picture of the run before.
        QFile::remove(png);
        const CliRun r = RunTool(QStringList{"render", layout, "-o", png} + options);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Images of different formats do not compare equal, so the decoded PNG is brought to the
        // format of the drawn buttons first. If the file is missing the result is a null image,
        // which equals no drawn button.
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }
    // The folder has to be declared before the two names below: members are initialised in order
    // of declaration, and both names are built from it.
    QTemporaryDir dir;
    const QString layout = dir.filePath("layout.PL4");
    const QString captions = dir.filePath("captions.txt");
};

TEST_F(CliSmooth, RenderDrawsSmoothEdgesAndLeavesTheLayoutFileAsItWas) {
    const QByteArray before = ReadFileBytes(layout);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QStringList scaled{"--state", "over", "--scale", QString::number(scale)};
        // The options choose the over state, which is the second of the three drawn images; Image1
        // is the default state and Image3 the down state.
        EXPECT_EQ(Rendered(scaled + QStringList{"--smooth"}), Drawn(true, scale).Image2.Image());
        EXPECT_EQ(Rendered(scaled), Drawn(false, scale).Image2.Image());
    }
    // The comparisons above would also hold if smoothing changed nothing, so the two drawings have
    // to differ for them to mean anything.
    EXPECT_NE(Drawn(true, 1).Image2.Image(), Drawn(false, 1).Image2.Image());
    EXPECT_EQ(ReadFileBytes(layout), before);
}

TEST_F(CliSmooth, ALayoutDocumentWithSmoothEdgesDrawsThemWithoutTheOption) {
    const QString plk = dir.filePath("smooth.plk");
    ASSERT_TRUE(WriteLayoutDocument(plk, Elliptic()));
    // SmoothEdges is named without a state because it applies to the document as a whole, not to
    // one of the three buttons.
    const CliRun set = RunTool({"set", plk, "SmoothEdges=true"});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    const QString png = dir.filePath("doc.png");
    ASSERT_EQ(RunTool({"render", plk, "-o", png}).code, 0);
    // Without --state, render draws the default button. The document's setting alone has to give
    // the picture that --smooth gives.
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Drawn(true, 1).Image1.Image());
}

TEST_F(CliSmooth, ExportMultipleDrawsWhatTheSettingDraws) {
    const QString plk = dir.filePath("smooth.plk");
    ASSERT_TRUE(WriteLayoutDocument(plk, Elliptic()));
    ASSERT_EQ(RunTool({"set", plk, "SmoothEdges=true"}).code, 0);
    // Each call exports into a folder of its own, so the three results cannot overwrite one
    // another. It returns the bytes of one button at double scale, as a sample of the batch.
    auto exported = [&](const QString& from, const QString& folder, const QStringList& options) {
        const QString out = dir.filePath(folder);
        EXPECT_TRUE(QDir().mkpath(out));
        const CliRun r = RunTool(QStringList{"export-multiple", from, "--captions", captions,
                                             "--folder", out, "--type", "png", "--scale", "2"} +
                                 options);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return ReadFileBytes(out + "/PLdefault1@2x.png");
    };
    const QByteArray smooth = exported(layout, "smooth", {"--smooth"});
    // A missing file could read as empty bytes, and two of those would compare equal below.
    EXPECT_FALSE(smooth.isEmpty());
    EXPECT_EQ(smooth, exported(plk, "document", {}));
    // The same layout without the option has to come out differently, which shows that the
    // equality above is due to smoothing.
    EXPECT_NE(smooth, exported(layout, "hard", {}));
}

TEST_F(CliSmooth, AnimationFramesAreTheSmoothButtons) {
    const QString webp = dir.filePath("anim.webp");
    const CliRun r = RunTool({"export-animated", layout, "-o", webp, "--format", "webp", "--frames",
                              "default,down", "--smooth"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const ::plk::test::DecodedWebp decoded = ::plk::test::DecodeWebpAnimation(ReadFileBytes(webp));
    const TDisplayImages expected = Drawn(true, 1);
    ASSERT_TRUE(decoded.ok);
    // The count is asserted first since the frames are then taken by index. They follow the order
    // of --frames, default and then down, so the second is compared with Image3.
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.frames[0].image, expected.Image1.Image());
    EXPECT_EQ(decoded.frames[1].image, expected.Image3.Image());
}

TEST_F(CliSmooth, HelpSaysWhatSmoothDoes) {
    for (const char* command : {"render", "export-multiple", "export-animated"}) {
        const CliRun r = RunTool({command, "--help"});
        EXPECT_EQ(r.code, 0) << command;
        EXPECT_TRUE(r.out.contains(QLatin1String("--smooth"))) << command;
        EXPECT_TRUE(r.out.contains(QLatin1String("draw rounded and elliptic edges smooth")))
            << r.out.toStdString();
    }
}

} // namespace
} // namespace plk::cli
