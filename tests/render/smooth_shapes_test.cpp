// Smooth edges: every pixel of a rounded or elliptic body, its ring, its
// shadow and its gradient body compared with a supersampled reference of the
// same geometry, worked out here from the documented figure rules, at scales 1
// to 3 and over two backgrounds (the edges blend into what lies under them).
#include "model/layout_defaults.h"
#include "platform/canvas_pixels.h"
#include "platform/tbitmap.h"
#include "platform/tcanvas.h"
#include "render/composer.h"
#include "render/gradient_fill.h"
#include "render/scaled_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plk {
namespace {

// The region a figure box stands for: [l, r] x [t, b] with quarter-ellipse
// corners of radii cornerW/2 x cornerH/2, limited to the box.
struct Region {
    bool empty = true;
    double l = 0, t = 0, r = 0, b = 0, rx = 0, ry = 0;

    Region() = default;
    Region(int64_t L, int64_t T, int64_t R, int64_t B, int64_t cw, int64_t ch) {
        empty = L >= R || T >= B;
        l = double(L), t = double(T), r = double(R), b = double(B);
        rx = double(std::clamp<int64_t>(cw, 0, R - L)) / 2;
        ry = double(std::clamp<int64_t>(ch, 0, B - T)) / 2;
        if (rx <= 0 || ry <= 0) rx = ry = 0;
    }
    bool Inside(double x, double y) const {
        if (empty || x < l || x > r || y < t || y > b) return false;
        if (rx == 0) return true;
        const double dx = x < l + rx ? l + rx - x : x > r - rx ? x - (r - rx) : 0;
        const double dy = y < t + ry ? t + ry - y : y > b - ry ? y - (b - ry) : 0;
        return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1;
    }
};

// The area of pixel (px, py) inside `g`: 16 x 16 sub-pixels, each one that
// the edge crosses sampled 16 x 16 again (a flat edge between sample rows
// would otherwise be off by up to 1/32).
double ReferenceCover(const Region& g, int px, int py) {
    if (g.empty || px + 1 <= g.l || px >= g.r || py + 1 <= g.t || py >= g.b) return 0;
    // The region is convex: a pixel whose corners all lie inside is covered.
    if (g.Inside(px, py) && g.Inside(px + 1, py) && g.Inside(px, py + 1) &&
        g.Inside(px + 1, py + 1))
        return 1;
    constexpr int N = 16;
    bool corner[N + 1][N + 1];
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i)
            corner[j][i] = g.Inside(px + double(i) / N, py + double(j) / N);
    double sum = 0;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            const int in =
                corner[j][i] + corner[j][i + 1] + corner[j + 1][i] + corner[j + 1][i + 1];
            if (in == 4) {
                sum += 1;
                continue;
            }
            int hits = 0;
            for (int v = 0; v < N; ++v)
                for (int u = 0; u < N; ++u)
                    hits += g.Inside(px + (i + (u + 0.5) / N) / N, py + (j + (v + 0.5) / N) / N);
            sum += double(hits) / (N * N);
        }
    return sum / (N * N);
}

enum Kind { kRound = 1, kEllipse = 2 };

