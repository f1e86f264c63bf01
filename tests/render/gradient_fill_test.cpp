// The gradient engine against the band rules: exact pixels computed here
// from each style's bands, the listed edge cases, and a literal painter that
// draws every band in order with the canvas, for all styles.
#include "platform/muldiv.h"
#include "platform/tbitmap.h"
#include "render/gradient_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace plk {
namespace {

// TColor keeps red in the low byte, so k = 0, 1, 2 is red, green, blue. The top byte, which marks
// system colours, is not read.
int Channel(TColor c, int k) {
    return (c >> (8 * k)) & 0xFF;
}

// Band colour i of n, channel by channel.
TColor BandColour(TColor start, TColor end, int i, int n) {
    // The difference is signed, so a channel may fall as well as rise: green from 200 to 20 at i =
    // n is 200 + (-180) = 20. Band 0 is the start colour and band n exactly the end colour.
    int v[3];
    for (int k = 0; k < 3; ++k)
        v[k] = Channel(start, k) + MulDiv(i, Channel(end, k) - Channel(start, k), n);
    return RGB(v[0], v[1], v[2]);
}

// The bitmap starts white, so a white pixel can show where no band reached.
TBitmap Filled(int w, int h, uint8_t style, TColor a, TColor b) {
    TBitmap bmp(w, h);
    GradientFill(bmp.Canvas(), style, a, b, Rect(0, 0, w, h));
    return bmp;
}

void ExpectPixels(const TBitmap& bmp, const std::function<TColor(int, int)>& expected,
                  const char* what) {
    // At most five wrong pixels are reported in full and the others just counted, since a wrong
    // fill can differ nearly everywhere.
    int wrong = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != expected(x, y) && ++wrong <= 5)
                ADD_FAILURE() << what << " at " << x << "," << y << ": " << std::hex
                              << bmp.Pixel(x, y) << " expected " << expected(x, y);
    EXPECT_EQ(wrong, 0) << what;
}

const TColor kStart = RGB(10, 200, 30);
const TColor kEnd = RGB(250, 20, 131);

TEST(GradientFill, HorizontalAndVerticalBandsFromMulDivBorders) {
    // Width 7 has far fewer columns than bands, so most bands are empty; 256 gives one column to a
    // band, and 300 gives some bands two.
    for (int w : {150, 7, 300, 256}) {
        const int h = 45;
        // Band i covers columns MulDiv(i, W, 256)..MulDiv(i + 1, W, 256) - 1.
        auto band = [](int x, int size) {
            // An empty band has equal borders and matches no column. The others do not overlap, so
            // at most one matches x; -1 would mean a gap between bands.
            int last = -1;
            for (int i = 0; i <= 255; ++i)
                if (MulDiv(i, size, 256) <= x && x < MulDiv(i + 1, size, 256)) last = i;
            return last;
        };
        ExpectPixels(
            Filled(w, h, gsHorizontal, kStart, kEnd),
            [&](int x, int) { return BandColour(kStart, kEnd, band(x, w), 255); }, "gsHorizontal");
        ExpectPixels(
            Filled(h, w, gsVertical, kStart, kEnd),
            [&](int, int y) { return BandColour(kStart, kEnd, band(y, w), 255); }, "gsVertical");
    }
    // The first band starts in the start colour, the last column is the end colour.
    const TBitmap b = Filled(256, 2, gsHorizontal, kStart, kEnd);
    EXPECT_EQ(b.Pixel(0, 1), kStart);
    EXPECT_EQ(b.Pixel(255, 0), kEnd);
}

