#include "gradient_fill.h"

#include "gradient_bands.h"
#include "platform/tbitmap.h"
#include "platform/tcanvas.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace plk {

namespace {

// A band made ready for scanning: its rows and what gives its span per row.
struct PreparedBand {
    int64_t Top = 0, Bottom = 0; // rows Top..Bottom-1
    GradientBand::Kind Shape = GradientBand::FillRect;
    QRgb Colour = 0;
    raster::Span Columns;       // FillRect
    raster::RoundedBox Ellipse; // Ellipse, as the canvas fills it with no pen
    std::array<raster::ScanEdge, 4> Edges;
    uint8_t EdgeCount = 0;
};

bool SameFigure(const GradientBand& a, const GradientBand& b) {
    if (a.Shape != b.Shape) return false;
    if (a.Shape != GradientBand::Polygon) return a.Box == b.Box;
    if (a.PointCount != b.PointCount) return false;
    for (size_t k = 0; k < a.PointCount; ++k)
        if (a.Points[k].X != b.Points[k].X || a.Points[k].Y != b.Points[k].Y) return false;
    return true;
}

bool AllOnOneLine(const GradientBand& band) {
    __extension__ typedef __int128 i128; // GCC and clang have it; ISO C++ does not
    const raster::Point64 o = band.Points[0];
    size_t k = 1;
    while (k < band.PointCount && band.Points[k].X == o.X && band.Points[k].Y == o.Y)
        ++k;
    if (k == band.PointCount) return true;
    const raster::Point64 d{band.Points[k].X - o.X, band.Points[k].Y - o.Y};
    for (size_t j = k + 1; j < band.PointCount; ++j) {
        const raster::Point64& p = band.Points[j];
        if (i128(d.X) * (p.Y - o.Y) != i128(d.Y) * (p.X - o.X)) return false;
    }
    return true;
}

// Turns the bands into prepared ones, leaving out those that show on no row
// of the visible area. The slots of `out` are reused from call to call.
size_t Prepare(const std::vector<GradientBand>& bands, int64_t visibleH,
               std::vector<PreparedBand>& out) {
    if (out.size() < bands.size()) out.resize(bands.size());
    size_t n = 0;
    for (size_t k = 0; k < bands.size(); ++k) {
        const GradientBand& band = bands[k];
        // The next band covering exactly the same pixels hides this one.
        if (k + 1 < bands.size() && SameFigure(band, bands[k + 1])) continue;
        PreparedBand& p = out[n];
        p.Shape = band.Shape;
        p.Colour = band.Colour;
        switch (band.Shape) {
        case GradientBand::FillRect: {
            p.Columns = raster::FillRange(band.Box.Left, band.Box.Right);
            const raster::Span rows = raster::FillRange(band.Box.Top, band.Box.Bottom);
            if (p.Columns.Empty()) continue;
            p.Top = rows.X0, p.Bottom = rows.X1;
            break;
        }
        case GradientBand::Ellipse:
            p.Ellipse =
                raster::FigureAreas(raster::FigureKind::Ellipse, band.Box, 0, 0, 0).Outline();
            if (p.Ellipse.Empty()) continue;
            p.Top = p.Ellipse.Top(), p.Bottom = p.Ellipse.Bottom();
            break;
        case GradientBand::Polygon: {
            // Bands whose corners all lie on one line (most of the thin
            // ones on small buttons) enclose nothing.
            if (band.PointCount < 3 || AllOnOneLine(band)) continue;
            p.EdgeCount = 0;
            for (int j = 0; j < band.PointCount; ++j) {
                raster::ScanEdge& e = p.Edges[p.EdgeCount];
                if (!e.Set(band.Points[j], band.Points[(j + 1) % band.PointCount], 0)) continue;
                p.Top = p.EdgeCount ? std::min(p.Top, e.Top()) : e.Top();
                p.Bottom = p.EdgeCount ? std::max(p.Bottom, e.Bottom()) : e.Bottom();
                ++p.EdgeCount;
            }
            if (p.EdgeCount == 0) continue;
            break;
        }
        }
        p.Top = std::max<int64_t>(p.Top, 0);
        p.Bottom = std::min(p.Bottom, visibleH);
        if (p.Top < p.Bottom) ++n;
    }
    return n;
}

// One row of the area, settled band by band from the last band to the
// first: a pixel takes the colour of the first band that reaches it, which
// is the last to cover it in painting order. A "next unsettled column"
// forest (union-find with path halving) skips the pixels already settled, so
// each pixel is written once.
class RowPainter {
public:
    // With `fillGapsFromNeighbours`, pixels no band reaches take the colour of
    // the nearest band instead of white (see FinishRow).
    // (`firstBand`: for a gap with no reached pixel in its row nor above it.)
    RowPainter(TCanvas& canvas, int w, bool fillGapsFromNeighbours, QRgb firstBand)
        : canvas_(canvas), w_(w), neighbours_(fillGapsFromNeighbours), firstBand_(firstBand) {
        next_.resize(size_t(w) + 1);
        if (neighbours_) {
            colours_.assign(size_t(w), kUnsettled);
            above_.assign(size_t(w), kUnsettled);
        }
    }

