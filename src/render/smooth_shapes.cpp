#include "smooth_shapes.h"

#include "gradient_fill.h"
#include "platform/canvas_pixels.h"
#include "platform/coverage_raster.h"
#include "platform/tcanvas.h"

#include <algorithm>
#include <cstring>

namespace plk {

namespace {

using raster::SmoothBox;

constexpr int64_t kKeptGradientPixels = int64_t(1) << 20;

int Channel(QRgb p, int shift) {
    return int((p >> shift) & 0xFFu);
}

// a * pa + b * pb + (1 - a - b) * under, per channel, rounded.
QRgb Mix(double a, QRgb pa, double b, QRgb pb, QRgb under) {
    const double u = std::max(0.0, 1.0 - a - b);
    auto mix = [&](int shift) {
        const double v = a * Channel(pa, shift) + b * Channel(pb, shift) + u * Channel(under, shift);
        return uint32_t(std::clamp(int(v + 0.5), 0, 255));
    };
    return 0xFF000000u | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

double CoverAt(const SmoothBox& box, const SmoothBox::RowCover& row, int64_t x, int64_t y) {
    if (row.Full(x)) return 1.0;
    return row.Reaches(x) ? box.Cover(x, y) : 0.0;
}

// The columns of row y that may change: the region's reach cut to the bitmap
// and the clip.
bool Columns(const TBitmap& bitmap, const SmoothBox::RowCover& row, int64_t y, int& a, int& b) {
    int from, to;
    bitmap.Canvas().WritableRow(y, from, to);
    a = int(std::clamp<int64_t>(row.X0, from, to));
    b = int(std::clamp<int64_t>(row.X1, from, to));
    return a < b;
}

int ClampedColumn(int64_t x, int a, int b) {
    return int(std::clamp<int64_t>(x, a, b));
}

} // namespace

void PaintSmoothFigure(TBitmap& bitmap, raster::FigureKind kind, const TRect64& box,
                       int64_t corner, int64_t penWidth, TColor penColor, TColor brushColor) {
    const raster::SmoothFigure f(kind, box, corner, corner, penWidth);
    const SmoothBox& outer = f.Outline();
    const SmoothBox& inner = f.BrushArea();
    if (outer.Empty()) return;
    const QRgb pen = PixelOf(penColor), brush = PixelOf(brushColor);
    // Without a pen the outline is the brush area: the brush fills it all.
    const QRgb ring = f.HasPen() ? pen : brush;
    const int64_t from = std::max<int64_t>(outer.Top(), 0);
    const int64_t to = std::min<int64_t>(outer.Bottom(), bitmap.Height());
    for (int64_t y = from; y < to; ++y) {
        const SmoothBox::RowCover o = outer.Row(y);
        int a, b;
        if (!Columns(bitmap, o, y, a, b)) continue;
        const SmoothBox::RowCover i = f.HasPen() ? inner.Row(y) : SmoothBox::RowCover{};
        QRgb* px = reinterpret_cast<QRgb*>(bitmap.Image().scanLine(int(y)));
        // Runs of one colour: the brush area's whole pixels, and the ring's
        // whole pixels that the brush area does not reach.
        const int brushFrom = ClampedColumn(i.Full0, a, b), brushTo = ClampedColumn(i.Full1, a, b);
        if (brushFrom < brushTo) std::fill(px + brushFrom, px + brushTo, brush);
        for (int x = a; x < b; ++x) {
            if (x >= brushFrom && x < brushTo) {
                x = brushTo - 1;
                continue;
            }
            const double co = CoverAt(outer, o, x, y);
            const double ci = f.HasPen() ? CoverAt(inner, i, x, y) : 0.0;
            if (co >= 1.0 && ci <= 0.0) {
                px[x] = ring;
                continue;
            }
            // The brush area lies inside the outline: the ring has the rest.
            px[x] = Mix(ci, brush, std::max(0.0, co - ci), ring, px[x]);
        }
    }
}

void PaintSmoothGradient(TBitmap& bitmap, raster::FigureKind kind, const TRect64& box,
                         int64_t corner, uint8_t style, TColor startColor, TColor endColor) {
    // The clip region's figure is that of a 1-pixel pen's outline.
    const raster::SmoothFigure f(kind, box, corner, corner, 1);
    const SmoothBox& region = f.Outline();
    if (region.Empty()) return;
    const int W = bitmap.Width(), H = bitmap.Height();
    // The gradient is made on a bitmap of its own and shown through the
    // coverage; kept between calls, as every control change redraws it.
    static thread_local TBitmap gradient;
    if (gradient.Width() != W || gradient.Height() != H) gradient = TBitmap(W, H);
    GradientFill(gradient.Canvas(), style, startColor, endColor, Rect(0, 0, W, H));
    const int64_t from = std::max<int64_t>(region.Top(), 0);
    const int64_t to = std::min<int64_t>(region.Bottom(), H);
    for (int64_t y = from; y < to; ++y) {
        const SmoothBox::RowCover r = region.Row(y);
        int a, b;
        if (!Columns(bitmap, r, y, a, b)) continue;
        QRgb* px = reinterpret_cast<QRgb*>(bitmap.Image().scanLine(int(y)));
        const QRgb* g = reinterpret_cast<const QRgb*>(gradient.Image().constScanLine(int(y)));
        const int fullFrom = ClampedColumn(r.Full0, a, b), fullTo = ClampedColumn(r.Full1, a, b);
        if (fullFrom < fullTo)
            std::memcpy(px + fullFrom, g + fullFrom, size_t(fullTo - fullFrom) * sizeof(QRgb));
        for (int x = a; x < b; ++x) {
            if (x >= fullFrom && x < fullTo) {
                x = fullTo - 1;
                continue;
            }
            px[x] = Mix(region.Cover(x, y), g[x], 0.0, 0, px[x]);
        }
    }
    // A big work bitmap is not held on to between drawings.
    if (int64_t(W) * H > kKeptGradientPixels) gradient = TBitmap();
}

} // namespace plk
