#include "coverage_raster.h"

#include <algorithm>
#include <cmath>

namespace plk::raster {

namespace {

// The integral of sqrt(1 - s^2) from 0 to u, for 0 <= u <= 1: the area under a
// quarter of the unit circle.
double QuarterCircleArea(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return 0.5 * (u * std::sqrt(std::max(0.0, 1.0 - u * u)) + std::asin(u));
}

} // namespace

SmoothBox::SmoothBox(const TRect64& box, int64_t cornerW, int64_t cornerH)
    : empty_(box.Left >= box.Right || box.Top >= box.Bottom), l_(box.Left), t_(box.Top),
      r_(box.Right), b_(box.Bottom) {
    if (empty_) return;
    rx_ = double(std::clamp<int64_t>(cornerW, 0, r_ - l_)) / 2.0;
    ry_ = double(std::clamp<int64_t>(cornerH, 0, b_ - t_)) / 2.0;
    if (rx_ <= 0 || ry_ <= 0) rx_ = ry_ = 0; // square corners
}

double SmoothBox::Inset(double Y) const {
    const double e = std::min(Y, double(b_ - t_) - Y); // distance to the nearer edge
    if (ry_ <= 0 || e >= ry_) return 0;
    const double u = std::clamp((ry_ - e) / ry_, 0.0, 1.0);
    // rx * (1 - sqrt(1 - u^2)), written to stay exact for large radii
    return rx_ * u * u / (1.0 + std::sqrt(1.0 - u * u));
}

SmoothBox::RowParts SmoothBox::PartsOf(int64_t y) const {
    RowParts p;
    const double H = double(b_ - t_);
    const double y0 = double(y - t_), y1 = y0 + 1;
    const double topEnd = ry_, bottomStart = H - ry_;
    auto corner = [&](double u0, double u1) {
        if (u1 <= u0) return;
        p.U0[p.Corners] = u0;
        p.U1[p.Corners] = u1;
        p.AreaAtU0[p.Corners] = QuarterCircleArea(u0);
        ++p.Corners;
    };
    if (ry_ > 0) {
        if (const double e = std::min(y1, topEnd); e > y0)
            corner((topEnd - e) / ry_, (topEnd - y0) / ry_);
        if (const double s = std::max(y0, bottomStart); y1 > s)
            corner((s - bottomStart) / ry_, (y1 - bottomStart) / ry_);
    }
    p.Straight = std::max(0.0, std::min(y1, bottomStart) - std::max(y0, topEnd));
    return p;
}

double SmoothBox::InsetExcess(double c, const RowParts& row) const {
    if (c <= 0) return 0;
    double sum = c * row.Straight;
    // In a corner the inset at u is rx (1 - sqrt(1 - u^2)); it stays below c
    // up to u*.
    const double q = rx_ > 0 ? c / rx_ : 1.0;
    const double uStar = c < rx_ ? std::sqrt(q * (2.0 - q)) : 1.0;
    for (int k = 0; k < row.Corners; ++k) {
        const double u0 = row.U0[k], hi = std::min(row.U1[k], uStar);
        if (hi <= u0) continue;
        sum += ry_ * ((c - rx_) * (hi - u0) + rx_ * (QuarterCircleArea(hi) - row.AreaAtU0[k]));
    }
    return sum;
}

double SmoothBox::Share(double fromEdge, const RowParts& row) const {
    if (fromEdge >= rx_) return 1.0;
    if (fromEdge + 1 <= 0) return 0.0;
    return InsetExcess(fromEdge + 1, row) - InsetExcess(fromEdge, row);
}

SmoothBox::RowCover SmoothBox::Row(int64_t y) const {
    if (empty_ || y < t_ || y >= b_) return {};
    const double y0 = double(y - t_);
    const double mid = double(b_ - t_) / 2.0;
    // The inset is smallest at the row's point nearest the middle, largest
    // at its end nearest an edge.
    const double dMin = Inset(std::clamp(mid, y0, y0 + 1));
    const double dMax = std::max(Inset(y0), Inset(y0 + 1));
    const auto lo = int64_t(std::floor(dMin)), hi = int64_t(std::ceil(dMax));
    RowCover row{l_ + lo, r_ - lo, l_ + hi, r_ - hi};
    if (row.Full0 >= row.Full1) row.Full0 = row.Full1 = row.X0;
    return row;
}

double SmoothBox::Cover(int64_t x, int64_t y) const {
    if (empty_ || y < t_ || y >= b_ || x < l_ || x >= r_) return 0;
    // The pixel's share right of the left edge plus its share left of the
    // right edge, less the whole: the edges never cross (each inset is at
    // most half the width).
    const RowParts row = PartsOf(y);
    const double c = Share(double(x - l_), row) + Share(double(r_ - x - 1), row) - 1.0;
    return std::clamp(c, 0.0, 1.0);
}

void SmoothBox::CoverRun(int64_t y, int64_t x0, int64_t x1, float* out) const {
    if (empty_ || y < t_ || y >= b_) {
        std::fill(out, out + std::max<int64_t>(x1 - x0, 0), 0.0f);
        return;
    }
    const RowParts row = PartsOf(y);
    // Walking right, the left edge's integral at a pixel's right side is the
    // next pixel's at its left side.
    double leftAtX = 0;
    bool haveLeft = false;
    for (int64_t x = x0; x < x1; ++x) {
        float& v = out[x - x0];
        if (x < l_ || x >= r_) {
            v = 0;
            haveLeft = false;
            continue;
        }
        const double a = double(x - l_);
        double left;
        if (a >= rx_ || a + 1 <= 0) {
            left = a >= rx_ ? 1.0 : 0.0;
            haveLeft = false;
        } else {
            const double m0 = haveLeft ? leftAtX : InsetExcess(a, row);
            leftAtX = InsetExcess(a + 1, row);
            haveLeft = true;
            left = leftAtX - m0;
        }
        const double right = Share(double(r_ - x - 1), row);
        v = float(std::clamp(left + right - 1.0, 0.0, 1.0));
    }
}

SmoothFigure::SmoothFigure(FigureKind kind, const TRect64& box, int64_t cornerW, int64_t cornerH,
                           int64_t penWidth) {
    const FigureBoxes f = FigureBoxesOf(kind, box, cornerW, cornerH, penWidth);
    hasPen_ = f.HasPen;
    outer_ = SmoothBox(f.Outer, f.OuterW, f.OuterH);
    if (hasPen_) inner_ = SmoothBox(f.Inner, f.InnerW, f.InnerH);
}

} // namespace plk::raster
