// Clip regions, block copies and pictures on the canvas.
#include "canvas_ascii_pictures.h"
#include "platform/tbitmap.h"
#include "platform/tcanvas.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

using test::AsciiPicture;
using test::FromPicture;
using test::Lines;

const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clRed, 'o'},  {clBlack, '#'},
                                        {clLime, 'g'},  {clBlue, 'b'}, {clYellow, 'y'}};
const std::map<char, TColor> kColours = {{'.', clWhite}, {'o', clRed},  {'#', clBlack},
                                         {'g', clLime},  {'b', clBlue}, {'y', clYellow}};

void FillAll(TBitmap& b, TColor c) {
    b.Canvas().Brush.Style = TBrushStyle::bsSolid;
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect({0, 0, b.Width(), b.Height()});
}

TEST(CanvasClip, RegionsCoverWhatTheFigureWithAOnePixelPenCovers) {
    for (int kind = 0; kind < 3; ++kind) {
        TBitmap clipped(12, 9), drawn(12, 9);
        TCanvas& c = clipped.Canvas();
        const TRect64 box(1, 1, 11, 8);
        if (kind == 0) c.SelectClipRect(box);
        if (kind == 1) c.SelectClipRoundRect(box, 6, 6);
        if (kind == 2) c.SelectClipEllipse(box);
        ASSERT_TRUE(c.HasClip());
        FillAll(clipped, clRed);

        TCanvas& d = drawn.Canvas();
        d.Brush.Color = clRed;
        d.Pen.Color = clRed;
        if (kind == 0) d.Rectangle(1, 1, 11, 8);
        if (kind == 1) d.RoundRect(1, 1, 11, 8, 6, 6);
        if (kind == 2) d.Ellipse(1, 1, 11, 8);
        EXPECT_EQ(AsciiPicture(clipped, kLegend), AsciiPicture(drawn, kLegend)) << kind;
    }
}

TEST(CanvasClip, LimitsEveryDrawingUntilRemoved) {
    TBitmap b(6, 4);
    TCanvas& c = b.Canvas();
    c.SelectClipRect({4, 3, 1, 1}); // corners put in order: columns 1..3, rows 1..2
    FillAll(b, clRed);
    c.Pen.Color = clBlack;
    c.Rectangle(0, 0, 6, 4);
    TBitmap pic = FromPicture({"gg", "gg"}, kColours);
    c.Draw(2, 0, pic);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"......", ".ogg..", ".ooo..", "......"}));
    EXPECT_TRUE(c.ClipAllows(1, 1));
    EXPECT_FALSE(c.ClipAllows(0, 1));
    c.RemoveClip();
    EXPECT_FALSE(c.HasClip());
    FillAll(b, clBlue);
    EXPECT_EQ(b.Pixel(0, 0), clBlue);
    EXPECT_FALSE(c.ClipAllows(6, 0)); // outside the bitmap
}

TEST(CanvasCopyRect, CopiesThroughTheClipAndCutsAtBothBitmaps) {
    TBitmap src = FromPicture({"ogb", "#y."}, kColours);
    TBitmap dst(5, 3);
    dst.Canvas().CopyRect({1, 1, 4, 3}, src.Canvas(), {0, 0, 3, 2});
    EXPECT_EQ(AsciiPicture(dst, kLegend), Lines({".....", ".ogb.", ".#y.."}));

    TBitmap cut(5, 3);
    cut.Canvas().CopyRect({-1, 2, 2, 4}, src.Canvas(), {0, 0, 3, 2}); // cut left and below
    cut.Canvas().CopyRect({3, 0, 6, 1}, src.Canvas(), {1, 1, 4, 2});  // source ends at column 2
    EXPECT_EQ(AsciiPicture(cut, kLegend), Lines({"...y.", ".....", "gb..."}));

    TBitmap clipped(5, 3);
    clipped.Canvas().SelectClipEllipse({0, 0, 5, 3});
    TBitmap black(5, 3);
    FillAll(black, clBlack);
    clipped.Canvas().CopyRect({0, 0, 5, 3}, black.Canvas(), {0, 0, 5, 3});
    EXPECT_EQ(AsciiPicture(clipped, kLegend), Lines({".###.", "#####", ".###."}));
}

TEST(CanvasCopyRect, AndModeKeepsBitsSetInBoth) {
    TBitmap dst = FromPicture({"yyo"}, kColours);
    TBitmap src = FromPicture({"gob"}, kColours);
    dst.Canvas().CopyRect({0, 0, 3, 1}, src.Canvas(), {0, 0, 3, 1}, TCopyMode::cmSrcAnd);
    // yellow AND lime = lime, yellow AND red = red, red AND blue = black
    EXPECT_EQ(AsciiPicture(dst, kLegend), Lines({"go#"}));
}

TEST(CanvasCopyRect, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
    TBitmap b = FromPicture({"ogb.."}, kColours);
    b.Canvas().CopyRect({1, 0, 4, 1}, b.Canvas(), {0, 0, 3, 1});
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"oogb."}));
}