    void Begin(int y) {
        std::iota(next_.begin(), next_.end(), 0);
        if (neighbours_) {
            colours_.swap(above_);
            std::fill(colours_.begin(), colours_.end(), kUnsettled);
        }
        left_ = w_;
        canvas_.WritableRow(y, from_, to_);
        pixels_ = to_ > 0 ? reinterpret_cast<QRgb*>(canvas_.Owner().Image().scanLine(y)) : nullptr;
    }
    bool Done() const { return left_ == 0; }

    void Paint(int64_t x0, int64_t x1, QRgb colour) {
        const int a = int(std::clamp<int64_t>(x0, 0, w_));
        const int b = int(std::clamp<int64_t>(x1, 0, w_));
        if (a >= b) return;
        int32_t* nx = next_.data();
        for (int x = Find(nx, a); x < b; x = Find(nx, x)) {
            // A whole run of unsettled pixels at a time.
            const int start = x;
            while (++x < b && nx[x] == x) {
            }
            // Settled even where the clip region keeps the canvas pixel.
            const int pa = std::max(start, from_), pb = std::min(x, to_);
            if (pa < pb) std::fill(pixels_ + pa, pixels_ + pb, colour);
            if (neighbours_) std::fill(colours_.begin() + start, colours_.begin() + x, colour);
            std::fill(nx + start, nx + x, b); // everything up to b is settled by the end
            left_ -= x - start;
        }
    }

    // Settles what no band reached: white, or with neighbours the band colour
    // of the nearest reached pixel of the row, else of the pixel above, else
    // the first band's.
    void FinishRow() {
        if (left_ == 0) return;
        if (!neighbours_) {
            Paint(0, w_, qRgb(255, 255, 255));
            return;
        }
        // Nearest reached pixel to the left and to the right of each gap.
        std::vector<QRgb>& c = colours_;
        gapFill_.assign(size_t(w_), kUnsettled);
        std::vector<int>& lastLeft = lastLeft_;
        lastLeft.assign(size_t(w_), -1);
        int seen = -1;
        for (int x = 0; x < w_; ++x) {
            if (c[size_t(x)] != kUnsettled) seen = x;
            lastLeft[size_t(x)] = seen;
        }
        seen = -1;
        for (int x = w_ - 1; x >= 0; --x) {
            if (c[size_t(x)] != kUnsettled) {
                seen = x;
                continue;
            }
            const int l = lastLeft[size_t(x)];
            int from = l < 0 ? seen : seen < 0 ? l : (x - l <= seen - x ? l : seen);
            gapFill_[size_t(x)] = from >= 0                         ? c[size_t(from)]
                                  : above_[size_t(x)] != kUnsettled ? above_[size_t(x)]
                                                                    : firstBand_;
        }
        int32_t* nx = next_.data();
        for (int x = Find(nx, 0); x < w_; x = Find(nx, x + 1)) {
            const QRgb colour = gapFill_[size_t(x)];
            if (x >= from_ && x < to_) pixels_[x] = colour;
            c[size_t(x)] = colour;
            nx[x] = x + 1;
            --left_;
        }
    }

private:
    // No band colour has alpha 0: marks a pixel no band has reached yet.
    static constexpr QRgb kUnsettled = 0;

