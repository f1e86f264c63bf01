// Transparent corners: the alpha of every pixel of a finished button. The
// expected corners are found without the shape painter's coverage: the same
// button drawn on a background of another colour differs from the first
// exactly where the background shows; and a button with graded alpha, put
// over a page colour, must look as the same button drawn on that colour.
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "platform/canvas_pixels.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "support/composited.h"

#include <gtest/gtest.h>

#include <sstream>

namespace plk {
namespace {

using test::Composited;
using test::LargestDifference;

constexpr TColor kKey = clFuchsia;              // the layouts' transparent colour
constexpr TColor kOtherBackground = 0x00123456; // in no layout

struct CornerCase {
    const char* what;
    int shapeIndex;
    int rounded;
    bool shadow, outline;
    int outlineWidth;
    int gradient;
    TColor body; // kKey: a body that happens to have the transparent colour
};

const CornerCase kCases[] = {
    {"rounded, solid, outline and shadow", 1, 25, true, true, 1, 0, clBlue},
    {"rounded, wide outline, no shadow", 1, 40, false, true, 4, 0, clYellow},
    {"rounded, gradient with shadow", 1, 18, true, false, 1, 3, clBlue},
    {"rounded body in the transparent colour", 1, 25, true, true, 2, 0, kKey},
    {"ellipse, solid, outline and shadow", 2, 0, true, true, 1, 0, clBlue},
    {"ellipse, gradient, no outline", 2, 0, false, false, 1, 7, clGreen},
    {"ellipse body in the transparent colour", 2, 0, false, true, 3, 0, kKey},
    {"rectangle with shadow: two shadow corners", 0, 0, true, true, 1, 0, clBlue},
};

TButtonLayout LayoutOf(const CornerCase& c, TColor background) {
    TButtonLayout l = DefaultLayoutSet().Default;
    l.Width = 61;
    l.Height = 29;
    l.Text1 = QString(); // nothing drawn over the corners
    l.Text2 = QString();
    l.TransparentColor = background;
    l.BackgroundColor = c.body;
    l.GradientType = c.gradient;
    l.GradientColor = clWhite;
    l.UseShadow = c.shadow;
    l.ShadowOffset = 4;
    l.ShadowColor = clGray;
    l.UseOutline = c.outline;
    l.OutlineWidth = c.outlineWidth;
    l.OutlineColor = clBlack;
    return l;
}

TLayoutSet SetOf(const TButtonLayout& l) {
    return {l, l, l, {}};
}

TSharedShape ShapeOf(const CornerCase& c) {
    return {61, 29, c.shapeIndex, c.rounded};
}

TBitmap Drawn(const TButtonLayout& layout, const TSharedShape& shape) {
    ButtonComposer composer;
    TBitmap work(shape.Width, shape.Height);
    EXPECT_TRUE(composer.DrawButton(work, layout, shape, nullptr));
    return work;
}

// '.' transparent, '#' opaque, '+' partly: failures show the corners as a
// picture.
std::string AlphaPicture(const QImage& argb) {
    std::ostringstream s;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(argb.pixel(x, y));
            s << (a == 0 ? '.' : a == 255 ? '#' : '+');
        }
        s << '\n';
    }
    return s.str();
}

