#include "smooth_shapes.h"

#include "gradient_fill.h"
#include "platform/canvas_pixels.h"
#include "platform/coverage_raster.h"
#include "platform/tcanvas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace plk {

namespace {

using raster::SmoothBox;

constexpr int64_t kKeptGradientPixels = int64_t(1) << 20;

int Channel(QRgb p, int shift) {
    return int((p >> shift) & 0xFFu);
}

// a * pa + b * pb + (1 - a - b) * under, per channel, rounded (weights in
// 16-bit fixed point: far finer than a channel step).
QRgb Mix(double a, QRgb pa, double b, QRgb pb, QRgb under) {
    constexpr double kOne = 65536.0;
    const auto wa = uint32_t(std::clamp(a, 0.0, 1.0) * kOne + 0.5);
    const auto wb = std::min(uint32_t(std::clamp(b, 0.0, 1.0) * kOne + 0.5), 65536u - wa);
    const uint32_t wu = 65536u - wa - wb;
    auto mix = [&](int shift) {
        const uint32_t v = wa * uint32_t(Channel(pa, shift)) + wb * uint32_t(Channel(pb, shift)) +
                           wu * uint32_t(Channel(under, shift));
        return (v + 32768u) >> 16;
    };
    return 0xFF000000u | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

// The coverage of a box's edge pixels, worked out once for its top-left
// quarter (the rest mirror it) and kept for boxes of the same size and
// corners: the shadow has the body's, and the three states and every redraw
// of an unchanged size reuse them.
class EdgeTable {
public:
    explicit EdgeTable(const SmoothBox& box)
        : w_(box.Right() - box.Left()), h_(box.Bottom() - box.Top()) {
        const int64_t rows = (h_ + 1) / 2, halfW = (w_ + 1) / 2;
        rows_.resize(size_t(rows));
        for (int64_t k = 0; k < rows; ++k) {
            const SmoothBox::RowCover rc = box.Row(box.Top() + k);
            Row& row = rows_[size_t(k)];
            row.Lo = rc.X0 - box.Left();
            const int64_t end = std::min(rc.Full0 > rc.X0 ? rc.Full0 - box.Left() : halfW, halfW);
            row.At = uint32_t(values_.size());
            row.Count = int32_t(std::max<int64_t>(end - row.Lo, 0));
            values_.resize(values_.size() + size_t(row.Count));
            box.CoverRun(box.Top() + k, box.Left() + row.Lo, box.Left() + row.Lo + row.Count,
                         values_.data() + row.At);
        }
    }

    // For pixels at (j, k) from the box's top-left corner, inside the box.
    double At(int64_t j, int64_t k) const {
        k = std::min(k, h_ - 1 - k);
        j = std::min(j, w_ - 1 - j);
        const Row& row = rows_[size_t(k)];
        if (j < row.Lo) return 0;
        if (j >= row.Lo + row.Count) return 1;
        return values_[row.At + size_t(j - row.Lo)];
    }

    // Tables are made for boxes up to this side; others (absurd records)
    // have their pixels worked out one by one where they meet the bitmap.
    static constexpr int64_t kMaxSide = int64_t(1) << 14;

private:
    struct Row {
        int64_t Lo = 0;    // first column the region reaches
        uint32_t At = 0;   // its coverage in values_
        int32_t Count = 0; // columns up to the first whole one or the middle
    };
    int64_t w_, h_;
    std::vector<Row> rows_;
    std::vector<float> values_;
};

struct EdgeTableKey {
    int64_t W = -1, H = -1, CornerW = 0, CornerH = 0;
    bool operator==(const EdgeTableKey&) const = default;
};

// The tables of the last boxes drawn on this thread.
std::shared_ptr<const EdgeTable> TableFor(const SmoothBox& box) {
    const EdgeTableKey key{box.Right() - box.Left(), box.Bottom() - box.Top(), box.CornerWidth(),
                           box.CornerHeight()};
    if (key.W > EdgeTable::kMaxSide || key.H > EdgeTable::kMaxSide) return nullptr;
    struct Entry {
        EdgeTableKey Key;
        std::shared_ptr<const EdgeTable> Table;
    };
    static thread_local std::array<Entry, 8> recent;
    for (size_t k = 0; k < recent.size(); ++k)
        if (recent[k].Table && recent[k].Key == key) {
            const auto at = recent.begin() + ptrdiff_t(k);
            std::rotate(recent.begin(), at, at + 1);
            return recent[0].Table;
        }
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = {key, std::make_shared<const EdgeTable>(box)};
    return recent[0].Table;
}

// A box's coverage as the painters ask for it, row by row.
class EdgeCover {
public:
    explicit EdgeCover(const SmoothBox& box) : box_(box), table_(TableFor(box)) {}
    double At(const SmoothBox::RowCover& row, int64_t x, int64_t y) const {
        if (row.Full(x)) return 1.0;
        if (!row.Reaches(x)) return 0.0;
        return table_ ? table_->At(x - box_.Left(), y - box_.Top()) : box_.Cover(x, y);
    }

private:
    const SmoothBox& box_;
    std::shared_ptr<const EdgeTable> table_;
};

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

void PaintSmoothFigure(TBitmap& bitmap, raster::FigureKind kind, const TRect64& box, int64_t corner,
                       int64_t penWidth, TColor penColor, TColor brushColor,
                       const SmoothBox* paintedOver) {
    const raster::SmoothFigure f(kind, box, corner, corner, penWidth);
    const SmoothBox& outer = f.Outline();
    const SmoothBox& inner = f.BrushArea();
    if (outer.Empty()) return;
    const QRgb pen = PixelOf(penColor), brush = PixelOf(brushColor);
    const EdgeCover outerCover(outer);
    const std::optional<EdgeCover> innerCover =
        f.HasPen() && !inner.Empty() ? std::optional<EdgeCover>(inner) : std::nullopt;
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
        auto blend = [&](int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                const double co = outerCover.At(o, x, y);
                const double ci = innerCover ? innerCover->At(i, x, y) : 0.0;
                // The brush area lies inside the outline: the ring has the rest.
                px[x] = Mix(ci, brush, std::max(0.0, co - ci), ring, px[x]);
            }
        };
        // The row in runs between the places where a coverage changes kind:
        // whole pixels of the brush area or of the ring are filled at once,
        // the others blended one by one.
        const SmoothBox::RowCover n = paintedOver ? paintedOver->Row(y) : SmoothBox::RowCover{};
        std::array<int, 10> cuts{a,
                                 b,
                                 ClampedColumn(o.Full0, a, b),
                                 ClampedColumn(o.Full1, a, b),
                                 ClampedColumn(i.X0, a, b),
                                 ClampedColumn(i.X1, a, b),
                                 ClampedColumn(i.Full0, a, b),
                                 ClampedColumn(i.Full1, a, b),
                                 ClampedColumn(n.Full0, a, b),
                                 ClampedColumn(n.Full1, a, b)};
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const int x0 = cuts[k], x1 = cuts[k + 1];
            if (x0 >= x1 || n.Full(x0)) continue;
            if (!o.Full(x0) || (i.Reaches(x0) && !i.Full(x0)))
                blend(x0, x1);
            else
                std::fill(px + x0, px + x1, i.Full(x0) ? brush : ring);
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
    const EdgeCover cover(region);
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
            px[x] = Mix(cover.At(r, x, y), g[x], 0.0, 0, px[x]);
        }
    }
    // A big work bitmap is not held on to between drawings.
    if (int64_t(W) * H > kKeptGradientPixels) gradient = TBitmap();
}

} // namespace plk
