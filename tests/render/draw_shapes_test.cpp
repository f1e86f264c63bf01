// Extents of the button body, shadow and outline: '.' the transparent
// background, 'b' body, 's' shadow, '#' outline, 'g' gradient.
#include "platform/canvas_ascii_pictures.h"
#include "render/draw_shapes.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

using test::AsciiPicture;
using test::Lines;

const TColor kBody = clBlue, kShadow = clGray, kOutline = clBlack, kGradient = clLime;
// The keys are colours, so the five must stay distinct: two equal ones would share a letter and a
// picture could no longer tell them apart. White is what a new TBitmap shows where nothing is
// painted.
const std::map<TColor, char> kLegend = {
    {clWhite, '.'}, {kBody, 'b'}, {kShadow, 's'}, {kOutline, '#'}, {kGradient, 'g'}};

enum Shape { kRect, kRound, kEllipse };

// The defaults give a plain solid body, so a test names just what it changes. Designated
// initializers must follow the order declared here, so reordering fields can break the tests'
// braces.
struct Look {
    bool shadow = false;
    int offset = 2;
    int gradientType = 0;
    int rounded = 0;
    bool outline = false;
    int outlineWidth = 1;
};

// The body on a white bitmap; a gradient body is one solid colour (equal
// start and end colours) so that its extent shows.
TBitmap Paint(int w, int h, Shape shape, const Look& l) {
    TBitmap b(w, h);
    // Start and end are both kGradient for any nonzero type, so a solid body painted where a
    // gradient was asked for would show as 'b'.
    const TColor start = l.gradientType ? kGradient : kBody;
    switch (shape) {
    case kRect:
        DrawRectButton(b, l.shadow, l.offset, start, kShadow, l.gradientType, kGradient, l.outline,
                       l.outlineWidth, kOutline);
        break;
    case kRound:
        DrawRoundRectButton(b, l.shadow, l.offset, start, kShadow, l.gradientType, kGradient,
                            l.rounded, l.outline, l.outlineWidth, kOutline);
        break;
    case kEllipse:
        DrawEllipseButton(b, l.shadow, l.offset, start, kShadow, l.gradientType, kGradient,
                          l.outline, l.outlineWidth, kOutline);
        break;
    }
    return b;
}

TEST(DrawShapes, NoOutlineNoShadowCoversTheWholeBitmap) {
    EXPECT_EQ(AsciiPicture(Paint(6, 3, kRect, {}), kLegend), Lines({"bbbbbb", "bbbbbb", "bbbbbb"}));
    // The gradient's clip rectangle (0, 0, W + 1, H + 1) covers it too.
    EXPECT_EQ(AsciiPicture(Paint(6, 3, kRect, {.gradientType = 1}), kLegend),
              Lines({"gggggg", "gggggg", "gggggg"}));
}

TEST(DrawShapes, ShadowIsAnSPixelStripRightAndBelow) {
    // With S = 2 in 8 x 6 the body box is 6 x 4 at the origin, and the shadow box has the same
    // size, moved to (2, 2). The body hides the shadow where they overlap; the 2 x 2 corners at
    // top right and bottom left belong to neither.
    EXPECT_EQ(AsciiPicture(Paint(8, 6, kRect, {.shadow = true}), kLegend), Lines({
                                                                               "bbbbbb..",
                                                                               "bbbbbb..",
                                                                               "bbbbbbss",
                                                                               "bbbbbbss",
                                                                               "..ssssss",
                                                                               "..ssssss",
                                                                           }));
}

TEST(DrawShapes, OnePixelOutlineRingsBodyAndShadow) {
    // Both boxes keep the size they have without an outline and give up their own outermost ring.
    // In row 3 the body's bottom edge fills columns 0 to 5, followed by one pixel of shadow and
    // the shadow's right edge.
    EXPECT_EQ(AsciiPicture(Paint(8, 6, kRect, {.shadow = true, .outline = true}), kLegend),
              Lines({
                  "######..",
                  "#bbbb#..",
                  "#bbbb###",
                  "######s#",
                  "..#ssss#",
                  "..######",
              }));
}