TEST(TransparentCorners, ContrastKeyIsFarFromTheKeyInEveryChannel) {
    for (TColor key : {clWhite, clBlack, kKey, kOtherBackground, TColor(0x00807F80), clBtnFace}) {
        const QRgb k1 = PixelOf(key), k2 = PixelOf(ContrastKey(key));
        EXPECT_GE(std::abs(qRed(k1) - qRed(k2)), 128) << std::hex << key;
        EXPECT_GE(std::abs(qGreen(k1) - qGreen(k2)), 128) << std::hex << key;
        EXPECT_GE(std::abs(qBlue(k1) - qBlue(k2)), 128) << std::hex << key;
    }
    const TLayoutSet keyed = OverContrastKeys(SetOf(LayoutOf(kCases[0], kKey)));
    for (int state : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(keyed.ForState(state).TransparentColor, ContrastKey(kKey));
}

// Hard edges and no text: the background around the shape is fully
// transparent (keeping the transparent colour), all else opaque as drawn,
// also a body of the transparent colour.
TEST(TransparentCorners, ExactlyTheBackgroundAroundTheShapeIsTransparent) {
    for (const CornerCase& c : kCases) {
        const TSharedShape shape = ShapeOf(c);
        const TButtonLayout layout = LayoutOf(c, kKey);
        const TBitmap button = Drawn(layout, shape);
        const TBitmap other = Drawn(LayoutOf(c, kOtherBackground), shape);

        QImage expected(shape.Width, shape.Height, QImage::Format_ARGB32);
        int outside = 0, keyInside = 0;
        for (int y = 0; y < shape.Height; ++y)
            for (int x = 0; x < shape.Width; ++x) {
                const bool background = button.Pixel(x, y) != other.Pixel(x, y);
                outside += background ? 1 : 0;
                keyInside += !background && button.Pixel(x, y) == kKey ? 1 : 0;
                expected.setPixel(x, y, background ? 0u : 0xFF000000u);
            }
        ASSERT_GT(outside, 0) << c.what;
        if (c.body == kKey) {
            EXPECT_GT(keyInside, 100) << c.what;
        }

        const TBitmap overContrast = Drawn(LayoutOf(c, ContrastKey(kKey)), shape);
        const QImage corners =
            WithTransparentCorners(button, overContrast, SetOf(layout), bstDefault, shape);
        ASSERT_EQ(corners.format(), QImage::Format_ARGB32) << c.what;
        EXPECT_EQ(AlphaPicture(corners), AlphaPicture(expected)) << c.what;
        // Colours stay as drawn, also under the transparent pixels.
        for (int y = 0; y < shape.Height; ++y)
            for (int x = 0; x < shape.Width; ++x)
                ASSERT_EQ(corners.pixel(x, y) & 0xFFFFFFu, button.Image().pixel(x, y) & 0xFFFFFFu)
                    << c.what << " at " << x << "," << y;
    }
}

// Without the second drawing, pixels outside the shape that have the
// transparent colour go and all others stay opaque.
TEST(TransparentCorners, OneDrawingKeepsTheTransparentColourRule) {
    const CornerCase& c = kCases[0];
    const TSharedShape shape = ShapeOf(c);
    const TButtonLayout layout = LayoutOf(c, kKey);
    TBitmap button = Drawn(layout, shape);
    button.SetPixel(0, 0, clRed);
    button.SetPixel(1, 0, kKey);
    const QImage corners =
        WithTransparentCorners(button, TBitmap(), SetOf(layout), bstDefault, shape);
    EXPECT_EQ(qAlpha(corners.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(corners.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(corners.pixel(30, 14)), 255); // the middle of the body
}

// Without a shape nothing is covered, so every pixel of the transparent
// colour goes; the shape's coverage follows the painter's extents.
TEST(TransparentCorners, CoverageFollowsTheShapeIndex) {
    CornerCase c = kCases[0];
    c.shapeIndex = 5; // no body
    const TButtonLayout layout = LayoutOf(c, kKey);
    const QImage none = ShapeCoverage(layout, ShapeOf(c), 61, 29);
    EXPECT_EQ(none.format(), QImage::Format_Grayscale8);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 61; ++x)
            ASSERT_EQ(qGray(none.pixel(x, y)), 0) << x << "," << y;

    c.shapeIndex = 0;
    c.shadow = false;
    const QImage full = ShapeCoverage(LayoutOf(c, kKey), ShapeOf(c), 61, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 61; ++x)
            ASSERT_EQ(qGray(full.pixel(x, y)), 255) << x << "," << y;
}

// The elliptic button whose long caption reaches past the ellipse into the
// corners, on the default white transparent colour: the light fringe.
TLayoutSet LongCaptionEllipse() {
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& l = set.ForState(s);
        l.Shape = 2;
        l.Text1 = QStringLiteral("Download the brochure");
        l.Text1Effect.FontColor = clNavy;
        l.Text1Effect.ShadowStyle = 2; // diffuse
        l.BackgroundColor = clYellow;
    }
    return OpenedAsEditorShowsIt(set);
}

struct Drawing {
    TDisplayImages Images;
    TCornerSource Corners;
};

Drawing DrawnWithCorners(const TLayoutSet& layouts, int scale,
                         const TButtonPictures& pictures = {}) {
    Drawing d;
    ButtonComposer composer;
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    EXPECT_TRUE(RenderAllScaled(composer, layouts, shape, pictures, scale, d.Images));
    d.Corners = ScaledCornerSource(composer, layouts, shape, pictures, scale);
    return d;
}

// Opaque pixels outside the painted shape that are lighter than the text's
// edge can be without the white under it: a light fringe on a dark page.
int FringePixels(const QImage& button, const QImage& coverage) {
    int n = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x) {
            const QRgb p = button.pixel(x, y);
            if (qGray(coverage.pixel(x, y)) == 0 && qAlpha(p) == 255 && qRed(p) >= 96 &&
                qGreen(p) >= 96)
                ++n;
        }
    return n;
}

