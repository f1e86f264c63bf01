#pragma once
// Scan conversion shared by the canvas and by anything that must reproduce
// the canvas's pixels without drawing through it (the gradient engine paints
// its bands back to front and needs exactly the pixels the canvas would fill).
//
// All coordinates are 64-bit so that figures computed from unchecked record
// values are rasterised as their arithmetic says; callers visit only the rows
// and columns that fall on their bitmap, so the work is bounded by its size.
#include "geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plk::raster {

// Columns [X0, X1) of one row.
struct Span {
    int64_t X0 = 0;
    int64_t X1 = 0;
    bool Empty() const { return X0 >= X1; }
};

// FillRect's rule along one axis: a..b-1, or b+1..a when the edges are
// inverted (b < a).
inline Span FillRange(int64_t a, int64_t b) {
    return a <= b ? Span{a, b} : Span{b + 1, a + 1};
}

// The box with its corners put in order (left <= right, top <= bottom).
TRect64 Ordered(const TRect64& box);

// A box whose corners are rounded by quarter ellipses of cornerW x cornerH
// (the size of the whole corner ellipse, not radii), covering the pixels
// whose centres lie inside the figure or on its edge. Corner sizes are
// limited to the box; 0 gives square corners and the full box size an
// ellipse. Rows and columns are symmetric about the box centre.
class RoundedBox {
public:
    RoundedBox() = default; // covers nothing
    RoundedBox(const TRect64& orderedBox, int64_t cornerW, int64_t cornerH);
    static RoundedBox Ellipse(const TRect64& orderedBox);

    bool Empty() const { return empty_; }
    int64_t Top() const { return t_; }
    int64_t Bottom() const { return b_; } // first row below the figure
    Span Row(int64_t y) const;            // empty outside the figure

private:
    bool empty_ = true;
    int64_t l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    double rx_ = 0, ry_ = 0;
};

enum class FigureKind { Rectangle, RoundRect, Ellipse };

// What Rectangle, RoundRect and Ellipse paint for a box (any corner order).
//  - A 1-pixel pen lies on the outermost pixels inside the box: the pen ring
//    is the figure's pixels that have a 4-neighbour outside it, a connected
//    line one pixel thick; the brush fills the rest.
//  - A pen of width w covers, for each border line, the w pixels starting w/2
//    (rounded down) before it: the figure reaches w/2 pixels out at the left
//    and top and w-1-w/2 beyond its last pixel at the right and bottom. The
//    ring's inner edge is the same figure w pixels further in (corner
//    ellipses concentric: the outer one grows by w-1, the inner one shrinks
//    by w+1); the brush fills what lies inside it.
//  - Without a pen the brush fills the figure of the box one pixel smaller on
//    the right and at the bottom.
//  - A RoundRect whose corner width or height is 0 or less is a rectangle.
class FigureAreas {
public:
    FigureAreas(FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH,
                int64_t penWidth);

    bool HasPen() const { return hasPen_; }
    // Everything the figure paints, pen and brush.
    const RoundedBox& Outline() const { return outer_; }
    raster::Span BrushRow(int64_t y) const { return hasPen_ ? InnerRow(y) : outer_.Row(y); }
    // The pen's parts of row y (at most two spans).
    int PenRow(int64_t y, Span out[2]) const;

private:
    Span InnerRow(int64_t y) const;
    bool hasPen_ = false;
    bool thinPen_ = false;
    RoundedBox outer_;
    RoundedBox inner_; // inner edge of a wide pen
};

struct Point64 {
    int64_t X = 0;
    int64_t Y = 0;
};

// Even-odd scan conversion of a closed polygon: pixel (x, y) is inside when
// the point (x, y) is, with the left and top boundaries included and the right
// and bottom ones excluded, computed exactly in integers (no rounding drift).
class PolygonScanner {
public:
    explicit PolygonScanner(const std::vector<Point64>& points);

    int64_t Top() const { return top_; }
    int64_t Bottom() const { return bottom_; } // first row below the polygon

    // Calls fn(y, x0, x1) for every span of the rows yFrom..yTo-1, in order.
    template <class Fn>
    void Scan(int64_t yFrom, int64_t yTo, Fn&& fn);

private:
    struct Edge {
        int64_t yTop, yBottom; // rows yTop..yBottom-1 cross this edge
        int64_t x0, y0, dx, dy; // top end point and extent, dy > 0
        int64_t q = 0, r = 0;   // crossing of the current row: q + r/dy, 0 <= r < dy
        int64_t stepQ = 0, stepR = 0;
        int64_t row = 0;        // row q and r belong to
        bool started = false;
        void Start(int64_t y);
        void Advance();
        int64_t FirstColumn() const { return q + (r > 0 ? 1 : 0); } // ceil(crossing)
    };
    std::vector<Edge> edges_;
    int64_t top_ = 0, bottom_ = 0;
};

template <class Fn>
void PolygonScanner::Scan(int64_t yFrom, int64_t yTo, Fn&& fn) {
    yFrom = std::max(yFrom, top_);
    yTo = std::min(yTo, bottom_);
    if (yFrom >= yTo) return;
    for (Edge& e : edges_) e.started = false;
    std::vector<int64_t> xs;
    xs.reserve(edges_.size());
    for (int64_t y = yFrom; y < yTo; ++y) {
        xs.clear();
        for (Edge& e : edges_) {
            if (y < e.yTop || y >= e.yBottom) continue;
            if (!e.started || e.row != y) e.Start(y);
            xs.push_back(e.FirstColumn());
            e.Advance();
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            if (xs[i] < xs[i + 1]) fn(y, xs[i], xs[i + 1]);
    }
}

// The area a pen of width w covers when its square tip (w/2 pixels before
// the point, w-1-w/2 after, on both axes) slides from a to b: a convex
// polygon, filled by the same scan rule.
std::vector<Point64> PenStroke(Point64 a, Point64 b, int64_t penWidth);

} // namespace plk::raster
