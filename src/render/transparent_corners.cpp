#include "transparent_corners.h"

#include "platform/canvas_pixels.h"
#include "platform/tcanvas.h"

namespace plk {

namespace {

// Names no gradient style: the painter fills the body white.
constexpr int32_t kWhiteGradientType = 14;

} // namespace

QImage ShapeCoverage(const TButtonLayout& layout, const TSharedShape& shape, int width,
                     int height) {
    // Every part the painter draws in white on black: body, shadow and
    // outline, each with its own geometry untouched. Every gradient style
    // paints the whole of the body's clip region, so the style past the last,
    // a plain white fill of that region, stands for all of them at a
    // fraction of the cost.
    TButtonLayout white = layout;
    if (white.GradientType > 0) white.GradientType = kWhiteGradientType;
    white.BackgroundColor = clWhite;
    white.GradientColor = clWhite;
    white.ShadowColor = clWhite;
    white.OutlineColor = clWhite;
    TBitmap canvas(width, height);
    TCanvas& c = canvas.Canvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = clBlack;
    c.FillRect(TRect64(0, 0, width, height));
    DrawLayoutBody(canvas, white, shape);

    QImage coverage(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(canvas.Image().constScanLine(y));
        uchar* dst = coverage.scanLine(y);
        for (int x = 0; x < width; ++x)
            dst[x] = SameRgb(src[x], qRgb(0, 0, 0)) ? 0 : 255;
    }
    return coverage;
}

QImage WithTransparentCorners(const TBitmap& button, const TButtonLayout& layout,
                              const TSharedShape& shape) {
    const int w = button.Width(), h = button.Height();
    QImage out = button.Image().convertToFormat(QImage::Format_ARGB32);
    if (out.isNull()) return out;
    const QImage coverage = ShapeCoverage(layout, shape, w, h);
    const QRgb key = PixelOf(layout.TransparentColor);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* covered = coverage.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (!covered[x] && SameRgb(row[x], key))
                row[x] &= 0x00FFFFFFu;
            else
                row[x] |= 0xFF000000u;
        }
    }
    return out;
}

} // namespace plk
