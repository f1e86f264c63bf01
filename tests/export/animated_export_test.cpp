// Export Animated: the chosen display images, in frame order with their
// delays, read back by independent GIF and WebP readers.
#include "export/animated_export.h"
#include "model/layout_defaults.h"
#include "platform/imaging_test_support.h"
#include "platform/safe_file.h"
#include "support/animation_decoding.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace plk {
namespace {

using test::DecodedGif;
using test::DecodeGif;
using test::DescribeDifferences;

// A 150 x 45 button per state with few colours, each state distinct and
// none symmetric, so a swapped, mirrored or left-out frame shows.
QImage StateButton(int state) {
    QImage img(150, 45, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255)); // the transparent colour stays an ordinary colour
    const QRgb body = state == bstDefault ? qRgb(30, 90, 200)
                      : state == bstOver  ? qRgb(240, 200, 20)
                                          : qRgb(20, 140, 60);
    // The left edge moves one pixel to the right with each state while the right edge stays at x =
    // 145. State 1 therefore has a margin of five pixels on the left and four on the right, and a
    // mirrored frame cannot match.
    for (int y = 3; y < 42; ++y)
        for (int x = 4 + state; x < 146; ++x)
            img.setPixel(x, y, body);
    // The black line in row 20 is 20 pixels long per state, so state 2 covers x = 10 to 49. The
    // row lies above the middle of the 45 rows, which makes an upside-down frame differ too.
    for (int x = 10; x < 10 + 20 * state; ++x)
        img.setPixel(x, 20, qRgb(0, 0, 0));
    // One light pixel in the last column of the last row shows a frame that was cropped by a row
    // or column at its far edges.
    img.setPixel(149, 44, qRgb(250, 250, 250));
    return img;
}

TDisplayImages StateButtons() {
    TDisplayImages images;
    for (int s : {bstDefault, bstOver, bstDown})
        images.ForState(s) = TBitmap(StateButton(s));
    return images;
}

// More than 256 colours: a two-way gradient.
QImage GradientButton(int width, int height, int shift) {
    QImage img(width, height, QImage::Format_RGB32);
    // Red rises with x and wraps at 256 after the shift is added, green rises with y and blue
    // falls with x. At x = 149 of 150 with shift 40, red is (253 + 40) % 256 = 37. Different
    // shifts keep the states distinct.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.setPixel(
                x, y,
                qRgb((x * 255 / width + shift) % 256, y * 255 / height, 255 - x * 128 / width));
    return img;
}

// Joins the two arrays by index, in the order Default, Over, Down. Nothing is checked here, so the
// tests can pass seconds that the exporter must refuse.
AnimationChoice Choice(std::array<bool, 3> checked, std::array<int, 3> seconds) {
    AnimationChoice c;
    for (size_t i = 0; i < 3; ++i)
        c.Frames[i] = {checked[i], seconds[i]};
    return c;
}

// The first two arrays are the input and have one entry per state, checked or not. The two vectors
// are the expected output and run in parallel: they hold entries for the checked states alone, so
// they are shorter when a state is left out.
struct FrameCase {
    const char* name;
    std::array<bool, 3> checked;
    std::array<int, 3> seconds;
    std::vector<int> states; // expected frames, in order
    std::vector<int> delays; // hundredths of a second
};

// A delay is the seconds times 100. In the second case the 9 belongs to the unchecked Over state
// and must vanish, leaving {100, 1500}. The values 1 and 15 are the outermost ones accepted; 0 and
// 16 are refused in a later test.
const FrameCase kFrameCases[] = {
    {"all three, default delays",
     {true, true, true},
     {2, 2, 2},
     {bstDefault, bstOver, bstDown},
     {200, 200, 200}},
    {"Default and Down, 1 and 15",
     {true, false, true},
     {1, 9, 15},
     {bstDefault, bstDown},
     {100, 1500}},
    {"Over and Down", {false, true, true}, {4, 15, 3}, {bstOver, bstDown}, {1500, 300}},
    {"Default and Over", {true, true, false}, {7, 1, 2}, {bstDefault, bstOver}, {700, 100}},
};

