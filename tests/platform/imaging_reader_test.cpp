// The picture readers against hand-made files and files written by Qt.
#include "imaging_fixtures.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "platform/safe_file.h"
#include "support/test_support.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace plk {
namespace {

using namespace test;

QImage Decoded(const QByteArray& bytes, const QString& name = {}) {
    const auto img = DecodePicture(bytes, name);
    EXPECT_TRUE(img) << img.message().toStdString();
    return img ? *img : QImage();
}

// ---- PCX -------------------------------------------------------------------

// 3 x 2, 24 bits as three planes; odd width, so each plane line has a pad
// byte; values of 0xC0 and above must be escaped as runs of one.
TEST(PcxReader, HandMadeTwentyFourBitFile) {
    PcxFields fields;
    fields.xMax = 2;
    fields.yMax = 1;
    fields.bytesPerLine = 4;
    QByteArray file = PcxHeader(fields);
    ASSERT_EQ(file.size(), 128);
    // Row 0 "RRB": R = (220,30,60), B = (40,70,230)
    file += Bytes({0xC2, 220, 40, 0});       // red plane: run of two 220, 40, pad
    file += Bytes({0xC2, 30, 70, 0});        // green plane
    file += Bytes({0xC2, 60, 0xC1, 230, 0}); // blue plane: 230 escaped
    // Row 1 "YwC": Y = (240,220,20), w = white, C = (10,200,190)
    file += Bytes({0xC1, 240, 0xC1, 255, 10, 0});
    file += Bytes({0xC1, 220, 0xC1, 255, 0xC1, 200, 0});
    file += Bytes({20, 0xC1, 255, 0xC1, 190, 0});
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"RRB", "YwC"}), Decoded(file, "a.pcx")), "");
}

// 8 bits in one plane with the 256-colour palette at the end of the file.
TEST(PcxReader, PaletteFileWithRunAcrossTheLineEnd) {
    PcxFields fields;
    fields.planes = 1;
    fields.xMax = 3;
    fields.yMax = 1;
    fields.bytesPerLine = 4;
    QByteArray file = PcxHeader(fields);
    // Indices: row 0: 1 1 1 2, row 1: 2 2 3 0. The run of three 2s crosses the
    // line end, as some old writers did.
    file += Bytes({0xC3, 1, 0xC3, 2, 3, 0});
    file += PcxVgaPalette({ArtColor('k'), ArtColor('m'), ArtColor('o'), ArtColor('C')});
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"mmmo", "ooCk"}), Decoded(file)), "");
}

TEST(PcxReader, MonochromeAndSixteenColourPlanes) {
    PcxFields mono;
    mono.bitsPerPixel = 1;
    mono.planes = 1;
    mono.xMax = 9;
    mono.bytesPerLine = 2;
    QByteArray file = PcxHeader(mono) + Bytes({0xA5, 0x40}); // 1010 0101 01
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"wkwkkwkwkw"}), Decoded(file)), "");

    PcxFields ega;
    ega.bitsPerPixel = 1;
    ega.planes = 4;
    ega.xMax = 2;
    ega.bytesPerLine = 2;
    ega.egaPalette = {ArtColor('k'), ArtColor('R'), ArtColor('g'), ArtColor('B'), ArtColor('Y'),
                      ArtColor('C'), ArtColor('m'), ArtColor('o'), ArtColor('w'), ArtColor('.')};
    // Pixel indices 9, 3, 6: plane p holds bit p of each index.
    file = PcxHeader(ega) + Bytes({0xC1, 0xC0, 0, // plane 0: 1 1 0
                                   0x60, 0,       // plane 1: 0 1 1
                                   0x20, 0,       // plane 2: 0 0 1
                                   0x80, 0});     // plane 3: 1 0 0
    EXPECT_EQ(DescribeDifferences(PictureFromArt({".Bm"}), Decoded(file)), "");
}

// ---- BMP -------------------------------------------------------------------

