/*
 * Appends the parts of a GIF89a stream to a byte array. Each function adds its bytes at the end,
 * so the order of calls is the order in the file: header, optional loop extension, then for each
 * picture an optional graphic control directly before its image, and the trailer last. Only the
 * image step reports failure, and by then its descriptor is already in the buffer, so the caller
 * must discard the buffer.
 */
#include "gif_blocks.h"

#include "byte_io.h"

#include <algorithm>

namespace plk {

namespace {

// Colour tables hold 2^bits entries; the unused tail is black.
void PutColorTable(QByteArray& out, const std::vector<QRgb>& palette, int bits) {
    const size_t entries = size_t(1) << bits;
    for (size_t i = 0; i < entries; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        PutU8(out, qRed(c));
        PutU8(out, qGreen(c));
        PutU8(out, qBlue(c));
    }
}

// The smallest n from 1 up with 2^n at least the palette size: 5 colours give 3, 256 give 8, an
// empty palette gives 1. Above 256 entries the result no longer fits the 3-bit size field.
int TableBits(const std::vector<QRgb>& palette) {
    int bits = 1;
    while ((size_t(1) << bits) < palette.size())
        ++bits;
    return bits;
}

} // namespace

void PutGifHeader(QByteArray& out, int screenWidth, int screenHeight,
                  const std::vector<QRgb>& palette) {
    // With 5 colours bits is 3: the packed byte becomes 0x80 | 0x70 | 2 = 0xF2, and 8 table
    // entries must follow.
    const int bits = TableBits(palette);
    out.append("GIF89a", 6);
    PutLe16(out, static_cast<unsigned>(screenWidth));
    PutLe16(out, static_cast<unsigned>(screenHeight));
    // Global table present, 8 bits of colour resolution, not sorted, size.
    PutU8(out, 0x80 | (7 << 4) | (bits - 1));
    PutU8(out, 0); // background colour index
    PutU8(out, 0); // no aspect ratio
    PutColorTable(out, palette, bits);
}

void PutGifLoopForever(QByteArray& out) {
    PutU8(out, 0x21);
    PutU8(out, 0xFF);
    PutU8(out, 11);
    out.append("NETSCAPE2.0", 11);
    PutU8(out, 3);
    PutU8(out, 1);
    PutLe16(out, 0); // loop count 0: for ever
    PutU8(out, 0);
}

void PutGifGraphicControl(QByteArray& out, int delayCentiseconds) {
    PutU8(out, 0x21);
    PutU8(out, 0xF9);
    PutU8(out, 4);
    PutU8(out, 1 << 2); // disposal: leave the frame in place; no transparency
    PutLe16(out, static_cast<unsigned>(std::clamp(delayCentiseconds, 0, 0xFFFF)));
    PutU8(out, 0); // transparent index, unused
    PutU8(out, 0);
}

void PutGifTransparentControl(QByteArray& out, int delayCentiseconds, int transparentIndex) {
    PutU8(out, 0x21);
    PutU8(out, 0xF9);
    PutU8(out, 4);
    PutU8(out, (2 << 2) | 1); // disposal: restore to the background; transparency on
    PutLe16(out, static_cast<unsigned>(std::clamp(delayCentiseconds, 0, 0xFFFF)));
    PutU8(out, static_cast<unsigned>(std::clamp(transparentIndex, 0, 0xFF)));
    PutU8(out, 0);
}

bool PutGifImage(QByteArray& out, const IndexedImage& image, bool localPalette,
                 const GifCompressor& compressor) {
    PutU8(out, 0x2C);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<unsigned>(image.width));
    PutLe16(out, static_cast<unsigned>(image.height));
    const int bits = TableBits(image.palette);
    // Without a local table the indices refer to the global one, so the header must have been
    // given this same palette.
    PutU8(out, localPalette ? 0x80 | (bits - 1) : 0); // never interlaced
    if (localPalette) PutColorTable(out, image.palette, bits);
    // Calling an empty std::function would throw, hence the default.
    const GifCompressor& compress = compressor ? compressor : GifCompressor(GiflibLzwCompress);
    return compress(out, image.height, image.width, image.BitsPerPixel(), image.pixels.data(),
                    false);
}

void PutGifTrailer(QByteArray& out) {
    PutU8(out, 0x3B);
}

} // namespace plk