TEST(GradientFill, RectangleNestsShrinkingBoxes) {
    for (auto [w, h] : {std::pair{150, 45}, {45, 150}, {33, 8}}) {
        // Box i after i + 1 inward steps of (W/2/255, H/2/255) from (0, 0, W + 2, H + 2).
        auto colour = [&](int x, int y) {
            // The box starts two pixels too large at the right and bottom so that the first band
            // still covers the last column: at W = 150 a step is 0.294, and x2 becomes 151.7, cut
            // to 151. The steps are summed as in LiteralGradientFill, so both carry the same
            // rounding.
            double x1 = 0, y1 = 0, x2 = w + 2.0, y2 = h + 2.0;
            const double dx = w / 2.0 / 255, dy = h / 2.0 / 255;
            TColor c = clWhite;
            for (int i = 0; i <= 255; ++i) {
                x1 += dx, y1 += dy, x2 -= dx, y2 -= dy;
                // There is no early exit: later boxes lie inside earlier ones and paint over them,
                // so the last match counts. At W = 150 the final box runs from 75.29 to 76.71,
                // which is column 75 alone.
                if (std::trunc(x1) <= x && x < std::trunc(x2) && std::trunc(y1) <= y &&
                    y < std::trunc(y2))
                    c = BandColour(kStart, kEnd, i, 255);
            }
            return c;
        };
        ExpectPixels(Filled(w, h, gsRectangle, kStart, kEnd), colour, "gsRectangle");
    }
}

TEST(GradientFill, RectangleAtWidthOrHeight510LeavesTheFirstColumnOrRowWhite) {
    // The first box is already one step in, W / 510. From 510 on that is at least 1, so truncation
    // puts its left edge past column 0; the same goes for the top edge and H. With both colours
    // black, white means unpainted.
    const TBitmap wide = Filled(515, 6, gsRectangle, clBlack, clBlack);
    const TBitmap tall = Filled(6, 512, gsRectangle, clBlack, clBlack);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(wide.Pixel(0, y), clWhite);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(tall.Pixel(x, 0), clWhite);
    EXPECT_EQ(wide.Pixel(1, 3), clBlack);
    EXPECT_EQ(tall.Pixel(3, 1), clBlack);
    // Just below the limit, 509 / 510 truncates to 0 and the first column is painted.
    EXPECT_EQ(Filled(509, 6, gsRectangle, clBlack, clBlack).Pixel(0, 3), clBlack);
}

TEST(GradientFill, CentreStylesMirrorAroundTheMiddleRowOrColumn) {
    for (int size : {45, 44, 2, 3, 151}) {
        const int h = size / 2;
        // Past the middle the colours run back but stop at band 1, since the last row is size - 1.
        // An even size shows the end colour once: for 44, row 22 is band 22 and row 23 is band 21.
        auto colour = [&](int v) { return BandColour(kStart, kEnd, v <= h ? v : size - v, h); };
        ExpectPixels(
            Filled(9, size, gsVerticalCenter, kStart, kEnd), [&](int, int y) { return colour(y); },
            "gsVerticalCenter");
        ExpectPixels(
            Filled(size, 9, gsHorizontalCenter, kStart, kEnd),
            [&](int x, int) { return colour(x); }, "gsHorizontalCenter");
    }
    // H = 45: rows 0..22 from C(0, 22) to C(22, 22), rows 23..44 from C(22, 22) to C(1, 22).
    const TBitmap b = Filled(4, 45, gsVerticalCenter, kStart, kEnd);
    EXPECT_EQ(b.Pixel(0, 0), kStart);
    EXPECT_EQ(b.Pixel(0, 22), kEnd);
    EXPECT_EQ(b.Pixel(0, 23), kEnd);
    EXPECT_EQ(b.Pixel(0, 44), BandColour(kStart, kEnd, 1, 22));
    // Below two rows (columns) h is 0 and nothing is painted.
    ExpectPixels(
        Filled(5, 1, gsVerticalCenter, kStart, kEnd), [](int, int) { return clWhite; },
        "gsVerticalCenter H=1");
    ExpectPixels(
        Filled(1, 5, gsHorizontalCenter, kStart, kEnd), [](int, int) { return clWhite; },
        "gsHorizontalCenter W=1");
}

TEST(GradientFill, DiagonalsFromBlackToWhiteEndAt254NeverWhite) {
    const int w = 60, h = 25;
    // The last band, C(254, 255), reaches the far corner of gsNWSE. The other
    // three walk their second leg one pixel inside the edge (W - 1, H - 1),
    // which leaves their last bands off the area; their brightest band is
    // still short of white, and no pixel the walks miss is left white.
    EXPECT_EQ(Filled(w, h, gsNWSE, clBlack, clWhite).Pixel(w - 1, h - 1), RGB(254, 254, 254));
    for (uint8_t style : {gsNWSE, gsNWSW, gsSENW, gsSWNE}) {
        const TBitmap b = Filled(w, h, style, clBlack, clWhite);
        int brightest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                brightest = std::max(brightest, b.Pixel(x, y) & 0xFF);
        EXPECT_LE(brightest, 254) << int(style);
        EXPECT_GE(brightest, 240) << int(style);
    }
}

