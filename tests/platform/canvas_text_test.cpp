/*
 * Checks how a font's height, style and smoothing end up as pixels, by drawing short texts on
 * small bitmaps and measuring the result. Most tests put a font on a bitmap's canvas, draw with
 * TextOut and then look at the bounding box of the changed pixels, at single pixels or at pixel
 * counts; the others compare sizes and text widths without drawing. Expected positions come from
 * Qt's font metrics or from the canvas's own text measures. The Liberation fonts have to be
 * available to Qt, as fixed widths and font names depend on them.
 */
#include "platform/tbitmap.h"
#include "platform/tcanvas.h"
#include "platform/tfont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace plk {
namespace {

// The bounding box of the pixels that differ from `background`; empty
// (Right < Left) when none do.
TRect InkBox(const TBitmap& bmp, TColor background) {
    // The box starts inside out, so the first differing pixel sets all four edges, and Right stays
    // -1 when there is none. The edges are inclusive: a single pixel at (3, 4) gives {3, 4, 3, 4}.
    TRect r{bmp.Width(), bmp.Height(), -1, -1};
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) != background) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x);
                r.Bottom = std::max(r.Bottom, y);
            }
    return r;
}

// The size is in points. Tests that need exact ink edges turn smoothing off, so that faint edge
// pixels don't widen the box.
TFont Font16(TFontStyles style = 0, bool smooth = true) {
    TFont f;
    f.SetSize(16);
    f.Style = style;
    f.Smoothing = smooth;
    f.Color = clBlack;
    return f;
}

TEST(CanvasText, ArialIsDrawnWithItsMetricTwin) {
    // QFontInfo reports the font Qt really picked, not the one asked for, so this fails if the
    // substitute is not installed. The fixed text widths in the next test depend on it.
    EXPECT_EQ(QFontInfo(TFont().ToQFont()).family(), QStringLiteral("Liberation Sans"));
    TFont times;
    times.Name = QStringLiteral("Times New Roman");
    EXPECT_EQ(QFontInfo(times.ToQFont()).family(), QStringLiteral("Liberation Serif"));
}

TEST(CanvasText, PointsBecomePixelsAtNinetySixPerInch) {
    TFont f = Font16();
    // 16 points * 96 / 72 = 21.33, rounded to 21. The height is negative because it gives the em
    // size; a positive one gives the cell height.
    EXPECT_EQ(f.Height(), -21);
    EXPECT_EQ(f.PixelSize(), 21);
    EXPECT_EQ(f.ToQFont().pixelSize(), 21);
    // Arial's advance widths in font units (X 1366, W 1933 of 2048) at 21 px.
    TBitmap bmp(10, 10);
    bmp.Canvas().Font = f;
    EXPECT_EQ(bmp.Canvas().TextWidth(QStringLiteral("X")), 14);
    // 1933 * 21 / 2048 = 19.8 gives 20, so advances are rounded, not cut; X, at 14.007, would not
    // show the difference.
    EXPECT_EQ(bmp.Canvas().TextWidth(QStringLiteral("W")), 20);
}

TEST(CanvasText, PositiveHeightIsTheCellHeight) {
    TBitmap bmp(10, 10);
    TCanvas& c = bmp.Canvas();
    for (int cell : {12, 24, 51, 200}) {
        SCOPED_TRACE(cell);
        c.Font.SetHeight(cell);
        // Must be read before the height is changed below, since it is the em that the cell height
        // was turned into. The cell is taller than the em, so one em step can skip a cell height,
        // hence the allowance of two pixels.
        const int em = c.Font.PixelSize();
        const int got = c.TextHeight(QStringLiteral("X"));
        EXPECT_LE(got, cell);
        EXPECT_GE(got, cell - 2);
        // The next larger em would overflow the requested cell.
        c.Font.SetHeight(-(em + 1));
        EXPECT_GT(c.TextHeight(QStringLiteral("X")), cell);
    }
}

TEST(CanvasText, AbsurdHeightsStayBounded) {
    TFont f;
    f.SetHeight(-2000000000);
    EXPECT_EQ(f.PixelSize(), TFont::kMaxPixelSize);
    f.SetHeight(2000000000);
    EXPECT_EQ(f.PixelSize(), TFont::kMaxPixelSize);
    f.SetHeight(0);
    EXPECT_EQ(f.PixelSize(), TFont::kDefaultPixelSize);
}

TEST(CanvasText, TopLeftOfTheCellAndBaselineAtAscent) {
    const TFont f = Font16(0, false);
    const int ascent = QFontMetrics(f.ToQFont()).ascent();
    TBitmap a(60, 60), b(60, 60);
    a.Canvas().Font = f;
    b.Canvas().Font = f;
    // With a clear brush only the glyph's own pixels are drawn, so InkBox measures the letter and
    // not its cell.
    a.Canvas().Brush.Style = b.Canvas().Brush.Style = TBrushStyle::bsClear;
    a.Canvas().TextOut(0, 0, QStringLiteral("X"));
    b.Canvas().TextOut(13, 21, QStringLiteral("X"));
    const TRect ia = InkBox(a, clWhite), ib = InkBox(b, clWhite);
    ASSERT_GE(ia.Right, ia.Left);
    EXPECT_EQ(ib, Rect(ia.Left + 13, ia.Top + 21, ia.Right + 13, ia.Bottom + 21));
    // "X" stands on the baseline: its last row is the one just above it.
    EXPECT_EQ(ia.Bottom, ascent - 1);
    EXPECT_LE(ia.Left, 1);
}

