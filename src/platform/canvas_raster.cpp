/*
 * Works out which pixels figures, pens and thick lines cover, as half-open spans and outlines,
 * without touching a bitmap. For a figure, FigureBoxesOf places an outer and an inner box,
 * RoundedBox turns a box into one span per row, and the pen is what the outer span has beyond the
 * inner one. PenStroke turns a thick line into a convex polygon, while ScanEdge prepares a polygon
 * side for stepping from row to row in whole numbers, without rounding drift.
 */
#include "canvas_raster.h"

#include <cmath>
#include <cstdlib>

namespace plk::raster {

namespace {

__extension__ typedef __int128 i128; // GCC and clang have it; ISO C++ does not

// Floor division for a positive divisor.
i128 FloorDiv(i128 n, i128 d) {
    // C++ division cuts toward zero: -7 / 2 gives -3 with remainder -1, and the correction makes
    // it -4.
    i128 q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

// std::clamp needs size >= 0; RoundedBox returns early for an empty box to ensure that.
int64_t ClampCorner(int64_t c, int64_t size) {
    return std::clamp<int64_t>(c, 0, size);
}

} // namespace

TRect64 Ordered(const TRect64& box) {
    return TRect64(std::min(box.Left, box.Right), std::min(box.Top, box.Bottom),
                   std::max(box.Left, box.Right), std::max(box.Top, box.Bottom));
}

RoundedBox::RoundedBox(const TRect64& box, int64_t cornerW, int64_t cornerH)
    : empty_(box.Left >= box.Right || box.Top >= box.Bottom), l_(box.Left), t_(box.Top),
      r_(box.Right), b_(box.Bottom) {
    if (empty_) return;
    // A corner is given by its full width, so the radius is half: corner 30 on a box 20 wide is
    // cut to 20, radius 10, and the two curves meet.
    rx_ = double(ClampCorner(cornerW, r_ - l_)) / 2.0;
    ry_ = double(ClampCorner(cornerH, b_ - t_)) / 2.0;
}

RoundedBox RoundedBox::Ellipse(const TRect64& box) {
    return RoundedBox(box, box.Right - box.Left, box.Bottom - box.Top);
}

Span RoundedBox::Row(int64_t y) const {
    if (empty_ || y < t_ || y >= b_) return {};
    // Mirror the lower half onto the upper one so both halves match exactly.
    const double yc = double(std::min(y - t_, b_ - 1 - y)) + 0.5;
    int64_t off = 0;
    // Only corner rows are inset. yc is at least 0.5, so a radius of 0 never gets here and is
    // never divided by.
    if (yc < ry_) {
        const double t = (ry_ - yc) / ry_;
        // rx * (1 - sqrt(1 - t^2)), written to stay exact for large radii
        const double inset = rx_ * t * t / (1.0 + std::sqrt(1.0 - t * t));
        // A pixel belongs to the row when its centre is not left of the curve. In a 4 by 4 ellipse
        // the top row has inset 0.68, so off is 1 and two pixels remain; the next row has 0.06,
        // off 0, and is full.
        off = static_cast<int64_t>(std::ceil(inset - 0.5));
    }
    const Span s{l_ + off, r_ - off};
    return s.Empty() ? Span{} : s;
}

FigureBoxes FigureBoxesOf(FigureKind kind, const TRect64& anyBox, int64_t cornerW, int64_t cornerH,
                          int64_t penWidth) {
    const TRect64 box = Ordered(anyBox);
    // Must come before the corners are grown: a corner of 0 with a pen 3 wide would otherwise get
    // an outer corner of 2 and look rounded.
    if (kind == FigureKind::RoundRect && (cornerW <= 0 || cornerH <= 0))
        kind = FigureKind::Rectangle;
    FigureBoxes f;
    auto corners = [&](const TRect64& b, int64_t grow, int64_t& w, int64_t& h) {
        switch (kind) {
        case FigureKind::Rectangle:
            w = h = 0;
            return;
        case FigureKind::RoundRect:
            w = cornerW + grow, h = cornerH + grow;
            return;
        case FigureKind::Ellipse:
            w = b.Right - b.Left, h = b.Bottom - b.Top;
            return;
        }
    };
    if (penWidth <= 0) {
        // Without a pen the figure ends one column and one row earlier: a box from 0 to 10 fills 0
        // to 8.
        f.Outer = TRect64(box.Left, box.Top, box.Right - 1, box.Bottom - 1);
        corners(f.Outer, 0, f.OuterW, f.OuterH);
        return f;
    }
    const int64_t w = penWidth;
    // The pen lies around the box's edge, an even width having its extra pixel to the left and
    // top. For a box from 0 to 10 and width 3, Outer is -1 to 11 and Inner 2 to 8, so the pen
    // takes columns -1 to 1 and 8 to 10.
    const int64_t h = w / 2;
    f.HasPen = true;
    f.Outer = TRect64(box.Left - h, box.Top - h, box.Right - 1 - h + w, box.Bottom - 1 - h + w);
    corners(f.Outer, w - 1, f.OuterW, f.OuterH);
    f.Inner = TRect64(box.Left - h + w, box.Top - h + w, box.Right - 1 - h, box.Bottom - 1 - h);
    // Outer and inner corners differ by 2w, just as the boxes do. A negative size here is clamped
    // to 0 by RoundedBox.
    corners(f.Inner, -(w + 1), f.InnerW, f.InnerH);
    return f;
}

FigureAreas::FigureAreas(FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH,
                         int64_t penWidth) {
    const FigureBoxes f = FigureBoxesOf(kind, box, cornerW, cornerH, penWidth);
    hasPen_ = f.HasPen;
    thinPen_ = penWidth == 1;
    outer_ = RoundedBox(f.Outer, f.OuterW, f.OuterH);
    if (hasPen_ && !thinPen_) inner_ = RoundedBox(f.Inner, f.InnerW, f.InnerH);
}

Span FigureAreas::InnerRow(int64_t y) const {
    if (!thinPen_) return inner_.Row(y);
    // Pixels whose four neighbours all belong to the figure.
    const Span up = outer_.Row(y - 1), mid = outer_.Row(y), down = outer_.Row(y + 1);
    if (up.Empty() || mid.Empty() || down.Empty()) return {};
    // The row loses one pixel at each end for the left and right neighbours, then is cut to the
    // rows above and below.
    const Span s{std::max({mid.X0 + 1, up.X0, down.X0}), std::min({mid.X1 - 1, up.X1, down.X1})};
    return s.Empty() ? Span{} : s;
}

// Returns how many spans of `out` were filled. Outer 0 to 10 with inner 1 to 9 gives 0 to 1 and 9
// to 10; a row without an inner part is pen throughout.
int FigureAreas::PenRow(int64_t y, Span out[2]) const {
    const Span o = outer_.Row(y);
    if (o.Empty()) return 0;
    const Span i = InnerRow(y);
    if (i.Empty() || i.X1 <= o.X0 || i.X0 >= o.X1) {
        out[0] = o;
        return 1;
    }
    int n = 0;
    if (o.X0 < i.X0) out[n++] = Span{o.X0, i.X0};
    if (i.X1 < o.X1) out[n++] = Span{i.X1, o.X1};
    return n;
}

bool ScanEdge::Set(Point64 a, Point64 b, int64_t firstRow) {
    if (a.Y == b.Y) return false;
    // Pointing the edge downward makes dy positive, which the floor divisions below rely on.
    if (a.Y > b.Y) std::swap(a, b);
    yTop_ = a.Y;
    yBottom_ = b.Y;
    const int64_t dx = b.X - a.X, dy = b.Y - a.Y;
    den_ = 2 * dy;
    // Per row the crossing moves by 2dx/(2dy): floor(dx/dy) and the rest.
    stepQ_ = dx / dy;
    // For dx = -3, dy = 2 the quotient -1 becomes -2 and stepR_ is 2 over den_ 4: -1.5 per row.
    if (dx % dy != 0 && dx < 0) --stepQ_;
    stepR_ = 2 * (dx - stepQ_ * dy);
    // At row y: x >= a.X + (2(y - a.Y) + 1) dx / (2dy) - 1/2, over 2dy.
    row_ = std::max(yTop_, firstRow);
    constexpr int64_t kSmall = int64_t(1) << 28;
    // Below 2^28 the two products stay under 2^58 and 2^59, so 64 bits are enough; larger values
    // take the 128-bit path to the same result.
    if (std::abs(a.X) < kSmall && std::abs(b.X) < kSmall && std::abs(a.Y) < kSmall &&
        std::abs(b.Y) < kSmall && std::abs(row_) < kSmall) {
        const int64_t num = 2 * a.X * dy + (2 * (row_ - a.Y) + 1) * dx - dy;
        q_ = num / den_;
        r_ = num % den_;
        // Keeps r_ from 0 up to den_ - 1, with q_ as the floor.
        if (r_ < 0) r_ += den_, --q_;
        return true;
    }
    const i128 num = 2 * i128(a.X) * dy + (2 * i128(row_ - a.Y) + 1) * dx - dy;
    const i128 qq = FloorDiv(num, den_);
    q_ = static_cast<int64_t>(qq);
    r_ = static_cast<int64_t>(num - qq * den_);
    return true;
}

void PolygonScanner::Reset(const Point64* pts, size_t n) {
    points_.assign(pts, pts + n);
    top_ = bottom_ = 0;
    if (n < 3) return; // two points or fewer enclose nothing
    // `any` lets the first sloping side set the range, so that a polygon on rows 5 to 9 does not
    // start at the initial 0.
    bool any = false;
    for (size_t k = 0; k < n; ++k) {
        const Point64 a = pts[k], b = pts[(k + 1) % n];
        if (a.Y == b.Y) continue;
        top_ = any ? std::min({top_, a.Y, b.Y}) : std::min(a.Y, b.Y);
        bottom_ = any ? std::max({bottom_, a.Y, b.Y}) : std::max(a.Y, b.Y);
        any = true;
    }
}

std::vector<Point64> PenStroke(Point64 a, Point64 b, int64_t w) {
    // The stroke is the area a w by w square sweeps from a to b, which is the hull of the eight
    // corners. Width 3 covers offsets -1 to 1, width 2 covers -1 and 0.
    const int64_t lo = -(w / 2);
    const int64_t hi = lo + w;
    std::vector<Point64> p;
    p.reserve(8);
    for (const Point64& e : {a, b}) {
        p.push_back({e.X + lo, e.Y + lo});
        p.push_back({e.X + hi, e.Y + lo});
        p.push_back({e.X + hi, e.Y + hi});
        p.push_back({e.X + lo, e.Y + hi});
    }
    // Convex hull (monotone chain).
    std::sort(p.begin(), p.end(), [](const Point64& u, const Point64& v) {
        return u.X != v.X ? u.X < v.X : u.Y < v.Y;
    });
    auto cross = [](const Point64& o, const Point64& u, const Point64& v) {
        return i128(u.X - o.X) * (v.Y - o.Y) - i128(u.Y - o.Y) * (v.X - o.X);
    };
    std::vector<Point64> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // "<= 0" also drops repeated points and points along a side, so a == b leaves just the
        // four corners of one square.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // `t` keeps the way back from removing points of the finished first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace plk::raster
