// Pixel rules of the canvas figures, pinned as ASCII pictures:
// '.' white (untouched), 'o' brush, '#' pen.
#include "canvas_ascii_pictures.h"
#include "platform/tbitmap.h"
#include "platform/tcanvas.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

using test::AsciiPicture;
using test::Lines;

// Draws figures on small white bitmaps and compares the result with pictures typed into the tests.
// Canvas() prepares a bitmap with a red brush and a black pen, a test draws through that bitmap's
// canvas, and AsciiPicture() turns the pixels into text by this legend. A colour missing from the
// legend appears as '?', so a wrong shade fails as clearly as a wrong shape. Where a picture would
// be too large or would say too little, the tests probe single pixels or check properties such as
// symmetry. Tests share no bitmap, so their order does not matter.
const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clRed, 'o'}, {clBlack, '#'}};

// The brush and pen belong to the bitmap's canvas and must still be set when the bitmap is
// returned by value, as callers draw without setting them again. Switching the pen or brush off
// changes its style and leaves its colour in place.
TBitmap Canvas(int w, int h, int penWidth = 1, bool pen = true, bool brush = true) {
    TBitmap b(w, h);
    TCanvas& c = b.Canvas();
    c.Brush.Color = clRed;
    c.Brush.Style = brush ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = penWidth;
    c.Pen.Style = pen ? TPenStyle::psSolid : TPenStyle::psClear;
    return b;
}

TEST(CanvasFillRect, PaintsLeftToRightMinusOneAndInvertedEdgesFromTheFarSidePlusOne) {
    struct Case {
        TRect64 r;
        std::string expected;
    };
    // Edges in order cover Left to Right - 1; inverted ones cover Right + 1 to Left, and rows
    // follow the same rule. Equal edges are empty either way: for 2 and 2 the ranges would be 2..1
    // or 3..2. The last case starts far outside and ends at row 1, so just row 0 remains. The pen
    // is on throughout, yet no '#' is expected, because FillRect uses the brush alone.
    const Case cases[] = {
        {{1, 1, 4, 3}, Lines({"......", ".ooo..", ".ooo..", "......"})},
        // top 3 below bottom 1: rows 2..3
        {{1, 3, 4, 1}, Lines({"......", "......", ".ooo..", ".ooo.."})},
        // left 4 right of right 1: columns 2..4
        {{4, 0, 1, 2}, Lines({"..ooo.", "..ooo.", "......", "......"})},
        // a single inverted row one past the bitmap: nothing visible
        {{0, 5, 6, 4}, Lines({"......", "......", "......", "......"})},
        {{2, 2, 2, 4}, Lines({"......", "......", "......", "......"})},
        {{-100, -100, 100, 1}, Lines({"oooooo", "......", "......", "......"})},
    };
    for (const Case& c : cases) {
        TBitmap b = Canvas(6, 4);
        b.Canvas().FillRect(c.r);
        EXPECT_EQ(AsciiPicture(b, kLegend), c.expected)
            << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
    }
}

TEST(CanvasFillRect, ClearBrushPaintsNothingAndSystemColoursAreResolved) {
    TBitmap b = Canvas(3, 1, 1, true, false);
    b.Canvas().FillRect({0, 0, 3, 1});
    EXPECT_EQ(b.Pixel(1, 0), clWhite);
    b.Canvas().Brush.Style = TBrushStyle::bsSolid;
    b.Canvas().Brush.Color = clBtnFace;
    b.Canvas().FillRect({0, 0, 3, 1});
    EXPECT_EQ(b.Pixel(1, 0), ColorToRGB(clBtnFace));
    // Values beyond three bytes paint their low three bytes.
    b.Canvas().Brush.Color = clNone;
    // The pixel still holds the button face colour from the fill before, so white here is painted
    // and not merely left over.
    b.Canvas().FillRect({0, 0, 3, 1});
    EXPECT_EQ(b.Pixel(1, 0), clWhite);
}

