// Damaged, truncated and absurd picture files: each gives an error with a
// clear reason, never a crash or a read outside the file (the sanitizer
// build runs these too).
#include "imaging_fixtures.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_encoders.h"
#include "platform/imaging/picture_decoders.h"
#include "platform/imaging/picture_reader.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace plk {
namespace {

using namespace test;

// These reasons don't end in "(", so the test compares them whole: a change of wording in a
// decoder has to be made here too.
const QString kTruncated = QStringLiteral("the file is truncated");
const QString kPastRow = QStringLiteral("a run goes past the end of a row");
const QString kPastEnd = QStringLiteral("a run goes past the end of the picture");

// ---- builders of small valid files, damaged below --------------------------

const std::vector<QRgb> kPalette = {ArtColor('k'), ArtColor('R'), ArtColor('B'), ArtColor('Y')};

// Compression 1 is BI_RLE8. The data are pairs: count and palette index for a run; 0,0 ends a row;
// 0,1 ends the bitmap; 0,2,dx,dy moves the position; 0,n with n of 3 or more is followed by n
// literal indexes, padded to an even count. The palette has four entries, so indexes 0 to 3 have a
// colour.
QByteArray Rle8(int w, int h, const QByteArray& data) {
    return BmpFile({w, h, 8, 1, 4, {}, kPalette}, data);
}
// Compression 2 is BI_RLE4: the codes are those of RLE8, but counts are in pixels and each byte
// holds two of them, high half first.
QByteArray Rle4(int w, int h, const QByteArray& data) {
    return BmpFile({w, h, 4, 2, 4, {}, kPalette}, data);
}
// The pixel byte count is given apart from the size, so a file can declare more than it holds.
// Rows are padded to four bytes: 7 pixels take 21 bytes, stored as 24, so 120 bytes are exactly
// right for 7 x 5.
QByteArray Bmp24(int w, int h, int pixelBytes) {
    return BmpFile({w, h, 24, 0, 0, {}, {}}, QByteArray(pixelBytes, '\x11'));
}

// The depth stays at the default of 24 bits, without a colour map. Type 2 holds raw pixels; type
// 10 holds packets whose first byte has the high bit set for a run and the pixel count less one in
// the low seven bits.
QByteArray Tga(int type, int w, int h, const QByteArray& data) {
    TgaFields s;
    s.imageType = type;
    s.width = w;
    s.height = h;
    return TgaHeader(s) + data;
}

// The corners in a PCX header are inclusive, hence the "- 1". With three planes of 8 bits a
// picture decodes to bytesPerLine * 3 * h bytes, so 3 x 2 with a line length of 4 needs 24.
QByteArray Pcx24(int w, int h, int bytesPerLine, const QByteArray& data) {
    PcxFields s;
    s.xMax = w - 1;
    s.yMax = h - 1;
    s.bytesPerLine = bytesPerLine;
    return PcxHeader(s) + data;
}

// A PNG chunk with its CRC.
QByteArray PngChunk(const char* type, const QByteArray& data) {
    // The checksum covers the chunk type and the data but not the length, so those two are joined
    // first.
    QByteArray body = QByteArray(type, 4) + data;
    uint32_t crc = 0xFFFFFFFF;
    for (char ch : body) {
        // Bitwise CRC-32 with the reflected polynomial. The mask 0u - (crc & 1) is all ones when
        // the low bit is set and zero otherwise, which applies the polynomial without a branch.
        crc ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    QByteArray out;
    // Two big-endian numbers are written, with the body put in just before the second: length,
    // type, data, CRC.
    for (uint32_t v : {uint32_t(data.size()), crc}) {
        if (v == crc) out += body;
        for (int s = 24; s >= 0; s -= 8)
            out.append(char(v >> s));
    }
    return out;
}

// The checksums are right, so a decoder gets as far as the declared size. The IDAT bytes are
// filler and no zlib stream, so this serves only cases that must fail.
QByteArray PngWithSize(uint32_t w, uint32_t h) {
    QByteArray ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.append(char(v >> s));
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlacing. With the two sizes this makes the 13 bytes of an IHDR.
    ihdr += Bytes({8, 2, 0, 0, 0});
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", ihdr) +
           PngChunk("IDAT", QByteArray(20, 'x')) + PngChunk("IEND", {});
}

// Takes a valid JPEG and overwrites only the size in its frame header; the compressed data still
// belong to the small picture.
QByteArray JpegWithSize(int w, int h) {
    QByteArray jpeg = *EncodeJpeg(CornerPicture());
    // After the SOF0 marker come two length bytes and one precision byte, so the height starts at
    // +5 and the width at +7, both high byte first. This relies on the encoder writing a baseline
    // frame; a progressive one has another marker.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w);
    return jpeg;
}

// A lossless WebP header declaring w x h pixels (1..16384 each), with a few
// bytes of image data after it.
QByteArray WebpLosslessWithSize(uint32_t w, uint32_t h) {
    // 0x2F is the signature byte that starts a VP8L stream.
    QByteArray chunk = Bytes({0x2F});
    // Each size is stored less one in 14 bits, the width lowest. 16384 x 16384 gives 16383 | 16383
    // << 14 = 0x0FFFFFFF, which leaves the alpha bit and the three version bits above at zero.
    test::Le32(chunk, (w - 1) | (h - 1) << 14);
    chunk += QByteArray(4, 0);
    QByteArray body = "WEBPVP8L";
    test::Le32(body, uint32_t(chunk.size()));
    body += chunk;
    QByteArray riff = "RIFF";
    // The RIFF size counts from "WEBP" on and leaves out the eight bytes before it: 4 + 4 + 4 + 9
    // = 21 here.
    test::Le32(riff, uint32_t(body.size()));
    return riff + body;
}

// One row of the damage table. The bytes come from a function, so a file is built when its test
// runs and not while the table is initialised.
struct Damaged {
    const char* what;
    const char* fileName;
    std::function<QByteArray()> bytes;
    QString reason; // the whole reason, or its start when it ends in "("
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the object's bytes.
void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.what;
}

// A row is the case name, the file name, the builder and the expected reason. The names become
// test names, so they must stay distinct after punctuation and spaces turn into underscores.
const Damaged kDamaged[] = {
    // Windows bitmaps
    {"bmp signature only", "a.bmp", [] { return QByteArray("BM"); }, kTruncated},
    {"bmp info header cut", "a.bmp", [] { return Bmp24(7, 5, 120).left(30); }, kTruncated},
    {"bmp zero width", "a.bmp", [] { return Bmp24(0, 5, 120); },
     "the picture size 0 x 5 is not valid"},
    {"bmp zero height", "a.bmp", [] { return Bmp24(7, 0, 120); },
     "the picture size 7 x 0 is not valid"},
    {"bmp negative width", "a.bmp", [] { return Bmp24(-7, 5, 120); },
     "the picture size -7 x 5 is not valid"},
    {"bmp huge", "a.bmp", [] { return Bmp24(100000, 100000, 120); },
     "the picture is too large (100000 x 100000 pixels; the limit is 16 megapixels)"},
    {"bmp widest int", "a.bmp", [] { return Bmp24(0x7FFFFFFF, 1, 120); },
     "the picture is too large (2147483647 x 1 pixels; the limit is 16 megapixels)"},
    {"bmp most negative height", "a.bmp", [] { return Bmp24(1, int(0x80000000), 120); },
     "the picture is too large (1 x 2147483648 pixels; the limit is 16 megapixels)"},
    {"bmp pixels cut", "a.bmp", [] { return Bmp24(7, 5, 90); }, kTruncated},
    {"bmp header of 5 bytes", "a.bmp",
     [] {
         QByteArray b = Bmp24(7, 5, 120);
         // The info header follows the 14-byte file header and starts with its own size; 40 fits
         // in the low byte, so this one change makes it 5.
         b[14] = 5;
         return b;
     },
     "unsupported BMP variant (header of 5 bytes)"},
    {"bmp 24 bits run-length", "a.bmp",
     [] {
         // Run-length compression 1 belongs to 8-bit bitmaps, so the pair with 24 bits has to be
         // refused before any data are read as runs.
         return BmpFile({7, 5, 24, 1, 0, {}, {}}, QByteArray(120, 0));
     },
     "unsupported BMP variant (24 bits per pixel, compression 1)"},
    {"bmp palette of 1000", "a.bmp",
     [] {
         // Eight bits can index 256 colours at most, so a count of 1000 is impossible whatever the
         // file holds.
         return BmpFile({2, 2, 8, 0, 1000, {}, kPalette}, QByteArray(8, 0));
     },
     "the bitmap's palette is damaged"},
    {"bmp palette cut", "a.bmp",
     [] {
         // Four palette entries take 16 bytes; 10 leave two and a half of them.
         return BmpFile({2, 2, 8, 0, 4, {}, kPalette}, QByteArray(8, 0)).left(14 + 40 + 10);
     },
     kTruncated},
    {"bmp pixel offset past the end", "a.bmp",
     [] {
         QByteArray b = Bmp24(7, 5, 120);
         // Bytes 10 to 13 hold the offset of the pixels. It changes from 54 to 0x7FF0 = 32752, in
         // a file of 174 bytes.
         b[10] = char(0xF0);
         b[11] = char(0x7F);
         return b;
     },
     kTruncated},
    {"rle8 run past the row", "a.rle",
     [] {
         return Rle8(4, 2, Bytes({5, 1, 0, 1}));
     },
     kPastRow},
    {"rle8 run past the row after others", "a.rle",
     [] {
         // Neither run is too long alone; 3 + 2 = 5 pixels pass the row of 4. The check has to
         // count from the current column.
         return Rle8(4, 2, Bytes({3, 1, 2, 2, 0, 1}));
     },
     kPastRow},
    {"rle8 absolute past the row", "a.rle",
     [] {
         // Five literals and one padding byte, since absolute data are kept to an even length; the
         // fifth literal is outside the row.
         return Rle8(4, 2, Bytes({0, 5, 1, 2, 3, 1, 2, 0, 0, 1}));
     },
     kPastRow},
    {"rle8 run past the row padding", "a.rle",
     [] {
         // A row of 13 is padded to 16 bytes, and runs may reach into that padding (a valid
         // fixture below does so). 17 is the first length that passes it.
         return Rle8(13, 1, Bytes({17, 1, 0, 1}));
     },
     kPastRow},
    {"rle8 absolute past the row padding", "a.rle",
     [] {
         // The same bound reached by literals: 13 + 4 = 17, one more than the padded row of 16.
         return Rle8(13, 1, Bytes({13, 1, 0, 4, 1, 2, 3, 1, 0, 1}));
     },
     kPastRow},
    {"rle8 run past the last row", "a.rle",
     [] {
         // Both rows are filled and ended, so the run of one pixel starts on a third row that
         // doesn't exist. That counts as past the picture, not past the row.
         return Rle8(4, 2, Bytes({4, 1, 0, 0, 4, 2, 0, 0, 1, 3, 0, 1}));
     },
     kPastEnd},
    {"rle8 absolute past the last row", "a.rle",
     [] {
         // The first 0,0 ends the only row, so the three literals have no row to go to.
         return Rle8(4, 1, Bytes({0, 0, 0, 3, 1, 2, 3, 0, 0, 1}));
     },
     kPastEnd},
    {"rle8 delta past the end", "a.rle",
     [] {
         // The move is 1 right and 5 rows on in a picture of 2 rows.
         return Rle8(4, 2, Bytes({0, 2, 1, 5, 0, 1}));
     },
     kPastEnd},
    {"rle8 delta past the row", "a.rle",
     [] {
         // A move of 9 columns leaves the row of 4 but is expected to report the end of the
         // picture, unlike a run that is too long.
         return Rle8(4, 2, Bytes({0, 2, 9, 0, 0, 1}));
     },
     kPastEnd},
    {"rle8 ends before the picture", "a.rle",
     [] {
         // One row of three and no end-of-bitmap code. With that code the rest may stay undrawn,
         // as TinyRle8 shows; without it the file counts as cut.
         return Rle8(4, 3, Bytes({4, 1, 0, 0}));
     },
     kTruncated},
    {"rle8 absolute run cut", "a.rle",
     [] {
         // Four literals are announced and two are there.
         return Rle8(4, 3, Bytes({0, 4, 1, 2}));
     },
     kTruncated},
    {"rle8 delta cut", "a.rle",
     [] {
         return Rle8(4, 3, Bytes({0, 2, 1}));
     },
     kTruncated},
    {"rle8 no data", "a.rle", [] { return Rle8(4, 3, {}); }, kTruncated},
    {"rle4 run past the row", "a.rle",
     [] {
         // Six pixels in a row of 5. Four-byte alignment gives an RLE4 row room for 8, yet this
         // must fail: the allowance for padding in the RLE8 cases doesn't hold here.
         return Rle4(5, 1, Bytes({6, 0x12, 0, 1}));
     },
     kPastRow},
    {"rle4 absolute past the row", "a.rle",
     [] {
         return Rle4(3, 1, Bytes({0, 4, 0x12, 0x30, 0, 1}));
     },
     kPastRow},
    {"rle4 absolute cut", "a.rle",
     [] {
         // Eight literals of half a byte need four bytes; the data end after two.
         return Rle4(8, 1, Bytes({0, 8, 0x12, 0x30}));
     },
     kTruncated},

    // Targa
    {"tga header cut", "a.tga", [] { return Tga(2, 3, 2, {}).left(10); }, kTruncated},
    {"tga zero width", "a.tga", [] { return Tga(2, 0, 2, QByteArray(18, 0)); },
     "the picture size 0 x 2 is not valid"},
    {"tga zero height", "a.tga", [] { return Tga(10, 3, 0, QByteArray(18, 0)); },
     "the picture size 3 x 0 is not valid"},
    {"tga huge", "a.tga", [] { return Tga(2, 65535, 65535, QByteArray(18, 0)); },
     "the picture is too large (65535 x 65535 pixels; the limit is 16 megapixels)"},
    {"tga pixels cut", "a.tga", [] { return Tga(2, 3, 2, QByteArray(17, 0)); }, kTruncated},
    {"tga run past the end", "a.tga", [] { return Tga(10, 3, 2, Bytes({0x87}) + Bgr('R')); },
     kPastEnd},
    {"tga raw packet past the end", "a.tga",
     [] { return Tga(10, 2, 1, Bytes({0x02}) + Bgr('R') + Bgr('B') + Bgr('Y')); }, kPastEnd},
    {"tga run cut", "a.tga",
     [] {
         // 0x81 announces a run of 2 pixels, whose colour needs three bytes; one is left.
         return Tga(10, 3, 2, Bytes({0x81, 1}));
     },
     kTruncated},
    {"tga runs end early", "a.tga", [] { return Tga(10, 3, 2, Bytes({0x81}) + Bgr('R')); },
     kTruncated},
    {"tga tiny run-length file of a big picture", "a.tga",
     [] { return Tga(10, 4000, 4000, Bytes({0xFF}) + Bgr('R')); }, kTruncated},
    {"tga colour map cut", "a.tga",
     [] {
         // 200 entries of 24 bits need 600 bytes, far more than the 30 that follow the header.
         TgaFields s;
         s.colorMapType = 1;
         s.imageType = 1;
         s.mapLength = 200;
         s.mapEntryBits = 24;
         s.width = s.height = 2;
         s.pixelBits = 8;
         return TgaHeader(s) + QByteArray(30, 0);
     },
     kTruncated},
    {"tga colour map of 7 bits", "a.tga",
     [] {
         TgaFields s;
         s.colorMapType = 1;
         s.imageType = 1;
         s.mapLength = 2;
         s.mapEntryBits = 7;
         s.width = s.height = 2;
         s.pixelBits = 8;
         return TgaHeader(s) + QByteArray(30, 0);
     },
     "unsupported Targa variant (colour map of 7 bits)"},
    {"tga unknown type", "a.tga", [] { return Tga(32, 3, 2, QByteArray(18, 0)); },
     "unsupported Targa variant (image type 32, 24 bits per pixel)"},
    {"tga mapped without map", "a.tga", [] { return Tga(1, 3, 2, QByteArray(18, 0)); },
     "unsupported Targa variant (image type 1, 24 bits per pixel)"},

    // PCX
    {"pcx header cut", "a.pcx", [] { return Pcx24(3, 2, 4, {}).left(60); }, kTruncated},
    {"pcx negative width", "a.pcx",
     [] {
         // The width is xMax - xMin + 1 = 2 - 5 + 1 = -2; the height comes from the zero defaults
         // as 1.
         PcxFields s;
         s.xMin = 5;
         s.xMax = 2;
         s.bytesPerLine = 4;
         return PcxHeader(s) + QByteArray(30, 0);
     },
     "the picture size -2 x 1 is not valid"},
    {"pcx huge", "a.pcx", [] { return Pcx24(65536, 65536, 65535, QByteArray(30, 0)); },
     "the picture is too large (65536 x 65536 pixels; the limit is 16 megapixels)"},
    {"pcx line length too small", "a.pcx", [] { return Pcx24(9, 2, 4, QByteArray(80, 0)); },
     "the PCX line length is damaged"},
    {"pcx run past the end", "a.pcx",
     [] {
         // A PCX byte with both top bits set is a run marker with the count in the low six bits:
         // 0xFF repeats the next byte 63 times, where the picture takes 24.
         return Pcx24(3, 2, 4, Bytes({0xFF, 1}));
     },
     kPastEnd},
    {"pcx run past the end late", "a.pcx",
     [] {
         // Twenty literal bytes leave room for 4, and 0xC5 brings 5. The bound must hold for what
         // is left, not only for a run by itself.
         return Pcx24(3, 2, 4, QByteArray(20, 1) + Bytes({0xC5, 7}));
     },
     kPastEnd},
    {"pcx data cut", "a.pcx", [] { return Pcx24(3, 2, 4, QByteArray(20, 1)); }, kTruncated},
    {"pcx run marker last", "a.pcx",
     [] { return Pcx24(3, 2, 4, QByteArray(23, 1) + Bytes({0xC1})); }, kTruncated},
    {"pcx tiny file of a big picture", "a.pcx",
     [] {
         // 16,000,000 pixels are within the limit, so the size check lets this pass; the two data
         // bytes give 63 of the 48,000,000 bytes needed.
         return Pcx24(4000, 4000, 4000, Bytes({0xFF, 1}));
     },
     kTruncated},
    {"pcx line length far beyond the width", "a.pcx",
     [] {
         // Only 1008 pixels, but the line length would call for 65535 * 3 * 1008 bytes, nearly 200
         // million. The pixel limit can't catch that, so the line length has to be checked against
         // the width.
         return Pcx24(1, 1008, 65535, Bytes({0xFF, 1, 0xFF, 2}));
     },
     "the PCX line length is damaged"},
    {"pcx 3 bits per pixel", "a.pcx",
     [] {
         PcxFields s;
         s.bitsPerPixel = 3;
         s.planes = 1;
         s.bytesPerLine = 2;
         return PcxHeader(s) + QByteArray(30, 0);
     },
     "unsupported PCX variant (3 bits per pixel, 1 planes, encoding 1)"},

    // Formats read through libraries
    {"jpeg cut in half", "a.jpg",
     [] {
         // The first half of the file must give the plain truncation reason; the cut to 30 bytes
         // in the next case, still among the markers, expects the damage reason instead.
         const QByteArray j = *EncodeJpeg(CornerPicture(20));
         return j.left(j.size() / 2);
     },
     kTruncated},
    {"jpeg markers only", "a.jpg", [] { return EncodeJpeg(CornerPicture())->left(30); },
     "the JPEG data are damaged ("},
    {"jpeg huge", "a.jpg", [] { return JpegWithSize(60000, 60000); },
     "the picture is too large (60000 x 60000 pixels; the limit is 16 megapixels)"},
    {"jpeg zero height", "a.jpg", [] { return JpegWithSize(7, 0); }, "the JPEG data are damaged ("},
    {"jpeg data of a small picture under a big header", "a.jpg",
     [] { return JpegWithSize(4000, 4000); }, kTruncated},
    {"png cut", "a.png",
     [] {
         // IEND takes the last 12 bytes, so the cut also removes 18 bytes before it.
         const QByteArray p = *EncodePng(CornerPicture(20));
         return p.left(p.size() - 30);
     },
     kTruncated},
    {"png text chunk longer than the file", "a.png",
     [] {
         const QByteArray head = PngWithSize(1, 1).left(8 + 25); // signature and IHDR
         // The length reads 0x3C000025, about a thousand million bytes, and 101 follow. It is
         // below PNG's maximum for a chunk, so only a comparison with the file's end shows the
         // damage.
         return head + Bytes({0x3C, 0x00, 0x00, 0x25}) + "tEXt" + QByteArray(101, 'T');
     },
     kTruncated},
    {"png signature only", "a.png", [] { return QByteArray("\x89PNG\r\n\x1A\n", 8); },
     "the PNG data are damaged ("},
    {"png bad checksum", "a.png",
     [] {
         QByteArray p = *EncodePng(CornerPicture());
         // Byte 20 is the high byte of the height. The change makes the height enormous, but the
         // checksum no longer matches, and the expected reason is the damage and not the size.
         p[20] = char(p[20] ^ 0x40); // inside IHDR
         return p;
     },
     "the PNG data are damaged ("},
    {"png huge", "a.png", [] { return PngWithSize(100000, 100000); },
     "the picture is too large (100000 x 100000 pixels; the limit is 16 megapixels)"},
    {"png zero width", "a.png", [] { return PngWithSize(0, 5); }, "the PNG data are damaged ("},
    {"gif header only", "a.gif", [] { return QByteArray("GIF89a\x07\0\x05\0", 10); }, kTruncated},
    {"gif cut in the image data", "a.gif",
     [] {
         const QByteArray g = *EncodeGif(CornerPicture(9));
         return g.left(g.size() - 10);
     },
     kTruncated},
    {"gif without an image", "a.gif",
     [] { return EncodeGif(CornerPicture())->left(13 + 48) + ';'; }, kTruncated},
    {"tiff header only", "a.tif", [] { return QByteArray("II*\0\x08\0\0\0", 8); },
     "the TIFF data are damaged ("},
    {"tiff directory beyond the end", "a.tif",
     [] { return QByteArray("II*\0\xF0\xFF\xFF\x7F", 8); }, "the TIFF data are damaged ("},
    {"tiff strip cut", "a.tif", [] { return GreyTiff(4, 3, QByteArray(7, 'x')); },
     "the TIFF data are damaged ("},
    {"tiff huge", "a.tif", [] { return GreyTiff(100000, 100000, QByteArray(7, 'x')); },
     "the picture is too large (100000 x 100000 pixels; the limit is 16 megapixels)"},
    {"webp cut", "a.webp",
     [] {
         const QByteArray w = *EncodeWebp(CornerPicture(9));
         return w.left(w.size() - 10);
     },
     kTruncated},
    {"webp container only", "a.webp", [] { return QByteArray("RIFF\x04\0\0\0WEBP", 12); },
     "the WebP data are damaged"},
    {"webp huge", "a.webp", [] { return WebpLosslessWithSize(16384, 16384); },
     "the picture is too large (16384 x 16384 pixels; the limit is 16 megapixels)"},
    {"webp chunk of no known kind", "a.webp",
     [] { return QByteArray("RIFF\x0C\0\0\0WEBPXYZ \0\0\0\0", 20); }, kTruncated},
    {"webp animation", "a.webp",
     [] {
         // The animation is valid, with two differing frames; it must be refused as such and not
         // read as its first frame.
         return *EncodeAnimatedWebp({{CornerPicture(), 100}, {CornerPicture().mirrored(), 100}});
     },
     "unsupported WebP variant (animation)"},
};

class DamagedPicture : public ::testing::TestWithParam<Damaged> {};

// Writes one damaged file, loads it by its path and checks three things: nothing on stderr, no
// picture, and the expected reason after the standard start of the message.
TEST_P(DamagedPicture, GivesAClearError) {
    const Damaged& d = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(d.fileName));
    // Fatal on failure: without the file, LoadPicture would report some other problem.
    ASSERT_TRUE(WriteFileBytes(path, d.bytes()));
    // The reason goes to the caller only: scripts read our stderr for one line.
    testing::internal::CaptureStderr();
    const auto picture = LoadPicture(path);
    // Fetching the text also ends the capture. It must come before the fatal checks below, since
    // GoogleTest allows one stderr capture at a time and an early return would leave it open.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(picture) << "read as " << picture->width() << "x" << picture->height();
    // The message built without a reason is the part common to these errors; once the start is
    // known to match, what follows it is the reason alone.
    const QString prefix = CannotLoadPictureMessage(path, QString());
    ASSERT_TRUE(picture.message().startsWith(prefix)) << picture.message().toStdString();
    const QString reason = picture.message().mid(prefix.size());
    // An expected reason that ends in an open bracket fixes only the start; the detail inside the
    // brackets isn't compared.
    if (d.reason.endsWith(QLatin1Char('(')))
        EXPECT_TRUE(reason.startsWith(d.reason)) << reason.toStdString();
    else
        EXPECT_EQ(reason, d.reason);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedPicture, ::testing::ValuesIn(kDamaged),
                         [](const auto& param) {
                             std::string name;
                             // Test names may hold letters, digits and underscores, so "bmp zero
                             // width" becomes bmp_zero_width. The cast matters: isalnum is
                             // undefined for negative char values.
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return name;
                         });

// ---- pictures over the size limit ------------------------------------------

// A GIF whose screen and image declare w x h pixels, with the one small
// image's data after them.
QByteArray GifWithSize(int w, int h) {
    QByteArray gif = *EncodeGif(CornerPicture());
    const auto put16 = [&](qsizetype at, int v) {
        gif[at] = char(v);
        gif[at + 1] = char(v >> 8);
    };
    // The logical screen size follows the six signature bytes, low byte first.
    put16(6, w); // logical screen
    put16(8, h);
    // A comma starts the image descriptor; left and top take four bytes, then come width at +5 and
    // height at +7. The search starts at the front, so no comma byte may occur earlier, in the
    // header or the palette.
    const qsizetype image = gif.indexOf(',');
    put16(image + 5, w);
    put16(image + 7, h);
    return gif;
}

// A run-length bitmap of w x h pixels, all of palette index 0, in a few
// hundred bytes: it ends at once with the end-of-bitmap code.
QByteArray TinyRle8(int w, int h) {
    return Rle8(w, h, Bytes({0, 1}));
}

// There is no reason field, because the formats share one message. The builder takes the size, so
// the test can ask each format for the same one.
struct OverLimit {
    const char* what;
    const char* fileName;
    std::function<QByteArray(int w, int h)> bytes;
};

void PrintTo(const OverLimit& o, std::ostream* os) {
    *os << o.what;
}

// Tiny files that declare a picture one row above 4096 x 4096: each format
// refuses it before making it, naming its size and the limit.
const OverLimit kOverLimit[] = {
    {"bmp rle8", "a.bmp", TinyRle8},
    {"bmp 24", "a.bmp", [](int w, int h) { return Bmp24(w, h, 120); }},
    {"png", "a.png", [](int w, int h) { return PngWithSize(uint32_t(w), uint32_t(h)); }},
    {"jpeg", "a.jpg", JpegWithSize},
    {"tga", "a.tga", [](int w, int h) { return Tga(10, w, h, Bytes({0xFF}) + Bgr('R')); }},
    {"pcx", "a.pcx", [](int w, int h) { return Pcx24(w, h, w + (w & 1), QByteArray(30, 0)); }},
    {"tiff", "a.tif", [](int w, int h) { return GreyTiff(w, h, QByteArray(7, 'x')); }},
    {"webp", "a.webp", [](int w, int h) { return WebpLosslessWithSize(uint32_t(w), uint32_t(h)); }},
    {"gif", "a.gif", GifWithSize},
};

class PictureOverLimit : public ::testing::TestWithParam<OverLimit> {};

TEST_P(PictureOverLimit, IsRefusedWithItsSizeAndTheLimit) {
    const OverLimit& o = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(o.fileName));
    // 4096 x 4097 is 16,781,312 pixels, 4096 more than the limit: the smallest excess at this
    // width.
    ASSERT_TRUE(WriteFileBytes(path, o.bytes(4096, 4097)));
    // Shows that the refusal must come from the declared size, as the file itself is small.
    EXPECT_LT(QFileInfo(path).size(), 4096) << "the file itself is tiny";
    const auto picture = LoadPicture(path);
    ASSERT_FALSE(picture) << "read as " << picture->width() << "x" << picture->height();
    EXPECT_EQ(
        picture.message(),
        CannotLoadPictureMessage(
            path, "the picture is too large (4096 x 4097 pixels; the limit is 16 megapixels)"));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureOverLimit, ::testing::ValuesIn(kOverLimit),
                         [](const auto& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return name;
                         });

