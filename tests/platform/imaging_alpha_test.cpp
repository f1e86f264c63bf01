// Writers that keep transparency, and WebP: pictures read back by readers
// that share no code with the writers (Qt's image plugins over libpng,
// libtiff, libwebp and its own GIF and Targa readers), and the 24-bit files
// left exactly as they were when transparency is not asked for.
#include "imaging_test_support.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace plk {
namespace {

using test::CornerPicture;
using test::DescribeDifferences;

// The corner picture with a transparent ring around it and a transparent
// pixel inside, as a button with transparent corners has them.
QImage PictureWithHoles(int scale = 1) {
    QImage img = CornerPicture(scale).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x == 0 || y == 0 || x == img.width() - 1 || (x == 3 * scale && y == 2 * scale))
                img.setPixel(x, y, img.pixel(x, y) & 0x00FFFFFFu);
    return img;
}

QImage ReadWithQt(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Empty when the alpha channels agree exactly and the colours of the opaque
// pixels within `tolerance`.
std::string AlphaDifferences(const QImage& expected, const QImage& actual, int tolerance) {
    if (actual.size() != expected.size()) return "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            if (qAlpha(e) != qAlpha(a))
                return "alpha " + std::to_string(qAlpha(a)) + " at " + std::to_string(x) + "," +
                       std::to_string(y);
            if (qAlpha(e) != 0 && test::ChannelDifference(e, a) > tolerance)
                return "colour at " + std::to_string(x) + "," + std::to_string(y);
        }
    return {};
}

// The mean and the largest difference of any channel over the pixels.
std::pair<double, int> ChannelErrors(const QImage& expected, const QImage& actual) {
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const int d = test::ChannelDifference(expected.pixel(x, y), actual.pixel(x, y));
            sum += d;
            worst = std::max(worst, d);
        }
    return {sum / (double(expected.width()) * expected.height()), worst};
}

// A button-like picture for the lossy encoder: a smooth body with a solid
// band across it, and the slight unevenness of drawn gradients. (A perfectly
// even gradient is coded exactly in fewer bytes, and tiny blocks of
// saturated colours, like the corner picture's, gain nothing from rounding.)
QImage SmoothPicture() {
    QImage img(96, 40, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int grain = int(((unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u)) % 7u);
            img.setPixel(x, y,
                         y >= 16 && y < 24 ? qRgb(20, 40, 160)
                                           : qRgb(120 + x, 60 + 2 * y + grain, 90 + grain));
        }
    return img;
}

struct AlphaCase {
    ImageFormat format;
    const char* qtFormat;
    bool lossy;
    int tolerance;
};

TEST(TransparentImages, ComeBackWithTheirAlphaFromIndependentReaders) {
    const AlphaCase cases[] = {
        {ImageFormat::Png, "png", false, 0},
        {ImageFormat::Webp, "webp", false, 0},
        // Lossy colours are measured on a fitter picture below; here the
        // alpha channel, which stays exact.
        {ImageFormat::Webp, "webp", true, 128},
        {ImageFormat::Targa, "tga", false, 0},
        {ImageFormat::Tiff, "tiff", false, 0},
        {ImageFormat::Gif, "gif", false, 0},
    };
    const QImage picture = PictureWithHoles(4);
    for (const AlphaCase& c : cases) {
        const std::string what = FormatName(c.format).toStdString() + (c.lossy ? " lossy" : "");
        const auto bytes = EncodeImage(c.format, picture, {true, c.lossy});
        ASSERT_TRUE(bytes) << what << ": " << bytes.message().toStdString();
        EXPECT_EQ(AlphaDifferences(picture, ReadWithQt(*bytes, c.qtFormat), c.tolerance), "")
            << what;
    }
}

// A GIF with transparency keeps one palette entry for the transparent
// pixels: 255 colours besides them are still exact, and a picture that is
// transparent all over still makes a file.
TEST(TransparentImages, GifKeepsItsColoursBesideTheTransparentIndex) {
    QImage many(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i)
        many.setPixel(i % 16, i / 16, qRgb(i, 255 - i, (i * 7) % 256));
    many.setPixel(0, 0, 0u); // 255 opaque colours left
    const auto bytes = EncodeImage(ImageFormat::Gif, many, {true, false});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(AlphaDifferences(many, ReadWithQt(*bytes, "gif"), 0), "");

    QImage clear(5, 3, QImage::Format_ARGB32);
    clear.fill(0u);
    const auto empty = EncodeImage(ImageFormat::Gif, clear, {true, false});
    ASSERT_TRUE(empty);
    EXPECT_EQ(AlphaDifferences(clear, ReadWithQt(*empty, "gif"), 0), "");
}

