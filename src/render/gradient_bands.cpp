/*
 * Lists the coloured figures that make up a gradient, each holding one step between the start and
 * end colour. GradientBands empties the caller's list, picks the geometry by style and appends
 * through BandList, with BandColours mixing the colours and Walk giving the corners of the
 * diagonal strips. Order matters: in several styles the bands overlap, and GradientFill lets the
 * last band that covers a pixel win. Nothing is painted here.
 */
#include "gradient_bands.h"

#include "gradient_fill.h"
#include "platform/muldiv.h"

#include <algorithm>
#include <cmath>

namespace plk {

namespace {

using raster::Point64;

// Cuts toward zero, not down: -37.5 gives -37.
int64_t TruncD(double v) {
    return static_cast<int64_t>(std::trunc(v));
}

// Band colours: each channel start + MulDiv(i, end - start, n), low bytes as stored.
class BandColours {
public:
    // Red is the lowest byte, then green, then blue. The differences are signed, so a channel can
    // fall as well as rise.
    BandColours(int32_t start, int32_t end)
        : r_(start & 0xFF), g_((start >> 8) & 0xFF), b_((start >> 16) & 0xFF),
          dr_((end & 0xFF) - r_), dg_(((end >> 8) & 0xFF) - g_), db_(((end >> 16) & 0xFF) - b_) {}

    // Step 0 gives the start colour and step n the end colour. From red 255 to red 0, step 51 of
    // 255 gives 255 - 51 = 204. The masks keep each channel within a byte even when n is 0 and
    // MulDiv returns -1.
    QRgb operator()(int32_t i, int32_t n) const {
        return qRgb((r_ + MulDiv(i, dr_, n)) & 0xFF, (g_ + MulDiv(i, dg_, n)) & 0xFF,
                    (b_ + MulDiv(i, db_, n)) & 0xFF);
    }

private:
    int32_t r_, g_, b_, dr_, dg_, db_;
};

class BandList {
public:
    explicit BandList(std::vector<GradientBand>& out) : out_(out) {}
    void Rect(int64_t l, int64_t t, int64_t r, int64_t b, QRgb c) {
        GradientBand band;
        band.Shape = GradientBand::FillRect;
        band.Box = TRect64(l, t, r, b);
        band.Colour = c;
        out_.push_back(band);
    }
    // Appends a rectangle band and then changes the shape of that last entry, so both kinds store
    // their box alike.
    void Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, QRgb c) {
        Rect(l, t, r, b, c);
        out_.back().Shape = GradientBand::Ellipse;
    }
    // Takes at most four corners, the size of Points.
    void Poly(std::initializer_list<Point64> pts, QRgb c) {
        GradientBand band;
        band.Shape = GradientBand::Polygon;
        for (const Point64& p : pts)
            band.Points[band.PointCount++] = p;
        band.Colour = c;
        out_.push_back(band);
    }

private:
    std::vector<GradientBand>& out_;
};

// The corner walks of the diagonal styles, at distance t along the edges.
Point64 Walk(uint8_t style, bool p, double t, int64_t W, int64_t H) {
    // Two points leave the same corner, or nearly so, and go round opposite sides of the bitmap; p
    // picks which one. For gsNWSE with W = 100 and H = 50, t = 120 gives (100, 20) along the top
    // and right, and (70, 50) along the left and bottom. Both have x + y = 120, so the line
    // between them runs at 45 degrees.
    auto pt = [](double x, double y) { return Point64{TruncD(x), TruncD(y)}; };
    const double w = double(W), h = double(H);
    switch (style) {
    case gsNWSE:
        if (p) return t < w ? pt(t, 0) : pt(w, t - w);
        return t < h ? pt(0, t) : pt(t - h, h);
    case gsNWSW:
        if (p) return t < h ? pt(w, t) : pt(w - 1 - (t - h), h - 1);
        {
            const double u = w - 1 - t;
            return u > 0 ? pt(u, 0) : pt(0, -u);
        }
    case gsSENW:
        if (p) {
            const double y = h - 1 - t;
            return y > 0 ? pt(w, y) : pt(w - 1 + y, 0);
        } else {
            const double x = w - 1 - t;
            return x > 0 ? pt(x, h) : pt(0, h - 1 + x);
        }
    default: // gsSWNE
        if (p) {
            const double y = h - 1 - t;
            return y > 0 ? pt(0, y) : pt(-y, 0);
        }
        return t < w ? pt(t, h) : pt(w, h - 1 - (t - w));
    }
}

} // namespace

