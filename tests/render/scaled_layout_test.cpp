// High-density buttons: drawing a layout at scale N gives what drawing the
// same layout with every length multiplied by N by hand gives.
#include "model/layout_defaults.h"
#include "platform/canvas_ascii_pictures.h"
#include "render/scaled_layout.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace plk {
namespace {

using test::FromPicture;

// Draws a button through RenderAllScaled and again through a plain RenderAll whose lengths,
// pictures and textures were enlarged beforehand, then compares the two images pixel for pixel.
// The helpers build the 1x inputs from pictures written in the letters below, together with their
// enlarged twins. The remaining tests cover the limits: which scales and sizes are refused, and
// where multiplied values stop. Several draw again with the same composer or read its settings
// after a scaled drawing, since a scale left behind would spoil its next 1x button.
const std::map<char, TColor> kPictureColours = {{'y', clYellow}, {'r', clRed}, {'g', clLime}};

// Every kind of length in use: two text lines with relief, altitude,
// character margin, a texture on one and a gradient face on the other; a
// gradient body; shadow; a wide outline; rounded corners; a picture with a
// transparent colour.
TLayoutSet RichLayouts(const QString& texture) {
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& L = set.ForState(s);
        L.Width = 90;
        L.Height = 40;
        L.Shape = 1;
        L.RoundedValue = 12;
        L.GradientType = s == bstOver ? 0 : 3 + s; // Over: solid body with outline
        L.UseShadow = true;
        L.ShadowOffset = 3;
        L.UseOutline = true;
        L.OutlineWidth = 2;
        L.ImageX = 5;
        L.ImageY = 7;
        L.Text1 = QStringLiteral("Buy");
        L.Text1Left = 30;
        L.Text1Top = 2;
        L.Text1Effect.FontSize = 12;
        L.Text1Effect.CharacterMargin = 2;
        L.Text1Effect.BorderHeight = 2;
        L.Text1Effect.Altitude = 3;
        L.Text1Effect.ShadowStyle = 1;
        // The layout carries just the file's name, so the texture must still be on disk whenever
        // the layout is drawn.
        L.Text1BackgroundFile = texture;
        L.Text2 = QStringLiteral("Now");
        L.Text2Left = 40;
        L.Text2Top = 18;
        L.Text2Effect.FontSize = 9;
        L.Text2Effect.Site = 2;
        L.Text2Effect.BorderHeight = 1;
        L.Text2Effect.Altitude = 2;
        L.Text2Effect.ShadowStyle = 2;
        L.Text2Effect.UseGradient = true;
    }
    return set;
}

// A texture of stripes a few pixels wide, saved as `fileName`.
QString WriteTexture(const QString& fileName, std::initializer_list<const char*> rows) {
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value. A failed save is therefore reported but the caller carries on.
    EXPECT_TRUE(FromPicture(rows, kPictureColours).Image().save(fileName));
    return fileName;
}

// Four by three pixels, with yellow corners that the transparent colour leaves out. Colours differ
// along both axes, so a picture scaled in one direction only would show.
TBitmap Picture() {
    TBitmap p = FromPicture({"yrry", "rggr", "yrry"}, kPictureColours);
    p.TransparentColor = clYellow;
    return p;
}

// The same picture with each pixel written out twice in both directions.
TBitmap PictureDoubledByHand() {
    TBitmap p = FromPicture(
        {"yyrrrryy", "yyrrrryy", "rrggggrr", "rrggggrr", "yyrrrryy", "yyrrrryy"}, kPictureColours);
    p.TransparentColor = clYellow;
    return p;
}

// Works on its own copy, so the caller's 1x set stays usable. The doubled numbers are written out
// instead of taken from ScaleLayoutSet, which keeps the reference independent of the code under
// test. Styles, sites, gradient kinds and the shape are not lengths and stay as they are.
TLayoutSet DoubledByHand(TLayoutSet set, const QString& texture) {
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& L = set.ForState(s);
        L.Text1BackgroundFile = texture;
        L.Width = 180;
        L.Height = 80;
        L.RoundedValue = 24;
        L.ShadowOffset = 6;
        L.OutlineWidth = 4;
        L.ImageX = 10;
        L.ImageY = 14;
        L.Text1Left = 60;
        L.Text1Top = 4;
        L.Text1Effect.FontSize = 24;
        L.Text1Effect.CharacterMargin = 4;
        L.Text1Effect.BorderHeight = 4;
        L.Text1Effect.Altitude = 6;
        L.Text2Left = 80;
        L.Text2Top = 36;
        L.Text2Effect.FontSize = 18;
        L.Text2Effect.BorderHeight = 2;
        L.Text2Effect.Altitude = 4;
    }
    return set;
}

