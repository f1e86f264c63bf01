// The composer: background, body, picture and the order of the steps, for
// one button and for all three on one shared work bitmap.
#include "model/layout_defaults.h"
#include "platform/canvas_ascii_pictures.h"
#include "platform/tcanvas.h"
#include "render/composer.h"
#include "render/scaled_layout.h"

#include <gtest/gtest.h>

#include <random>

namespace plk {
namespace {

using test::AsciiPicture;
using test::FromPicture;
using test::Lines;

// One letter per colour for AsciiPicture, so a failed comparison prints as a readable picture. The
// dot stands for white, the transparent colour of the default layouts, and s for the grey shadow.
const std::map<TColor, char> kLegend = {{clWhite, '.'}, {clBlue, 'b'},   {clFuchsia, 'f'},
                                        {clGreen, 'G'}, {clGray, 's'},   {clBlack, '#'},
                                        {clRed, 'r'},   {clYellow, 'y'}, {clLime, 'g'}};

// The shared shape sets the size of the images and which painter draws the body. The layouts keep
// a Width and Height of their own, which may differ from it.
TSharedShape Shape(int w, int h, int index = 0, int rounded = 25) {
    return {w, h, index, rounded};
}

// For the tests that look at body and picture pixels where the text lines
// would lie: the default layouts without text.
TLayoutSet WithoutText() {
    // Only Text1 is cleared, so the pixel pictures below also rely on the default layouts showing
    // nothing for Text2.
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown})
        set.ForState(s).Text1 = QString();
    return set;
}

TEST(Composer, DefaultButtonsShowBodyShadowAndOutline) {
    ButtonComposer composer;
    TDisplayImages images;
    const TLayoutSet layouts = WithoutText();
    // The shadow lies 2 right and 2 down, and the body gives up that room: of 12 x 8 it gets
    // columns 0 to 9 and rows 0 to 5, the shadow columns 2 to 11 and rows 2 to 7.
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(12, 8), {}, images));
    EXPECT_EQ(AsciiPicture(images.Image1, kLegend), Lines({
                                                        "##########..",
                                                        "#bbbbbbbb#..",
                                                        "#bbbbbbbb###",
                                                        "#bbbbbbbb#s#",
                                                        "#bbbbbbbb#s#",
                                                        "##########s#",
                                                        "..#ssssssss#",
                                                        "..##########",
                                                    }));
    // Row 3, column 5 is inside the body in the picture above, so this pixel tells the three
    // states apart by their body colour.
    EXPECT_EQ(images.Image2.Pixel(5, 3), clFuchsia);
    EXPECT_EQ(images.Image3.Pixel(5, 3), clGreen);
    for (int s : {bstDefault, bstOver, bstDown}) {
        EXPECT_EQ(images.ForState(s).Width(), 12);
        EXPECT_EQ(images.ForState(s).Height(), 8);
        EXPECT_EQ(images.ForState(s).TransparentColor, clWhite);
    }
}

TEST(Composer, DisplayImagesCarryTheirLayoutsTransparentColour) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Default.TransparentColor = clRed;
    layouts.Over.TransparentColor = clYellow;
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(20, 10), {}, images));
    EXPECT_EQ(images.Image1.TransparentColor, clRed);
    // With the default shadow the body of a 20 x 10 button ends at row 7 and the shadow starts at
    // column 2, so the bottom-left pixel is bare background.
    EXPECT_EQ(images.Image1.Pixel(0, 9), clRed); // left of the shadow
    EXPECT_EQ(images.Image2.TransparentColor, clYellow);
    EXPECT_EQ(images.Image3.TransparentColor, clWhite);
    TDisplayImages one;
    ASSERT_TRUE(composer.RenderButton(bstDefault, layouts, Shape(20, 10), {}, one));
    EXPECT_EQ(one.Image1.TransparentColor, clRed);
    // Drawn alone or as the first of three, the Default state must give the same pixels, since no
    // earlier state lies under it in either case.
    EXPECT_EQ(one.Image1.Image(), images.Image1.Image());
}

