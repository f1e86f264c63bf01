#pragma once
// Builders of hand-made picture files, field by field as the formats lay
// them out, for the reader tests and the table of damaged files.
#include "imaging_test_support.h"

#include <QByteArray>
#include <vector>

namespace plk::test {

// 128-byte PCX header.
struct PcxFields {
    int version = 5, encoding = 1, bitsPerPixel = 8, planes = 3;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int bytesPerLine = 0;
    std::vector<QRgb> egaPalette; // up to 16 entries
};

inline QByteArray PcxHeader(const PcxFields& s) {
    QByteArray b;
    b.append(char(0x0A));
    b.append(char(s.version));
    b.append(char(s.encoding));
    b.append(char(s.bitsPerPixel));
    Le16(b, s.xMin);
    Le16(b, s.yMin);
    Le16(b, s.xMax);
    Le16(b, s.yMax);
    Le16(b, 72);
    Le16(b, 72);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < int(s.egaPalette.size()) ? s.egaPalette[i] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    b.append(char(0));
    b.append(char(s.planes));
    Le16(b, s.bytesPerLine);
    Le16(b, 1);
    Le16(b, 0);
    Le16(b, 0);
    b.append(54, '\0');
    return b;
}

// 0x0C and 256 RGB entries; those not given are black.
inline QByteArray PcxVgaPalette(const std::vector<QRgb>& colors) {
    QByteArray b(1, char(0x0C));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(colors.size()) ? colors[i] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    return b;
}

// A BMP file with a 40-byte BITMAPINFOHEADER; `extra` (bit masks) follows
// the header, then the palette (4 bytes an entry), then the pixel data.
struct BmpFields {
    int width = 0, height = 0, bitCount = 24;
    uint32_t compression = 0, colorsUsed = 0;
    QByteArray extra;
    std::vector<QRgb> palette;
};

inline QByteArray BmpFile(const BmpFields& s, const QByteArray& pixels) {
    QByteArray info;
    Le32(info, 40);
    Le32(info, uint32_t(s.width));
    Le32(info, uint32_t(s.height));
    Le16(info, 1);
    Le16(info, s.bitCount);
    Le32(info, s.compression);
    Le32(info, uint32_t(pixels.size()));
    Le32(info, 2835);
    Le32(info, 2835);
    Le32(info, s.colorsUsed);
    Le32(info, 0);
    info += s.extra;
    for (QRgb c : s.palette) {
        info.append(char(qBlue(c)));
        info.append(char(qGreen(c)));
        info.append(char(qRed(c)));
        info.append(char(0));
    }
    QByteArray b("BM");
    Le32(b, uint32_t(14 + info.size() + pixels.size()));
    Le32(b, 0);
    Le32(b, uint32_t(14 + info.size()));
    return b + info + pixels;
}

// 18-byte Targa header.
struct TgaFields {
    int idLength = 0, colorMapType = 0, imageType = 2;
    int mapFirst = 0, mapLength = 0, mapEntryBits = 0;
    int width = 0, height = 0, pixelBits = 24, descriptor = 0;
};

inline QByteArray TgaHeader(const TgaFields& s) {
    QByteArray b;
    b.append(char(s.idLength));
    b.append(char(s.colorMapType));
    b.append(char(s.imageType));
    Le16(b, s.mapFirst);
    Le16(b, s.mapLength);
    b.append(char(s.mapEntryBits));
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, s.width);
    Le16(b, s.height);
    b.append(char(s.pixelBits));
    b.append(char(s.descriptor));
    return b;
}

// A little-endian, uncompressed, 8-bit grey TIFF of one strip: its
// directory first, then `pixels` (which may be fewer than the strip's
// declared width x height bytes).
inline QByteArray GreyTiff(int width, int height, const QByteArray& pixels) {
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    const struct {
        int tag, type;
        uint32_t value;
    } entries[] = {{256, 4, w}, {257, 4, h}, {258, 3, 8},
                   {259, 3, 1}, {262, 3, 1}, {273, 4, 8 + 2 + 9 * 12 + 4},
                   {277, 3, 1}, {278, 4, h}, {279, 4, w * h}};
    QByteArray b("II*\0", 4);
    Le32(b, 8);
    Le16(b, 9);
    for (const auto& e : entries) {
        Le16(b, e.tag);
        Le16(b, e.type);
        Le32(b, 1);
        Le32(b, e.value); // a SHORT sits in the low half, little-endian
    }
    Le32(b, 0);
    return b + pixels;
}

// Blue, green, red bytes of an art colour, as BMP and Targa store them.
inline QByteArray Bgr(char art) {
    const QRgb c = ArtColor(art);
    return Bytes({qBlue(c), qGreen(c), qRed(c)});
}

} // namespace plk::test