// The outline and the brush area of a figure over `box`, by the canvas rules:
// a pen of width w reaches w/2 out at the left and top and w-1-w/2 beyond
// the last pixel at the right and bottom, its inner edge w pixels further
// in, corner ellipses concentric; without a pen the figure ends a pixel
// earlier at the right and bottom.
struct Figure {
    Region outline, brush;
};
Figure FigureOf(Kind kind, int64_t L, int64_t T, int64_t R, int64_t B, int64_t corner, int64_t w) {
    auto region = [&](int64_t l, int64_t t, int64_t r, int64_t b, int64_t grow) {
        if (kind == kEllipse) return Region(l, t, r, b, r - l, b - t);
        if (corner <= 0) return Region(l, t, r, b, 0, 0);
        return Region(l, t, r, b, corner + grow, corner + grow);
    };
    if (w == 0) {
        const Region r = region(L, T, R - 1, B - 1, 0);
        return {r, r};
    }
    const int64_t h = w / 2;
    return {region(L - h, T - h, R - 1 - h + w, B - 1 - h + w, w - 1),
            region(L - h + w, T - h + w, R - 1 - h, B - 1 - h, -(w + 1))};
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb RgbOf(QRgb p) {
    return {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
}
Rgb Mix(double a, Rgb pa, double b, Rgb pb, Rgb under) {
    const double u = 1 - a - b;
    return {a * pa.r + b * pb.r + u * under.r, a * pa.g + b * pb.g + u * under.g,
            a * pa.b + b * pb.b + u * under.b};
}

struct Case {
    Kind kind;
    int w, h, rounded;
    bool outline;
    int outlineWidth;
    bool shadow;
    int offset;
    int gradientType;
};

const TColor kShadow = RGB(0, 0, 0), kBody = RGB(255, 40, 0), kPen = RGB(0, 90, 255),
             kGradientEnd = RGB(20, 250, 120);

// The coverage of every pixel by the figures of a case drawn at `scale`, in
// drawing order, with the colours they paint.
struct Layer {
    std::vector<double> outline, brush; // brush <= outline
    Rgb ring, fill;
    std::vector<QRgb> gradient; // the fill per pixel, for a gradient body
};
struct Layers {
    int64_t W = 0, H = 0;
    std::vector<Layer> layers;
};

Layers ExpectedLayers(const Case& c, int scale) {
    const int64_t W = c.w * scale, H = c.h * scale, rounded = c.rounded * scale;
    const int64_t pw = c.outline ? int64_t(c.outlineWidth) * scale : 0;
    const int64_t pen = c.outline ? std::max<int64_t>(pw, 1) : 0;
    const int64_t h = pw / 2, s = c.shadow ? int64_t(c.offset) * scale : 0;
    Layers out{W, H, {}};
    auto layer = [&](const Figure& f, bool withPen, Rgb ring, Rgb fill) {
        Layer l{
            std::vector<double>(size_t(W * H)), std::vector<double>(size_t(W * H)), ring, fill, {}};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double co = ReferenceCover(f.outline, x, y);
                l.outline[size_t(y * W + x)] = co;
                l.brush[size_t(y * W + x)] =
                    co == 0 || !withPen ? co : ReferenceCover(f.brush, x, y);
            }
        return l;
    };
    const Rgb penRgb = RgbOf(PixelOf(kPen)), shadowRgb = RgbOf(PixelOf(kShadow));
    const Rgb bodyRgb = RgbOf(PixelOf(kBody));
    if (c.shadow)
        out.layers.push_back(
            layer(FigureOf(c.kind, h + s, h + s, W - pw + 1 + h, H - pw + 1 + h, rounded, pen), pen,
                  pen ? penRgb : shadowRgb, shadowRgb));
    const int64_t X2 = W - s - pw + 1 + h, Y2 = H - s - pw + 1 + h;
    if (c.gradientType == 0) {
        out.layers.push_back(layer(FigureOf(c.kind, h, h, X2, Y2, rounded, pen), pen,
                                   pen ? penRgb : bodyRgb, bodyRgb));
        return out;
    }
    // The gradient body shows through the region its clip stands for: the
    // figure drawn with a 1-pixel pen.
    Layer g = layer(FigureOf(c.kind, h, h, X2, Y2, rounded, 1), false, {}, {});
    TBitmap gradient{int(W), int(H)};
    GradientFill(gradient.Canvas(), uint8_t(c.gradientType - 1), kBody, kGradientEnd,
                 Rect(0, 0, int(W), int(H)));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            g.gradient.push_back(gradient.Image().pixel(x, y));
    out.layers.push_back(std::move(g));
    return out;
}

// The expected image over `background`.
std::vector<Rgb> Expected(const Layers& expected, TColor background) {
    std::vector<Rgb> out(size_t(expected.W * expected.H), RgbOf(PixelOf(background)));
    for (const Layer& l : expected.layers)
        for (size_t k = 0; k < out.size(); ++k) {
            const double co = l.outline[k], ci = l.brush[k];
            if (co == 0) continue;
            const Rgb fill = l.gradient.empty() ? l.fill : RgbOf(l.gradient[k]);
            out[k] = Mix(ci, fill, co - ci, l.ring, out[k]);
        }
    return out;
}

TBitmap Drawn(const Case& c, int scale, TColor background) {
    TButtonLayout L = DefaultLayoutSet().Default;
    L.Width = c.w, L.Height = c.h, L.RoundedValue = c.rounded;
    L.UseOutline = c.outline, L.OutlineWidth = c.outlineWidth, L.OutlineColor = kPen;
    L.UseShadow = c.shadow, L.ShadowOffset = c.offset, L.ShadowColor = kShadow;
    L.BackgroundColor = kBody, L.GradientType = c.gradientType, L.GradientColor = kGradientEnd;
    const TButtonLayout S = ScaleLayout(L, scale);
    const TSharedShape shape = ScaleSharedShape({c.w, c.h, int(c.kind), c.rounded}, scale);
    TBitmap b(shape.Width, shape.Height);
    b.Canvas().Brush.Color = background;
    b.Canvas().FillRect(TRect64(0, 0, b.Width(), b.Height()));
    DrawLayoutBody(b, S, shape, ShapeEdges::Smooth);
    return b;
}

const Case kCases[] = {
    // kind, w, h, rounded, outline, width, shadow, offset, gradient
    {kEllipse, 41, 23, 0, false, 1, false, 0, 0}, {kEllipse, 40, 24, 0, true, 1, true, 3, 0},
    {kEllipse, 37, 21, 0, true, 4, true, 2, 0},   {kEllipse, 33, 19, 0, true, 3, true, 4, 3},
    {kEllipse, 11, 7, 0, true, 2, false, 0, 0},   {kEllipse, 10, 10, 0, true, 6, true, 1, 0},
    {kRound, 45, 25, 12, true, 1, false, 0, 0},   {kRound, 44, 26, 1, true, 2, true, 2, 0},
    {kRound, 39, 23, 500, true, 5, true, 3, 0},   {kRound, 42, 22, 17, true, 3, true, 3, 1},
    {kRound, 31, 17, 2, true, 7, false, 0, 0},    {kRound, 23, 13, 9, false, 1, false, 0, 11},
    {kRound, 30, 15, 11, false, 1, true, 5, 0},
};

class SmoothShapes : public ::testing::TestWithParam<Case> {};

TEST_P(SmoothShapes, EdgesCoverTheirExactAreaAtEveryScale) {
    const Case& c = GetParam();
    for (int scale = 1; scale <= 3; ++scale) {
        const Layers layers = ExpectedLayers(c, scale);
        for (TColor background : {clWhite, RGB(30, 30, 60)}) {
            const TBitmap drawn = Drawn(c, scale, background);
            const std::vector<Rgb> expected = Expected(layers, background);
            double worst = 0;
            int wx = 0, wy = 0;
            for (int y = 0; y < drawn.Height(); ++y)
                for (int x = 0; x < drawn.Width(); ++x) {
                    const Rgb want = expected[size_t(y * drawn.Width() + x)];
                    const QRgb got = drawn.Image().pixel(x, y);
                    const double d =
                        std::max({std::abs(qRed(got) - want.r), std::abs(qGreen(got) - want.g),
                                  std::abs(qBlue(got) - want.b)});
                    if (d > worst) worst = d, wx = x, wy = y;
                }
            EXPECT_LE(worst, 2.0) << "kind " << c.kind << " " << c.w << "x" << c.h << " rounded "
                                  << c.rounded << " pen " << c.outline << "/" << c.outlineWidth
                                  << " shadow " << c.shadow << "/" << c.offset << " gradient "
                                  << c.gradientType << " scale " << scale << " at " << wx << ","
                                  << wy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothShapes, ::testing::ValuesIn(kCases));

// Whatever a record holds (widths, offsets and rounding far beyond the
// button, negative ones), smooth edges change only pixels next to a hard
// edge: the figures lie where the hard ones do, and the work stays within
// the bitmap (a huge figure is worked out only where it meets it).
TEST(SmoothShapesAbsurd, SmoothEdgesDifferFromHardOnesOnlyAtTheirEdges) {
    struct Values {
        int outlineWidth, offset, rounded, gradientType;
        bool outline, shadow;
    };
    const Values table[] = {
        {INT32_MAX, 2, 25, 0, true, true},  {1, INT32_MIN, 25, 0, true, true},
        {3, INT32_MAX, 25, 3, true, true},  {2, 3, INT32_MAX, 0, true, true},
        {5, -40, INT32_MIN, 1, true, true}, {-7, 2, 30, 0, true, true},
        {40000, 5, 9, 0, true, false},      {1, -30000, 100000, 11, false, true},
        {INT32_MIN, 4, 12, 14, true, true}, {29, 7, 60, 0, true, true},
    };
    for (const Values& v : table)
        for (int shape : {1, 2}) {
            TButtonLayout L = DefaultLayoutSet().Default;
            L.Width = 61, L.Height = 37, L.RoundedValue = v.rounded;
            L.UseOutline = v.outline, L.OutlineWidth = v.outlineWidth, L.OutlineColor = kPen;
            L.UseShadow = v.shadow, L.ShadowOffset = v.offset, L.ShadowColor = kShadow;
            L.BackgroundColor = kBody, L.GradientType = v.gradientType;
            L.GradientColor = kGradientEnd;
            const TSharedShape sharedShape{61, 37, shape, v.rounded};
            TBitmap hard(61, 37), smooth(61, 37);
            DrawLayoutBody(hard, L, sharedShape, ShapeEdges::Hard);
            DrawLayoutBody(smooth, L, sharedShape, ShapeEdges::Smooth);
            const QImage& h = hard.Image();
            // A figure may also end at the bitmap's edge.
            auto nearHardEdge = [&](int x, int y) {
                if (x < 2 || y < 2 || x >= h.width() - 2 || y >= h.height() - 2) return true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        if (h.pixel(x + dx, y + dy) != h.pixel(x, y)) return true;
                    }
                return false;
            };
            int strays = 0;
            for (int y = 0; y < h.height(); ++y)
                for (int x = 0; x < h.width(); ++x)
                    if (smooth.Image().pixel(x, y) != h.pixel(x, y) && !nearHardEdge(x, y))
                        ++strays;
            EXPECT_EQ(strays, 0) << "shape " << shape << " width " << v.outlineWidth << " offset "
                                 << v.offset << " rounded " << v.rounded;
        }
}

} // namespace
} // namespace plk