class AnimatedExport : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(AnimatedExport, GifHoldsTheChosenStatesInFrameOrderWithTheirDelays) {
    const TDisplayImages images = StateButtons();
    // The cases write to the same path, so from the second one on the export also has to replace
    // an existing file.
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("anim.gif"));
        ASSERT_TRUE(ExportAnimatedButtons(path, images, Choice(c.checked, c.seconds),
                                          AnimationFormat::Gif));
        const DecodedGif gif = DecodeGif(test::ReadFileBytes(path));
        ASSERT_TRUE(gif.ok) << gif.error.toStdString();
        EXPECT_EQ(gif.signature, QByteArray("GIF89a"));
        // Comparing with an optional that holds 0 makes a missing loop count fail as well as a
        // wrong one.
        EXPECT_EQ(gif.loopCount, std::optional<int>(0)) << "NETSCAPE2.0 with loop count 0";
        EXPECT_EQ(gif.screenWidth, 150);
        EXPECT_EQ(gif.screenHeight, 45);
        // This has to stop the test, because the loop below indexes the decoded frames by the
        // expected count.
        ASSERT_EQ(gif.frames.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            const test::DecodedGifFrame& f = gif.frames[i];
            EXPECT_EQ(f.delayCentiseconds, c.delays[i]) << "frame " << i;
            // The buttons have a magenta background, which must be stored as an ordinary palette
            // colour and not be turned into transparency.
            EXPECT_FALSE(f.transparentIndex) << "frame " << i;
            EXPECT_FALSE(f.interlaced) << "frame " << i;
            EXPECT_EQ(f.left, 0);
            EXPECT_EQ(f.top, 0);
            EXPECT_LE(f.colorCount, 256);
            // An empty description means no difference. An exact match can be asked for because a
            // state button has just four colours, far below the palette limit of 256.
            EXPECT_EQ(DescribeDifferences(images.ForState(c.states[i]).Image(), f.image), "")
                << "frame " << i;
        }
    }
}

TEST_F(AnimatedExport, QtReadsTheSameAnimation) {
    const TDisplayImages images = StateButtons();
    const auto bytes = EncodeAnimatedButtons(images, Choice({true, false, true}, {1, 2, 15}),
                                             AnimationFormat::Gif);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    // QBuffer takes a non-const pointer, but the reader opens it for reading only, so the encoded
    // bytes do not change. They must outlive the buffer, which does not copy them.
    QBuffer buffer(const_cast<QByteArray*>(&*bytes));
    QImageReader reader(&buffer, "gif");
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_EQ(reader.loopCount(), -1) << "Qt reports an endless loop as -1";
    const int states[] = {bstDefault, bstDown};
    const int delaysMs[] = {1000, 15000};
    for (int i = 0; i < 2; ++i) {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
        // The delay is asked for after read(), when it belongs to the frame just read. Qt counts
        // in milliseconds, so 15 seconds are 15000 here and 1500 in the GIF itself.
        EXPECT_EQ(reader.nextImageDelay(), delaysMs[i]);
        EXPECT_EQ(DescribeDifferences(images.ForState(states[i]).Image(),
                                      frame.convertToFormat(QImage::Format_RGB32)),
                  "");
    }
}

TEST_F(AnimatedExport, ManyColouredFramesAreReducedToAtMost256CloseToTheOriginal) {
    TDisplayImages images;
    for (int s : {bstDefault, bstOver, bstDown})
        images.ForState(s) = TBitmap(GradientButton(150, 45, 40 * s));
    // A default-constructed choice has all three states checked, which the frame count below
    // confirms.
    const auto bytes = EncodeAnimatedButtons(images, AnimationChoice{}, AnimationFormat::Gif);
    ASSERT_TRUE(bytes);
    const DecodedGif gif = DecodeGif(*bytes);
    ASSERT_EQ(gif.frames.size(), 3u);
    for (int s : {bstDefault, bstOver, bstDown}) {
        // The states are numbered from 1 in frame order, so state s is found in frame s - 1. This
        // holds only while no state is left out.
        const QImage& got = gif.frames[size_t(s - 1)].image;
        std::set<QRgb> colours;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                colours.insert(got.pixel(x, y));
        EXPECT_LE(colours.size(), 256u);
        // Reduced colours cannot match exactly, so the comparison is given a tolerance of 24
        // instead of the exact match used for the state buttons.
        EXPECT_EQ(DescribeDifferences(images.ForState(s).Image(), got, 24), "") << "state " << s;
    }
}

TEST_F(AnimatedExport, WebpHoldsTheSameFramesAndDelaysLosslessly) {
    TDisplayImages images = StateButtons();
    // Image2 is the Over picture, so the gradient is tested in the cases that check Over, and the
    // second case runs without it.
    images.Image2 = TBitmap(GradientButton(150, 45, 7)); // beyond 256 colours, still exact
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("anim.webp"));
        ASSERT_TRUE(ExportAnimatedButtons(path, images, Choice(c.checked, c.seconds),
                                          AnimationFormat::WebP));
        const QByteArray bytes = test::ReadFileBytes(path);
        // A RIFF file starts with its tag and a four-byte size, which puts the WEBP tag at offset
        // 8.
        EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP");
        const test::DecodedWebp webp = test::DecodeWebpAnimation(bytes);
        ASSERT_TRUE(webp.ok);
        EXPECT_EQ(webp.loopCount, 0) << "for ever";
        EXPECT_EQ(webp.width, 150);
        EXPECT_EQ(webp.height, 45);
        ASSERT_EQ(webp.frames.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            // The expected delays are in hundredths of a second and WebP counts milliseconds, so
            // 1500 becomes 15000.
            EXPECT_EQ(webp.frames[i].durationMilliseconds, c.delays[i] * 10) << "frame " << i;
            EXPECT_TRUE(webp.frames[i].opaque) << "frame " << i;
            EXPECT_EQ(
                DescribeDifferences(images.ForState(c.states[i]).Image(), webp.frames[i].image), "")
                << "frame " << i;
        }
    }
}