TEST(Composer, PicturesLeaveOutTheirTransparentColourAndAreCutAtTheEdges) {
    // Yellow sits in the four corners only, so each corner that lands on the button must show the
    // blue body instead.
    TBitmap picture =
        FromPicture({"yrry", "rggr", "yrry"}, {{'y', clYellow}, {'r', clRed}, {'g', clLime}});
    picture.TransparentColor = clYellow; // as loaded: the bottom-left pixel's colour
    picture.Transparent = false;         // the holders draw transparently whatever the flag

    TLayoutSet layouts = WithoutText();
    // A reference into the set: the positions written through it in the loop below are what
    // RenderButton reads from layouts. Without shadow and outline the body fills all 6 x 5 pixels.
    TButtonLayout& L = layouts.Default;
    L.UseShadow = false;
    L.UseOutline = false;
    struct Case {
        int x, y;
        std::string expected;
    };
    // At -2, -1 the button's first pixel shows picture column 2, row 1, which is g. At 4, 3 only
    // the picture's upper left 2 x 2 pixels fit. At 6, 0 it starts one column past the last, so
    // nothing shows.
    const Case cases[] = {
        {1, 1, Lines({"bbbbbb", "bbrrbb", "brggrb", "bbrrbb", "bbbbbb"})},
        {-2, -1, Lines({"grbbbb", "rbbbbb", "bbbbbb", "bbbbbb", "bbbbbb"})},
        {4, 3, Lines({"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbr", "bbbbrg"})},
        {6, 0, Lines({"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb"})},
        {-20, -20, Lines({"bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb", "bbbbbb"})},
    };
    ButtonComposer composer;
    for (const Case& c : cases) {
        L.ImageX = c.x;
        L.ImageY = c.y;
        TDisplayImages images;
        // The pictures are listed in the order Default, Over, Down, so this one belongs to the
        // Default state and the other two have none.
        ASSERT_TRUE(composer.RenderButton(bstDefault, layouts, Shape(6, 5), {&picture}, images));
        EXPECT_EQ(AsciiPicture(images.Image1, kLegend), c.expected) << c.x << "," << c.y;
    }
}

// A picture cut to what can show draws the same buttons as the whole one,
// wherever it is placed, at 1x and at 3x, and is no larger than the button.
TEST(Composer, PictureAsShownDrawsAsTheWholePicture) {
    // Neighbouring pixels differ in colour, so a cut that is off by one pixel changes the drawing.
    // The diagonals where x + y divides by 7 are transparent and test that the cut keeps the
    // transparent colour.
    TBitmap whole(300, 200);
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x)
            whole.SetPixel(x, y,
                           (x + y) % 7 == 0 ? clYellow : TColor((x * 37 + y * 101) & 0xFFFFFF));
    whole.TransparentColor = clYellow;
    TLayoutSet set = DefaultLayoutSet();
    const TSharedShape shape = SharedShapeOf(set.Default);
    // Covers the corner, a picture cut on the left and top, one inside, and one lying wholly off
    // to the left. At -250, -190 just the last 50 x 10 pixels of the 300 x 200 picture reach the
    // button.
    for (const TPoint at : {TPoint{0, 0}, TPoint{-20, -20}, TPoint{37, 11}, TPoint{149, 44},
                            TPoint{500, 500}, TPoint{-250, -190}, TPoint{-1000, 3}}) {
        SCOPED_TRACE(testing::Message() << at.X << "," << at.Y);
        set.Default.ImageX = at.X;
        set.Default.ImageY = at.Y;
        const TBitmap shown = PictureAsShown(whole, set.Default, shape);
        EXPECT_EQ(shown.TransparentColor, clYellow);
        // Both pictures are drawn at the same ImageX and ImageY, so the cut one must keep its
        // upper left corner in place. At -20 it may therefore be 20 wider than the button. The
        // floor of 1 covers a picture that starts past the edge.
        EXPECT_LE(shown.Width(), std::max(1, shape.Width - at.X));
        EXPECT_LE(shown.Height(), std::max(1, shape.Height - at.Y));
        for (int scale : {1, 3}) {
            ButtonComposer composer;
            // The largest allowed side has to grow with the scale, or a button within 900 pixels
            // could be refused at 3x. PictureScale enlarges the picture itself, while size and
            // position are multiplied by hand below, as 37 to 111.
            composer.MaxSide = 900 * scale;
            composer.PictureScale = scale;
            TSharedShape scaledShape = shape;
            scaledShape.Width *= scale;
            scaledShape.Height *= scale;
            TButtonLayout L = set.Default;
            L.Width = scaledShape.Width;
            L.Height = scaledShape.Height;
            L.ImageX = at.X * scale;
            L.ImageY = at.Y * scale;
            // Only the Default state is drawn. The other two are filled with the same layout to
            // make the set complete.
            const TLayoutSet one{L, L, L};
            TDisplayImages expected, got;
            ASSERT_TRUE(composer.RenderButton(bstDefault, one, scaledShape, {&whole}, expected));
            ASSERT_TRUE(composer.RenderButton(bstDefault, one, scaledShape, {&shown}, got));
            EXPECT_EQ(got.Image1.Image(), expected.Image1.Image()) << "scale " << scale;
        }
    }
}

