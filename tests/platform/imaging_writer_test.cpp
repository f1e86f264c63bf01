// The image writers: the extension table, round trips through readers that
// are not ours, and what a failed save leaves behind.
#include "imaging_test_support.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "platform/safe_file.h"
#include "platform/tbitmap.h"
#include "support/test_support.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace plk {
namespace {

using test::CornerPicture;
using test::DescribeDifferences;

TEST(ImageFormatTable, ExtensionsSelectFormatsWithoutRegardToCase) {
    const struct {
        const char* name;
        std::optional<ImageFormat> format;
    } cases[] = {
        {"a.jpg", ImageFormat::Jpeg},
        {"a.JPEG", ImageFormat::Jpeg},
        {"a.Jpe", ImageFormat::Jpeg},
        {"a.pcx", ImageFormat::Pcx},
        {"a.bmp", ImageFormat::Bmp},
        {"a.DIB", ImageFormat::Bmp},
        {"a.rle", ImageFormat::Bmp},
        {"a.png", ImageFormat::Png},
        {"a.tga", ImageFormat::Targa},
        {"a.targa", ImageFormat::Targa},
        {"a.vda", ImageFormat::Targa},
        {"a.icb", ImageFormat::Targa},
        {"a.vst", ImageFormat::Targa},
        {"a.PIX", ImageFormat::Targa},
        {"a.gif", ImageFormat::Gif},
        {"a.tif", ImageFormat::Tiff},
        {"a.TIFF", ImageFormat::Tiff},
        {"/some/dir.png/button.gif", ImageFormat::Gif},
        {"a.b.c.bmp", ImageFormat::Bmp},
        {"a.jpgx", std::nullopt},
        {"a.WEBP", ImageFormat::Webp},
        {"a.heic", std::nullopt},
        {"a", std::nullopt},
        {"a.", std::nullopt},
        {"/dir.png/noext", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatForFileName(QString::fromLatin1(c.name)), c.format) << c.name;
    for (ImageFormat f :
         {ImageFormat::Jpeg, ImageFormat::Pcx, ImageFormat::Bmp, ImageFormat::Png,
          ImageFormat::Targa, ImageFormat::Gif, ImageFormat::Tiff, ImageFormat::Webp})
        EXPECT_EQ(FormatForFileName("x" + DefaultExtension(f)), f);
}

// Every extension of the picture-open filter is one the writers know, so a
// picture can be exported again under the name it was opened with.
TEST(ImageFormatTable, PictureOpenFilterExtensionsAreWritable) {
    const QStringList parts = kPictureOpenFilter.split(QLatin1Char('|'));
    int patterns = 0;
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString& p : parts[i].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            ++patterns;
            EXPECT_TRUE(FormatForFileName("x" + p.mid(1))) << p.toStdString();
        }
    EXPECT_GT(patterns, 14);
}

struct QtReadable {
    const char* extension;
    const char* qtFormat;
    int tolerance;
};
void PrintTo(const QtReadable& p, std::ostream* os) {
    *os << p.extension;
}

class WriterRoundTrip : public ::testing::TestWithParam<QtReadable> {};

// Written by name, read back by Qt's own readers: same size, same pixels
// (JPEG within its error).
TEST_P(WriterRoundTrip, QtReadsBackThePicture) {
    const QtReadable p = GetParam();
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains(p.qtFormat)) << p.qtFormat;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("button.") + p.extension);
    // Blocks of 8 keep JPEG's error small away from the block edges.
    const QImage picture = p.tolerance ? CornerPicture(8).copy(0, 0, 55, 39) : CornerPicture();
    ASSERT_TRUE(SaveImage(path, picture));
    QImageReader reader(path, p.qtFormat);
    const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    if (p.tolerance == 0) {
        EXPECT_EQ(DescribeDifferences(picture, back), "");
    } else {
        // Block centres close; the whole picture close on average.
        for (int y = 4; y < picture.height(); y += 8)
            for (int x = 4; x < picture.width(); x += 8)
                EXPECT_LE(test::ChannelDifference(picture.pixel(x, y), back.pixel(x, y)),
                          p.tolerance)
                    << x << "," << y;
        double sum = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                sum += test::ChannelDifference(picture.pixel(x, y), back.pixel(x, y));
        EXPECT_LT(sum / (picture.width() * picture.height()), 4.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, WriterRoundTrip,
                         ::testing::Values(QtReadable{"jpg", "jpeg", 6},
                                           QtReadable{"png", "png", 0}, QtReadable{"bmp", "bmp", 0},
                                           QtReadable{"tga", "tga", 0}, QtReadable{"pix", "tga", 0},
                                           QtReadable{"gif", "gif", 0},
                                           QtReadable{"tif", "tiff", 0},
                                           QtReadable{"TIFF", "tiff", 0}),
                         [](const auto& param) { return std::string(param.param.extension); });

// Our own reader takes back every format we write (PCX has no reader in Qt;
// the PCX reader itself is checked against a hand-made file).
TEST(WriterRoundTrip, OwnReaderReadsBackEveryFormat) {
    QTemporaryDir dir;
    const QImage picture = CornerPicture();
    for (const char* ext : {"pcx", "bmp", "png", "tga", "gif", "tif"}) {
        const QString path = dir.filePath(QStringLiteral("b.") + ext);
        ASSERT_TRUE(SaveImage(path, picture)) << ext;
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << back.message().toStdString();
        EXPECT_EQ(DescribeDifferences(picture, *back), "") << ext;
    }
}

// A wide picture: long runs (split at 63 in PCX), bytes of 0xC0 and above
// (escaped in PCX), a width whose rows need padding, a height of one.
TEST(WriterRoundTrip, LongRunsAndHighBytes) {
    QImage picture(203, 3, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        picture.setPixel(x, 0, qRgb(0xC0, 0xFF, 0xC1));
        picture.setPixel(x, 1, qRgb(x & 0xFF, 255 - x, (x * 7) & 0xFF));
        picture.setPixel(x, 2, x < 150 ? qRgb(1, 2, 3) : qRgb(0xFE, 0xC0, 0x3F));
    }
    QTemporaryDir dir;
    for (const char* ext : {"pcx", "bmp", "png", "tga", "tif"}) {
        const QString path = dir.filePath(QStringLiteral("wide.") + ext);
        ASSERT_TRUE(SaveImage(path, picture)) << ext;
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << back.message().toStdString();
        EXPECT_EQ(DescribeDifferences(picture, *back), "") << ext;
    }
}

// Each PCX plane line is encoded on its own: decoding line by line must
// consume exactly bytesPerLine bytes each time.
TEST(PcxWriter, HeaderAndRunsWithinLines) {
    const QImage picture = CornerPicture(9); // 63 x 45: odd width, runs of 9
    const auto bytes = EncodePcx(picture);
    ASSERT_TRUE(bytes);
    const auto* b = reinterpret_cast<const uint8_t*>(bytes->constData());
    EXPECT_EQ(b[0], 0x0A);
    EXPECT_EQ(b[1], 5);  // version
    EXPECT_EQ(b[2], 1);  // RLE
    EXPECT_EQ(b[3], 8);  // bits per plane
    EXPECT_EQ(b[65], 3); // planes
    const int bytesPerLine = b[66] | (b[67] << 8);
    EXPECT_EQ(bytesPerLine, 64); // even
    EXPECT_EQ((b[8] | (b[9] << 8)) + 1, 63);
    EXPECT_EQ((b[10] | (b[11] << 8)) + 1, 45);
    size_t pos = 128;
    for (int line = 0; line < 45 * 3; ++line) {
        int filled = 0;
        while (filled < bytesPerLine) {
            ASSERT_LT(pos, size_t(bytes->size()));
            const uint8_t v = b[pos++];
            filled += (v & 0xC0) == 0xC0 ? (pos++, v & 0x3F) : 1;
        }
        ASSERT_EQ(filled, bytesPerLine) << "a run crosses the end of line " << line;
    }
    EXPECT_EQ(pos, size_t(bytes->size()));
}

TEST(PngWriter, EightBitRgbWithoutAlphaNotInterlaced) {
    const auto bytes = EncodePng(CornerPicture());
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(bytes->startsWith("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(bytes->mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(int(uint8_t(bytes->at(24))), 8); // bit depth
    EXPECT_EQ(int(uint8_t(bytes->at(25))), 2); // colour type RGB
    EXPECT_EQ(int(uint8_t(bytes->at(28))), 0); // not interlaced
    EXPECT_FALSE(bytes->contains("tRNS"));
}

TEST(TiffWriter, EightBitRgbLossless) {
    QTemporaryDir dir;
    const QString path = dir.filePath("b.tif");
    ASSERT_TRUE(SaveImage(path, CornerPicture()));
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t bits = 0, samples = 0, photometric = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tif);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(compression, COMPRESSION_LZW);
}

// The headers Targa and BMP readers rely on.
TEST(HandWrittenWriters, TargaAndBmpHeaders) {
    const auto tga = EncodeTarga(CornerPicture());
    ASSERT_TRUE(tga);
    EXPECT_EQ(tga->size(), 18 + 7 * 5 * 3 + 26);
    EXPECT_TRUE(tga->endsWith(QByteArray("TRUEVISION-XFILE.\0", 18)));
    EXPECT_EQ(int(tga->at(2)), 2);   // uncompressed true-colour
    EXPECT_EQ(int(tga->at(16)), 24); // bits per pixel
    const auto bmp = EncodeBmp(CornerPicture());
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->size(), 54 + 5 * 24); // 7 * 3 bytes padded to 24
    EXPECT_EQ(int(bmp->at(28)), 24);
}

// The per-format routines write their format whatever the name says.
TEST(SaveImageAs, WritesTheNamedFormatWhateverTheExtension) {
    QTemporaryDir dir;
    const struct {
        ImageFormat format;
        QByteArray start;
    } cases[] = {
        {ImageFormat::Jpeg, QByteArray("\xFF\xD8\xFF", 3)},
        {ImageFormat::Png, QByteArray("\x89PNG")},
        {ImageFormat::Bmp, QByteArray("BM")},
        {ImageFormat::Gif, QByteArray("GIF89a")},
        {ImageFormat::Tiff, QByteArray("II*\0", 4)},
        {ImageFormat::Pcx, QByteArray("\x0A\x05\x01\x08", 4)},
        {ImageFormat::Targa, QByteArray("\x00\x00\x02", 3)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("picture.png.dat");
        ASSERT_TRUE(SaveImageAs(c.format, path, CornerPicture()));
        EXPECT_TRUE(test::ReadFileBytes(path).startsWith(c.start))
            << DefaultExtension(c.format).toStdString();
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << back.message().toStdString();
        EXPECT_EQ(back->size(), QSize(7, 5));
    }
}

TEST(SaveImage, BitmapOverloadWritesTheBitmapsPixels) {
    TBitmap bitmap(CornerPicture());
    bitmap.TransparentColor = clRed; // plays no part in the file
    bitmap.Transparent = true;
    QTemporaryDir dir;
    ASSERT_TRUE(SaveImage(dir.filePath("a.png"), bitmap));
    ASSERT_TRUE(SaveImageAs(ImageFormat::Bmp, dir.filePath("b.dat"), bitmap));
    EXPECT_EQ(test::ReadFileBytes(dir.filePath("a.png")), *EncodePng(CornerPicture()));
    EXPECT_EQ(test::ReadFileBytes(dir.filePath("b.dat")), *EncodeBmp(CornerPicture()));
}

TEST(SaveImage, AnExtensionOutsideTheTableWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("button.heic");
    const Status s = SaveImage(path, CornerPicture());
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message(), NoFormatForFileMessage(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(SaveImage, AFileThatCannotBeCreated) {
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath("no/such/folder/b.png");
    EXPECT_EQ(SaveImage(inMissingFolder, CornerPicture()).message(),
              CannotCreateFileMessage(inMissingFolder));
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.bmp"));
    const QString isFolder = dir.filePath("taken.bmp");
    EXPECT_EQ(SaveImage(isFolder, CornerPicture()).message(), CannotCreateFileMessage(isFolder));
    // Folders that refuse new files whoever runs the test (one of them
    // answers "access denied", which is still a file that cannot be created).
    for (const char* folder : {"/proc", "/sys"}) {
        if (!QDir(folder).exists()) continue;
        const QString refused = QString::fromLatin1(folder) + "/plakorin-export.png";
        EXPECT_EQ(SaveImage(refused, CornerPicture()).message(), CannotCreateFileMessage(refused));
    }
    EXPECT_EQ(CannotCreateFileMessage("x.png"), QStringLiteral("Cannot create file x.png"));
}

// A save that fails leaves an older file of that name as it was and no
// temporary files behind.
TEST(SaveImage, AFailedSaveKeepsTheOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("button.tga");
    const QByteArray older("an older file");
    ASSERT_TRUE(test::WriteFileBytes(path, older));
    const Status empty = SaveImage(path, QImage());
    EXPECT_EQ(empty.message(), kEmptyImageMessage);
    QImage tooWide(70000, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::red);
    EXPECT_EQ(SaveImage(path, tooWide).message(), ImageTooLargeMessage("Targa"));
    EXPECT_EQ(test::ReadFileBytes(path), older);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"button.tga"});

    // And a save that succeeds replaces it.
    ASSERT_TRUE(SaveImage(path, CornerPicture()));
    EXPECT_EQ(test::ReadFileBytes(path), *EncodeTarga(CornerPicture()));
}

// Pictures in other pixel formats are written as their 24-bit colours.
TEST(SaveImage, OtherPixelFormatsAreConverted) {
    const QImage rgb = CornerPicture();
    for (QImage::Format f : {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_RGB16}) {
        const QImage other = rgb.convertToFormat(f);
        const QImage expected = other.convertToFormat(QImage::Format_RGB32);
        const auto bmp = EncodeBmp(other);
        ASSERT_TRUE(bmp);
        const auto back = DecodePicture(*bmp);
        ASSERT_TRUE(back);
        EXPECT_EQ(DescribeDifferences(expected, *back), "") << int(f);
    }
}

} // namespace
} // namespace plk
