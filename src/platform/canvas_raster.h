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
// The figures FigureAreas rasterises for a figure drawn over `box`: the
// outline (everything painted) and, with a pen, the inner edge of the ring,
// each a box with the size of its corner ellipse (0 x 0 for a rectangle, the
// box's own size for an ellipse). Shared with the exact-coverage painters so
// that hard and smooth edges lie in the same place.
struct FigureBoxes {
    bool HasPen = false;
    TRect64 Outer, Inner;
    int64_t OuterW = 0, OuterH = 0, InnerW = 0, InnerH = 0;
};
FigureBoxes FigureBoxesOf(FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH,
                          int64_t penWidth);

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

// One polygon edge as scan rows meet it. Pixel x lies right of the edge at
// row y when x + 1/2 >= the edge's x at y + 1/2; the first such column is
// kept exactly as q + r/(2dy), 0 <= r < 2dy, and stepped row by row, so rows
// must be asked for in increasing order.
class ScanEdge {
public:
    // False for a horizontal edge, which no row centre crosses. The edge is
    // made ready for rows from `firstRow` on.
    bool Set(Point64 a, Point64 b, int64_t firstRow);

    int64_t Top() const { return yTop_; }       // first row crossing the edge
    int64_t Bottom() const { return yBottom_; } // first row below it
    // The first column right of the edge at row y, for Top() <= y < Bottom()
    // and y no smaller than any row asked before (and than firstRow).
    int64_t FirstColumnAt(int64_t y) {
        for (; row_ < y; ++row_) {
            q_ += stepQ_;
            r_ += stepR_;
            if (r_ >= den_) {
                r_ -= den_;
                ++q_;
            }
        }
        return q_ + (r_ > 0 ? 1 : 0);
    }

private:
    int64_t yTop_ = 0, yBottom_ = 0;
    int64_t q_ = 0, r_ = 0, stepQ_ = 0, stepR_ = 0, den_ = 1;
    int64_t row_ = 0; // the row q_ and r_ belong to
};

// Even-odd scan conversion of a closed polygon: pixel (x, y) is inside when
// its centre (x + 1/2, y + 1/2) is, with the left and top boundaries included
// and the right and bottom ones excluded, computed exactly in integers (no
// rounding drift). A square (0,0)-(10,10) fills pixels 0..9 both ways.
class PolygonScanner {
public:
    PolygonScanner() = default;
    explicit PolygonScanner(const std::vector<Point64>& points) {
        Reset(points.data(), points.size());
    }
    // Takes a new polygon, keeping the memory of the previous one.
    void Reset(const Point64* points, size_t count);

    int64_t Top() const { return top_; }
    int64_t Bottom() const { return bottom_; } // first row below the polygon

    // Calls fn(y, x0, x1) for every span of the rows yFrom..yTo-1, in order,
    // left to right.
    template <class Fn> void Scan(int64_t yFrom, int64_t yTo, Fn&& fn);

private:
    std::vector<Point64> points_;
    std::vector<ScanEdge> edges_;
    std::vector<int64_t> xs_;
    int64_t top_ = 0, bottom_ = 0;
};

template <class Fn> void PolygonScanner::Scan(int64_t yFrom, int64_t yTo, Fn&& fn) {
    yFrom = std::max(yFrom, top_);
    yTo = std::min(yTo, bottom_);
    if (yFrom >= yTo) return;
    edges_.clear();
    for (size_t k = 0, n = points_.size(); k < n; ++k) {
        ScanEdge e;
        if (e.Set(points_[k], points_[(k + 1) % n], yFrom)) edges_.push_back(e);
    }
    for (int64_t y = yFrom; y < yTo; ++y) {
        xs_.clear();
        for (ScanEdge& e : edges_)
            if (y >= e.Top() && y < e.Bottom()) xs_.push_back(e.FirstColumnAt(y));
        // Few crossings per row: insertion sort.
        for (size_t i = 1; i < xs_.size(); ++i) {
            const int64_t v = xs_[i];
            size_t j = i;
            for (; j > 0 && xs_[j - 1] > v; --j)
                xs_[j] = xs_[j - 1];
            xs_[j] = v;
        }
        for (size_t i = 0; i + 1 < xs_.size(); i += 2)
            if (xs_[i] < xs_[i + 1]) fn(y, xs_[i], xs_[i + 1]);
    }
}

// The area a pen of width w covers when its square tip (w/2 pixels before
// the point, w-1-w/2 after, on both axes) slides from a to b: a convex
// polygon, filled by the same scan rule.
std::vector<Point64> PenStroke(Point64 a, Point64 b, int64_t penWidth);

} // namespace plk::raster