TEST(Composer, EachStateDrawsWithItsOwnOutlineSwitch) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Default.UseOutline = false;
    layouts.Over.UseOutline = true;
    layouts.Down.UseOutline = false;
    ButtonComposer composer;
    TDisplayImages all, one;
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(30, 12), {}, all));
    // The top-left pixel is black when the state has its outline and the body colour when it has
    // not. Over differs from both neighbours, so a switch taken from another state would show.
    EXPECT_EQ(all.Image1.Pixel(0, 0), clBlue);
    EXPECT_EQ(all.Image2.Pixel(0, 0), clBlack);
    EXPECT_EQ(all.Image3.Pixel(0, 0), clGreen);
    for (int s : {bstDefault, bstOver, bstDown}) {
        ASSERT_TRUE(composer.RenderButton(s, layouts, Shape(30, 12), {}, one));
        // Equality with RenderAll holds here because each state covers the whole button. The next
        // test shows where the two part.
        EXPECT_EQ(one.ForState(s).Image(), all.ForState(s).Image()) << s;
    }
}

TEST(Composer, ASmallerStoredSizeKeepsThePreviousStatesPixelsInRenderAll) {
    TLayoutSet layouts = WithoutText();
    layouts.Default.TransparentColor = clRed;
    layouts.Default.GradientType = -1; // no body: all red
    layouts.Default.UseShadow = false;
    // The image is 8 x 5 as the shape says, but the background is filled only over the layout's
    // own 5 x 3. Columns 5 to 7 and rows 3 to 4 keep what Default left on the shared work bitmap,
    // which is red.
    TButtonLayout& over = layouts.Over;
    over.Width = 5;
    over.Height = 3;
    over.TransparentColor = clYellow;
    over.GradientType = -1;
    over.UseShadow = false;
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(8, 5), {}, images));
    EXPECT_EQ(AsciiPicture(images.Image2, kLegend),
              Lines({"yyyyyrrr", "yyyyyrrr", "yyyyyrrr", "rrrrrrrr", "rrrrrrrr"}));
    // Drawn alone on a fresh bitmap the rest is the fresh bitmap's white.
    ASSERT_TRUE(composer.RenderButton(bstOver, layouts, Shape(8, 5), {}, images));
    EXPECT_EQ(AsciiPicture(images.Image2, kLegend),
              Lines({"yyyyy...", "yyyyy...", "yyyyy...", "........", "........"}));
}