void GradientBands(uint8_t style, int32_t startColor, int32_t endColor, int32_t w32, int32_t h32,
                   int32_t visibleW, int32_t visibleH, std::vector<GradientBand>& bands) {
    bands.clear();
    BandList add(bands);
    const BandColours C(startColor, endColor);
    const int64_t W = w32, H = h32;

    switch (style) {
    case gsHorizontal:
        // Each band ends where the next begins, so no column is left out: at width 512, band i
        // covers columns 2i to 2i + 2. On a narrow bitmap some bands have equal edges and are
        // empty.
        for (int32_t i = 0; i <= 255; ++i)
            add.Rect(MulDiv(i, w32, 256), 0, MulDiv(i + 1, w32, 256), H, C(i, 255));
        break;
    case gsVertical:
        for (int32_t i = 0; i <= 255; ++i)
            add.Rect(0, MulDiv(i, h32, 256), W, MulDiv(i + 1, h32, 256), C(i, 255));
        break;
    case gsElliptic: {
        // The boxes start a quarter of the size outside the bitmap so that the first ellipse also
        // covers the corners. At W = 620 the step dx is 465 / 155 = 3, taken before each band, so
        // band 0 runs from -152 to 776.
        double x1 = -double(W) / 4, y1 = -double(H) / 4;
        double x2 = double(W) + double(W) / 4 + 4, y2 = double(H) + double(H) / 4 + 4;
        const double dx = (double(W) / 4 + double(W) / 2) / 155;
        const double dy = (double(H) / 4 + double(H) / 2) / 155;
        for (int32_t i = 0; i <= 155; ++i) {
            x1 += dx, y1 += dy, x2 -= dx, y2 -= dy;
            add.Ellipse(TruncD(x1), TruncD(y1), TruncD(x2), TruncD(y2), C(i, 155));
        }
        break;
    }
    case gsRectangle: {
        double x1 = 0, y1 = 0, x2 = double(W) + 2, y2 = double(H) + 2;
        const double dx = double(W) / 2 / 255, dy = double(H) / 2 / 255;
        // The boxes shrink inward and each is painted over the one before. At W = 510 the step is
        // 1 and band i spans i + 1 to 511 - i.
        for (int32_t i = 0; i <= 255; ++i) {
            x1 += dx, y1 += dy, x2 -= dx, y2 -= dy;
            add.Rect(TruncD(x1), TruncD(y1), TruncD(x2), TruncD(y2), C(i, 255));
        }
        break;
    }
    case gsVerticalCenter: {
        // Band i is row i and its mirror row H - i (nothing at all when h is
        // 0: MulDiv by 0 gives -1); only visible rows are listed.
        const int32_t h = h32 / 2;
        for (int32_t i = 0; i <= h; ++i) {
            // A pair is listed when at least one of its two rows can be seen. With H = 1000 and
            // visibleH = 100, i runs from 0 to 99, then jumps to 900, which is past h = 500, and
            // the loop ends.
            if (i >= visibleH && H - i >= visibleH) {
                i = std::max<int32_t>(i, int32_t(H - visibleH)); // skip the unseen middle
                if (H - i >= visibleH) continue;
            }
            add.Rect(0, MulDiv(i, h, h), W, MulDiv(i + 1, h, h), C(i, h));
            add.Rect(0, H - MulDiv(i, h, h), W, H - MulDiv(i + 1, h, h), C(i, h));
        }
        break;
    }
    case gsHorizontalCenter: {
        // The same scheme with columns: at W = 200, column 30 and its mirror box from 170 to 169
        // both get step 30 of 100, so the end colour lies in the middle.
        const int32_t h = w32 / 2;
        for (int32_t i = 0; i <= h; ++i) {
            if (i >= visibleW && W - i >= visibleW) {
                i = std::max<int32_t>(i, int32_t(W - visibleW));
                if (W - i >= visibleW) continue;
            }
            add.Rect(MulDiv(i, h, h), 0, MulDiv(i + 1, h, h), H, C(i, h));
            add.Rect(W - MulDiv(i, h, h), 0, W - MulDiv(i + 1, h, h), H, C(i, h));
        }
        break;
    }
    case gsNWSE:
    case gsNWSW:
    case gsSENW:
    case gsSWNE: {
        // Both walks are W + H long and are cut into 255 strips: W = 150 and H = 105 give J = 1.
        const double J = (double(W) + double(H)) / 255;
        for (int32_t i = 0; i <= 254; ++i) {
            const double a = i * J, b = (i + 1) * J;
            // The corners go out along one walk and back along the other; swapping the last two
            // would make the strip cross itself.
            add.Poly({Walk(style, true, a, W, H), Walk(style, true, b, W, H),
                      Walk(style, false, b, W, H), Walk(style, false, a, W, H)},
                     C(i, 255));
        }
        break;
    }
    case gsSweet: {
        // Four fans of triangles meet in the middle, one per side. The start colour sits at the
        // top-left and bottom-right corners and the end colour at the other two, so neighbouring
        // sides agree where they meet.
        const Point64 M{W / 2, H / 2};
        for (int32_t i = 0; i <= 255; ++i) {
            const int64_t xa = MulDiv(i, w32, 255), xb = MulDiv(i + 1, w32, 255);
            const int64_t ya = MulDiv(i, h32, 255), yb = MulDiv(i + 1, h32, 255);
            const QRgb c = C(i, 255);
            add.Poly({M, {0, ya}, {0, yb}}, c);
            add.Poly({M, {W, H - ya}, {W, H - yb}}, c);
            add.Poly({M, {xa, 0}, {xb, 0}}, c);
            add.Poly({M, {W - xa, H}, {W - xb, H}}, c);
        }
        break;
    }
    case gsStrange:
        // Band 0 covers the whole bitmap and later ones lie over it, as the first corner moves
        // down the diagonal and the second climbs the left side.
        for (int32_t i = 0; i <= 255; ++i) {
            const int64_t xa = MulDiv(i, w32, 255), ya = MulDiv(i, h32, 255);
            add.Poly({{xa, ya}, {0, H - ya}, {W, H}, {W, 0}}, C(i, 255));
        }
        break;
    case gsNeo:
        // Band 0 is again the whole bitmap. Two opposite corners then close in on the centre: at
        // 510 by 510, band 51 has them at (51, 51) and (459, 459).
        for (int32_t i = 0; i <= 255; ++i) {
            const int64_t xa = MulDiv(i, w32 / 2, 255), ya = MulDiv(i, h32 / 2, 255);
            add.Poly({{xa, ya}, {0, H}, {W - xa, H - ya}, {W, 0}}, C(i, 255));
        }
        break;
    // The list stays empty and GradientFill then paints white, which the clamped style 255 from
    // DrawButtonShape relies on.
    default:
        break; // no such style: no band
    }
}

} // namespace plk