TEST(GradientFill, DiagonalsLeaveNoWhiteLineAlongTheirFarEdges) {
    for (auto [w, h] : {std::pair{150, 45}, {45, 150}, {60, 25}, {7, 3}, {2, 9}, {1, 1}})
        for (uint8_t style : {gsNWSE, gsNWSW, gsSENW, gsSWNE}) {
            // No band between navy and yellow is white, as blue stays at 128 or less, so white
            // here can only be an unpainted pixel.
            const TBitmap b = Filled(w, h, style, clNavy, clYellow);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_NE(b.Pixel(x, y), clWhite)
                        << int(style) << " " << w << "x" << h << " at " << x << "," << y;
        }
    // NWSW's bottom row takes the bands just above it.
    const TBitmap b = Filled(150, 45, gsNWSW, clNavy, clYellow);
    for (int x = 0; x < 150; ++x)
        EXPECT_EQ(b.Pixel(x, 44), b.Pixel(x, 43)) << x;
}

TEST(GradientFill, StylesAboveTheLastPaintWhiteThroughTheClip) {
    // 13 is the first value past the last style and 255 the largest a uint8_t holds. With black
    // bands on a red ground, white can come neither from a band nor from an untouched pixel.
    for (int style : {13, 200, 255}) {
        TBitmap b(8, 6);
        b.Canvas().Brush.Color = clRed;
        b.Canvas().FillRect({0, 0, 8, 6});
        b.Canvas().SelectClipRect({2, 2, 6, 4});
        GradientFill(b.Canvas(), uint8_t(style), clBlack, clBlack, Rect(0, 0, 8, 6));
        ExpectPixels(
            b, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 4 ? clWhite : clRed; },
            "style above 12");
    }
}

TEST(GradientFill, EmptyAreaPaintsNothingAndLeftTopAreIgnored) {
    for (TRect r : {Rect(0, 0, 0, 5), Rect(0, 0, 5, 0), Rect(0, 0, -3, 5), Rect(4, 4, 0, 0)}) {
        TBitmap b(5, 5);
        b.Canvas().Brush.Color = clRed;
        b.Canvas().FillRect({0, 0, 5, 5});
        GradientFill(b.Canvas(), gsHorizontal, clBlack, clBlack, r);
        ExpectPixels(
            b, [](int, int) { return clRed; }, "empty area");
    }
    TBitmap b(120, 50);
    b.Canvas().Brush.Color = clRed;
    b.Canvas().FillRect({0, 0, 120, 50});
    // Right and Bottom act as width and height from the origin: columns 0 to 99 and rows 0 to 39
    // are painted, including the ten that Left and Top would seem to leave out.
    GradientFill(b.Canvas(), gsVertical, clBlue, clBlue, Rect(10, 10, 100, 40));
    ExpectPixels(
        b, [](int x, int y) { return x < 100 && y < 40 ? clBlue : clRed; }, "(10,10,100,40)");
}

TEST(GradientFill, EqualColoursPaintOneColourWhereverABandReaches) {
    for (int style = 0; style < kGradientStyleCount; ++style) {
        const TBitmap b = Filled(70, 33, uint8_t(style), clTeal, clTeal);
        int teal = 0;
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 70; ++x) {
                const TColor p = b.Pixel(x, y);
                // Only the styles whose bands leave an edge uncovered show white.
                const bool diagonal = style >= gsNWSE && style <= gsSWNE;
                // The range check relies on the diagonal styles having consecutive values, gsNWSE
                // first and gsSWNE last.
                if (diagonal) {
                    EXPECT_EQ(p, clTeal) << style << " at " << x << "," << y;
                } else {
                    EXPECT_TRUE(p == clTeal || p == clWhite) << style << " at " << x << "," << y;
                }
                teal += p == clTeal;
            }
        // White is allowed for the other styles, so without this one that painted nothing would
        // pass. More than 1155 of the 2310 pixels must be teal.
        EXPECT_GT(teal, 70 * 33 / 2) << style;
    }
}