TEST(Composer, RenderAllStoppedAtAStateDrawsItOverTheStatesBefore) {
    TLayoutSet layouts = WithoutText();
    layouts.Default.TransparentColor = clRed;
    layouts.Default.GradientType = -1;
    layouts.Default.UseShadow = false;
    // Both later states are smaller than the button, so their images depend on the states drawn
    // before them. Stopping early must not skip those earlier drawings.
    for (TButtonLayout* later : {&layouts.Over, &layouts.Down}) {
        later->Width = 5;
        later->Height = 3;
        later->TransparentColor = clYellow;
        later->GradientType = -1;
        later->UseShadow = false;
    }
    ButtonComposer composer;
    TDisplayImages all;
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(8, 5), {}, all));
    for (int last : {bstDefault, bstOver, bstDown}) {
        // A new set of images for each stop: a state past the last one must still be Empty, which
        // images reused from the previous round could not show.
        TDisplayImages upTo;
        ASSERT_TRUE(composer.RenderAll(layouts, Shape(8, 5), {}, upTo, last));
        for (int s : {bstDefault, bstOver, bstDown}) {
            // Relies on the state constants rising in drawing order, Default before Over before
            // Down.
            if (s <= last)
                EXPECT_EQ(AsciiPicture(upTo.ForState(s), kLegend),
                          AsciiPicture(all.ForState(s), kLegend))
                    << "state " << s << " drawn up to " << last;
            else
                EXPECT_TRUE(upTo.ForState(s).Empty()) << "state " << s << " drawn up to " << last;
        }
    }
}

// The editor draws into the same display images over and over, and a
// state's bitmap memory may be passed on to the next state or kept for the
// next drawing: what was shown before must never show through, whichever
// states fill the whole button.
TEST(Composer, ImagesDrawnAgainShowOnlyTheNewDrawing) {
    struct Case {
        const char* name;
        // Compared with the state constants below, so the 0 for none must not be the value of any
        // state.
        int smallState; // 0: every state fills the whole button
    };
    for (const Case& c : {Case{"all full size", 0}, Case{"small Mouse Over", bstOver},
                          Case{"small Mouse Down", bstDown}, Case{"small Default", bstDefault}}) {
        // Over gets a colour of its own, so pixels passed on from a neighbouring state can be told
        // from its own.
        auto set = [&](TColor colour, TColor other) {
            TLayoutSet layouts = WithoutText();
            for (int s : {bstDefault, bstOver, bstDown}) {
                TButtonLayout& L = layouts.ForState(s);
                L.GradientType = -1;
                L.UseShadow = false;
                L.TransparentColor = s == bstOver ? other : colour;
                if (s == c.smallState) {
                    L.Width = 5;
                    L.Height = 3;
                }
            }
            return layouts;
        };
        ButtonComposer composer;
        TDisplayImages reused;
        // Twice before: the second drawing leaves the composer memory of the first.
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(composer.RenderAll(set(clRed, clYellow), Shape(8, 5), {}, reused));
        // Blue and lime share no colour with the red and yellow drawn before, so any pixel left
        // from the earlier drawings changes the picture.
        ASSERT_TRUE(composer.RenderAll(set(clBlue, clLime), Shape(8, 5), {}, reused));
        // The reference comes from a composer and images without a past. A fixed picture would not
        // do for all cases, as a small state rightly shows pixels of the states before it in the
        // same drawing.
        ButtonComposer newComposer;
        TDisplayImages fresh;
        ASSERT_TRUE(newComposer.RenderAll(set(clBlue, clLime), Shape(8, 5), {}, fresh));
        for (int s : {bstDefault, bstOver, bstDown})
            EXPECT_EQ(AsciiPicture(reused.ForState(s), kLegend),
                      AsciiPicture(fresh.ForState(s), kLegend))
                << c.name << ", state " << s;
    }
}

