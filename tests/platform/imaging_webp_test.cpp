// Animated WebP writer: what it refuses, and frames read back by libwebp's
// own animation decoder.
#include "imaging_test_support.h"
#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_encoders.h"
#include "support/animation_decoding.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace plk