// At the limit itself a picture is read: the limit is the one the message names.
TEST(PictureAtLimit, IsRead) {
    // The end-of-bitmap code comes at once, so a full-size picture is made from a tiny file and
    // compared with the exact limit, which is still allowed.
    const auto picture = DecodePicture(TinyRle8(4096, 4096), "a.bmp");
    ASSERT_TRUE(picture) << picture.message().toStdString();
    EXPECT_EQ(picture->size(), QSize(4096, 4096));
    EXPECT_EQ(kMaxPicturePixels, 4096 * 4096);
}

// A lower limit is named as it is.
TEST(PictureOverLimit, NamesALowerLimit) {
    // The limit is 1,048,576 pixels and the picture has 1,049,600. A megapixel in these messages
    // is 2^20 pixels, and one of them is written in the singular.
    EXPECT_EQ(DecodePicture(TinyRle8(1025, 1024), "a.bmp", 1 << 20).message(),
              "the picture is too large (1025 x 1024 pixels; the limit is 1 megapixel)");
    // 4,000,000 is no whole number of such megapixels, so the message gives the limit in pixels.
    EXPECT_EQ(DecodePicture(TinyRle8(2001, 2000), "a.bmp", 2000 * 2000).message(),
              "the picture is too large (2001 x 2000 pixels; the limit is 4000000 pixels)");
}