const std::vector<QRgb> kFiveColours = {ArtColor('k'), ArtColor('R'), ArtColor('B'), ArtColor('Y'),
                                        ArtColor('w')};

// Every RLE8 code: runs, end of row, absolute run with its pad byte, delta,
// end of bitmap. Rows are stored bottom-up; pixels a delta skips take index 0.
TEST(BmpReader, RunLengthEightBit) {
    BmpFields fields{4, 3, 8, 1, 0, {}, kFiveColours};
    const QByteArray rle = Bytes({
        3, 1, 1, 2, 0, 0,             // bottom row: 1 1 1 2, end of row
        0, 3, 0, 1, 2, 0, 1, 3, 0, 0, // absolute 0 1 2 (+pad), run 3, end of row
        0, 2, 2, 0, 2, 3, 0, 1,       // delta two right, run 3 3, end of bitmap
    });
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"kkYY", "kRBY", "RRRB"}),
                                  Decoded(BmpFile(fields, rle))),
              "");
}

// Some writers let 8-bit runs cover the row's padding to a multiple of 4
// pixels (here 13 wide, padded to 16): the pixels beyond the width are
// dropped, and a later run in the padding draws nothing.
TEST(BmpReader, RunLengthEightBitRunsIntoThePadding) {
    BmpFields fields{13, 2, 8, 1, 0, {}, kFiveColours};
    const QByteArray rle = Bytes({
        16,
        1,
        0,
        0, // bottom row: 16 pixels of 1 in a row of 13
        10,
        2,
        0,
        4,
        3,
        3,
        3,
        4,
        2,
        4,
        0,
        0, // 10 of 2, absolute 3 3 3 4, then 2 of 4 in the padding
        0,
        1,
    });
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"BBBBBBBBBBYYY", "RRRRRRRRRRRRR"}),
                                  Decoded(BmpFile(fields, rle))),
              "");
}

TEST(BmpReader, RunLengthFourBit) {
    BmpFields fields{5, 2, 4, 2, 0, {}, kFiveColours};
    const QByteArray rle = Bytes({
        5,
        0x12,
        0,
        0, // bottom row: 1 2 1 2 1
        0,
        5,
        0x34,
        0x43,
        0x40,
        0, // absolute 3 4 4 3 4, padded to 4 bytes
        0,
        1,
    });
    EXPECT_EQ(
        DescribeDifferences(PictureFromArt({"YwwYw", "RBRBR"}), Decoded(BmpFile(fields, rle))), "");
}

TEST(BmpReader, UncompressedVariants) {
    // 1 bit, 9 wide: rows of 2 bytes padded to 4.
    BmpFields mono{9, 2, 1, 0, 0, {}, {ArtColor('g'), ArtColor('o')}};
    QByteArray px = Bytes({0xF0, 0x80, 0, 0, 0x55, 0x00, 0, 0}); // bottom row first
    EXPECT_EQ(
        DescribeDifferences(PictureFromArt({"gogogogog", "ooooggggo"}), Decoded(BmpFile(mono, px))),
        "");

    // 16 bits with 5-6-5 masks, top-down (negative height).
    QByteArray masks;
    Le32(masks, 0xF800);
    Le32(masks, 0x07E0);
    Le32(masks, 0x001F);
    BmpFields rgb565{2, -2, 16, 3, 0, masks, {}};
    px = Bytes({0x00, 0xF8, 0xE0, 0x07,   // red, green
                0x1F, 0x00, 0xFF, 0xFF}); // blue, white
    const QImage expected565 = [] {
        QImage img(2, 2, QImage::Format_RGB32);
        img.setPixel(0, 0, qRgb(255, 0, 0));
        img.setPixel(1, 0, qRgb(0, 255, 0));
        img.setPixel(0, 1, qRgb(0, 0, 255));
        img.setPixel(1, 1, qRgb(255, 255, 255));
        return img;
    }();
    EXPECT_EQ(DescribeDifferences(expected565, Decoded(BmpFile(rgb565, px))), "");

    // 32 bits, default layout B,G,R,unused.
    BmpFields rgb32{2, 1, 32, 0, 0, {}, {}};
    px = Bgr('R') + Bytes({0x99}) + Bgr('C') + Bytes({0});
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"RC"}), Decoded(BmpFile(rgb32, px))), "");
}