TEST(CanvasRectangle, OnePixelPenOutlinesTheOutermostInsidePixels) {
    TBitmap b = Canvas(7, 5);
    // Right and bottom are exclusive: the box covers columns 1..5 and rows 0..3. The pen takes the
    // outermost of these, which leaves columns 2..4 and rows 1..2 to the brush.
    b.Canvas().Rectangle(1, 0, 6, 4);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            ".#####.",
                                            ".#ooo#.",
                                            ".#ooo#.",
                                            ".#####.",
                                            ".......",
                                        }));
}

TEST(CanvasRectangle, WithoutPenTheFillEndsOnePixelEarlier) {
    TBitmap b = Canvas(7, 5, 1, false);
    // The same box as with a pen, but the fill covers columns 1..4 and rows 0..2. The column and
    // row where the right and bottom pen lines would run stay untouched.
    b.Canvas().Rectangle(1, 0, 6, 4);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            ".oooo..",
                                            ".oooo..",
                                            ".oooo..",
                                            ".......",
                                            ".......",
                                        }));
}

TEST(CanvasRectangle, WidePenIsCentredOnTheOnePixelBorder) {
    TBitmap odd = Canvas(10, 10, 3);
    // A one-pixel pen would run along columns 1 and 8. Three pixels centred there cover 0..2 and
    // 7..9, leaving 3..6 for the brush, and the outer corners stay square.
    odd.Canvas().Rectangle(1, 1, 9, 9);
    EXPECT_EQ(AsciiPicture(odd, kLegend), Lines({
                                              "##########",
                                              "##########",
                                              "##########",
                                              "###oooo###",
                                              "###oooo###",
                                              "###oooo###",
                                              "###oooo###",
                                              "##########",
                                              "##########",
                                              "##########",
                                          }));
    // An even width has its extra pixel outside at the left and top and
    // inside at the right and bottom.
    TBitmap even = Canvas(10, 10, 2);
    // With two pixels the lines at 1 and 8 become 0..1 and 7..8, so the fill is columns 2..6 and
    // the last row and column stay white.
    even.Canvas().Rectangle(1, 1, 9, 9);
    EXPECT_EQ(AsciiPicture(even, kLegend), Lines({
                                               "#########.",
                                               "#########.",
                                               "##ooooo##.",
                                               "##ooooo##.",
                                               "##ooooo##.",
                                               "##ooooo##.",
                                               "##ooooo##.",
                                               "#########.",
                                               "#########.",
                                               "..........",
                                           }));
}

TEST(CanvasRectangle, ClearBrushLeavesTheInsideAndCornersAreOrdered) {
    TBitmap b = Canvas(5, 4, 1, true, false);
    // Swapped corners give the same figure as (0, 0, 5, 4). FillRect differs here: its inverted
    // edges shift the painted area by one pixel.
    b.Canvas().Rectangle(5, 4, 0, 0);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"#####", "#...#", "#...#", "#####"}));
}

TEST(CanvasEllipse, OnePixelPenAndBrush) {
    TBitmap b = Canvas(10, 10);
    // The ring steps from columns 3..6 in row 0 to 1..2 and 7..8 in row 1, so neighbouring rows
    // meet diagonally and the brush cannot show through to the outside.
    b.Canvas().Ellipse(0, 0, 10, 10);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            "...####...",
                                            ".##oooo##.",
                                            ".#oooooo#.",
                                            "#oooooooo#",
                                            "#oooooooo#",
                                            "#oooooooo#",
                                            "#oooooooo#",
                                            ".#oooooo#.",
                                            ".##oooo##.",
                                            "...####...",
                                        }));
}

TEST(CanvasEllipse, WithoutPenTheFigureIsOnePixelSmallerRightAndBottom) {
    TBitmap b = Canvas(10, 10, 1, false);
    // Without a pen the 10 by 10 box holds a 9 by 9 figure, the same loss at right and bottom as
    // for Rectangle. Its top row, columns 2..6, is centred on column 4.
    b.Canvas().Ellipse(0, 0, 10, 10);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            "..ooooo...",
                                            ".ooooooo..",
                                            "ooooooooo.",
                                            "ooooooooo.",
                                            "ooooooooo.",
                                            "ooooooooo.",
                                            "ooooooooo.",
                                            ".ooooooo..",
                                            "..ooooo...",
                                            "..........",
                                        }));
}

