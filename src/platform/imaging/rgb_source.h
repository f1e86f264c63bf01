#pragma once
// What every writer starts from: the picture as 0xffRRGGBB pixels
// (QImage::Format_RGB32, as plk::TBitmap holds it), never empty.
#include "image_encoders.h"
#include "platform/result.h"

#include <QImage>

namespace plk {

// The picture converted to Format_RGB32 (shared, not copied, when it already
// is), or an error for an empty picture.
Result<QImage> RgbSourceImage(const QImage& image);

inline const QRgb* RgbRow(const QImage& rgb32, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
}

} // namespace plk
