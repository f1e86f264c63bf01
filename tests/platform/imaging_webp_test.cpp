// Animated WebP writer: what it refuses, and frames read back by libwebp's
// own animation decoder.
#include "imaging_test_support.h"
#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_encoders.h"
#include "support/animation_decoding.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <cstdint>

namespace plk {
namespace {

TEST(AnimatedWebp, RefusedInputsGiveTheirReasons) {
    const QImage a = test::CornerPicture();
    struct Case {
        const char* name;
        std::vector<WebpFrame> frames;
        QString message;
    };
    const Case cases[] = {
        {"no frames", {}, NoFramesMessage()},
        {"an empty frame", {{a, 100}, {QImage(), 100}}, kEmptyImageMessage},
        {"sizes differ", {{a, 100}, {test::CornerPicture(2), 100}}, FrameSizesDifferMessage()},
        {"too wide", {{QImage(16384, 1, QImage::Format_RGB32), 100}}, ImageTooLargeMessage("WebP")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeAnimatedWebp(c.frames).message(), c.message) << c.name;
}

// The encoder folds a frame identical to the one before into it: the same
// pictures are shown for the same total time.
TEST(AnimatedWebp, FramesComeBackExactlyWithTheirDurations) {
    const QImage a = test::CornerPicture(3);
    QImage b = a;
    b.setPixel(20, 14, qRgb(1, 2, 3)); // differs in the bottom-right pixel only
    const auto bytes = EncodeAnimatedWebp({{a, 200}, {b, 1500}, {b, 500}, {a, 10}});
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    const test::DecodedWebp webp = test::DecodeWebpAnimation(*bytes);
    ASSERT_TRUE(webp.ok);
    EXPECT_EQ(webp.loopCount, 0);
    ASSERT_EQ(webp.frames.size(), 3u);
    const QImage expected[] = {a, b, a};
    const int durations[] = {200, 2000, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(test::DescribeDifferences(expected[i], webp.frames[i].image), "") << i;
        EXPECT_EQ(webp.frames[i].durationMilliseconds, durations[i]) << i;
    }
}

// Up to the largest button at twice its size the animation encoder writes
// the frames: the files stay byte for byte what they always were.
TEST(AnimatedWebp, FramesOfTheLargestButtonAtTwiceItsSizeKeepTheirBytes) {
    QImage a(1800, 1800, QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            a.setPixel(x, y,
                       qRgba(x / 8 & 255, y / 8 & 255, (x + y) / 16 & 255, x < 100 ? 0 : 255));
    QImage b = a;
    for (int y = 700; y < 800; ++y)
        for (int x = 901; x < 1000; ++x)
            b.setPixel(x, y, qRgb(x & 255, 0, y & 255));
    const std::vector<WebpFrame> frames = {{a, 200}, {b, 300}};
    const auto md5 = [](const Result<QByteArray>& bytes) {
        return bytes
                   ? QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex().toStdString()
                   : std::string("failed");
    };
    EXPECT_EQ(md5(EncodeAnimatedWebp(frames, false)), "4164880574db7bf28b817508aa57e9d9");
    EXPECT_EQ(md5(EncodeAnimatedWebp(frames, true)), "feff02b6c05812b34f3631ccc3746cb3");
}

// A frame larger than the largest button at twice its size, which the
// writer codes as stills: a gradient, noisy at the top (which rounding makes
// smaller), whose top-left corner is fully transparent over colours never
// shown, and half transparent next to it.
QImage LargeFrame() {
    QImage image(1802, 1802, QImage::Format_ARGB32);
    uint32_t seed = 7;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = y < 200 ? int(seed >> 28) : 0;
            const int alpha = x < 120 && y < 90 ? 0 : x < 240 && y < 90 ? 128 : 255;
            row[x] = qRgba((x / 8 + noise) & 255, (y / 8 + noise) & 255, (x + y) / 16 & 255, alpha);
        }
    }
    return image;
}

// Frames coded as stills show as the animation encoder's do: each frame as it
// was given (lossless) or within the rounding's tolerance, frames that look
// alike one after the other as one for their time together, transparency
// kept or dropped.
TEST(AnimatedWebp, LargeFramesComeBackAsGivenWithTheirDurations) {
    const QImage a = LargeFrame();
    QImage b = a; // differs in a block at odd offsets and in the last pixel
    for (int y = 777; y < 801; ++y)
        for (int x = 901; x < 960; ++x)
            b.setPixel(x, y, qRgb(x & 255, 0, y & 255));
    b.setPixel(1801, 1801, qRgb(1, 2, 3));
    QImage recoloured = a; // a with other colours under its transparent corner
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            recoloured.setPixel(x, y, qRgba(9, 99, 199, 0));
    const std::vector<WebpFrame> frames = {
        {a, 200}, {b, 1500}, {b, 500}, {a, 10}, {recoloured, 30}};

    for (const bool transparency : {false, true}) {
        qsizetype losslessSize = 0;
        for (const bool lossy : {false, true}) {
            const std::string name = std::string(transparency ? "transparent" : "opaque") +
                                     (lossy ? " lossy" : " lossless");
            // Without transparency the recoloured corner shows, as a frame of its own.
            const std::vector<QImage> shown = transparency
                                                  ? std::vector<QImage>{a, b, a}
                                                  : std::vector<QImage>{a, b, a, recoloured};
            const std::vector<int> durations = transparency ? std::vector<int>{200, 2000, 40}
                                                            : std::vector<int>{200, 2000, 10, 30};
            const auto bytes = EncodeAnimatedWebp(frames, transparency, lossy);
            ASSERT_TRUE(bytes) << name << ": " << bytes.message().toStdString();
            const test::DecodedWebp webp = test::DecodeWebpAnimation(*bytes);
            ASSERT_TRUE(webp.ok) << name;
            EXPECT_EQ(webp.width, 1802) << name;
            EXPECT_EQ(webp.loopCount, 0) << name;
            ASSERT_EQ(webp.frames.size(), shown.size()) << name;
            for (size_t i = 0; i < shown.size(); ++i) {
                const QImage expected =
                    transparency ? shown[i] : shown[i].convertToFormat(QImage::Format_RGB32);
                EXPECT_LE(test::LargestShownDifference(expected, webp.frames[i].argb),
                          lossy ? kLossyWebpLargestError : 0)
                    << name << " frame " << i;
                EXPECT_EQ(webp.frames[i].durationMilliseconds, durations[i]) << name << " " << i;
            }
            if (lossy)
                EXPECT_LT(bytes->size(), losslessSize) << name << ": rounding pays here";
            else
                losslessSize = bytes->size();
        }
    }
}

// Rounding a few flat colours does not pay: the lossless file is written.
TEST(AnimatedWebp, LargeFlatFramesStayLosslessWhenRoundingDoesNotPay) {
    QImage a(1802, 1802, QImage::Format_RGB32);
    a.fill(qRgb(0, 0, 255));
    QImage b = a;
    b.fill(qRgb(255, 255, 0));
    const std::vector<WebpFrame> frames = {{a, 100}, {b, 100}};
    const auto lossy = EncodeAnimatedWebp(frames, false, true);
    ASSERT_TRUE(lossy);
    EXPECT_EQ(*lossy, *EncodeAnimatedWebp(frames, false, false));
}

// A frame of the longest duration after one that looks alike is still
// shown for all its time: the two cannot be folded into one.
TEST(AnimatedWebp, LargeFramesTooLongToFoldStayApart) {
    const QImage a = LargeFrame();
    const int longest = (1 << 24) - 1;
    const auto bytes = EncodeAnimatedWebp({{a, longest}, {a, 5}}, true);
    ASSERT_TRUE(bytes) << bytes.message().toStdString();
    const test::DecodedWebp webp = test::DecodeWebpAnimation(*bytes);
    ASSERT_TRUE(webp.ok);
    ASSERT_EQ(webp.frames.size(), 2u);
    EXPECT_EQ(webp.frames[0].durationMilliseconds, longest);
    EXPECT_EQ(webp.frames[1].durationMilliseconds, 5);
    EXPECT_EQ(test::LargestShownDifference(a, webp.frames[1].argb), 0);
}

// Frames made one at a time are checked as they come: a later frame of
// another size is refused.
TEST(AnimatedWebp, LargeFramesOfAnotherSizeAreRefused) {
    const QImage a = LargeFrame();
    const auto bytes = EncodeAnimatedWebp(
        2,
        [&](size_t i) {
            return WebpFrame{i == 0 ? a : a.copy(0, 0, 1800, 1802), 100};
        },
        false, false);
    EXPECT_EQ(bytes.message(), FrameSizesDifferMessage());
}

} // namespace
} // namespace plk