TEST(CanvasText, SolidBrushFillsTheCellClearBrushLeavesTheBackground) {
    TBitmap bmp(60, 40);
    TCanvas& c = bmp.Canvas();
    c.Font = Font16();
    c.Brush.Color = clYellow;
    const int w = c.TextWidth(QStringLiteral("i")), h = c.TextHeight(QStringLiteral("i"));
    c.TextOut(5, 3, QStringLiteral("i"));
    // InkBox is inclusive, hence the - 1. Equality also shows that the fill is exactly one advance
    // wide and one text height high.
    EXPECT_EQ(InkBox(bmp, clWhite), Rect(5, 3, 5 + w - 1, 3 + h - 1));
    EXPECT_EQ(bmp.Pixel(5, 3), clYellow); // above the dot of the i
    EXPECT_EQ(bmp.Pixel(5 + w - 1, 3 + h - 1), clYellow);

    TBitmap clear(60, 40);
    clear.Canvas().Font = Font16();
    clear.Canvas().Brush.Style = TBrushStyle::bsClear;
    clear.Canvas().TextOut(5, 3, QStringLiteral("i"));
    EXPECT_EQ(clear.Pixel(5, 3), clWhite);
}

// Smoothed edges are grey-scale coverage: red text on black never touches
// green or blue, and some pixels are partly covered. Without smoothing every
// pixel is either untouched or fully red.
TEST(CanvasText, SmoothingIsGreyScaleOnlyAndOffMeansHardEdges) {
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth);
        TBitmap bmp(80, 40);
        // On black, a red pixel's value is directly its coverage: 0 is untouched, 255 full and
        // anything between a smoothed edge. The italic style adds slanted strokes, which have many
        // such edges.
        bmp.Image().fill(Qt::black);
        TCanvas& c = bmp.Canvas();
        c.Font = Font16(fsItalic, smooth);
        c.Font.Color = clRed;
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(2, 2, QStringLiteral("Reg"));
        int partial = 0, full = 0;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x) {
                const TColor p = bmp.Pixel(x, y);
                ASSERT_EQ(GetGValue(p), 0);
                ASSERT_EQ(GetBValue(p), 0);
                if (GetRValue(p) == 255)
                    ++full;
                else if (GetRValue(p) > 0)
                    ++partial;
            }
        EXPECT_GT(full, 20);
        if (smooth)
            EXPECT_GT(partial, 20);
        else
            EXPECT_EQ(partial, 0);
    }
}

TEST(CanvasText, BoldIsHeavierThanRegular) {
    int inked[2] = {0, 0};
    for (int bold = 0; bold < 2; ++bold) {
        TBitmap bmp(60, 40);
        bmp.Canvas().Font = Font16(bold ? fsBold : 0, false);
        bmp.Canvas().Brush.Style = TBrushStyle::bsClear;
        bmp.Canvas().TextOut(2, 2, QStringLiteral("l"));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                inked[bold] += bmp.Pixel(x, y) != clWhite;
    }
    // Bold must have more than 1.3 times the ink, written in integers: 40 regular pixels need at
    // least 53 bold ones, as 530 > 520. The letter is a single stem, so its ink follows the stroke
    // width.
    EXPECT_GT(inked[1] * 10, inked[0] * 13);
}

// Spaces show nothing but their underline or strike-out: a line as wide as
// the advance, under the baseline or above it.
TEST(CanvasText, UnderlineAndStrikeOutRunAlongTheAdvance) {
    const QString spaces = QStringLiteral("    ");
    for (TFontStyles style : {TFontStyles(fsUnderline), TFontStyles(fsStrikeOut)}) {
        SCOPED_TRACE(int(style));
        TBitmap bmp(80, 40);
        TCanvas& c = bmp.Canvas();
        c.Font = Font16(style, false);
        c.Brush.Style = TBrushStyle::bsClear;
        const int ascent = QFontMetrics(c.Font.ToQFont()).ascent();
        c.TextOut(4, 3, spaces);
        const TRect ink = InkBox(bmp, clWhite);
        ASSERT_GE(ink.Right, ink.Left);
        EXPECT_EQ(ink.Left, 4);
        // Right is inclusive, so one is added to get the end of the line, which may be a pixel off
        // the advance.
        EXPECT_NEAR(ink.Right + 1, 4 + c.TextWidth(spaces), 1);
        if (style == fsUnderline)
            EXPECT_GE(ink.Top, 3 + ascent);
        else
            EXPECT_LT(ink.Bottom, 3 + ascent - 2);
    }
}

TEST(CanvasText, TextOffTheBitmapIsCutAtTheEdges) {
    TBitmap bmp(8, 8);
    bmp.Canvas().Font = Font16();
    bmp.Canvas().TextOut(-5, -7, QStringLiteral("W"));
    bmp.Canvas().TextOut(2000000000, -2000000000, QStringLiteral("W"));
    // Right is still -1 only if nothing was drawn, so this shows that the visible part of the
    // first W was kept. The second call is far outside and only has to return.
    EXPECT_NE(InkBox(bmp, clWhite).Right, -1);
}

} // namespace
} // namespace plk
