// Lossy WebP on the buttons the composer draws: never a larger file than
// lossless, and every channel, as libwebp itself decodes it, close to the
// button.
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_encoders.h"
#include "support/animation_decoding.h"
#include "support/typical_buttons.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace plk {
namespace {

constexpr int kTolerance = 24;

// The largest difference of a channel; the colour of a pixel that is fully
// transparent in `expected` is never shown and does not count.
int LargestError(const QImage& expected, const QImage& actual) {
    if (actual.size() != expected.size()) return 256;
    int largest = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            largest = std::max(largest, std::abs(qAlpha(e) - qAlpha(a)));
            if (qAlpha(e) != 0)
                largest =
                    std::max({largest, std::abs(qRed(e) - qRed(a)), std::abs(qGreen(e) - qGreen(a)),
                              std::abs(qBlue(e) - qBlue(a))});
        }
    return largest;
}

// The file as libwebp's own decoder reads it, as Format_ARGB32.
QImage DecodedByLibwebp(const QByteArray& webp) {
    int width = 0, height = 0;
    uint8_t* bgra = WebPDecodeBGRA(reinterpret_cast<const uint8_t*>(webp.constData()),
                                   size_t(webp.size()), &width, &height);
    if (!bgra) return {};
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = bgra + (size_t(y) * size_t(width) + size_t(x)) * 4;
            out.setPixel(x, y, qRgba(p[2], p[1], p[0], p[3]));
        }
    WebPFree(bgra);
    return out;
}

QByteArray Md5(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// With and without transparent corners, over every gradient style and
// state: lossy is never larger and stays within the tolerance; and it does
// make smaller files, else the option would be no use. The hard-edged
// corners of one drawing, and the graded alpha of two (where rounding pays
// less often, as the soft edges take more of the file).
TEST(LossyWebp, TypicalButtonsAreNeverLargerAndStayClose) {
    const std::vector<QImage> hard = test::TypicalButtons(42, 2, test::TypicalCorners::OneDrawing);
    const std::vector<QImage> graded = test::TypicalButtons(42);
    for (const auto& [buttons, alpha, share] :
         {std::tuple{&hard, true, 9}, std::tuple{&hard, false, 9}, std::tuple{&graded, true, 6}}) {
        int smaller = 0;
        for (size_t k = 0; k < buttons->size(); ++k) {
            const QImage source =
                alpha ? (*buttons)[k] : (*buttons)[k].convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(source.isNull()) << k;
            const auto lossless = EncodeWebp(source, false, alpha);
            const auto lossy = EncodeWebp(source, true, alpha);
            ASSERT_TRUE(lossless && lossy) << k;
            EXPECT_LE(lossy->size(), lossless->size()) << k << (alpha ? " alpha" : " opaque");
            EXPECT_LE(LargestError(source.convertToFormat(QImage::Format_ARGB32),
                                   DecodedByLibwebp(*lossy)),
                      kTolerance)
                << k << (alpha ? " alpha" : " opaque");
            smaller += lossy->size() < lossless->size();
        }
        EXPECT_GE(smaller, int(buttons->size()) * share / 10) << (alpha ? "alpha" : "opaque");
    }
}

// A picture of a few flat colours compresses no better with rounding: the
// lossless file is written, every pixel exact.
TEST(LossyWebp, FallsBackToLosslessWhenRoundingDoesNotPay) {
    QImage flat(120, 40, QImage::Format_RGB32);
    flat.fill(qRgb(0, 0, 255));
    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 100; ++x)
            flat.setPixel(x, y, (x / 8 + y / 5) % 2 ? qRgb(255, 255, 0) : qRgb(0, 128, 0));
    const auto lossy = EncodeWebp(flat, true);
    ASSERT_TRUE(lossy);
    EXPECT_EQ(*lossy, *EncodeWebp(flat));
}

// Three buttons as an animation: never larger than lossless, and each frame
// as libwebp's animation decoder shows it stays within the tolerance.
TEST(LossyWebp, AnimatedTypicalButtonsAreNeverLargerAndStayClose) {
    const std::vector<QImage> buttons = test::TypicalButtons(18);
    int smaller = 0;
    for (size_t k = 0; k + 3 <= buttons.size(); k += 3) {
        const std::vector<WebpFrame> frames = {
            {buttons[k], 100}, {buttons[k + 1], 200}, {buttons[k + 2], 300}};
        const auto lossless = EncodeAnimatedWebp(frames, true, false);
        const auto lossy = EncodeAnimatedWebp(frames, true, true);
        ASSERT_TRUE(lossless && lossy) << k;
        EXPECT_LE(lossy->size(), lossless->size()) << k;
        const test::DecodedWebp decoded = test::DecodeWebpAnimation(*lossy);
        ASSERT_TRUE(decoded.ok) << k;
        ASSERT_EQ(decoded.frames.size(), 3u) << k;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_LE(LargestError(frames[i].image, decoded.frames[i].argb), kTolerance)
                << k << " frame " << i;
        smaller += lossy->size() < lossless->size();
    }
    EXPECT_GE(smaller, 5);
}

// Lossless files are byte for byte what they always were.
TEST(LossyWebp, LosslessFilesStayAsTheyWere) {
    const std::vector<QImage> buttons =
        test::TypicalButtons(2, 2, test::TypicalCorners::OneDrawing);
    EXPECT_EQ(Md5(*EncodeWebp(buttons[1], false, true)), "6979e9b946371bec978fa0220d8fc012");
    EXPECT_EQ(Md5(*EncodeWebp(buttons[1], false, false)), "b8d901efb7d624b05fc6a16d2e1072bd");
    EXPECT_EQ(Md5(*EncodeAnimatedWebp({{buttons[0], 100}, {buttons[1], 200}}, true)),
              "348fd7922cdf4855ac8928ae8f268b8c");
}

} // namespace
} // namespace plk
