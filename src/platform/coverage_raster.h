#pragma once
// Exact area coverage of the canvas's rounded figures, for painters that
// blend an edge into what lies under it instead of drawing a staircase.
//
// A RoundedBox fills the pixels whose centres lie in a region of the plane:
// the box [Left, Right] x [Top, Bottom] with its corners cut by quarter
// ellipses of radii cornerW/2 x cornerH/2. SmoothBox is that same region; a
// pixel's coverage is the area of its unit square inside it, integrated in
// closed form (no sampling), so a smooth edge lies where the hard one does.
#include "canvas_raster.h"

#include <cstdint>

namespace plk::raster {

class SmoothBox {
public:
    SmoothBox() = default; // covers nothing
    // Corner sizes limited to the box as RoundedBox limits them.
    SmoothBox(const TRect64& orderedBox, int64_t cornerW, int64_t cornerH);

    bool Empty() const { return empty_; }
    int64_t Left() const { return l_; }
    int64_t Right() const { return r_; }
    int64_t Top() const { return t_; }
    int64_t Bottom() const { return b_; } // first row below the figure

    // The pixels of row y the region reaches, [X0, X1), and among them the
    // run it covers whole, [Full0, Full1) (Full0 >= Full1: none).
    struct RowCover {
        int64_t X0 = 0, X1 = 0, Full0 = 0, Full1 = 0;
        bool Empty() const { return X0 >= X1; }
        bool Full(int64_t x) const { return x >= Full0 && x < Full1; }
        bool Reaches(int64_t x) const { return x >= X0 && x < X1; }
    };
    RowCover Row(int64_t y) const;

    // The area of pixel (x, y) inside the region, 0 to 1. It depends on the
    // pixel's place relative to the box only, and is the same for the pixels
    // mirrored about the box's centre lines.
    double Cover(int64_t x, int64_t y) const;

    // Cover for the pixels x0..x1-1 of row y, into out[0..x1-x0-1]: the
    // same values, the integrals shared between neighbouring pixels.
    void CoverRun(int64_t y, int64_t x0, int64_t x1, float* out) const;

    // The corner ellipse's size as limited (0 x 0: square corners), which
    // with the box's size decides every coverage.
    int64_t CornerWidth() const { return int64_t(rx_ * 2); }
    int64_t CornerHeight() const { return int64_t(ry_ * 2); }

private:
    // How far the left edge lies right of Left at height Y (0 outside the corners).
    double Inset(double Y) const;
    // A row split where the inset changes its formula: up to two parts in
    // corners, as [U0, U1] with u measured from the corner's centre row (0)
    // to the box edge (1), and the length of the part between them.
    struct RowParts {
        int Corners = 0;
        double U0[2] = {}, U1[2] = {}, AreaAtU0[2] = {};
        double Straight = 0;
    };
    RowParts PartsOf(int64_t y) const;
    // Integral over the row of max(0, c - Inset(Y)) dY.
    double InsetExcess(double c, const RowParts& row) const;
    // The pixel's share right of the left edge, its left side `fromEdge`
    // pixels right of Left (for the right edge, mirrored).
    double Share(double fromEdge, const RowParts& row) const;

    bool empty_ = true;
    int64_t l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    double rx_ = 0, ry_ = 0;
};

// The smooth counterpart of FigureAreas: the outline (everything the figure
// paints) and what its brush fills, the ring between them being the pen's.
class SmoothFigure {
public:
    SmoothFigure(FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH,
                 int64_t penWidth);

    bool HasPen() const { return hasPen_; }
    const SmoothBox& Outline() const { return outer_; }
    const SmoothBox& BrushArea() const { return hasPen_ ? inner_ : outer_; }

private:
    bool hasPen_ = false;
    SmoothBox outer_, inner_;
};

} // namespace plk::raster