TEST(TransparentImages, FormatsWithoutAlphaRefuseIt) {
    for (ImageFormat f : {ImageFormat::Jpeg, ImageFormat::Pcx, ImageFormat::Bmp}) {
        EXPECT_FALSE(FormatHoldsTransparency(f));
        const auto bytes = EncodeImage(f, PictureWithHoles(), {true, false});
        ASSERT_FALSE(bytes);
        EXPECT_EQ(bytes.message(), NoTransparencyMessage(f));
        EXPECT_TRUE(
            bytes.message().startsWith(FormatName(f) + " files cannot hold transparent pixels"));
    }
    EXPECT_EQ(NoTransparencyMessage(ImageFormat::Bmp),
              "BMP files cannot hold transparent pixels: choose PNG, WebP, Targa, TIFF or GIF");
}

// Without the transparency option every format writes the 24-bit file it
// always wrote: the alpha channel of the picture and the WebP setting play
// no part in it.
TEST(TransparentImages, WithoutTheOptionTheFilesStayAsTheyWere) {
    const QImage withAlpha = PictureWithHoles(3);
    const QImage opaque = withAlpha.convertToFormat(QImage::Format_RGB32);
    for (int f = 0; f <= int(ImageFormat::Webp); ++f) {
        const auto format = ImageFormat(f);
        const auto plain = EncodeImage(format, opaque);
        ASSERT_TRUE(plain) << f;
        EXPECT_EQ(*EncodeImage(format, withAlpha), *plain) << f;
        if (format != ImageFormat::Webp) {
            EXPECT_EQ(*EncodeImage(format, opaque, {false, true}), *plain) << f;
        }
    }
}

TEST(WebpImages, RoundTripThroughTheReader) {
    const QImage picture = CornerPicture(6);
    const auto lossless = EncodeImage(ImageFormat::Webp, picture);
    ASSERT_TRUE(lossless);
    const auto back = DecodePicture(*lossless, "x.webp");
    ASSERT_TRUE(back) << back.message().toStdString();
    EXPECT_EQ(back->format(), QImage::Format_RGB32);
    EXPECT_EQ(DescribeDifferences(picture, *back), "");

    const QImage smooth = SmoothPicture();
    const auto lossy = EncodeImage(ImageFormat::Webp, smooth, {false, true});
    ASSERT_TRUE(lossy);
    EXPECT_LT(lossy->size(), EncodeImage(ImageFormat::Webp, smooth)->size());
    const auto near = DecodePicture(*lossy, "x.webp");
    ASSERT_TRUE(near) << near.message().toStdString();
    // Near-lossless: small errors on the whole, none beyond 24 levels.
    const auto [mean, worst] = ChannelErrors(smooth, *near);

    EXPECT_GT(worst, 0); // lossy indeed
    EXPECT_LT(mean, 8.0);
    EXPECT_LE(worst, 24);
}

// The reader tells WebP by its contents, whatever the name, and drops an
// alpha channel: pixels keep their colours.
TEST(WebpImages, ReaderGoesByContentsAndDropsAlpha) {
    QImage half = CornerPicture(2).convertToFormat(QImage::Format_ARGB32);
    half.setPixel(1, 1, qRgba(10, 20, 30, 128));
    QImage expected = half.convertToFormat(QImage::Format_RGB32);
    expected.setPixel(1, 1, qRgb(10, 20, 30));
    const auto bytes = EncodeImage(ImageFormat::Webp, half, {true, false});
    ASSERT_TRUE(bytes);
    const auto back = DecodePicture(*bytes, "named.png");
    ASSERT_TRUE(back) << back.message().toStdString();
    EXPECT_EQ(DescribeDifferences(expected, *back), "");
}

TEST(WebpImages, FileNamesAndFilters) {
    EXPECT_EQ(FormatForFileName("a.WebP"), ImageFormat::Webp);
    EXPECT_EQ(DefaultExtension(ImageFormat::Webp), ".webp");
    EXPECT_TRUE(kPictureOpenFilter.contains("|WebP (WEBP)|*.webp"));
    EXPECT_TRUE(kTextureOpenFilter.endsWith(";*.webp"));
    EXPECT_EQ(EncodeImage(ImageFormat::Webp, QImage(16384, 1, QImage::Format_RGB32)).message(),
              ImageTooLargeMessage("WebP"));
    EXPECT_EQ(EncodeImage(ImageFormat::Webp, QImage()).message(), kEmptyImageMessage);
}

} // namespace
} // namespace plk
