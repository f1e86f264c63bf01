// --transparent and --webp-lossy on the commands that write buttons, and
// WebP files from render and convert.
#include "cli/cli.h"
#include "cli_runner.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "platform/canvas_pixels.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "support/composited.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using plk::test::ReadFileBytes;
using test::CliRun;
using test::RunTool;

// Buttons of a shape with shadow and outline: corners on every side.
TLayoutSet Shaped(int shape) {
    // All three records get the same shape values, because Expected takes the shared shape from
    // Default alone whichever state is asked for.
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        set.ForState(s).Shape = shape;
        set.ForState(s).RoundedValue = 32;
        set.ForState(s).UseShadow = true;
        set.ForState(s).ShadowOffset = 3;
    }
    return set;
}

TLayoutSet Elliptic() {
    return Shaped(2);
}

// The buttons with their transparent corners, as the editor would export them.
QImage Expected(const TLayoutSet& layouts, int state) {
    const TLayoutSet opened = OpenedAsEditorShowsIt(layouts);
    ButtonComposer composer;
    TDisplayImages images;
    EXPECT_TRUE(composer.RenderAll(opened, SharedShapeOf(opened.Default), {}, images));
    return ScaledCornerSource(composer, opened, SharedShapeOf(opened.Default), {}, 1)
        .ButtonOf(images, state);
}

std::vector<QImage> ReadFrames(const QString& file) {
    QImageReader reader(file);
    std::vector<QImage> frames;
    // Readers of still pictures may give their one picture again and again.
    const int count = std::max(1, reader.imageCount());
    // The count is at least 1 because imageCount gives 0 for formats without animation. An
    // unreadable file yields an empty vector, so callers check the size before they index. ARGB32
    // gives every format the same plain alpha to compare.
    for (int i = 0; i < count && reader.canRead(); ++i)
        frames.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
    return frames;
}

// The alpha a GIF keeps of `argb`: shown from half opaque on.
QImage OneBit(QImage argb) {
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            argb.setPixel(x, y, qAlpha(p) >= 128 ? p | 0xFF000000u : p & 0x00FFFFFFu);
        }
    return argb;
}

// The button as drawn, opaque.
QImage Drawn(const TLayoutSet& layouts, int state) {
    const TLayoutSet opened = OpenedAsEditorShowsIt(layouts);
    ButtonComposer composer;
    TDisplayImages images;
    EXPECT_TRUE(composer.RenderAll(opened, SharedShapeOf(opened.Default), {}, images));
    return images.ForState(state).Image();
}

// Compares alpha and leaves colours out, since a format may store other colours than the composer
// drew. The sizes are checked first because the loops read both pictures at the same coordinates.
bool SameAlpha(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) != qAlpha(b.pixel(x, y))) return false;
    return true;
}

class CliImageOptions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteLayoutFile(layout, Elliptic())); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Two captions, so exports number their files 0 and 1. The file is closed when f goes out of
    // scope, which puts the text on disk before the tool starts.
    QString Captions() const {
        QFile f(Path("captions.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Home\nShop\n");
        return f.fileName();
    }
    // Must stay declared before layout: members are initialised in this order, and layout's path
    // is built from dir.
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("round.PL4"));
};

// Read back by Qt's readers, each file has alpha 0 exactly at the corners
// and 255 everywhere else, for a rounded and an elliptic button.
TEST_F(CliImageOptions, RenderWritesTransparentCornersInEveryFormatThatHoldsThem) {
    for (int shape : {1, 2}) {
        const QString shaped = Path("shaped.PL4");
        ASSERT_TRUE(WriteLayoutFile(shaped, Shaped(shape)));
        const QImage expected = Expected(Shaped(shape), bstOver);
        int transparent = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                transparent += qAlpha(expected.pixel(x, y)) == 0;
        EXPECT_GT(transparent, 4 * 4) << shape; // four corners at least
        for (const char* ext : {"png", "webp", "tga", "tif", "gif"}) {
            const QString out = Path("over.") + QLatin1String(ext);
            const CliRun r =
                RunTool({"render", shaped, "--state", "over", "--transparent", "-o", out});
            ASSERT_EQ(r.code, 0) << ext << ": " << r.err.toStdString();
            const std::vector<QImage> frames = ReadFrames(out);
            ASSERT_EQ(frames.size(), 1u) << ext;
            // A GIF keeps one bit: the pixels at least half opaque.
            EXPECT_TRUE(
                SameAlpha(frames[0], QLatin1String(ext) == "gif" ? OneBit(expected) : expected))
                << shape << " " << ext;
        }
    }
    const QImage expected = Expected(Elliptic(), bstOver);
    ASSERT_EQ(
        RunTool({"render", layout, "--state", "over", "--transparent", "-o", Path("over.png")})
            .code,
        0);
    // The same file as the core writes for that button.
    EXPECT_EQ(ReadFileBytes(Path("over.png")),
              *EncodeImage(ImageFormat::Png, expected, {true, false}));
}