// OS/2 1.x bitmaps: a 12-byte header and 3-byte palette entries; the
// palette is as long as the room before the pixels.
TEST(BmpReader, Os2CoreHeader) {
    QByteArray file("BM");
    Le32(file, 14 + 12 + 6 + 4);
    Le32(file, 0);
    Le32(file, 14 + 12 + 6);
    Le32(file, 12);
    Le16(file, 3);
    Le16(file, 1);
    Le16(file, 1);
    Le16(file, 8);
    file += Bgr('m') + Bgr('C');
    file += Bytes({1, 0, 1, 0}); // one row of 3 indices, padded
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"CmC"}), Decoded(file)), "");
}

// ---- Targa -----------------------------------------------------------------

TEST(TgaReader, RunLengthTrueColourBottomUp) {
    TgaFields fields;
    fields.imageType = 10;
    fields.width = 3;
    fields.height = 2;
    // A run of four R (crossing from the bottom row into the top one), then
    // two raw pixels.
    const QByteArray file =
        TgaHeader(fields) + Bytes({0x83}) + Bgr('R') + Bytes({0x01}) + Bgr('B') + Bgr('Y');
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"RBY", "RRR"}), Decoded(file, "x.tga")), "");
}

TEST(TgaReader, ColourMappedGreyAndSixteenBit) {
    TgaFields mapped;
    mapped.colorMapType = 1;
    mapped.imageType = 1;
    mapped.mapFirst = 1; // entry 0 is not in the file
    mapped.mapLength = 2;
    mapped.mapEntryBits = 24;
    mapped.width = 2;
    mapped.height = 2;
    mapped.pixelBits = 8;
    mapped.descriptor = 0x20; // top-down
    mapped.idLength = 3;
    QByteArray file = TgaHeader(mapped) + "id!" + Bgr('o') + Bgr('g') + Bytes({1, 2, 2, 0});
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"og", "gk"}), Decoded(file, "x.tga")), "");

    TgaFields grey;
    grey.imageType = 3;
    grey.width = 2;
    grey.height = 1;
    grey.pixelBits = 8;
    grey.descriptor = 0x10; // right-to-left
    file = TgaHeader(grey) + Bytes({0, 255});
    EXPECT_EQ(DescribeDifferences(PictureFromArt({"wk"}), Decoded(file, "x.tga")), "");

    TgaFields hi;
    hi.width = 2;
    hi.height = 1;
    hi.pixelBits = 16;
    file = TgaHeader(hi) + Bytes({0x00, 0x7C, 0xFF, 0x03}); // 5-5-5: red, green+blue
    const QImage back = Decoded(file, "x.vst");
    ASSERT_EQ(back.size(), QSize(2, 1));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(1, 0), qRgb(0, 255, 255));
}

// ---- Files from Qt's writers -----------------------------------------------