TEST(ScaledLayout, TwiceTheScaleDrawsTheLayoutWithEveryLengthDoubledByHand) {
    // The directory and its textures are deleted when this goes out of scope, so it has to outlive
    // every drawing below.
    QTemporaryDir dir;
    const QString texture = WriteTexture(dir.filePath("t.png"), {"rgy", "gyr"});
    // Each texel becomes a 2 x 2 block: the row "rgy" turns into "rrggyy" written twice, so 3 x 2
    // pixels become 6 x 4.
    const QString textureByHand =
        WriteTexture(dir.filePath("t2.png"), {"rrggyy", "rrggyy", "ggyyrr", "ggyyrr"});
    const TLayoutSet layouts = RichLayouts(texture);
    const TBitmap picture = Picture();
    // Holds pointers to the picture, which must live as long as the drawing calls. The null entry
    // covers a button without a picture.
    const TButtonPictures pictures{&picture, &picture, nullptr};
    ButtonComposer composer;
    TDisplayImages scaled;
    // The shape is passed at its 1x size, for RenderAllScaled enlarges it itself. The reference
    // below, drawn by plain RenderAll, has to take its shape from the doubled layout.
    ASSERT_TRUE(
        RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), pictures, 2, scaled));

    const TLayoutSet byHand = DoubledByHand(layouts, textureByHand);
    const TBitmap bigPicture = PictureDoubledByHand();
    TDisplayImages expected;
    ASSERT_TRUE(composer.RenderAll(byHand, SharedShapeOf(byHand.Default),
                                   {&bigPicture, &bigPicture, nullptr}, expected));
    TDisplayImages normal;
    ASSERT_TRUE(composer.RenderAll(layouts, SharedShapeOf(layouts.Default), pictures, normal));
    for (int s : {bstDefault, bstOver, bstDown}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(scaled.ForState(s).Width(), 180);
        EXPECT_EQ(scaled.ForState(s).Height(), 80);
        EXPECT_EQ(scaled.ForState(s).Image(), expected.ForState(s).Image());
        EXPECT_EQ(scaled.ForState(s).TransparentColor, expected.ForState(s).TransparentColor);
        // Not an enlargement of the 1x button: the text is drawn anew.
        EXPECT_NE(scaled.ForState(s).Image(),
                  normal.ForState(s).Image().scaled(180, 80, Qt::IgnoreAspectRatio,
                                                    Qt::FastTransformation));
    }
    // The composer keeps its own settings afterwards.
    EXPECT_EQ(composer.MaxSide, ranges::ButtonSize.Max);
    EXPECT_EQ(composer.Text().TextureScale, 1);
}

// A picture of w x h pixels in many colours, yellow (its transparent
// colour) here and there.
TBitmap Pattern(int w, int h) {
    // A pixel is yellow where x * 7 + y * 3 divides by 11: (0, 0) and (1, 5), which gives 22, are
    // yellow, while (1, 0) gives 7 and gets colour 37. Neighbours differ, so a crop or repeat that
    // is off by one pixel changes the image.
    TBitmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetPixel(
                x, y, (x * 7 + y * 3) % 11 == 0 ? clYellow : TColor((x * 37 + y * 101) & 0xFFFFFF));
    p.TransparentColor = clYellow;
    return p;
}

// Pictures and textures far larger than the button, partly off it: drawn
// at 3x as when they are repeated whole beforehand, though only what can
// show is repeated.
TEST(ScaledLayout, LargePicturesAndTexturesDrawAsWhenRepeatedWhole) {
    QTemporaryDir dir;
    const QString texture = dir.filePath("t.bmp");
    const QString textureByHand = dir.filePath("t3.bmp");
    ASSERT_TRUE(Pattern(200, 120).Image().save(texture));
    ASSERT_TRUE(ScalePicture(Pattern(200, 120), 3).Image().save(textureByHand));
    TLayoutSet layouts = RichLayouts(texture);
    // The 300 x 200 picture now starts left of and above the 90 x 40 button and ends beyond its
    // other edges. Only its columns 7 to 96 and rows 5 to 44 can show, so cutting is tried on all
    // four sides.
    layouts.Default.ImageX = -7;
    layouts.Default.ImageY = -5;
    layouts.Over.Text1Left = -4;
    layouts.Over.Text1Top = -3;
    for (int s : {bstDefault, bstOver, bstDown}) {
        // Lines that run past the button's right and bottom edges.
        layouts.ForState(s).Text1 = QStringLiteral("WWWWWWWWWW");
        layouts.ForState(s).Text2 = QStringLiteral("MMMMMMMM");
        layouts.ForState(s).Text2Top = 30;
        layouts.ForState(s).Text2BackgroundFile = texture;
    }
    const TBitmap picture = Pattern(300, 200);
    const TButtonPictures pictures{&picture, &picture, &picture};
    ButtonComposer composer;
    TDisplayImages scaled;
    ASSERT_TRUE(
        RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), pictures, 3, scaled));

    // ScaleLayoutSet multiplies lengths, not the pixels of texture files. The reference needs the
    // enlarged file put in for both lines, or plain RenderAll would draw the stripes at their 1x
    // size.
    TLayoutSet byHand = ScaleLayoutSet(layouts, 3);
    for (int s : {bstDefault, bstOver, bstDown}) {
        byHand.ForState(s).Text1BackgroundFile = textureByHand;
        byHand.ForState(s).Text2BackgroundFile = textureByHand;
    }
    const TBitmap bigPicture = ScalePicture(picture, 3);
    // A composer of its own, so nothing left over from the scaled drawing can reach the reference.
    ButtonComposer expectedComposer;
    // RenderAll called directly goes by the limit set here.
    expectedComposer.MaxSide = MaxScaledSide(3);
    TDisplayImages expected;
    ASSERT_TRUE(expectedComposer.RenderAll(byHand,
                                           ScaleSharedShape(SharedShapeOf(layouts.Default), 3),
                                           {&bigPicture, &bigPicture, &bigPicture}, expected));
    for (int s : {bstDefault, bstOver, bstDown}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(scaled.ForState(s).Image(), expected.ForState(s).Image());
    }
    // Left at 3, this would enlarge the pictures of the next 1x drawing.
    EXPECT_EQ(composer.PictureScale, 1);
}