// At scale 2 the corners are those of the button drawn at twice its size.
TEST_F(CliImageOptions, CornersFollowTheScaledShape) {
    const CliRun r =
        RunTool({"render", layout, "--scale", "2", "--transparent", "-o", Path("x2.png")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage got = ReadFrames(Path("x2.png")).at(0);
    const QImage once = Expected(Elliptic(), bstDefault);
    ASSERT_EQ(got.size(), once.size() * 2);
    int transparent = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            transparent += qAlpha(got.pixel(x, y)) == 0;
    int transparentOnce = 0;
    for (int y = 0; y < once.height(); ++y)
        for (int x = 0; x < once.width(); ++x)
            transparentOnce += qAlpha(once.pixel(x, y)) == 0;
    // About four times the corner pixels of the 1x button, give or take the
    // rasterised edge.
    EXPECT_GT(transparent, 3 * transparentOnce);
    EXPECT_LT(transparent, 5 * transparentOnce);
    EXPECT_EQ(qAlpha(got.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(got.pixel(got.width() / 2, got.height() / 2)), 255);

    const TLayoutSet opened = OpenedAsEditorShowsIt(Elliptic());
    const TSharedShape shape = SharedShapeOf(opened.Default);
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(RenderAllScaled(composer, opened, shape, {}, 2, images));
    const TCornerSource scaled = ScaledCornerSource(composer, opened, shape, {}, 2);
    EXPECT_TRUE(SameAlpha(got, scaled.ButtonOf(images, bstDefault)));
}

// The elliptic button whose long caption, with a diffuse shadow, reaches
// past the shape, with a drop shadow; with Smooth Edges or without.
TLayoutSet LongCaption(bool smooth) {
    TLayoutSet set = Elliptic();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& l = set.ForState(s);
        l.Text1 = QStringLiteral("Download the brochure");
        l.Text1Effect.ShadowStyle = 2;
        l.Text1Effect.FontColor = clNavy;
        l.BackgroundColor = clYellow;
    }
    set.Extras.SmoothEdges = smooth;
    return set;
}

TLayoutSet OnPage(TLayoutSet set, TColor page) {
    for (int s : {bstDefault, bstOver, bstDown})
        set.ForState(s).TransparentColor = page;
    return set;
}

// Written by render --transparent and read back by Qt's readers, each file
// put over a dark and a light page looks as the button drawn on that page
// colour, within the rounding of the drawings and of the written alpha (2
// levels, see the composer's transparent corners tests).
TEST_F(CliImageOptions, TransparentFilesOverAPageLookAsTheButtonDrawnOnIt) {
    for (bool smooth : {false, true}) {
        const TLayoutSet layouts = LongCaption(smooth);
        const QString file = Path(smooth ? "smooth.plk" : "plain.plk");
        ASSERT_TRUE(WriteLayoutDocument(file, layouts));
        for (const char* ext : {"png", "webp", "tga", "tif"}) {
            const QString out = Path("over.") + QLatin1String(ext);
            const CliRun r =
                RunTool({"render", file, "--state", "over", "--transparent", "-o", out});
            ASSERT_EQ(r.code, 0) << ext << ": " << r.err.toStdString();
            QImageReader reader(out);
            const QImage read = reader.read();
            ASSERT_FALSE(read.isNull()) << ext << ": " << reader.errorString().toStdString();
            ASSERT_TRUE(read.hasAlphaChannel()) << ext;
            int partly = 0;
            const QImage argb = read.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    partly += qAlpha(argb.pixel(x, y)) % 255 != 0;
            EXPECT_GT(partly, 20) << ext; // graded, not only 0 and 255
            for (TColor page : {TColor(0x00201810), TColor(0x00F0F4F8)}) {
                QPoint at;
                const int worst = plk::test::LargestDifference(
                    plk::test::Composited(read, PixelOf(page)),
                    Drawn(OnPage(layouts, page), bstOver).convertToFormat(QImage::Format_RGB32),
                    &at);
                EXPECT_LE(worst, 2) << ext << (smooth ? " smooth" : "") << " on " << std::hex
                                    << page << std::dec << " at " << at.x() << "," << at.y();
            }
        }
    }
}

// A GIF keeps one bit: the pixels less than half opaque are transparent,
// the others blended over --matte (default: the transparent colour), so
// that the file on a page of the matte colour looks as the button drawn on
// it.
TEST_F(CliImageOptions, GifBlendsSoftEdgesOverTheMatte) {
    const TLayoutSet layouts = LongCaption(false);
    const QString file = Path("caption.plk");
    ASSERT_TRUE(WriteLayoutDocument(file, layouts));
    struct Case {
        const char* matte; // null: the default
        TColor page;
    };
    for (const Case& c :
         {Case{nullptr, clWhite}, Case{"#201810", TColor(0x00101820)}, Case{"clNavy", clNavy}}) {
        QStringList args = {"render", file, "--transparent", "-o", Path("b.gif")};
        if (c.matte) args << "--matte" << QLatin1String(c.matte);
        const CliRun r = RunTool(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage gif = QImage(Path("b.gif")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(gif.isNull());
        const QImage expected = Expected(layouts, bstDefault);
        const QImage direct = Drawn(OnPage(layouts, c.page), bstDefault);
        int shown = 0, hidden = 0;
        for (int y = 0; y < gif.height(); ++y)
            for (int x = 0; x < gif.width(); ++x) {
                const int a = qAlpha(expected.pixel(x, y));
                ASSERT_EQ(qAlpha(gif.pixel(x, y)), a >= 128 ? 255 : 0)
                    << (c.matte ? c.matte : "default") << " at " << x << "," << y;
                (a >= 128 ? shown : hidden) += a > 0 && a < 255;
            }
        EXPECT_GT(shown, 0);
        EXPECT_GT(hidden, 0);
        // Over the matte colour, the pixels kept look as drawn there, but for
        // the palette: the soft edges give the button more than 255 colours,
        // and the reduction merges near ones (8 levels; a pixel not blended
        // over the matte would be off by a hundred).
        const QImage onPage = plk::test::Composited(gif, PixelOf(c.page));
        int worst = 0;
        for (int y = 0; y < gif.height(); ++y)
            for (int x = 0; x < gif.width(); ++x)
                if (qAlpha(gif.pixel(x, y)) == 255)
                    worst = std::max(worst, plk::test::LargestDifference(onPage.copy(x, y, 1, 1),
                                                                         direct.copy(x, y, 1, 1)));
        EXPECT_LE(worst, 8) << (c.matte ? c.matte : "default");
    }
    const CliRun bad =
        RunTool({"render", file, "--transparent", "--matte", "pink", "-o", Path("c.gif")});
    EXPECT_EQ(bad.code, kExitUsage);
    EXPECT_TRUE(bad.err.contains("--matte: \"pink\" is not a colour")) << bad.err.toStdString();
    const CliRun alone = RunTool({"render", file, "--matte", "clRed", "-o", Path("c.gif")});
    EXPECT_EQ(alone.code, kExitUsage);
    EXPECT_TRUE(alone.err.contains("--matte needs --transparent")) << alone.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("c.gif")));
}

TEST_F(CliImageOptions, FormatsWithoutTransparencyAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"render", layout, "--transparent", "-o", Path("b.jpg")},
         "JPEG files cannot hold transparent pixels"},
        {{"render", layout, "--transparent", "-o", Path("b.pcx")},
         "PCX files cannot hold transparent pixels"},
        {{"export-multiple", layout, "--captions", Captions(), "--folder", dir.path(), "--type",
          "bmp", "--transparent"},
         "BMP files cannot hold transparent pixels"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList({"*.jpg", "*.pcx", "*.bmp"}, QDir::Files), QStringList());
}