TEST(TransparentCorners, NoLightFringeWhereTextReachesIntoTheCorners) {
    const TLayoutSet layouts = LongCaptionEllipse();
    for (int scale = 1; scale <= 3; ++scale) {
        const Drawing d = DrawnWithCorners(layouts, scale);
        const QImage button = d.Corners.ButtonOf(d.Images, bstDefault);
        const QImage coverage = ShapeCoverage(d.Corners.Layouts.Default, d.Corners.Shape,
                                              button.width(), button.height());
        // The text does reach outside the shape, with graded alpha there.
        int partly = 0;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x) {
                const int a = qAlpha(button.pixel(x, y));
                partly += qGray(coverage.pixel(x, y)) == 0 && a > 0 && a < 255 ? 1 : 0;
            }
        EXPECT_GT(partly, 10 * scale) << "scale " << scale;
        EXPECT_EQ(FringePixels(button, coverage), 0) << "scale " << scale << "\n"
                                                     << AlphaPicture(button);
    }
}

TLayoutSet WithTransparentColour(TLayoutSet layouts, TColor colour) {
    for (int s : {bstDefault, bstOver, bstDown})
        layouts.ForState(s).TransparentColor = colour;
    return layouts;
}

struct CompositeCase {
    const char* what;
    TLayoutSet layouts;
    bool picture;
};

std::vector<CompositeCase> CompositeCases() {
    std::vector<CompositeCase> cases;
    cases.push_back({"ellipse, long caption, diffuse text shadow", LongCaptionEllipse(), false});
    TLayoutSet rounded = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& l = rounded.ForState(s);
        l.Shape = 1;
        l.RoundedValue = 30;
        l.UseShadow = true;
        l.ShadowOffset = 4;
        l.GradientType = 3;
        l.Text1 = QStringLiteral("Gradient and a shadow");
        l.Text1Effect.ShadowStyle = 1; // sharp
        l.Text1Effect.Site = 2;        // raised: a relief wall
        l.Text1Effect.FontColor = clWhite;
    }
    cases.push_back(
        {"rounded gradient, shadow, raised text", OpenedAsEditorShowsIt(rounded), false});
    cases.push_back({"ellipse with a picture in the corner", LongCaptionEllipse(), true});
    TLayoutSet smooth = LongCaptionEllipse();
    smooth.Extras.SmoothEdges = true;
    cases.push_back({"Smooth Edges on", smooth, false});
    return cases;
}

// A picture at the top-left corner: a red square with a left-out (white,
// its bottom-left colour) ring and hole.
TBitmap CornerPicture() {
    TBitmap p(14, 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const bool ring = x < 2 || y < 2 || x > 11 || y > 11 || (x > 5 && x < 8);
            p.SetPixel(x, y, ring ? clWhite : clRed);
        }
    p.TransparentColor = clWhite;
    p.Transparent = true;
    return p;
}

// The button with its alpha, over a dark and a light page, looks as the
// same button drawn on those colours. The two differ by the engine's
// rounding only: the text engine truncates its blends to whole levels (in
// each of the three drawings, a level at most for each of its passes), and
// the alpha and colour written are rounded to whole levels. Measured: at
// most 2 levels; the rule of one drawing is off by up to 239.
constexpr int kCompositeTolerance = 2;