// ---- sweeps over small valid files -----------------------------------------

struct Fixture {
    const char* what;
    const char* fileName;
    QByteArray bytes;
    // A negative value means that the file is whole only at its full length.
    qsizetype wholeFrom; // shorter prefixes must fail
};

// Small files that decode, chosen to reach different paths: raw and packed rows, runs and
// literals, a delta, padding, and mapped colours. Both sweeps decode each of them many times, so
// they should stay small.
std::vector<Fixture> Fixtures() {
    PcxFields vga;
    vga.planes = 1;
    vga.xMax = 3;
    vga.yMax = 1;
    vga.bytesPerLine = 4;
    // Expands to 1 1 1 2 / 2 2 3 0: the second run crosses from the first row into the second.
    const QByteArray vgaData = Bytes({0xC3, 1, 0xC3, 2, 3, 0});
    TgaFields mapped;
    mapped.colorMapType = 1;
    mapped.imageType = 9;
    mapped.mapLength = 3;
    mapped.mapEntryBits = 16;
    mapped.width = 3;
    mapped.height = 2;
    mapped.pixelBits = 8;
    // Some files are whole before their last byte: the 24-bit bitmap can lose its final three
    // bytes, and the VGA PCX its palette after the pixel data. The mapped Targa uses index 9 with
    // a map of 3 entries and must still decode.
    return {
        {"bmp 24", "a.bmp", *EncodeBmp(CornerPicture()), EncodeBmp(CornerPicture())->size() - 3},
        {"rle8", "a.bmp", Rle8(4, 3, Bytes({3, 1, 1, 2, 0, 0, 0, 3, 0, 1, 2, 0,
                                            1, 3, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1})),
         -1},
        {"rle8 runs into the padding", "a.bmp",
         Rle8(13, 2, Bytes({16, 1, 0, 0, 10, 2, 0, 4, 3, 3, 3, 1, 2, 3, 0, 0, 0, 1})),
         16}, // whole once the last row has ended
        {"rle4", "a.bmp", Rle4(5, 2, Bytes({5, 0x12, 0, 0, 0, 5, 0x34, 0x43, 0x40, 0, 0, 1})), -1},
        {"tga 24", "a.tga", Tga(2, 3, 2, QByteArray(18, 7)), -1},
        {"tga rle", "a.tga",
         Tga(10, 3, 2, Bytes({0x83}) + Bgr('R') + Bytes({0x01}) + Bgr('B') + Bgr('Y')), -1},
        {"tga mapped rle", "a.tga",
         TgaHeader(mapped) + QByteArray(6, 0x33) + Bytes({0x82, 1, 0x02, 2, 0, 9}), -1},
        {"pcx 24", "a.pcx", *EncodePcx(CornerPicture()), -1},
        {"pcx vga", "a.pcx", PcxHeader(vga) + vgaData + PcxVgaPalette(kPalette),
         128 + vgaData.size()},
        {"tiff grey", "a.tif", GreyTiff(4, 3, QByteArray("0123456789AB")), -1},
        {"tiff", "a.tif", *EncodeTiff(CornerPicture(), false), -1},
        {"tiff with alpha", "a.tif", *EncodeTiff(CornerPicture(), true), -1},
        {"webp lossless", "a.webp", *EncodeWebp(CornerPicture()), -1},
        {"webp lossy", "a.webp", *EncodeWebp(CornerPicture(), true), -1},
    };
}