// Every ellipse stays inside its box, touches all four sides and is mirror
// symmetric; its 1-pixel ring leaves no gap (each ring pixel row overlaps
// the next one's columns or touches them diagonally).
TEST(CanvasEllipse, StaysInsideItsBoxTouchesEverySideAndIsSymmetric) {
    // The sizes mix odd and even sides, a single pixel, and long thin boxes, where a curve drawn
    // in steps is most likely to leave gaps.
    const int sizes[][2] = {{1, 1}, {2, 3}, {5, 5}, {7, 4}, {16, 9}, {31, 30}, {150, 45}, {3, 40}};
    for (const auto& sz : sizes) {
        const int w = sz[0], h = sz[1];
        // The two-pixel margin on every side keeps a stray pixel inside the bitmap, where the
        // limits below catch it. The clear brush makes the ring the only thing drawn.
        TBitmap b = Canvas(w + 4, h + 4, 1, true, false);
        b.Canvas().Ellipse(2, 2, 2 + w, 2 + h);
        // The start values lie outside any bitmap used here, so the first ring pixel replaces them
        // all. If nothing is drawn they remain, and the four side checks fail.
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const bool on = b.Pixel(x, y) == clBlack;
                if (on) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
                // The box starts at 2 and ends at 2 + w - 1, so a column and its mirror add up to
                // w + 3. For w = 5, column 2 pairs with 6 and column 4 with itself. Margin columns
                // map to margin columns, so the mirrored position stays inside the bitmap.
                const int mx = 2 + 2 + w - 1 - x, my = 2 + 2 + h - 1 - y;
                EXPECT_EQ(on, b.Pixel(mx, y) == clBlack)
                    << w << "x" << h << " at " << x << "," << y;
                EXPECT_EQ(on, b.Pixel(x, my) == clBlack)
                    << w << "x" << h << " at " << x << "," << y;
            }
        EXPECT_EQ(minX, 2) << w << "x" << h;
        EXPECT_EQ(maxX, 2 + w - 1) << w << "x" << h;
        EXPECT_EQ(minY, 2) << w << "x" << h;
        EXPECT_EQ(maxY, 2 + h - 1) << w << "x" << h;
        for (int y = minY; y < maxY; ++y) {
            int a0 = 1 << 30, a1 = -1, b0 = 1 << 30, b1 = -1; // left half of rows y, y+1
            // The loop ends at the middle column, which is included for odd widths: w = 5 reads up
            // to column 4. The right half needs no check of its own, as the symmetry was tested
            // above.
            for (int x = 0; x <= 2 + (w - 1) / 2; ++x) {
                if (b.Pixel(x, y) == clBlack) a0 = std::min(a0, x), a1 = std::max(a1, x);
                if (b.Pixel(x, y + 1) == clBlack) b0 = std::min(b0, x), b1 = std::max(b1, x);
            }
            // An empty row y is caught here. Row y + 1 gets its turn in the next pass, and the
            // last row has a pixel because maxY was taken from one.
            ASSERT_GE(a1, 0) << w << "x" << h << " row " << y;
            // The later start minus the earlier end: zero or less means that the runs share a
            // column, 1 that they touch diagonally, and 2 that a column is missing between them.
            // Runs 3..4 and 1..2 give 3 - 2 = 1, which passes.
            EXPECT_LE(std::max(a0, b0) - std::min(a1, b1), 1) << w << "x" << h << " row " << y;
        }
    }
}