TEST(DrawShapes, WideOutlineKeepsTheFigureInsideTheBitmap) {
    // Three pixels go on each side, which leaves 10 - 6 = 4 columns and 8 - 6 = 2 rows for the
    // body.
    EXPECT_EQ(AsciiPicture(Paint(10, 8, kRect, {.outline = true, .outlineWidth = 3}), kLegend),
              Lines({
                  "##########",
                  "##########",
                  "##########",
                  "###bbbb###",
                  "###bbbb###",
                  "##########",
                  "##########",
                  "##########",
              }));
    // pw 2 with shadow 2: boxes start h = 1 in, end pw - 1 - h = 0 earlier than pw 1.
    EXPECT_EQ(AsciiPicture(Paint(9, 7, kRect, {.shadow = true, .outline = true, .outlineWidth = 2}),
                           kLegend),
              Lines({
                  "#######..",
                  "#######..",
                  "##bbb####",
                  "#########",
                  "#########",
                  "..#######",
                  "..#######",
              }));
}

TEST(DrawShapes, GradientBodyHasNoOutlineButItsShadowHasOne) {
    // The gradient fills all 6 x 4 pixels of its box, where a solid body would lose a ring to its
    // outline. The shadow's own ring shows wherever the body does not cover it.
    EXPECT_EQ(AsciiPicture(Paint(8, 6, kRect, {.shadow = true, .gradientType = 2, .outline = true}),
                           kLegend),
              Lines({
                  "gggggg..",
                  "gggggg..",
                  "gggggg##",
                  "ggggggs#",
                  "..#ssss#",
                  "..######",
              }));
}

TEST(DrawShapes, WideOutlineGradientClipOfTheRectangleStopsShortOfTheBox) {
    // pw 2: body box (1, 1, W, H); the rectangle clips to (1, 1, W - 1, H - 1),
    // the rounded rectangle and the ellipse reach the box's right and bottom.
    const Look look{.gradientType = 5, .rounded = 4, .outline = true, .outlineWidth = 2};
    EXPECT_EQ(AsciiPicture(Paint(7, 5, kRect, look), kLegend),
              Lines({".......", ".ggggg.", ".ggggg.", ".ggggg.", "......."}));
    // Here the clip reaches column 6 and row 4; the pixels missing at the four corners are the
    // rounding.
    EXPECT_EQ(AsciiPicture(Paint(7, 5, kRound, look), kLegend),
              Lines({".......", "..gggg.", ".gggggg", ".gggggg", "..gggg."}));
    const TBitmap e = Paint(7, 5, kEllipse, look);
    EXPECT_EQ(e.Pixel(6, 2), kGradient);
    EXPECT_EQ(e.Pixel(0, 2), clWhite);
}

TEST(DrawShapes, RoundedValueZeroIsARectangleSolidAndGradient) {
    // The two functions are compared with each other, not with a fixed picture, so a change that
    // alters both alike passes here and has to be caught by the literal pictures.
    for (Look look : {Look{}, Look{.shadow = true, .outline = true}, Look{.gradientType = 4},
                      Look{.shadow = true, .outline = true, .outlineWidth = 3}}) {
        look.rounded = 0;
        EXPECT_EQ(AsciiPicture(Paint(12, 9, kRound, look), kLegend),
                  AsciiPicture(Paint(12, 9, kRect, look), kLegend));
    }
}

TEST(DrawShapes, RoundedCornersAndEllipseBodies) {
    // The body box is 10 x 6 and the shadow box the same at (2, 2), both without their four corner
    // pixels. The body's cut corner at (9, 5) lets the shadow through, so row 5 has two 's' before
    // the edge.
    EXPECT_EQ(AsciiPicture(Paint(12, 8, kRound, {.shadow = true, .rounded = 6, .outline = true}),
                           kLegend),
              Lines({
                  ".########...",
                  "#bbbbbbbb#..",
                  "#bbbbbbbb##.",
                  "#bbbbbbbb#s#",
                  "#bbbbbbbb#s#",
                  ".########ss#",
                  "..#ssssssss#",
                  "...########.",
              }));
    EXPECT_EQ(AsciiPicture(Paint(10, 6, kEllipse, {}), kLegend), Lines({
                                                                     "..bbbbbb..",
                                                                     ".bbbbbbbb.",
                                                                     "bbbbbbbbbb",
                                                                     "bbbbbbbbbb",
                                                                     ".bbbbbbbb.",
                                                                     "..bbbbbb..",
                                                                 }));
}