TEST(GradientFill, SystemColoursAreReadByTheirLowBytes) {
    const TBitmap b = Filled(4, 4, gsHorizontal, clBtnFace, clBtnFace);
    // The low byte of clBtnFace is its system colour index, 15, and is taken as red; the colour is
    // not looked up in the system's settings.
    EXPECT_EQ(b.Pixel(2, 2), RGB(0x0F, 0, 0));
}

TEST(GradientFill, HugeAreasOnASmallCanvasAreCutNotComputed) {
    const int32_t huge = INT32_MAX;
    // No pixels are checked here: work or memory in proportion to INT32_MAX would keep the loop
    // from finishing in any useful time.
    for (int style = 0; style <= 13; ++style) {
        TBitmap b(20, 12);
        GradientFill(b.Canvas(), uint8_t(style), kStart, kEnd, Rect(0, 0, huge, huge));
    }
    // The top-left of a huge horizontal gradient lies inside its first band;
    // a huge vertical centre gradient shows its first rows.
    TBitmap a(1, 1);
    GradientFill(a.Canvas(), gsHorizontal, kStart, kEnd, Rect(0, 0, huge, huge));
    // Band 0 alone is about INT32_MAX / 256, or 8.4 million, columns wide.
    EXPECT_EQ(a.Pixel(0, 0), kStart);
    TBitmap b(3, 4);
    GradientFill(b.Canvas(), gsVerticalCenter, kStart, kEnd, Rect(0, 0, 3, huge));
    const int32_t h = huge / 2;
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(b.Pixel(1, y), BandColour(kStart, kEnd, y, h));
}