TEST(PictureReader, ReadsWhatQtWrites) {
    QTemporaryDir dir;
    const QImage picture = CornerPicture(8);
    const struct {
        const char* name;
        const char* format;
        QImage image;
        int tolerance;
    } cases[] = {
        {"a.png", "png", picture, 0},
        {"indexed.png", "png", picture.convertToFormat(QImage::Format_Indexed8), 0},
        {"deep.png", "png", picture.convertToFormat(QImage::Format_RGBA64), 0},
        {"grey.png", "png", picture.convertToFormat(QImage::Format_Grayscale8), 0},
        {"a.jpg", "jpeg", picture, 12},
        {"grey.jpg", "jpeg", picture.convertToFormat(QImage::Format_Grayscale8), 12},
        {"a.tif", "tiff", picture, 0},
        {"indexed.tif", "tiff", picture.convertToFormat(QImage::Format_Indexed8), 0},
        {"grey.tif", "tiff", picture.convertToFormat(QImage::Format_Grayscale8), 0},
        {"mono.tif", "tiff", picture.convertToFormat(QImage::Format_Mono), 0},
        {"deep.tif", "tiff", picture.convertToFormat(QImage::Format_RGBA64), 0},
        {"a.bmp", "bmp", picture, 0},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QImageWriter writer(path, c.format);
        writer.setQuality(100);
        ASSERT_TRUE(writer.write(c.image)) << c.name;
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << back.message().toStdString();
        EXPECT_EQ(back->format(), QImage::Format_RGB32);
        const QImage expected = c.image.convertToFormat(QImage::Format_RGB32);
        if (c.tolerance == 0) {
            EXPECT_EQ(DescribeDifferences(expected, *back), "") << c.name;
        } else { // JPEG: block centres
            for (int y = 4; y < 40; y += 8)
                for (int x = 4; x < 56; x += 8)
                    EXPECT_LE(ChannelDifference(expected.pixel(x, y), back->pixel(x, y)),
                              c.tolerance)
                        << c.name << " " << x << "," << y;
        }
    }
}

// Alpha is dropped: each pixel keeps the colour it stores, whatever its
// opacity, as in a 24-bit bitmap.
TEST(PictureReader, AlphaIsDropped) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(200, 10, 20, 0), qRgba(30, 40, 250, 128), qRgba(1, 2, 3, 255),
                           qRgba(255, 255, 0, 1), qRgba(0, 0, 0, 0),       qRgba(90, 80, 70, 200)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, pixels[i]);
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(10, 20, 30, 0), qRgba(250, 0, 0, 255)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    QTemporaryDir dir;
    for (const char* format : {"png", "tiff"}) {
        const QString path = dir.filePath(QStringLiteral("alpha.") + QLatin1String(format));
        ASSERT_TRUE(picture.save(path, format));
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << back.message().toStdString();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(back->pixel(i % 3, i / 3), pixels[i] | 0xFF000000u) << format << " " << i;

        // A palette with a transparent entry, likewise.
        ASSERT_TRUE(indexed.save(path, format));
        const auto backIndexed = LoadPicture(path);
        ASSERT_TRUE(backIndexed) << backIndexed.message().toStdString();
        EXPECT_EQ(backIndexed->pixel(0, 0), qRgb(10, 20, 30)) << format;
        EXPECT_EQ(backIndexed->pixel(1, 0), qRgb(250, 0, 0)) << format;
    }
}

// Adobe CMYK JPEG (inks stored inverted) comes back as its RGB colours.
TEST(PictureReader, CmykJpeg) {
    const int w = 16, h = 8;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // Left half red (no cyan, full magenta and yellow), right half grey 50 % black.
    std::vector<uint8_t> row(w * 4);
    for (int x = 0; x < w; ++x) {
        const bool red = x < w / 2;
        const uint8_t ink[4] = {0, uint8_t(red ? 255 : 0), uint8_t(red ? 255 : 0),
                                uint8_t(red ? 0 : 128)};
        for (int k = 0; k < 4; ++k)
            row[x * 4 + k] = uint8_t(255 - ink[k]); // Adobe: inverted
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    const QImage back = Decoded(bytes);
    ASSERT_EQ(back.size(), QSize(w, h));
    EXPECT_LE(ChannelDifference(back.pixel(2, 4), qRgb(255, 0, 0)), 6);
    EXPECT_LE(ChannelDifference(back.pixel(13, 4), qRgb(127, 127, 127)), 6);
}

// ---- Loading from files ----------------------------------------------------

TEST(PictureReader, BitmapTakesTheBottomLeftPixelAsTransparentColour) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pic.bmp");
    ASSERT_TRUE(SaveImage(path, CornerPicture()));
    const auto bitmap = LoadPictureBitmap(path);
    ASSERT_TRUE(bitmap) << bitmap.message().toStdString();
    EXPECT_TRUE(bitmap->Transparent);
    EXPECT_EQ(bitmap->TransparentColor, RGB(240, 220, 20)); // the yellow corner
    EXPECT_EQ(bitmap->Width(), 7);
    EXPECT_EQ(bitmap->Height(), 5);
    EXPECT_EQ(bitmap->Pixel(6, 0), RGB(40, 70, 230));
}