TEST_F(CliImageOptions, ExportMultipleWritesTransparentWebp) {
    const CliRun r = RunTool({"export-multiple", layout, "--captions", Captions(), "--folder",
                              dir.path(), "--type", "webp", "--images", "over", "--transparent"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* name :
         {"PLdefault0.webp", "PLover0.webp", "PLdefault1.webp", "PLover1.webp"}) {
        const std::vector<QImage> frames = ReadFrames(Path(name));
        ASSERT_EQ(frames.size(), 1u) << name;
        EXPECT_EQ(qAlpha(frames[0].pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(frames[0].pixel(frames[0].width() / 2, frames[0].height() / 2)), 255)
            << name;
    }
}

TEST_F(CliImageOptions, ExportAnimatedKeepsTheCornersOfEveryFrame) {
    const QImage expected[] = {Expected(Elliptic(), bstDefault), Expected(Elliptic(), bstDown)};
    for (const char* format : {"gif", "webp"}) {
        const QString out = Path("anim.") + QLatin1String(format);
        const CliRun r = RunTool({"export-animated", layout, "-o", out, "--frames", "default,down",
                                  "--format", format, "--transparent"});
        ASSERT_EQ(r.code, 0) << format << ": " << r.err.toStdString();
        const std::vector<QImage> frames = ReadFrames(out);
        ASSERT_EQ(frames.size(), 2u) << format;
        for (size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(SameAlpha(frames[i], QLatin1String(format) == "gif" ? OneBit(expected[i])
                                                                            : expected[i]))
                << format << " " << i;
    }
}

// Lossy animated WebP: every frame near its button, the file not the
// lossless one; a GIF does not change.
TEST_F(CliImageOptions, ExportAnimatedWebpLossy) {
    const auto run = [&](const char* name, const char* format, bool lossy) {
        QStringList args = {"export-animated", layout, "-o", Path(name), "--format", format};
        if (lossy) args << "--webp-lossy";
        const CliRun r = RunTool(args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return ReadFileBytes(Path(name));
    };
    const QByteArray exact = run("a.webp", "webp", false);
    const QByteArray lossy = run("b.webp", "webp", true);
    EXPECT_NE(lossy, exact);
    EXPECT_EQ(run("c.gif", "gif", true), run("d.gif", "gif", false));
    const std::vector<QImage> frames = ReadFrames(Path("b.webp"));
    const QImage expected[] = {Drawn(Elliptic(), bstDefault), Drawn(Elliptic(), bstOver),
                               Drawn(Elliptic(), bstDown)};
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        double sum = 0;
        const QImage& f = frames[i];
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) {
                const QRgb a = f.pixel(x, y), e = expected[i].pixel(x, y);
                sum += std::abs(qRed(a) - qRed(e)) + std::abs(qGreen(a) - qGreen(e)) +
                       std::abs(qBlue(a) - qBlue(e));
            }
        EXPECT_LT(sum / (3.0 * f.width() * f.height()), 8.0) << i; // mean error per channel
    }
}

TEST_F(CliImageOptions, WebpLossyIsSmallerAndClose) {
    // A gradient: flat colours compress no better lossy, and lossless is kept.
    TLayoutSet shaded = Elliptic();
    for (int s : {bstDefault, bstOver, bstDown})
        shaded.ForState(s).GradientType = 4;
    const QString gradient = Path("gradient.PL4");
    ASSERT_TRUE(WriteLayoutFile(gradient, shaded));
    ASSERT_EQ(RunTool({"render", gradient, "-o", Path("a.webp")}).code, 0);
    ASSERT_EQ(RunTool({"render", gradient, "--webp-lossy", "-o", Path("b.webp")}).code, 0);
    const auto exact = LoadPicture(Path("a.webp"));
    const auto near = LoadPicture(Path("b.webp"));
    ASSERT_TRUE(exact && near);
    EXPECT_EQ(*exact, Drawn(shaded, bstDefault).convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(*near, *exact);
    EXPECT_EQ(near->size(), exact->size());
    EXPECT_LT(ReadFileBytes(Path("b.webp")).size(), ReadFileBytes(Path("a.webp")).size());

    // convert reads WebP and writes it, lossy on request.
    ASSERT_EQ(RunTool({"convert", Path("a.webp"), Path("c.png")}).code, 0);
    EXPECT_EQ(*LoadPicture(Path("c.png")), *exact);
    ASSERT_EQ(RunTool({"convert", Path("c.png"), Path("d.webp"), "--webp-lossy"}).code, 0);
    EXPECT_EQ(ReadFileBytes(Path("d.webp")), ReadFileBytes(Path("b.webp")));
}

} // namespace
} // namespace plk::cli