TEST(Composer, ShapeIndexChoosesThePainterAndOthersDrawNoBody) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Default.UseShadow = false;
    layouts.Default.UseOutline = false;
    ButtonComposer composer;
    TDisplayImages images;
    const TSharedShape shapes[] = {Shape(10, 6, 0), Shape(10, 6, 1, 6), Shape(10, 6, 2),
                                   Shape(10, 6, -1), Shape(10, 6, 3)};
    // Index 0 fills the corner, while 1 and 2 leave it to the white background. With -1 and 3 the
    // centre stays white too: an unknown index is no error, the button just has no body.
    const TColor corner[] = {clBlue, clWhite, clWhite, clWhite, clWhite};
    const TColor centre[] = {clBlue, clBlue, clBlue, clWhite, clWhite};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(composer.RenderButton(bstDefault, layouts, shapes[i], {}, images));
        EXPECT_EQ(images.Image1.Pixel(0, 0), corner[i]) << i;
        EXPECT_EQ(images.Image1.Pixel(5, 3), centre[i]) << i;
    }
}

TEST(Composer, TextStepRunsLastWithAClearBrushAndItsErrorKeepsTheDisplayImage) {
    TLayoutSet layouts = DefaultLayoutSet();
    TBitmap picture = FromPicture({"rr", "rr"}, {{'r', clRed}});
    picture.TransparentColor = clWhite;
    ButtonComposer composer;
    std::vector<QString> seen;
    // Stands in for the drawing of the text lines, so the test sees the canvas as the earlier
    // steps left it and can fail one state on demand.
    composer.DrawTextLines = [&](TCanvas& c, const TButtonLayout& L) -> Status {
        EXPECT_EQ(c.Brush.Style, TBrushStyle::bsClear);
        // Without the picture this pixel would not be red, so red proves that the picture step ran
        // first. The 2 x 2 picture must cover it at the default position.
        EXPECT_EQ(c.Pixel(1, 1), clRed); // the picture is already there
        seen.push_back(L.Text1.ToQString());
        // Picks the Over state by its caption, which relies on the default layouts using the state
        // names as Text1.
        if (L.Text1.ToQString() == QStringLiteral("Over"))
            return Error{QStringLiteral("no texture")};
        return Status::Ok();
    };
    TDisplayImages images;
    // A size no drawing here produces, so the width of 3 further down proves that the failed state
    // left the image alone.
    images.Image2 = TBitmap(3, 3);
    const Status s =
        composer.RenderAll(layouts, Shape(20, 10), {&picture, &picture, &picture}, images);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message(), QStringLiteral("no texture"));
    // The error of Over does not end the run: Down is drawn as well, and RenderAll still returns
    // the error at the end.
    EXPECT_EQ(seen, (std::vector<QString>{"Default", "Over", "Down"}));
    EXPECT_EQ(images.Image1.Width(), 20);
    EXPECT_EQ(images.Image2.Width(), 3); // kept
    EXPECT_EQ(images.Image3.Width(), 20);
    EXPECT_FALSE(
        composer.RenderButton(bstOver, layouts, Shape(20, 10), {nullptr, &picture}, images));
    EXPECT_EQ(images.Image2.Width(), 3);
}