// Every prefix of a valid file: an error (or, past the point where the
// pixels are whole, the picture); never a read past the end.
TEST(DamagedPictureSweep, EveryTruncation) {
    for (const Fixture& f : Fixtures()) {
        // If the uncut file didn't decode, the failures of its prefixes would prove nothing.
        ASSERT_TRUE(DecodePicture(f.bytes, f.fileName)) << f.what;
        const qsizetype whole = f.wholeFrom < 0 ? f.bytes.size() : f.wholeFrom;
        for (qsizetype n = 0; n < f.bytes.size(); ++n) {
            const QByteArray cut(f.bytes.constData(), n); // a copy: ASan sees its true end
            const auto img = DecodePicture(cut, f.fileName);
            // Longer prefixes are decoded too, for the sanitizer's sake, but either result is
            // accepted.
            if (n < whole) {
                EXPECT_FALSE(img) << f.what << " cut to " << n << " bytes";
            }
        }
    }
}

// Every byte of a valid file set to a few other values: an error or a
// picture within the size limit, never a crash or an out-of-bounds access.
// A changed size field may declare a valid picture of tens of megapixels
// (a run-length bitmap can be mostly empty); a lower limit keeps those from
// slowing the sweep.
TEST(DamagedPictureSweep, EveryByteChanged) {
    constexpr qint64 kLimit = 1 << 20;
    int errors = 0, pictures = 0;
    for (const Fixture& f : Fixtures()) {
        for (qsizetype i = 0; i < f.bytes.size(); ++i) {
            // Besides the extremes and the top bit, flipping the lowest bit turns a count or size
            // into its neighbour, which finds errors of one. A value may equal the old byte; the
            // file is then unchanged.
            for (int value : {0x00, 0xFF, 0x80, uint8_t(f.bytes[i]) ^ 0x01}) {
                QByteArray changed = f.bytes;
                changed[i] = char(value);
                const auto img = DecodePicture(changed, f.fileName, kLimit);
                if (img) {
                    ++pictures;
                    // Multiplied in 64 bits, so the check itself can't overflow.
                    EXPECT_LE(qint64(img->width()) * img->height(), kLimit);
                    EXPECT_EQ(img->format(), QImage::Format_RGB32);
                } else {
                    ++errors;
                    EXPECT_FALSE(img.message().isEmpty());
                }
            }
        }
    }
    // If either count stayed at zero, one of the two branches above would never have been tested.
    EXPECT_GT(errors, 0);
    EXPECT_GT(pictures, 0);
}

} // namespace
} // namespace plk