TEST(ScaledLayout, ThreeTimesTheLargestButtonIsDrawn) {
    TLayoutSet layouts = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        layouts.ForState(s).Width = 900;
        layouts.ForState(s).Height = 900;
    }
    ButtonComposer composer;
    TDisplayImages images;
    // 900 x 3 gives 2700 pixels a side, which passes only while the composer's limit is raised for
    // the scaled drawing.
    ASSERT_TRUE(RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), {}, 3, images));
    EXPECT_EQ(images.Image3.Width(), 2700);
    EXPECT_EQ(images.Image3.Height(), 2700);
    // At 1x the composer still refuses a size beyond its controls' range.
    layouts.Default.Width = 1800;
    // Uses the same composer on purpose: 1800 lies below the 2700 just drawn, so a limit that had
    // not been put back would let it through.
    EXPECT_FALSE(composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images));
}

TEST(ScaledLayout, ScalesOutsideOneToThreeAreRefused) {
    // 0 and 4 lie just outside the range on either side; -1 and 100 lie further out.
    for (int scale : {0, -1, 4, 100}) {
        ButtonComposer composer;
        TDisplayImages images;
        const TLayoutSet layouts = DefaultLayoutSet();
        const Status s =
            RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), {}, scale, images);
        // Must stop the test on success, since the message and the untouched images below mean
        // something only after a refusal.
        ASSERT_FALSE(s);
        EXPECT_EQ(s.message(), QStringLiteral("Scale %1 is not 1, 2 or 3.").arg(scale));
        EXPECT_TRUE(images.Image1.Empty());
    }
}

TEST(ScaledLayout, ProductsBeyondTheFieldsStopAtTheirEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t value;
        int scale;
        int32_t expected;
    };
    // kMax / 2 is 1073741823, and doubled it still fits as kMax - 1; one more gives 2147483648,
    // one too many, and stops at kMax. kMin / 3 rounds towards zero to -715827882, so three times
    // that is kMin + 2, not kMin.
    const Case cases[] = {{kMax / 2, 2, kMax - 1}, {kMax / 2 + 1, 2, kMax}, {kMax, 3, kMax},
                          {-20, 3, -60},           {kMin / 3, 3, kMin + 2}, {kMin, 2, kMin}};
    for (const Case& c : cases) {
        TButtonLayout L = DefaultLayoutSet().Default;
        // One length from the layout itself and one from a text effect, so both levels are checked
        // for stopping at the ends.
        L.ImageX = c.value;
        L.Text1Effect.Altitude = c.value;
        const TButtonLayout scaled = ScaleLayout(L, c.scale);
        EXPECT_EQ(int32_t(scaled.ImageX), c.expected) << c.value << " x " << c.scale;
        EXPECT_EQ(int32_t(scaled.Text1Effect.Altitude), c.expected) << c.value << " x " << c.scale;
    }
}

TEST(ScaledLayout, AbsurdSizesAreRefusedNotDrawn) {
    TLayoutSet layouts = DefaultLayoutSet();
    // Doubled, this is 2147483646, which still fits the field. The refusal therefore has to come
    // from the size check, whose upper end at 2x is 1800, and before an image of that width is
    // asked for.
    layouts.Default.Width = std::numeric_limits<int32_t>::max() / 2;
    ButtonComposer composer;
    TDisplayImages images;
    const Status s =
        RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default), {}, 2, images);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.message().contains(QStringLiteral("outside 1 to 1800 pixels")))
        << s.message().toStdString();
}

} // namespace
} // namespace plk