// A layout whose textures cannot be read (moved, damaged) replaces every
// image of the previous one, its lines drawn as if they had no texture.
TEST(Composer, UnreadableTexturesStillReplaceThePreviousImages) {
    const TLayoutSet plain = DefaultLayoutSet();
    TLayoutSet textured = plain;
    for (int s : {bstDefault, bstOver, bstDown}) {
        // The folder does not exist, so loading fails for both lines of every state.
        textured.ForState(s).Text1BackgroundFile = QStringLiteral("/nonexistent-folder/moved.bmp");
        textured.ForState(s).Text2 = QStringLiteral("Two");
        textured.ForState(s).Text2BackgroundFile = QStringLiteral("/nonexistent-folder/two.bmp");
    }
    // The expected drawing has the same two lines and no texture files. Text2 must be set here
    // too, or the images would differ by a whole line.
    TLayoutSet expectedSet = plain;
    for (int s : {bstDefault, bstOver, bstDown})
        expectedSet.ForState(s).Text2 = QStringLiteral("Two");

    ButtonComposer reference;
    TDisplayImages expected;
    ASSERT_TRUE(reference.RenderAll(expectedSet, Shape(150, 45), {}, expected));

    ButtonComposer composer;
    TDisplayImages images; // the previous document's buttons
    for (int s : {bstDefault, bstOver, bstDown}) {
        // Both the size and the green differ from the new drawing, so an image that was not
        // replaced cannot pass.
        images.ForState(s) = TBitmap(30, 20);
        images.ForState(s).Image().fill(Qt::green);
    }
    // Unlike the error of the text step in the test before, an unreadable texture counts as
    // success, and so the images are replaced.
    EXPECT_TRUE(composer.RenderAll(textured, Shape(150, 45), {}, images));
    for (int s : {bstDefault, bstOver, bstDown}) {
        EXPECT_EQ(images.ForState(s).Image(), expected.ForState(s).Image()) << s;
        TDisplayImages one;
        EXPECT_TRUE(composer.RenderButton(s, textured, Shape(150, 45), {}, one)) << s;
        EXPECT_EQ(one.ForState(s).Image(), expected.ForState(s).Image()) << s;
    }
}

TEST(Composer, SizesOutsideTheControlsRangeAreRefused) {
    ButtonComposer composer;
    TDisplayImages images;
    // 0 and 901 lie just outside the allowed range on either side. The other two try a negative
    // side and one that would overflow 32 bits when multiplied by 10.
    for (TSharedShape bad : {Shape(0, 10), Shape(10, -5), Shape(901, 10), Shape(10, INT32_MAX)}) {
        const Status s = composer.RenderAll(DefaultLayoutSet(), bad, {}, images);
        EXPECT_FALSE(s);
        EXPECT_TRUE(s.message().contains(QStringLiteral("outside 1 to 900")))
            << s.message().toStdString();
        EXPECT_FALSE(composer.RenderButton(bstDown, DefaultLayoutSet(), bad, {}, images));
    }
    // The images were never drawn, so a refused size must leave them untouched and Empty.
    EXPECT_TRUE(images.Image1.Empty());
}

// Any 32-bit values in a record draw without fault, at once.
TEST(Composer, RecordsWithAbsurdValuesNeverFail) {
    // Values at both ends of the 32-bit range, where a sum, a product or a changed sign easily
    // overflows: INT32_MIN has no positive counterpart in 32 bits.
    const int32_t extremes[] = {
        INT32_MIN, INT32_MIN + 1, -1000000, -256,          -2,       -1, 0, 1, 2, 13, 14, 255,
        256,       1000,          1000000,  INT32_MAX - 1, INT32_MAX};
    // The fixed seed makes a failing record come back on the next run.
    std::mt19937 rng(20240611);
    auto pick = [&] { return extremes[rng() % std::size(extremes)]; };
    TBitmap picture = FromPicture({"rg", "gr"}, {{'r', clRed}, {'g', clLime}});
    ButtonComposer composer;
    for (int round = 0; round < 300; ++round) {
        TLayoutSet layouts = DefaultLayoutSet();
        for (TButtonLayout* L : {&layouts.Default, &layouts.Over, &layouts.Down}) {
            L->Width = pick();
            L->Height = pick();
            L->ShadowOffset = pick();
            L->OutlineWidth = pick();
            L->GradientType = pick();
            L->ImageX = pick();
            L->ImageY = pick();
            L->Shape = pick();
            L->TransparentColor = pick();
            L->BackgroundColor = pick();
            L->UseShadow = rng() % 2;
            L->UseOutline = rng() % 2;
        }
        // The size stays valid, 1 to 60 by 1 to 40, because a refused size would end the round
        // before anything is drawn. The index runs from -1 to 3, so rounds without a body occur
        // too.
        const TSharedShape shape =
            Shape(int(rng() % 60) + 1, int(rng() % 40) + 1, int(rng() % 5) - 1, pick());
        TDisplayImages images;
        ASSERT_TRUE(composer.RenderAll(layouts, shape, {&picture, nullptr, &picture}, images));
        // The image takes its width from the shape, whatever Width the record holds.
        EXPECT_EQ(images.Image3.Width(), shape.Width);
    }
}

