#pragma once
// How canvas colours become pixels of the Format_RGB32 images under TBitmap.
#include "colors.h"

#include <QRgb>

namespace plk {

// The opaque pixel a colour paints: system colours resolved, low three bytes.
inline QRgb PixelOf(TColor c) {
    const TColor v = ColorToRGB(c);
    return qRgb(GetRValue(v), GetGValue(v), GetBValue(v));
}

// The pixel of a colour's low three bytes as they stand (no system colours).
inline QRgb PixelOfLowBytes(TColor c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Pixels compare by their colour bytes; the padding byte carries nothing.
inline bool SameRgb(QRgb a, QRgb b) {
    return ((a ^ b) & 0x00FFFFFFu) == 0;
}

} // namespace plk
