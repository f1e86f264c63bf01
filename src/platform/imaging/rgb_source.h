#pragma once
// What every writer starts from: the picture as 0xffRRGGBB pixels
// (QImage::Format_RGB32, as plk::TBitmap holds it), never empty.
#include "image_encoders.h"
#include "platform/result.h"

#include <QImage>
#include <cstdint>

namespace plk {

// The picture converted to Format_RGB32 (shared, not copied, when it already
// is), or an error for an empty picture.
Result<QImage> RgbSourceImage(const QImage& image);

// The picture converted to Format_ARGB32 (0xAARRGGBB, not premultiplied), for
// the writers that keep transparency; an error for an empty picture.
Result<QImage> ArgbSourceImage(const QImage& image);

inline const QRgb* RgbRow(const QImage& rgb32, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
}

// Writes a row's pixels as blue-green-red byte triples, as BMP and Targa
// store them; returns the byte after the last one written.
inline uint8_t* PutBgrRow(const QRgb* row, int width, uint8_t* dst) {
    for (int x = 0; x < width; ++x) {
        *dst++ = static_cast<uint8_t>(qBlue(row[x]));
        *dst++ = static_cast<uint8_t>(qGreen(row[x]));
        *dst++ = static_cast<uint8_t>(qRed(row[x]));
    }
    return dst;
}

} // namespace plk