TEST_F(AnimatedExport, TheFormatIsTheOneAskedForWhateverTheExtension) {
    const TDisplayImages images = StateButtons();
    const QString gifNamedPng = Path(QStringLiteral("anim.png"));
    ASSERT_TRUE(
        ExportAnimatedButtons(gifNamedPng, images, AnimationChoice{}, AnimationFormat::Gif));
    EXPECT_TRUE(test::ReadFileBytes(gifNamedPng).startsWith("GIF89a"));
    const QString webpNamedGif = Path(QStringLiteral("anim.gif"));
    ASSERT_TRUE(
        ExportAnimatedButtons(webpNamedGif, images, AnimationChoice{}, AnimationFormat::WebP));
    EXPECT_TRUE(test::ReadFileBytes(webpNamedGif).startsWith("RIFF"));
}

TEST_F(AnimatedExport, RefusedChoicesWriteNothing) {
    const TDisplayImages images = StateButtons();
    struct Case {
        const char* name;
        AnimationChoice choice;
        QString message;
    };
    // Zero and sixteen are the nearest values outside the accepted 1 to 15. The bad value sits on
    // a checked state each time, since seconds of unchecked states are ignored.
    const Case cases[] = {
        {"none checked", Choice({false, false, false}, {2, 2, 2}), TooFewFramesMessage()},
        {"one checked", Choice({false, true, false}, {2, 2, 2}), TooFewFramesMessage()},
        {"zero seconds", Choice({true, true, false}, {0, 2, 2}), FrameSecondsOutOfRangeMessage()},
        {"sixteen seconds", Choice({true, false, true}, {2, 2, 16}),
         FrameSecondsOutOfRangeMessage()},
        {"negative seconds", Choice({true, true, true}, {2, -100, 2}),
         FrameSecondsOutOfRangeMessage()},
    };
    // The wording is pinned once here; the cases below compare with the message functions and
    // would not notice a changed text.
    EXPECT_EQ(TooFewFramesMessage(),
              QStringLiteral("You need at least 2 buttons selected to create an animation."));
    for (const Case& c : cases) {
        for (AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
            const QString path = Path(QStringLiteral("refused"));
            const Status s = ExportAnimatedButtons(path, images, c.choice, format);
            EXPECT_FALSE(s) << c.name;
            EXPECT_EQ(s.message(), c.message) << c.name;
            // The path is shared by the cases and formats, so a file written by any earlier
            // refusal would show here as well.
            EXPECT_FALSE(QFile::exists(path)) << c.name;
        }
    }
    // An unchecked state's seconds do not matter, nor does its image.
    TDisplayImages noOver = images;
    // This changes a copy, so only the unchecked Over state loses its picture. Its 99 seconds
    // would be refused if it were checked.
    noOver.Image2 = TBitmap();
    EXPECT_TRUE(EncodeAnimatedButtons(noOver, Choice({true, false, true}, {2, 99, 2}),
                                      AnimationFormat::Gif));
}

TEST_F(AnimatedExport, AnEmptyChosenButtonIsAnErrorNotACrash) {
    TDisplayImages images = StateButtons();
    // The default choice includes Down, so the missing picture is really needed, unlike the
    // unchecked one in the test above.
    images.Image3 = TBitmap();
    for (AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        const auto bytes = EncodeAnimatedButtons(images, AnimationChoice{}, format);
        EXPECT_FALSE(bytes);
        EXPECT_FALSE(bytes.message().isEmpty());
    }
}

TEST_F(AnimatedExport, AFileThatCannotBeCreatedIsReportedAndAnOldFileSurvives) {
    const TDisplayImages images = StateButtons();
    const QString missing = Path(QStringLiteral("no/such/folder/anim.gif"));
    for (AnimationFormat format : {AnimationFormat::Gif, AnimationFormat::WebP}) {
        const Status s = ExportAnimatedButtons(missing, images, AnimationChoice{}, format);
        EXPECT_EQ(s.message(), CannotCreateFileMessage(missing));
    }
    // A refused export leaves an existing file as it was.
    const QString existing = Path(QStringLiteral("old.gif"));
    ASSERT_TRUE(test::WriteFileBytes(existing, "old bytes"));
    // One checked state is too few, so the refusal has to come before the existing file is
    // touched.
    EXPECT_FALSE(ExportAnimatedButtons(existing, images, Choice({true, false, false}, {2, 2, 2}),
                                       AnimationFormat::Gif));
    EXPECT_EQ(test::ReadFileBytes(existing), QByteArray("old bytes"));
    // A successful one replaces it.
    ASSERT_TRUE(ExportAnimatedButtons(existing, images, AnimationChoice{}, AnimationFormat::Gif));
    EXPECT_TRUE(test::ReadFileBytes(existing).startsWith("GIF89a"));
}

} // namespace
} // namespace plk