TEST(CanvasCopyRect, DifferentSizesStretchByNearestPixel) {
    TBitmap src = FromPicture({"og"}, kColours);
    TBitmap dst(4, 1);
    dst.Canvas().CopyRect({0, 0, 4, 1}, src.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(AsciiPicture(dst, kLegend), Lines({"oogg"}));
    dst.Canvas().CopyRect({0, 0, 0, 1}, src.Canvas(), {0, 0, 2, 1}); // no width: nothing
    dst.Canvas().CopyRect({2, 0, 1, 1}, src.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(AsciiPicture(dst, kLegend), Lines({"oogg"}));
}

TEST(CanvasDraw, TransparentColourIsLeftOutAndThePictureIsCutAtTheEdges) {
    TBitmap pic = FromPicture({"#o#", "ogo", "#o#"}, kColours);
    pic.TransparentColor = clBlack;
    pic.Transparent = true;
    TBitmap b(4, 3);
    FillAll(b, clBlue);
    b.Canvas().Draw(-1, 1, pic);
    b.Canvas().Draw(2, -2, pic);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"bbbo", "obbb", "gobb"}));

    pic.Transparent = false;
    b.Canvas().Draw(2, 1, pic);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"bbbo", "ob#o", "goog"}));

    // The transparent colour is compared by its resolved low three bytes.
    TBitmap c(3, 1);
    FillAll(c, clYellow);
    TBitmap face = FromPicture({"o.o"}, kColours);
    c.Canvas().DrawTransparent(0, 0, face, clWhite | 0x05000000);
    EXPECT_EQ(AsciiPicture(c, kLegend), Lines({"oyo"}));
    c.Canvas().Draw(int64_t(1) << 40, 0, face); // far away: nothing, at once
    EXPECT_EQ(AsciiPicture(c, kLegend), Lines({"oyo"}));
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// A bitmap taken over is the one assigned, without a copy: the taker's
// canvas draws on the taken pixels, and nothing else still holds them.
TEST(BitmapTakeOver, GetsThePixelsAndTheTransparentColourAndLeavesTheSourceEmpty) {
    TBitmap from(4, 3);
    from.SetPixel(1, 2, clRed);
    from.TransparentColor = clLime;
    from.Transparent = true;
    const QImage before = from.Image().copy();
    TBitmap to(1, 1);
    to.TakeOver(from);
    EXPECT_TRUE(from.Empty());
    EXPECT_EQ(to.Image(), before);
    EXPECT_EQ(to.TransparentColor, clLime);
    EXPECT_TRUE(to.Transparent);
    to.Canvas().Brush.Color = clBlue;
    to.Canvas().FillRect(TRect64(0, 0, 1, 1));
    EXPECT_EQ(to.Pixel(0, 0), clBlue);
    EXPECT_EQ(to.Pixel(1, 2), clRed);
}

// Assignment copies into the memory the bitmap has, but never into memory an
// image elsewhere still shares (the screen may hold the last one shown).
TEST(BitmapAssign, CopiesIntoItsOwnMemoryAndLeavesSharersAlone) {
    TBitmap source(4, 3);
    source.SetPixel(1, 2, clRed);
    TBitmap shown(4, 3);
    const uchar* shownMemory = shown.Image().constBits();
    shown = source;
    EXPECT_EQ(shown.Image(), source.Image());
    EXPECT_EQ(shown.Image().constBits(), shownMemory);
    source.SetPixel(0, 0, clBlue);
    EXPECT_EQ(shown.Pixel(0, 0), clWhite) << "a copy, not a share";

    const QImage held = shown.Image(); // shares the memory
    shown = source;
    EXPECT_EQ(held.pixel(0, 0), QColor(Qt::white).rgb());
    EXPECT_EQ(shown.Pixel(0, 0), clBlue);

    TBitmap moved(std::move(shown));
    EXPECT_EQ(moved.Pixel(0, 0), clBlue);
    EXPECT_TRUE(shown.Empty());
    moved.Canvas().Brush.Color = clLime;
    moved.Canvas().FillRect(TRect64(0, 0, 1, 1));
    EXPECT_EQ(moved.Pixel(0, 0), clLime) << "the moved bitmap's canvas draws on it";
}

// Trading is taking over for a bitmap about to be painted over whole: the
// giver keeps drawing with its own canvas, on the taker's old memory when
// the sizes match (no fresh megabytes) and on memory of its own size when not.
TEST(BitmapTradePixels, GivesThePixelsAndLeavesTheGiverItsCanvasAndSize) {
    for (const QSize takerSize : {QSize(4, 3), QSize(2, 7), QSize()}) {
        TBitmap from(4, 3);
        from.SetPixel(1, 2, clRed);
        from.TransparentColor = clLime;
        from.Transparent = true;
        from.Canvas().Brush.Color = clBlue;
        from.Canvas().SelectClipRect(TRect64(0, 0, 2, 2));
        const QImage before = from.Image().copy();
        TBitmap to =
            takerSize.isValid() ? TBitmap(takerSize.width(), takerSize.height()) : TBitmap();
        const uchar* takersMemory = to.Image().constBits();
        to.TradePixels(from);
        EXPECT_EQ(to.Image(), before);
        EXPECT_EQ(to.TransparentColor, clLime);
        EXPECT_TRUE(to.Transparent);
        ASSERT_EQ(from.Width(), 4);
        ASSERT_EQ(from.Height(), 3);
        if (takerSize == QSize(4, 3)) {
            EXPECT_EQ(from.Image().constBits(), takersMemory);
        }
        EXPECT_NE(from.Image().constBits(), to.Image().constBits());
        // The giver's canvas is as it was: brush and clip.
        from.Canvas().FillRect(TRect64(0, 0, 4, 3));
        EXPECT_EQ(from.Pixel(1, 1), clBlue);
        EXPECT_FALSE(from.Canvas().ClipAllows(3, 2));
        EXPECT_EQ(to.Pixel(1, 1), clWhite) << "the taker's pixels are its own";
    }
}

} // namespace
} // namespace plk