// Each state of an elliptic button drawn alone on a fresh bitmap, with the
// edges asked for.
TBitmap StateDrawnAlone(const TLayoutSet& set, int state, const TSharedShape& shape,
                        ShapeEdges edges) {
    // Calls DrawButton directly with the edges as an argument, so the result does not depend on
    // Extras.SmoothEdges and can serve as the reference for the calls that read it.
    ButtonComposer composer;
    TBitmap work(shape.Width, shape.Height);
    EXPECT_TRUE(composer.DrawButton(work, set.ForState(state), shape, nullptr, edges));
    return work;
}

TEST(Composer, TheLayoutSetsSmoothEdgesChoosesTheSmoothPainterEverywhere) {
    TLayoutSet layouts = WithoutText();
    layouts.Over.GradientType = 3;
    const TSharedShape shape = Shape(40, 20, 2);
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        // This switch is the only thing that changes between the two rounds.
        layouts.Extras.SmoothEdges = smooth;
        const ShapeEdges edges = smooth ? ShapeEdges::Smooth : ShapeEdges::Hard;
        ButtonComposer composer;
        TDisplayImages all, one, scaled;
        ASSERT_TRUE(composer.RenderAll(layouts, shape, {}, all));
        ASSERT_TRUE(RenderAllScaled(composer, layouts, shape, {}, 2, scaled));
        // RenderAllScaled must equal drawing the doubled layouts on the doubled shape, 80 x 40
        // here. Enlarging the finished 40 x 20 image would give other edges.
        const TLayoutSet big = ScaleLayoutSet(layouts, 2);
        for (int s : {bstDefault, bstOver, bstDown}) {
            SCOPED_TRACE(s);
            ASSERT_TRUE(composer.RenderButton(s, layouts, shape, {}, one));
            // Compared with both painters: equal to the one chosen and different from the other.
            // Without the second check the test would pass even if the switch did nothing.
            const QImage want = StateDrawnAlone(layouts, s, shape, edges).Image();
            EXPECT_EQ(all.ForState(s).Image(), want);
            EXPECT_EQ(one.ForState(s).Image(), want);
            EXPECT_EQ(scaled.ForState(s).Image(),
                      StateDrawnAlone(big, s, ScaleSharedShape(shape, 2), edges).Image());
            // The two painters differ on an ellipse's edge.
            EXPECT_NE(want, StateDrawnAlone(layouts, s, shape,
                                            smooth ? ShapeEdges::Hard : ShapeEdges::Smooth)
                                .Image());
        }
    }
}

// The sides of a rectangle run along the pixel grid, so there is nothing to smooth. Captions,
// shadow and outline are drawn here too and must not change with the switch either.
TEST(Composer, SmoothEdgesLeaveARectangularButtonAsItIs) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Down.GradientType = 5;
    ButtonComposer composer;
    TDisplayImages hard, smooth;
    // Has to come before SmoothEdges is set below, as both drawings use the same layouts object.
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(37, 21), {}, hard));
    layouts.Extras.SmoothEdges = true;
    ASSERT_TRUE(composer.RenderAll(layouts, Shape(37, 21), {}, smooth));
    for (int s : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(hard.ForState(s).Image(), smooth.ForState(s).Image()) << s;
}

} // namespace
} // namespace plk
