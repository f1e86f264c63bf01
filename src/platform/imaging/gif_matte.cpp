/*
 * Settles each pixel in place from its own alpha, mixing the visible ones channel by channel.
 */
#include "gif_matte.h"

namespace plk {

namespace {

int Blend(int colour, int alpha, int matte) {
    // Rounded to the nearest level: (colour·a + matte·(255 − a)) / 255.
    const int v = colour * alpha + matte * (255 - alpha);
    // Adding 127 makes the truncating division round: 12900 / 255 gives 51, not 50.
    return (v + 127) / 255;
}

} // namespace

QImage OverMatte(QImage argb32, QRgb matte) {
    for (int y = 0; y < argb32.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(argb32.scanLine(y));
        for (int x = 0; x < argb32.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (a == 255) continue;
            if (a < kGifVisibleAlpha) {
                // Palette reduction recognises transparency by alpha 0 alone.
                row[x] = p & 0x00FFFFFFu;
                continue;
            }
            // qRgb sets alpha to 255.
            row[x] = qRgb(Blend(qRed(p), a, qRed(matte)), Blend(qGreen(p), a, qGreen(matte)),
                          Blend(qBlue(p), a, qBlue(matte)));
        }
    }
    return argb32;
}

} // namespace plk