TEST(TransparentCorners, OverAPageLikeTheButtonDrawnOnIt) {
    const TBitmap picture = CornerPicture();
    for (const CompositeCase& c : CompositeCases()) {
        const TButtonPictures pictures{c.picture ? &picture : nullptr, nullptr, nullptr};
        for (int scale : {1, 2}) {
            const Drawing d = DrawnWithCorners(c.layouts, scale, pictures);
            for (TColor page : {TColor(0x00201810), TColor(0x00F0F4F8)}) {
                const Drawing direct =
                    DrawnWithCorners(WithTransparentColour(c.layouts, page), scale, pictures);
                for (int state : {bstDefault, bstOver, bstDown}) {
                    const QImage button = d.Corners.ButtonOf(d.Images, state);
                    QPoint at;
                    const int worst = LargestDifference(Composited(button, PixelOf(page)),
                                                        direct.Images.ForState(state).Image(), &at);
                    EXPECT_LE(worst, kCompositeTolerance)
                        << c.what << ", scale " << scale << ", page " << std::hex << page
                        << std::dec << ", state " << state << ", at " << at.x() << "," << at.y();
                }
            }
        }
    }
}

// A stored state smaller than the shared size keeps the pixels of the state
// drawn before it where its own fill does not reach (RenderAll): those take
// their alpha from that state's drawing.
TEST(TransparentCorners, PixelsOfAnEarlierStateTakeThatStatesAlpha) {
    TLayoutSet layouts = LongCaptionEllipse();
    layouts.Over.Width = layouts.Default.Width - 30;
    layouts.Over.Height = layouts.Default.Height - 10;
    const Drawing d = DrawnWithCorners(layouts, 1);
    const TBitmap& over = d.Images.Image2;
    const QImage button = d.Corners.ButtonOf(d.Images, bstOver);
    // The bottom-right corner is the Default state's background.
    const int x = over.Width() - 1, y = over.Height() - 1;
    EXPECT_EQ(qAlpha(button.pixel(x, y)), 0);
    const QImage dark = Composited(button, qRgb(0, 0, 0));
    const Drawing direct = DrawnWithCorners(WithTransparentColour(layouts, clBlack), 1);
    EXPECT_LE(LargestDifference(dark, direct.Images.Image2.Image()), kCompositeTolerance);
}

// Finished one state at a time, keeping little of the first drawing, the
// buttons are those made from both drawings whole.
TEST(TransparentCorners, FinishedOneAtATimeAsFromBothDrawings) {
    const TBitmap picture = CornerPicture();
    TLayoutSet smaller = LongCaptionEllipse();
    smaller.Down.Width = smaller.Default.Width - 20;
    TLayoutSet noName = LongCaptionEllipse();
    noName.Over.Text1Effect.FontName = QString(); // the font the Default state left
    for (const TLayoutSet& layouts : {CompositeCases()[1].layouts, smaller, noName}) {
        for (int scale : {1, 2}) {
            const TButtonPictures pictures{&picture, nullptr, &picture};
            const Drawing whole = DrawnWithCorners(layouts, scale, pictures);
            ButtonComposer composer;
            const TSharedShape shape = SharedShapeOf(layouts.Default);
            TDisplayImages images;
            ASSERT_TRUE(RenderAllScaled(composer, layouts, shape, pictures, scale, images));
            const TCornerSource finished = FinishedCornerSource(
                composer, images, layouts, shape, pictures, scale, {true, false, true});
            EXPECT_TRUE(images.Image1.Empty() && images.Image3.Empty()); // let go
            EXPECT_FALSE(images.Image2.Empty());                         // not wanted: kept
            EXPECT_TRUE(finished.Finished[1].isNull());
            for (int state : {bstDefault, bstDown})
                EXPECT_EQ(finished.ButtonOf(images, state),
                          whole.Corners.ButtonOf(whole.Images, state))
                    << "scale " << scale << ", state " << state;
        }
    }
}

} // namespace
} // namespace plk