TEST(CanvasRoundRect, CornerEllipseSizeNotRadiusAndConcentricWidePen) {
    TBitmap thin = Canvas(14, 12);
    // The 8 is the full width and height of the corner ellipse, so its radius is 4. The bend
    // therefore ends early: the top line starts at column 3, and the sides are straight from row 3
    // to row 8.
    thin.Canvas().RoundRect(1, 1, 13, 11, 8, 8);
    EXPECT_EQ(AsciiPicture(thin, kLegend), Lines({
                                               "..............",
                                               "...########...",
                                               "..#oooooooo#..",
                                               ".#oooooooooo#.",
                                               ".#oooooooooo#.",
                                               ".#oooooooooo#.",
                                               ".#oooooooooo#.",
                                               ".#oooooooooo#.",
                                               ".#oooooooooo#.",
                                               "..#oooooooo#..",
                                               "...########...",
                                               "..............",
                                           }));
    TBitmap wide = Canvas(14, 12, 3);
    // The pen reaches one pixel beyond the thin outline and one inside it, and both of its edges
    // are curved. That is why the first filled row spans columns 4..9 while the next spans 3..10.
    wide.Canvas().RoundRect(1, 1, 13, 11, 8, 8);
    EXPECT_EQ(AsciiPicture(wide, kLegend), Lines({
                                               "...########...",
                                               ".############.",
                                               ".############.",
                                               "####oooooo####",
                                               "###oooooooo###",
                                               "###oooooooo###",
                                               "###oooooooo###",
                                               "###oooooooo###",
                                               "####oooooo####",
                                               ".############.",
                                               ".############.",
                                               "...########...",
                                           }));
}

TEST(CanvasRoundRect, ZeroCornerIsARectangleAndAFullCornerAnEllipse) {
    // Zero stands for no pen at all, since the style then becomes clear. This covers the smaller
    // penless figure along with odd and even widths.
    for (int pen : {1, 2, 3, 0}) {
        TBitmap a = Canvas(12, 9, pen, pen > 0), b = Canvas(12, 9, pen, pen > 0);
        a.Canvas().RoundRect(1, 1, 11, 8, 0, 0);
        b.Canvas().Rectangle(1, 1, 11, 8);
        EXPECT_EQ(AsciiPicture(a, kLegend), AsciiPicture(b, kLegend)) << pen;
        // One corner size of zero is enough to make the corners square, whatever the other is.
        a.Canvas().RoundRect(1, 1, 11, 8, 5, 0);
        EXPECT_EQ(AsciiPicture(a, kLegend), AsciiPicture(b, kLegend)) << pen;
        TBitmap c = Canvas(12, 9, pen, pen > 0), d = Canvas(12, 9, pen, pen > 0);
        // Corner sizes beyond the 10 by 7 box act as if cut to the box, so the four corner arcs
        // join into one ellipse.
        c.Canvas().RoundRect(1, 1, 11, 8, 100, 100);
        d.Canvas().Ellipse(1, 1, 11, 8);
        EXPECT_EQ(AsciiPicture(c, kLegend), AsciiPicture(d, kLegend)) << pen;
    }
}

TEST(CanvasPolygon, FillsTheInsideLeftAndTopIncludedRightAndBottomExcluded) {
    TBitmap b = Canvas(9, 9, 1, false);
    // A pixel belongs to the polygon by its centre. The slanted edge is x + y = 8, so row 0 takes
    // centres 0.5 to 6.5, seven pixels, and row 7 takes none. Unlike Rectangle, a polygon without
    // a pen loses no extra row or column.
    b.Canvas().Polygon({{0, 0}, {8, 0}, {0, 8}});
    // Centres on the slanted (right) edge, like (6.5, 1.5), are left out.
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            "ooooooo..",
                                            "oooooo...",
                                            "ooooo....",
                                            "oooo.....",
                                            "ooo......",
                                            "oo.......",
                                            "o........",
                                            ".........",
                                            ".........",
                                        }));
    TBitmap c = Canvas(9, 9, 1, false);
    // The other half of the same square. Row 0 gets just column 7, the one the first triangle left
    // out, so the two halves give 7 + 1 = 8 pixels there.
    c.Canvas().Polygon({{8, 0}, {8, 8}, {0, 8}});
    // Here the slanted edge is a left edge: centres on it are filled, and
    // the two triangles tile the square without gap or overlap.
    EXPECT_EQ(AsciiPicture(c, kLegend), Lines({
                                            ".......o.",
                                            "......oo.",
                                            ".....ooo.",
                                            "....oooo.",
                                            "...ooooo.",
                                            "..oooooo.",
                                            ".ooooooo.",
                                            "oooooooo.",
                                            ".........",
                                        }));
}