// Every style painted literally: each band in order with the canvas on a
// white work bitmap, then one block copy through the target's clip region.
void LiteralGradientFill(TCanvas& target, int style, TColor a, TColor b, TRect r) {
    const int W = r.Right, H = r.Bottom;
    if (W <= 0 || H <= 0) return;
    TBitmap work(W, H);
    TCanvas& c = work.Canvas();
    // Without a pen the ellipses and polygons are bare fills; a visible one would draw borders
    // over neighbouring bands.
    c.Pen.Style = TPenStyle::psClear;
    auto C = [&](int i, int n) { return BandColour(a, b, i, n); };
    auto fill = [&](int l, int t, int rr, int bb, TColor col) {
        c.Brush.Color = col;
        c.FillRect({l, t, rr, bb});
    };
    auto poly = [&](std::vector<TPoint> p, TColor col) {
        c.Brush.Color = col;
        c.Polygon(p);
    };
    // Truncation goes toward zero, unlike floor, which matters for the ellipse's negative edges:
    // at W = 150 the first x1 is -36.77 and becomes -36.
    auto T = [](double v) { return int32_t(std::trunc(v)); };
    switch (style) {
    case gsHorizontal:
        for (int i = 0; i <= 255; ++i)
            fill(MulDiv(i, W, 256), 0, MulDiv(i + 1, W, 256), H, C(i, 255));
        break;
    case gsVertical:
        for (int i = 0; i <= 255; ++i)
            fill(0, MulDiv(i, H, 256), W, MulDiv(i + 1, H, 256), C(i, 255));
        break;
    case gsElliptic: {
        // The first ellipse is about one and a half times as wide and high as the area, enough to
        // cover its corners. The last, after 156 steps, is a few pixels around the middle: from 75
        // to 78 at W = 150.
        double x1 = -W / 4.0, y1 = -H / 4.0, x2 = W + W / 4.0 + 4, y2 = H + H / 4.0 + 4;
        const double dx = (W / 4.0 + W / 2.0) / 155, dy = (H / 4.0 + H / 2.0) / 155;
        for (int i = 0; i <= 155; ++i) {
            x1 += dx, y1 += dy, x2 -= dx, y2 -= dy;
            c.Brush.Color = C(i, 155);
            c.Ellipse(T(x1), T(y1), T(x2), T(y2));
        }
        break;
    }
    case gsRectangle: {
        double x1 = 0, y1 = 0, x2 = W + 2, y2 = H + 2;
        const double dx = W / 2.0 / 255, dy = H / 2.0 / 255;
        for (int i = 0; i <= 255; ++i) {
            x1 += dx, y1 += dy, x2 -= dx, y2 -= dy;
            fill(T(x1), T(y1), T(x2), T(y2), C(i, 255));
        }
        break;
    }
    case gsVerticalCenter:
    case gsHorizontalCenter: {
        const bool rows = style == gsVerticalCenter;
        const int h = (rows ? H : W) / 2, S = rows ? H : W;
        for (int i = 0; i <= h; ++i) {
            const int a0 = MulDiv(i, h, h), a1 = MulDiv(i + 1, h, h);
            if (rows) {
                fill(0, a0, W, a1, C(i, h));
                // The mirrored strip is given with its edges reversed, S - a1 lying above S - a0,
                // and has to fill row S - a0. For H = 45 band 1 goes to row 44 and band 0 to row
                // 45, outside the bitmap, so the last row is not the start colour.
                fill(0, S - a0, W, S - a1, C(i, h));
            } else {
                fill(a0, 0, a1, H, C(i, h));
                fill(S - a0, 0, S - a1, H, C(i, h));
            }
        }
        break;
    }
    case gsNWSE:
    case gsNWSW:
    case gsSENW:
    case gsSWNE: {
        // P and Q walk from one corner to the opposite one, each its own way round the border,
        // with t the distance gone. For gsNWSE, P goes right and then down while Q goes down and
        // then right.
        auto P = [&](double t) -> TPoint {
            switch (style) {
            case gsNWSE:
                return t < W ? TPoint{T(t), 0} : TPoint{W, T(t - W)};
            case gsNWSW:
                // The second leg runs at y = H - 1, not H, so the bottom row is left to the repair
                // below.
                return t < H ? TPoint{W, T(t)} : TPoint{T(W - 1 - (t - H)), H - 1};
            case gsSENW: {
                const double y = H - 1 - t;
                return y > 0 ? TPoint{W, T(y)} : TPoint{T(W - 1 + y), 0};
            }
            default: {
                const double y = H - 1 - t;
                return y > 0 ? TPoint{0, T(y)} : TPoint{T(-y), 0};
            }
            }
        };
        auto Q = [&](double t) -> TPoint {
            switch (style) {
            case gsNWSE:
                return t < H ? TPoint{0, T(t)} : TPoint{T(t - H), H};
            case gsNWSW: {
                const double u = W - 1 - t;
                return u > 0 ? TPoint{T(u), 0} : TPoint{0, T(-u)};
            }
            case gsSENW: {
                const double x = W - 1 - t;
                return x > 0 ? TPoint{T(x), H} : TPoint{0, T(H - 1 + x)};
            }
            default:
                return t < W ? TPoint{T(t), H} : TPoint{W, T(H - 1 - (t - W))};
            }
        };
        // On a colour no band has, to see what the walks miss.
        const TColor missed = RGB(1, 2, 3);
        fill(0, 0, W, H, missed);
        // Each walk is W + H long and is split in 255, so the last band, 254, ends at W + H. At 60
        // x 25 J is 85 / 255, a third of a pixel.
        const double J = (W + H) / 255.0;
        for (int i = 0; i <= 254; ++i)
            poly({P(i * J), P((i + 1) * J), Q((i + 1) * J), Q(i * J)}, C(i, 255));
        // A missed pixel takes the nearest reached pixel of its row (the left
        // one of two as near), else the pixel above, else the first band's.
        for (int y = 0; y < H; ++y) {
            // The row is copied before it is repaired, so a repaired pixel cannot become the
            // source for its neighbour.
            std::vector<TColor> line;
            for (int x = 0; x < W; ++x)
                line.push_back(work.Pixel(x, y));
            for (int x = 0; x < W; ++x) {
                if (line[size_t(x)] != missed) continue;
                // Rows are repaired from the top down, so the pixel above already has a band's
                // colour. This value stays if the whole row was missed.
                TColor colour = y > 0 ? work.Pixel(x, y - 1) : C(0, 255);
                for (int d = 1; d < W; ++d) {
                    if (x - d >= 0 && line[size_t(x - d)] != missed) {
                        colour = line[size_t(x - d)];
                        break;
                    }
                    if (x + d < W && line[size_t(x + d)] != missed) {
                        colour = line[size_t(x + d)];
                        break;
                    }
                }
                fill(x, y, x + 1, y + 1, colour);
            }
        }
        break;
    }
    case gsSweet:
        for (int i = 0; i <= 255; ++i) {
            // Four fans of triangles share the centre M. Opposite sides run in opposite
            // directions, so the colours agree where sides meet: start at top left and bottom
            // right, end at the other two corners.
            const TPoint M{W / 2, H / 2};
            const int xa = MulDiv(i, W, 255), xb = MulDiv(i + 1, W, 255);
            const int ya = MulDiv(i, H, 255), yb = MulDiv(i + 1, H, 255);
            poly({M, {0, ya}, {0, yb}}, C(i, 255));
            poly({M, {W, H - ya}, {W, H - yb}}, C(i, 255));
            poly({M, {xa, 0}, {xb, 0}}, C(i, 255));
            poly({M, {W - xa, H}, {W - xb, H}}, C(i, 255));
        }
        break;
    case gsStrange:
        for (int i = 0; i <= 255; ++i) {
            const int xa = MulDiv(i, W, 255), ya = MulDiv(i, H, 255);
            // Band 0 is the whole area and later bands paint over it. Band 255 has shrunk to the
            // triangle (0, 0), (W, H), (W, 0); what the shapes uncover on the way keeps the
            // earlier colours.
            poly({{xa, ya}, {0, H - ya}, {W, H}, {W, 0}}, C(i, 255));
        }
        break;
    case gsNeo:
        for (int i = 0; i <= 255; ++i) {
            const int xa = MulDiv(i, W / 2, 255), ya = MulDiv(i, H / 2, 255);
            // Band 0 is again the whole area, but here two corners move toward the centre: at 64 x
            // 64 band 255 has both at (32, 32) and is reduced to the diagonal from bottom left to
            // top right.
            poly({{xa, ya}, {0, H}, {W - xa, H - ya}, {W, 0}}, C(i, 255));
        }
        break;
    default:
        break;
    }
    // The target's clip region and edges act in this one copy; the bands themselves are drawn on
    // an unclipped bitmap.
    target.CopyRect({0, 0, W, H}, c, {0, 0, W, H});
}

