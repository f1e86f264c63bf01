// GIF pictures read by giflib show what Qt's GIF reader showed: the first
// image on the logical screen, interlaced rows in place, transparent pixels
// in the colour around them, for files built here block by block and for
// the files our writers make (compared with the pictures given to them).
#include "imaging_test_support.h"
#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/gif_compressor.h"
#include "platform/imaging/image_encoders.h"
#include "platform/imaging/picture_decoders.h"
#include "platform/imaging/picture_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

using test::CornerPicture;
using test::DescribeDifferences;

// One image of a test file. A negative transparent index means that no graphic control extension
// is written, and indices holds one entry per pixel, row by row.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<QRgb> local; // empty: the global table
    bool interlaced = false;
    int transparent = -1;
    int bits = 0; // LZW code size; 0: that of the table
    std::vector<uint8_t> indices;
};

// The size field of a colour table of at least `count` entries (2 at least).
int TableBits(size_t count) {
    // Counts up to the first power of two that holds count entries: 6 colours give 3 bits, a table
    // of 8. A count of 0 still gives 1, the smallest size GIF can express.
    int bits = 1;
    while ((size_t(1) << bits) < count)
        ++bits;
    return bits;
}

void PutTable(QByteArray& out, const std::vector<QRgb>& colours) {
    // GIF tables hold a power of two of entries, so the rest is padded with black: 6 colours are
    // followed by 2 black entries, 24 bytes in all. Without the padding a reader would take the
    // following blocks for colours.
    const size_t entries = size_t(1) << TableBits(colours.size());
    for (size_t i = 0; i < entries; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : 0;
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
}

void PutLe16(QByteArray& out, int v) {
    // GIF stores numbers low byte first: 4000, or 0x0FA0, becomes A0 0F. Values must fit 16 bits.
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// Assembles a whole file in the order GIF demands: signature, screen descriptor, global table,
// then for each frame an optional control extension, descriptor, optional local table and LZW
// data, and last the trailer. Sizes and indices go in unchecked, which lets the tests describe
// images that leave the screen or point beyond their table.
QByteArray MakeGif(int screenWidth, int screenHeight, const std::vector<QRgb>& global,
                   int background, const std::vector<Frame>& frames) {
    QByteArray out("GIF89a");
    PutLe16(out, screenWidth);
    PutLe16(out, screenHeight);
    // Bit 7 announces a global table and the low three bits hold its size bits minus one; 0x70 is
    // the colour resolution field. Six colours give 0x80 | 2 | 0x70, or 0xF2.
    out += char((global.empty() ? 0 : 0x80 | (TableBits(global.size()) - 1)) | 0x70);
    out += char(background);
    // Pixel aspect ratio; zero means that none is given.
    out += char(0);
    if (!global.empty()) PutTable(out, global);
    for (const Frame& f : frames) {
        if (f.transparent >= 0) {
            // Graphic control extension: four data bytes follow, with flag 1 for a valid
            // transparent index and a delay of 10 hundredths of a second. The length 6 is passed
            // because the literal contains a zero byte, at which a plain C string would end.
            out += QByteArray("\x21\xF9\x04\x01\x0A\x00", 6);
            out += char(f.transparent);
            // The zero-length block that closes the extension.
            out += char(0);
        }
        out += char(0x2C);
        PutLe16(out, f.left);
        PutLe16(out, f.top);
        PutLe16(out, f.width);
        PutLe16(out, f.height);
        // Same layout as in the screen descriptor: bit 7 and the size for a local table, and bit 6
        // for interlaced rows.
        out += char((f.local.empty() ? 0 : 0x80 | (TableBits(f.local.size()) - 1)) |
                    (f.interlaced ? 0x40 : 0));
        if (!f.local.empty()) PutTable(out, f.local);
        // A local table takes precedence over the global one, as it does for a reader. An explicit
        // code size lets a frame hold indices its table lacks, or have no table at all.
        const int bits =
            f.bits ? f.bits : TableBits(f.local.empty() ? global.size() : f.local.size());
        // The compressor takes the height before the width. EXPECT is used since ASSERT can only
        // return from void functions.
        EXPECT_TRUE(
            GiflibLzwCompress(out, f.height, f.width, bits, f.indices.data(), f.interlaced));
    }
    out += ';';
    return out;
}

// Indices that differ from pixel to pixel and row to row, below `count`.
std::vector<uint8_t> Pattern(int width, int height, int count) {
    std::vector<uint8_t> indices;
    // In row y the value grows by y + 1 per pixel, modulo count. With count 6, row 0 runs 0, 1, 2,
    // 3, 4, 5 and row 1 runs 2, 4, 0, 2, 4, so swapped or shifted rows show up as differences.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices.push_back(uint8_t((x + 2 * y + x * y) % count));
    return indices;
}

// The reference reading. The format is named, so Qt does not have to guess it, and RGB32 matches
// what DecodePicture returns. A failed read stays a null image, which callers can test for.
QImage ReadWithQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Six colours on purpose: the table is padded to eight entries, so the files also cover tables
// that are not full.
const std::vector<QRgb> kColours = {qRgb(220, 30, 60),  qRgb(40, 70, 230),   qRgb(240, 220, 20),
                                    qRgb(10, 200, 190), qRgb(250, 240, 200), qRgb(130, 20, 150)};
const std::vector<QRgb> kOther = {qRgb(1, 2, 3), qRgb(90, 180, 45), qRgb(200, 100, 0),
                                  qRgb(66, 77, 88)};

// Each case is decoded by Qt and by DecodePicture, and the two pictures must agree pixel for
// pixel; no expected pixels are written down here.
TEST(GifReader, ShowsWhatQtsReaderShowed) {
    struct Case {
        const char* what;
        QByteArray file;
    };
    auto frame = [](int left, int top, int width, int height) {
        Frame f;
        f.left = left, f.top = top, f.width = width, f.height = height;
        // Six values suit kColours. Cases with a smaller table must replace the indices, unless
        // going beyond it is the point.
        f.indices = Pattern(width, height, 6);
        return f;
    };
    // Takes the frame by value, changes the copy and returns it, so a case can be written as a
    // single expression.
    auto with = [](Frame f, auto change) {
        change(f);
        return f;
    };
    // The 19 rows of the interlaced case give all four passes work: rows 0, 8, 16, then 4, 12,
    // then 2, 6, 10, 14, 18, then the odd ones.
    const Case cases[] = {
        {"one full image", MakeGif(9, 7, kColours, 0, {frame(0, 0, 9, 7)})},
        {"interlaced, every pass",
         MakeGif(5, 19, kColours, 0,
                 {with(frame(0, 0, 5, 19), [](Frame& f) { f.interlaced = true; })})},
        {"transparent pixels in a full image",
         MakeGif(9, 7, kColours, 2,
                 {with(frame(0, 0, 9, 7), [](Frame& f) { f.transparent = 1; })})},
        {"a smaller image, transparent",
         MakeGif(12, 10, kColours, 2,
                 {with(frame(3, 2, 6, 5), [](Frame& f) { f.transparent = 4; })})},
        {"a smaller image over the background colour",
         MakeGif(12, 10, kColours, 3, {frame(2, 4, 7, 3)})},
        {"a local table and no global one", MakeGif(8, 6, {}, 0,
                                                    {with(frame(1, 1, 5, 4),
                                                          [](Frame& f) {
                                                              f.local = kOther;
                                                              f.indices = Pattern(5, 4, 4);
                                                          })})},
        {"no table at all", MakeGif(6, 4, {}, 0,
                                    {with(frame(1, 0, 4, 4),
                                          [](Frame& f) {
                                              // With no table TableBits(0) would give 1 bit, too
                                              // few for the indices 0 to 3 used here.
                                              f.bits = 2;
                                              f.indices = Pattern(4, 4, 4);
                                          })})},
        {"a transparent index beyond the table", MakeGif(8, 6, kOther, 1,
                                                         {with(frame(1, 1, 6, 4),
                                                               [](Frame& f) {
                                                                   // The pattern stays below 4, so no pixel carries
                                                                   // index 9 and nothing turns transparent.
                                                                   f.transparent = 9;
                                                                   f.indices = Pattern(6, 4, 4);
                                                               })})},
        {"a screen of no width or height: the image's extent",
         MakeGif(0, 0, kColours, 0, {frame(1, 2, 2, 2)})},
        {"a screen of no width", MakeGif(0, 6, kColours, 4, {frame(3, 1, 4, 2)})},
        {"a local table over the global one", MakeGif(6, 6, kColours, 1,
                                                      {with(frame(0, 0, 6, 6),
                                                            [](Frame& f) {
                                                                f.local = kOther;
                                                                f.indices = Pattern(6, 6, 4);
                                                            })})},
        {"an image beyond the screen's edges", MakeGif(8, 6, kColours, 0, {frame(5, 3, 7, 6)})},
        {"an image wider and taller than the screen",
         MakeGif(5, 4, kColours, 1, {frame(0, 0, 9, 7)})},
        {"an image off the screen", MakeGif(5, 4, kColours, 1, {frame(6, 5, 3, 3)})},
        {"indices beyond the table",
         MakeGif(7, 5, std::vector<QRgb>(kColours.begin(), kColours.begin() + 4), 0,
                 {with(frame(0, 0, 7, 5),
                       [](Frame& f) {
                           // The four-colour table alone would give 2 bits. Three bits allow
                           // indices up to 7, of which 4 to 7 have no entry.
                           f.bits = 3;
                           f.indices = Pattern(7, 5, 8);
                       })})},
        {"an animation: the first image only",
         MakeGif(10, 8, kColours, 0,
                 {with(frame(0, 0, 10, 8), [](Frame& f) { f.interlaced = true; }),
                  with(frame(2, 2, 5, 5), [](Frame& f) { f.transparent = 0; }),
                  frame(0, 0, 3, 3)})},
        {"an animation starting with a transparent partial image", MakeGif(10, 8, kColours, 5,
                                                                           {with(frame(4, 1, 5, 6),
                                                                                 [](Frame& f) {
                                                                                     f.transparent =
                                                                                         2;
                                                                                     f.interlaced =
                                                                                         true;
                                                                                 }),
                                                                            frame(0, 0, 10, 8)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage qt = ReadWithQt(c.file);
        // Without a reference picture the comparison below would mean nothing, so the test stops
        // here.
        ASSERT_FALSE(qt.isNull());
        const auto ours = DecodePicture(c.file, QStringLiteral("a.gif"));
        ASSERT_TRUE(ours) << ours.message().toStdString();
        EXPECT_EQ(ours->format(), QImage::Format_RGB32);
        EXPECT_EQ(DescribeDifferences(qt, *ours), "");
    }
}

TEST(GifReader, ReadsBackWhatOurWritersWrote) {
    const QImage picture = CornerPicture(5);
    const auto still = EncodeGif(picture);
    ASSERT_TRUE(still);
    const auto read = DecodePicture(*still);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(DescribeDifferences(picture, *read), "");

    // An animation shows its first frame.
    QImage second = picture;
    // The later frames, one of a single colour and one mirrored, differ from the first, so showing
    // the wrong frame cannot pass.
    second.fill(qRgb(10, 20, 30));
    const auto animated =
        EncodeAnimatedGif({{picture, 20}, {second, 20}, {picture.mirrored(), 20}});
    ASSERT_TRUE(animated);
    const auto first = DecodePicture(*animated);
    ASSERT_TRUE(first) << first.message().toStdString();
    EXPECT_EQ(DescribeDifferences(picture, *first), "");
    EXPECT_EQ(DescribeDifferences(ReadWithQt(*animated), *first), "");

    // Transparent pixels keep the colour they had.
    QImage holes = picture.convertToFormat(QImage::Format_ARGB32);
    // Clears the alpha of the top row but leaves its red, green and blue bits in place.
    for (int x = 0; x < holes.width(); ++x)
        holes.setPixel(x, 0, holes.pixel(x, 0) & 0x00FFFFFFu);
    const auto transparent = EncodeAnimatedGif({{holes, 10}}, true);
    ASSERT_TRUE(transparent);
    const auto shown = DecodePicture(*transparent);
    ASSERT_TRUE(shown);
    // Qt's reading is the yardstick here, not the source picture.
    EXPECT_EQ(DescribeDifferences(ReadWithQt(*transparent), *shown), "");
}

// No image plugin of Qt's takes part: the command-line tool keeps Qt's
// plugin folders out of sight for the whole run.
TEST(GifReader, ReadsWithQtsPluginFoldersOutOfSight) {
    const QStringList folders = QCoreApplication::libraryPaths();
    // With no library paths Qt has no folder to load image plugins from. The setting holds for the
    // whole process, so the old paths are kept for restoring.
    QCoreApplication::setLibraryPaths({});
    const QImage picture = CornerPicture(2);
    const auto read = DecodePicture(*EncodeGif(picture));
    // Checked after decoding, to show that reading did not bring the paths back.
    EXPECT_TRUE(QCoreApplication::libraryPaths().isEmpty());
    // Restored before the first ASSERT, which would leave the test early and keep later tests from
    // finding Qt's plugins.
    QCoreApplication::setLibraryPaths(folders);
    ASSERT_TRUE(read) << read.message().toStdString();
    EXPECT_EQ(DescribeDifferences(picture, *read), "");
}

// Sizes are checked before anything is made for them.
TEST(GifReader, RefusesSizesBeyondTheLimit) {
    // Only the screen descriptor claims 4000 x 3000; the single image is 2 x 2, so the file stays
    // tiny while its picture would have 12,000,000 pixels.
    const QByteArray big = MakeGif(4000, 3000, kColours, 0, [] {
        Frame f;
        f.width = 2, f.height = 2;
        f.indices = Pattern(2, 2, 6);
        return std::vector<Frame>{f};
    }());
    EXPECT_EQ(DecodeGif(big, 1000 * 1000).message(),
              QStringLiteral(
                  "the picture is too large (4000 x 3000 pixels; the limit is 1000000 pixels)"));
    // The default limit admits the same file, so the refusal above comes from the limit passed in
    // and not from a fault in the data.
    EXPECT_TRUE(DecodeGif(big));
}

// Image data that cannot be decoded is reported, where Qt's reader showed
// whatever it had made of it without a word (as it did for a cut file).
TEST(GifReader, DamagedImageDataIsReported) {
    Frame f;
    f.width = 40, f.height = 30;
    f.indices = Pattern(40, 30, 6);
    QByteArray bad = MakeGif(40, 30, kColours, 0, {f});
    // Signature and screen descriptor take 13 bytes, the table 24, the image descriptor 10, and
    // the code size and block length one each, so the codes start at offset 49. Changing a byte at
    // 100 leaves all the headers valid.
    bad[100] = char(0x5A); // inside the LZW codes
    const auto read = DecodePicture(bad);
    ASSERT_FALSE(read);
    // Only the beginning is compared; the detail inside the parentheses is left open.
    EXPECT_TRUE(read.message().startsWith(QStringLiteral("the GIF data are damaged (")))
        << read.message().toStdString();
}

} // namespace
} // namespace plk