TEST(CanvasPolygon, PenOutlineReachesTheFarVertices) {
    TBitmap b = Canvas(6, 6);
    // The pen runs through the pixels named by the vertices, including column 4 and row 4, where
    // the fill alone would stop at 3. The picture equals that of Rectangle(0, 0, 5, 5).
    b.Canvas().Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({
                                            "#####.",
                                            "#ooo#.",
                                            "#ooo#.",
                                            "#ooo#.",
                                            "#####.",
                                            "......",
                                        }));
}

TEST(CanvasPolygon, AlternateRuleLeavesTheStarCentreEmpty) {
    TBitmap b = Canvas(21, 20, 1, false);
    // The order joins each tip to one that is not its neighbour, so the edges cross. Along the
    // centre line of row 10 they lie near x = 4.7, 6.7, 13.3 and 15.3. From pixel 10 two of them
    // are to the right, an even number, so it counts as outside.
    b.Canvas().Polygon({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}});
    EXPECT_EQ(b.Pixel(10, 10), clWhite); // inside twice: the centre pentagon
    EXPECT_EQ(b.Pixel(10, 3), clRed);    // top point
    EXPECT_EQ(b.Pixel(3, 8), clRed);     // left point
    EXPECT_EQ(b.Pixel(15, 17), clRed);   // lower right point
}

TEST(CanvasFigures, AbsurdCoordinatesAndPenWidthsDrawQuicklyWithinTheBitmap) {
    // Beyond the range of 32-bit integers, so the edges must be held and computed in 64 bits.
    // Walking over a figure this wide pixel by pixel would not end in reasonable time; the work
    // has to be limited to the bitmap.
    const int64_t big = int64_t(1) << 40;
    TBitmap b = Canvas(8, 6);
    b.Canvas().Rectangle(-big, -big, big, big); // ring far outside: all brush
    EXPECT_EQ(AsciiPicture(b, kLegend),
              Lines({"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}));
    // This is the largest 32-bit int, so even adding one to the width in that type would overflow.
    b.Canvas().Pen.Width = 2147483647; // the pen covers everything
    b.Canvas().Ellipse(0, 0, 8, 6);
    EXPECT_EQ(b.Pixel(0, 0), clBlack);
    EXPECT_EQ(b.Pixel(7, 5), clBlack);
    b.Canvas().Pen.Width = 1;
    // The bitmap is entirely black now, so a white pixel proves that the huge ellipse was filled.
    // The white also serves as the ground for the red figures that follow.
    b.Canvas().Brush.Color = clWhite;
    b.Canvas().Ellipse(-big, -big, big, big); // a huge circle covers the bitmap
    EXPECT_EQ(b.Pixel(0, 0), clWhite);
    b.Canvas().Brush.Color = clRed;
    // The box covers rows 1..4, which leaves row 5 white for the last check below.
    b.Canvas().RoundRect(-big, 1, big, 5, big, 3);
    EXPECT_EQ(b.Pixel(4, 2), clRed);
    // The differences between these vertices need more than 32 bits. The slanted edge runs along x
    // = y with the inside to its upper right, so (7, 0) is filled while (0, 5) keeps its white.
    b.Canvas().Polygon({{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}});
    EXPECT_EQ(b.Pixel(7, 0), clRed);
    EXPECT_EQ(b.Pixel(0, 5), clWhite);
}

} // namespace
} // namespace plk