TEST(DrawShapes, ShadowOffsetEqualToTheWidthShowsNothing) {
    for (Shape shape : {kRect, kRound, kEllipse}) {
        // The body box is 10 - 10 = 0 wide, though it would still be 2 high, and the shadow starts
        // at column 10, just past the last one. Rounding 25 is larger than either side of the
        // bitmap.
        const TBitmap b = Paint(10, 12, shape, {.shadow = true, .offset = 10, .rounded = 25});
        std::string empty;
        for (int y = 0; y < 12; ++y)
            empty += "..........\n";
        EXPECT_EQ(AsciiPicture(b, kLegend), empty) << shape;
    }
}

TEST(DrawShapes, ASecondCallWithOutlineDrawsItsOutline) {
    TBitmap b(6, 4);
    // Both calls share one canvas. Whatever pen the first leaves behind must not decide the
    // second, or the ring would be missing.
    DrawRectButton(b, false, 2, kBody, kShadow, 0, kGradient, false, 1, kOutline);
    DrawRectButton(b, false, 2, kBody, kShadow, 0, kGradient, true, 1, kOutline);
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"######", "#bbbb#", "#bbbb#", "######"}));
}

TEST(DrawShapes, NegativeGradientTypeDrawsNoBodyAndTypesBeyond13AWhiteOne) {
    // The body would take columns 0 to 3 of rows 0 and 1. Without it the whole shadow box from (1,
    // 1) shows.
    EXPECT_EQ(AsciiPicture(Paint(5, 3, kRect, {.shadow = true, .offset = 1, .gradientType = -1}),
                           kLegend),
              Lines({".....", ".ssss", ".ssss"}));
    // On a red ground white proves that something was painted; on a new bitmap it would look the
    // same as nothing.
    TBitmap b(5, 3);
    b.Canvas().Brush.Color = clRed;
    b.Canvas().FillRect({0, 0, 5, 3});
    DrawRectButton(b, false, 1, kBody, kShadow, 14, kGradient, false, 1, kOutline);
    EXPECT_EQ(b.Pixel(2, 1), clWhite);
}

TEST(DrawShapes, AbsurdValuesDrawWhatTheRulesGiveAtOnce) {
    // The loop checks no pixels: it passes when the calls return. The ends of the int32_t range
    // would expose overflow in the box arithmetic and loops that run as long as their argument.
    const int32_t extremes[] = {INT32_MIN, -1000000, -1, 0, 1, 7, 1000000, INT32_MAX};
    for (Shape shape : {kRect, kRound, kEllipse})
        for (int32_t v : extremes) {
            TBitmap b(30, 20);
            DrawRectButton(b, true, v, kBody, kShadow, 1, kGradient, true, v, kOutline);
            DrawRoundRectButton(b, true, v, kBody, kShadow, v, kGradient, v, true, v, kOutline);
            DrawEllipseButton(b, true, 3, kBody, kShadow, v, kGradient, true, v, kOutline);
            Paint(30, 20, shape,
                  {.shadow = true,
                   .offset = v,
                   .gradientType = 3,
                   .rounded = v,
                   .outline = true,
                   .outlineWidth = v});
        }
    // A shadow offset far beyond the bitmap leaves only the body.
    const TBitmap b = Paint(4, 3, kRect, {.shadow = true, .offset = INT32_MAX});
    // The offset shrinks the body as well as moving the shadow: 4 - INT32_MAX leaves the body no
    // width, so the picture is blank.
    EXPECT_EQ(AsciiPicture(b, kLegend), Lines({"....", "....", "...."}));
}

} // namespace
} // namespace plk