TEST(GradientFill, EveryStyleGivesThePixelsOfPaintingItsBandsInOrder) {
    // 511 lies past the width from which gsRectangle leaves column 0 white, 255 and 300 lie on
    // either side of the 256 bands, and 1 x 1 gives the centre styles an h of 0.
    const std::pair<int, int> sizes[] = {{150, 45}, {45, 150}, {1, 1},   {2, 3},   {37, 91},
                                         {255, 12}, {300, 7},  {64, 64}, {511, 17}};
    for (auto [w, h] : sizes)
        for (int style = 0; style < kGradientStyleCount; ++style) {
            TBitmap expected(w, h), actual(w, h);
            LiteralGradientFill(expected.Canvas(), style, kStart, kEnd, Rect(0, 0, w, h));
            GradientFill(actual.Canvas(), uint8_t(style), kStart, kEnd, Rect(0, 0, w, h));
            ASSERT_EQ(actual.Image(), expected.Image())
                << "style " << style << " at " << w << "x" << h;
        }
}

TEST(GradientFill, TheClipRegionAndTheCanvasEdgeLimitTheCopy) {
    for (int style = 0; style < kGradientStyleCount; ++style) {
        TBitmap expected(40, 30), actual(40, 30);
        for (TBitmap* b : {&expected, &actual}) {
            b->Canvas().Brush.Color = clRed;
            b->Canvas().FillRect({0, 0, 40, 30});
            b->Canvas().SelectClipEllipse({3, 2, 38, 27});
        }
        // The area of 50 x 45 is larger than the bitmap, so the bands are laid out for the area
        // and cut at the edge, not squeezed into 40 x 30.
        LiteralGradientFill(expected.Canvas(), style, kEnd, kStart, Rect(0, 0, 50, 45));
        GradientFill(actual.Canvas(), uint8_t(style), kEnd, kStart, Rect(0, 0, 50, 45));
        ASSERT_EQ(actual.Image(), expected.Image()) << "style " << style;
        // The comparison alone would pass if both painters ignored the clip; a corner that is
        // still red shows that it held.
        EXPECT_EQ(actual.Pixel(0, 0), clRed);
    }
}

} // namespace
} // namespace plk