    static int Find(int32_t* nx, int x) {
        while (nx[x] != x) {
            nx[x] = nx[nx[x]];
            x = nx[x];
        }
        return x;
    }

    TCanvas& canvas_;
    int w_;
    std::vector<int32_t> next_;
    int left_ = 0;
    int from_ = 0, to_ = 0; // the columns the clip region lets change
    QRgb* pixels_ = nullptr;
    bool neighbours_ = false;
    QRgb firstBand_ = 0;
    std::vector<QRgb> colours_, above_,
        gapFill_; // band colour per pixel of this row and the one above
    std::vector<int> lastLeft_;
};

void PaintBandRow(RowPainter& row, PreparedBand& band, int64_t y) {
    switch (band.Shape) {
    case GradientBand::FillRect:
        row.Paint(band.Columns.X0, band.Columns.X1, band.Colour);
        return;
    case GradientBand::Ellipse: {
        const raster::Span s = band.Ellipse.Row(y);
        row.Paint(s.X0, s.X1, band.Colour);
        return;
    }
    case GradientBand::Polygon: {
        int64_t xs[4];
        int n = 0;
        for (int k = 0; k < band.EdgeCount; ++k) {
            raster::ScanEdge& e = band.Edges[size_t(k)];
            if (y < e.Top() || y >= e.Bottom()) continue;
            const int64_t v = e.FirstColumnAt(y);
            int j = n++;
            for (; j > 0 && xs[j - 1] > v; --j)
                xs[j] = xs[j - 1];
            xs[j] = v;
        }
        for (int i = 0; i + 1 < n; i += 2)
            row.Paint(xs[i], xs[i + 1], band.Colour);
        return;
    }
    }
}

} // namespace

void GradientFill(TCanvas& canvas, uint8_t style, TColor startColor, TColor endColor,
                  const TRect& rect) {
    const int32_t W = rect.Right, H = rect.Bottom;
    if (W <= 0 || H <= 0) return;
    // Only the part of the work area that lands on the canvas is computed.
    const int vw = std::min<int32_t>(W, canvas.Owner().Width());
    const int vh = std::min<int32_t>(H, canvas.Owner().Height());
    if (vw <= 0 || vh <= 0) return;

    // Kept between calls: every control change redraws a gradient.
    static thread_local std::vector<GradientBand> bands;
    static thread_local std::vector<PreparedBand> prepared;
    GradientBands(style, startColor, endColor, W, H, vw, vh, bands);
    const size_t count = Prepare(bands, vh, prepared);

    // The corner walks of the diagonal styles miss pixels along the far
    // edges (a whole row for NWSW, a corner for SENW and SWNE), which would
    // show as white lines on the button: they take their nearest band.
    const bool diagonal = style == gsNWSE || style == gsNWSW || style == gsSENW || style == gsSWNE;
    RowPainter row(canvas, vw, diagonal,
                   bands.empty() ? qRgb(255, 255, 255) : bands.front().Colour);
    for (int y = 0; y < vh; ++y) {
        row.Begin(y);
        for (size_t k = count; k-- > 0 && !row.Done();) {
            PreparedBand& band = prepared[k];
            if (y >= band.Top && y < band.Bottom) PaintBandRow(row, band, y);
        }
        row.FinishRow();
    }
}

} // namespace plk
