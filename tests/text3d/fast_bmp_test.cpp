/*
 * Exercises the 24-bit bitmap through small pictures whose bytes can be worked out by hand: row
 * layout, clipped fills, shrinking by block averages and copies to and from a canvas. The tests
 * paint a bitmap and read it back through Row(), where a pixel is three bytes in blue, green, red
 * order, while TRGBValue lists red first. TBitmap stands on the other side of the canvas copies,
 * so a swapped channel or an offset that is off by one gives a wrong colour. The last tests cover
 * how a colour value splits into channels, with and without resolving system colours first.
 */
#include "platform/tbitmap.h"
#include "text3d/fast_bmp.h"
#include "text3d/rgb_value.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(FastBMP, RowsAreFourByteAligned) {
    struct Case {
        int width, gap, stride;
    };
    // The gap pads 3 * width up to a multiple of four: width 5 needs 15 bytes, so gap 1 and stride
    // 16, while width 4 needs 12 and no gap.
    for (const Case c :
         {Case{4, 0, 12}, Case{5, 1, 16}, Case{1, 1, 4}, Case{2, 2, 8}, Case{3, 3, 12}}) {
        SCOPED_TRACE(c.width);
        TFastBMP b(c.width, 3);
        EXPECT_EQ(b.RowGap(), c.gap);
        EXPECT_EQ(b.RowStride(), c.stride);
        EXPECT_EQ(b.TotalSize(), 3 * c.stride);
        // Row 0 starts the buffer and later rows follow at higher addresses, so the layout is
        // top-down.
        EXPECT_EQ(b.Row(0), b.Bits());
        EXPECT_EQ(b.Row(2) - b.Row(1), c.stride);
    }
}

TEST(FastBMP, NewBitmapIsBlackAndAbsurdSizesGiveAnEmptyOne) {
    TFastBMP b(5, 2);
    // TotalSize() counts the row gaps, so the padding has to be zero too.
    for (int i = 0; i < b.TotalSize(); ++i)
        ASSERT_EQ(b.Bits()[i], 0);
    // A single row would take 6,000,000,000 bytes, beyond a 32-bit int, so the size must be
    // refused and not wrapped.
    TFastBMP huge(2000000000, 2000000000);
    EXPECT_EQ(huge.Width(), 0);
    EXPECT_EQ(huge.TotalSize(), 0);
    huge.FillSolid(0, 0, 10, 10, TRGBValue{1, 2, 3}); // does nothing, touches nothing
    TFastBMP negative(-3, 4);
    EXPECT_EQ(negative.Width(), 0);
}

TEST(FastBMP, FillSolidWritesBlueGreenRedAndStaysInside) {
    TFastBMP b(5, 4);
    // The arguments are left, top, width and height: rows -1 and 0 are cut to row 0, and columns 3
    // to 102 to columns 3 and 4.
    b.FillSolid(3, -1, 100, 2, TRGBValue::FromColor(RGB(10, 20, 30)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = b.Row(y) + 3 * x;
            const bool in = x >= 3 && y == 0;
            EXPECT_EQ(p[0], in ? 30 : 0);
            EXPECT_EQ(p[1], in ? 20 : 0);
            EXPECT_EQ(p[2], in ? 10 : 0);
        }
    // The row padding is never painted.
    EXPECT_EQ(b.Row(0)[15], 0);
    // Left plus width is 0, so this rectangle ends just before column 0 and covers no pixel.
    b.FillSolid(-2000000000, -2000000000, 2000000000, 2000000000, TRGBValue{});
}

TEST(FastBMP, ShrinkFactorOneCopies) {
    TFastBMP src(5, 3), dest(5, 3);
    // Seven is odd, so all 48 bytes differ even after wrapping at 256, and a shifted copy cannot
    // pass.
    for (int i = 0; i < src.TotalSize(); ++i)
        src.Bits()[i] = uint8_t(i * 7);
    src.ShrinkInto(dest, 5, 3, 1);
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(dest.Row(y)[i], src.Row(y)[i]);
}

TEST(FastBMP, ShrinkFactorFourAveragesTruncating) {
    TFastBMP src(8, 4), dest(2, 1);
    // Block 0 is columns 0 to 3 of rows 0 to 3. Its green average is 255 / 16 = 15.94, which tells
    // truncating from rounding.
    src.Row(2)[3 * 1 + 1] = 255; // one green pixel in block 0
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            src.Row(y)[3 * x + 2] = 100; // all red in block 1
    src.Row(0)[3 * 4 + 0] = 17;          // one blue pixel in block 1
    // The size is given in destination pixels: 2 x 1 at factor 4 reads 8 x 4 source pixels.
    src.ShrinkInto(dest, 2, 1, 4);
    const uint8_t* p = dest.Row(0);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 15); // 255 div 16
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 1); // 17 div 16
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[5], 100);
}

TEST(FastBMP, ShrinkWritesOnlyWhatBothSidesHold) {
    TFastBMP src(8, 8), small(1, 1);
    src.FillSolid(0, 0, 8, 8, TRGBValue{255, 255, 255});
    src.ShrinkInto(small, 50, 50, 4); // larger than dest: cut
    EXPECT_EQ(small.Row(0)[0], 255);
    TFastBMP big(10, 10);
    src.ShrinkInto(big, 10, 10, 4); // larger than the source holds: 2 x 2 blocks only
    EXPECT_EQ(big.Row(1)[3 * 1], 255);
    EXPECT_EQ(big.Row(2)[0], 0);
    EXPECT_EQ(big.Row(0)[3 * 2], 0);
    // With factor 0 there is no block to average, and the call has to return without dividing by
    // it.
    src.ShrinkInto(big, 10, 10, 0);
}

