// Transparent corners: which pixels of a finished button become transparent.
// The expected corners are found without the shape painter's coverage: the
// same button drawn a second time on a background of another colour differs
// from the first exactly where the background shows.
#include "model/layout_defaults.h"
#include "render/transparent_corners.h"

#include <gtest/gtest.h>

#include <sstream>

namespace plk {
namespace {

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

TSharedShape ShapeOf(const CornerCase& c) {
    return {61, 29, c.shapeIndex, c.rounded};
}

TBitmap Drawn(const TButtonLayout& layout, const TSharedShape& shape) {
    ButtonComposer composer;
    TBitmap work(shape.Width, shape.Height);
    EXPECT_TRUE(composer.DrawButton(work, layout, shape, nullptr));
    return work;
}

// '.' transparent, '#' opaque: failures show the corners as a picture.
std::string AlphaPicture(const QImage& argb) {
    std::ostringstream s;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            s << (qAlpha(argb.pixel(x, y)) == 0 ? '.' : '#');
        s << '\n';
    }
    return s.str();
}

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

        const QImage corners = WithTransparentCorners(button, layout, shape);
        ASSERT_EQ(corners.format(), QImage::Format_ARGB32) << c.what;
        EXPECT_EQ(AlphaPicture(corners), AlphaPicture(expected)) << c.what;
        // Colours stay as drawn, also under the transparent pixels.
        for (int y = 0; y < shape.Height; ++y)
            for (int x = 0; x < shape.Width; ++x)
                ASSERT_EQ(corners.pixel(x, y) & 0xFFFFFFu, button.Image().pixel(x, y) & 0xFFFFFFu)
                    << c.what << " at " << x << "," << y;
    }
}

// Pixels outside the shape that are not the transparent colour, here a
// picture reaching into the corner, stay opaque.
TEST(TransparentCorners, OtherColoursOutsideTheShapeStayOpaque) {
    const CornerCase& c = kCases[0];
    const TSharedShape shape = ShapeOf(c);
    const TButtonLayout layout = LayoutOf(c, kKey);
    TBitmap button = Drawn(layout, shape);
    button.SetPixel(0, 0, clRed);
    button.SetPixel(1, 0, kKey);
    const QImage corners = WithTransparentCorners(button, layout, shape);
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

} // namespace
} // namespace plk