// The contents decide the kind, whatever the extension says.
TEST(PictureReader, KindByContents) {
    QTemporaryDir dir;
    const QImage picture = CornerPicture();
    const struct {
        ImageFormat format;
        const char* name;
    } cases[] = {{ImageFormat::Png, "really_png.bmp"}, {ImageFormat::Bmp, "really_bmp.tga"},
                 {ImageFormat::Targa, "targa.dat"},    {ImageFormat::Pcx, "pcx.tga"},
                 {ImageFormat::Gif, "gif.jpg"},        {ImageFormat::Tiff, "tiff.png"},
                 {ImageFormat::Jpeg, "jpeg.pcx"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(SaveImageAs(c.format, path, picture));
        const auto back = LoadPicture(path);
        ASSERT_TRUE(back) << c.name << ": " << back.message().toStdString();
        EXPECT_EQ(DescribeDifferences(picture, *back, c.format == ImageFormat::Jpeg ? 80 : 0), "")
            << c.name;
    }
}

TEST(PictureReader, ErrorsNameTheFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.png");
    EXPECT_EQ(LoadPicture(missing).message(), CannotLoadPictureMessage(missing, kFileNotFound));
    EXPECT_EQ(LoadPicture(missing).message(),
              QStringLiteral("Cannot load picture %1: File not found").arg(missing));

    const QString text = dir.filePath("notes.bmp");
    ASSERT_TRUE(WriteFileBytes(text, "just some words, not a picture"));
    EXPECT_EQ(
        LoadPicture(text).message(),
        CannotLoadPictureMessage(text, "the file is not a picture of a kind this program reads"));

    const QString empty = dir.filePath("empty.jpg");
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    EXPECT_EQ(LoadPicture(empty).message(), CannotLoadPictureMessage(empty, "the file is empty"));

    EXPECT_FALSE(LoadPictureBitmap(missing));
    EXPECT_TRUE(
        LoadPicture(dir.path()).message().startsWith("Cannot load picture " + dir.path() + ": "));
}

TEST(PictureReader, OpenFilters) {
    EXPECT_TRUE(kPictureOpenFilter.startsWith("All graphics|*.jpg;*.jpeg;*.jpe;*.pcx;"));
    EXPECT_TRUE(
        kPictureOpenFilter.endsWith("|*.tga;*.targa;*.vda;*.icb;*.vst;*.pix|WebP (WEBP)|*.webp"));
    // Textures: bitmap files first, then every kind of picture the reader takes.
    const QStringList texture = kTextureOpenFilter.split(QLatin1Char('|'));
    ASSERT_EQ(texture.size(), 4);
    EXPECT_EQ(texture[0], QStringLiteral("Bitmap Files"));
    EXPECT_EQ(texture[1], QStringLiteral("*.bmp"));
    const QStringList all = texture[3].split(QLatin1Char(';'));
    QStringList expected = kPictureOpenFilter.section(QLatin1Char('|'), 1, 1)
                               .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    expected << QStringLiteral("*.gif") << QStringLiteral("*.tif") << QStringLiteral("*.tiff");
    for (const QString& pattern : expected)
        EXPECT_TRUE(all.contains(pattern)) << pattern.toStdString();
}

} // namespace
} // namespace plk