TEST(FastBMP, BlockCopiesToAndFromACanvas) {
    TBitmap canvasBitmap(6, 5);
    canvasBitmap.SetPixel(1, 1, RGB(10, 20, 30));
    canvasBitmap.SetPixel(5, 4, RGB(1, 2, 3));
    TFastBMP b(4, 4);
    // Canvas (1, 1) lands on bitmap (0, 0), and the 10 x 10 request is cut to the 4 x 4 bitmap.
    b.CopyFromCanvas(canvasBitmap.Canvas(), 1, 1, 10, 10, 0, 0);
    EXPECT_EQ(b.Row(0)[0], 30);
    EXPECT_EQ(b.Row(0)[1], 20);
    EXPECT_EQ(b.Row(0)[2], 10);
    EXPECT_EQ(b.Row(3)[3 * 3], 255); // canvas (4, 4) is white
    // Source pixels beyond the canvas leave the bitmap as it was.
    TFastBMP partial(3, 3);
    // The canvas is 6 x 5, so only its columns 4 and 5 and rows 3 and 4 exist here. Canvas (5, 4)
    // arrives at (1, 1), and row 2 keeps its zeros.
    partial.CopyFromCanvas(canvasBitmap.Canvas(), 4, 3, 3, 3, 0, 0);
    EXPECT_EQ(partial.Row(1)[3 * 1 + 2], 1);
    EXPECT_EQ(partial.Row(2)[0], 0);

    // AND mode keeps only the bits both sides hold.
    TBitmap mask(4, 4);
    mask.Image().fill(Qt::black);
    mask.SetPixel(0, 0, RGB(0x0F, 0xF0, 0xFF));
    b.CopyFromCanvas(mask.Canvas(), 0, 0, 4, 4, 0, 0, TCopyMode::cmSrcAnd);
    EXPECT_EQ(b.Row(0)[0], 30 & 0xFF);
    EXPECT_EQ(b.Row(0)[1], 20 & 0xF0);
    EXPECT_EQ(b.Row(0)[2], 10 & 0x0F);
    // This byte was 255 from the white canvas, and the black mask clears it.
    EXPECT_EQ(b.Row(3)[9], 0);

    TFastBMP src(2, 2);
    src.FillSolid(1, 0, 1, 1, TRGBValue{10, 20, 30});
    src.FillSolid(1, 1, 1, 1, TRGBValue{40, 50, 60});
    TBitmap out(3, 3);
    // Starting at column -1 drops source column 0 and puts source column 1 on canvas column 0, so
    // canvas column 1 stays white.
    src.CopyToCanvas(out.Canvas(), -1, 1, 0, 0, 2, 2);
    EXPECT_EQ(out.Pixel(0, 1), RGB(10, 20, 30));
    EXPECT_EQ(out.Pixel(0, 2), RGB(40, 50, 60));
    EXPECT_EQ(out.Pixel(0, 0), clWhite);
    EXPECT_EQ(out.Pixel(1, 1), clWhite);
}

// Through a clip region exactly the pixels the region allows change, at
// any offset of the copy.
TEST(FastBMP, CopyToCanvasChangesOnlyWhatTheClipAllows) {
    TFastBMP src(7, 6);
    src.FillSolid(0, 0, 7, 6, TRGBValue{10, 20, 30});
    for (const int destX : {-2, 0, 3}) {
        TBitmap out(8, 7);
        out.Canvas().SelectClipEllipse({1, 0, 7, 6});
        src.CopyToCanvas(out.Canvas(), destX, 1, 0, 0, 7, 6);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 8; ++x) {
                // Six rows starting at 1 reach the last canvas row, so only the upper bound of y
                // needs a test.
                const bool reached = x >= destX && x < destX + 7 && y >= 1;
                // The expectation asks the canvas itself, so this checks that the copy agrees with
                // the region, not what shape the ellipse has.
                const bool changed = reached && out.Canvas().ClipAllows(x, y);
                EXPECT_EQ(out.Pixel(x, y), changed ? RGB(10, 20, 30) : clWhite)
                    << "offset " << destX << " at " << x << "," << y;
            }
    }
}

TEST(RGBValue, SplitsAndJoinsColourValues) {
    const TRGBValue v = TRGBValue::FromColor(RGB(64, 128, 255));
    EXPECT_EQ(v, (TRGBValue{64, 128, 255}));
    EXPECT_EQ(v.ToColor(), RGB(64, 128, 255));
    EXPECT_EQ(TRGBValue::FromColor(clWhite).ToColor(), clWhite);
}

TEST(RGBValue, SystemColoursResolveBeforeSplitting) {
    // No palette role covers the active caption: the classic navy.
    EXPECT_EQ(TRGBValue::FromResolvedColor(clActiveCaption), (TRGBValue{0, 0, 128}));
    EXPECT_EQ(TRGBValue::FromResolvedColor(clBtnFace), TRGBValue::FromColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(TRGBValue::FromResolvedColor(RGB(1, 2, 3)), (TRGBValue{1, 2, 3}));
}

// FromColor looks nothing up, unlike FromResolvedColor, so a system colour passed to it yields its
// index as the red channel.
TEST(RGBValue, ValuesBeyondThreeBytesSplitIntoTheirLowBytes) {
    // The picker specials reach a pixel as their low three bytes.
    EXPECT_EQ(TRGBValue::FromColor(clNone), (TRGBValue{255, 255, 255}));
    EXPECT_EQ(TRGBValue::FromColor(clDefault), (TRGBValue{0, 0, 0}));
    // An unresolved system colour: its raw bytes, never negative channels.
    EXPECT_EQ(TRGBValue::FromColor(clBtnFace), (TRGBValue{15, 0, 0}));
}

} // namespace
} // namespace plk
