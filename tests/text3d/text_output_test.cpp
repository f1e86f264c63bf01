// Measuring and drawing whole strings: box sizes, placement, background,
// shadow, texture origin and reuse of rendered glyphs.
#include "rgb_print.h"
#include "test_fonts.h"
#include "text3d/glyph_effects.h"
#include "text3d/text_engine.h"
#include "text3d/text_passes.h"

#include <cstring>
#include <gtest/gtest.h>

namespace plk {
namespace {

enum { kShadow = 0, kWall = 1, kFace = 2 };

using test::Arial;

class TextOutput : public ::testing::Test {
protected:
    TextEngine engine;
    TBitmap canvas{200, 60};
    TFont3D effect;

    void SetUp() override {
        canvas.Canvas().Font = Arial(16);
        canvas.Image().fill(Qt::white);
    }
    const TGlyphEntry& Entry(char ch) const {
        const TSmoothZeichensatz* set = engine.CharSets().CharSet(1);
        return set->Chars[uint8_t(ch)];
    }
    // Fills the canvas with a pattern no text colour repeats.
    void Pattern() {
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                canvas.SetPixel(x, y, RGB(x, 3 * y, 77));
    }
    // Whether the glyph layer of the last TextOut3D has wall or face coverage.
    bool Covered(int col, int row) const {
        const uint8_t* p = engine.GlyphLayer()->Row(row) + 3 * col;
        return p[kWall] != 0 || p[kFace] != 0;
    }
};

TEST_F(TextOutput, WidthOfOneCharacterAndOfTwoWithAMargin) {
    effect.SetCharacterMargin(3);
    const int one = engine.TextWidth3D(canvas.Canvas(), "A", effect);
    EXPECT_EQ(one, Entry('A').Width + 3); // no overlap term
    const int two = engine.TextWidth3D(canvas.Canvas(), "AB", effect);
    EXPECT_EQ(effect.CellOverlap, -4); // altitude 3 + wall 1
    EXPECT_EQ(two, Entry('A').Width + Entry('B').Width + 2 * 3 + effect.CellOverlap);
    EXPECT_EQ(engine.TextWidth3D(canvas.Canvas(), "", effect), 0);
}

TEST_F(TextOutput, HeightIsTheCellHeightAndEmptyMeasuresX) {
    const int h = engine.TextHeight3D(canvas.Canvas(), "Ag", effect);
    EXPECT_EQ(h, Entry('A').Height);
    EXPECT_EQ(h, 23 + 3 + 1 + 2); // cell of Arial 16 + altitude + wall + 2
    EXPECT_EQ(engine.TextHeight3D(canvas.Canvas(), "", effect), h);
}

TEST_F(TextOutput, SolidBrushFillsExactlyTheBoxOfCellsWithoutOverlap) {
    effect.SetCharacterMargin(3);
    effect.Shadow().SetStyle(sfssNone);
    canvas.Canvas().Brush.Color = clYellow;
    const QImage before = canvas.Image().copy();
    engine.TextOut3D(canvas.Canvas(), 5, 4, "AB", effect);

    const TTextBox box = engine.TextBox();
    EXPECT_EQ(box.Width, Entry('A').Width + Entry('B').Width + 2 * 3);
    EXPECT_EQ(box.Height, Entry('A').Height);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const bool inBox = x >= 5 && x < 5 + box.Width && y >= 4 && y < 4 + box.Height;
            if (!inBox) {
                ASSERT_EQ(canvas.Image().pixel(x, y), before.pixel(x, y)) << x << "," << y;
            } else if (!Covered(x - 5, y - 4)) {
                ASSERT_EQ(canvas.Pixel(x, y), clYellow) << x << "," << y;
            }
        }
    // The box runs margin - overlap = 7 columns past the last cell: background only.
    for (int y = 4; y < 4 + box.Height; ++y)
        EXPECT_EQ(canvas.Pixel(5 + box.Width - 1, y), clYellow);
}

TEST_F(TextOutput, ClearBrushLetsTheCanvasShowThrough) {
    effect.Shadow().SetStyle(sfssNone);
    Pattern();
    const QImage before = canvas.Image().copy();
    canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
    engine.TextOut3D(canvas.Canvas(), 10, 20, "Wave", effect);
    const TTextBox box = engine.TextBox();
    int covered = 0;
    for (int y = 0; y < box.Height; ++y)
        for (int x = 0; x < box.Width; ++x) {
            if (Covered(x, y)) {
                ++covered;
                continue;
            }
            ASSERT_EQ(canvas.Image().pixel(10 + x, 20 + y), before.pixel(10 + x, 20 + y));
        }
    EXPECT_GT(covered, 50);
}

TEST_F(TextOutput, AlignmentMovesTheBoxByTheAdvanceWidth) {
    // Three characters: one more unit of margin flips the width's parity.
    int w = 0;
    for (int margin = 0; margin < 2; ++margin) {
        effect.SetCharacterMargin(margin);
        w = engine.TextWidth3D(canvas.Canvas(), "ABC", effect);
        if (w % 2 == 1) break;
    }
    ASSERT_EQ(w % 2, 1);
    const int h = engine.TextHeight3D(canvas.Canvas(), "ABC", effect);
    ASSERT_EQ(h % 2, 1);

    auto draw = [&](int x, int y, uint8_t alignment) {
        canvas.Image().fill(Qt::white);
        engine.TextOut3D(canvas.Canvas(), x, y, "ABC", effect, alignment);
        return canvas.Image().copy();
    };
    const QImage left = draw(20, 10, 0);
    EXPECT_EQ(draw(20 + w, 10, 1), left);             // ends at x
    EXPECT_EQ(draw(20 + w / 2, 10 + h / 2, 2), left); // W div 2 and H div 2
    EXPECT_NE(draw(20 + w / 2 + 1, 10 + h / 2, 2), left);
    EXPECT_EQ(draw(20, 10, 7), left); // any other code: top-left
}

TEST_F(TextOutput, FullShadowOfDarkness255IsBlackAndDarkness0LeavesTheBackground) {
    effect.SetFrontColor(clWhite);
    effect.Border().SetColor(clWhite);
    effect.Shadow().SetStyle(sfssSharp);
    auto blackPixels = [&](uint8_t darkness) {
        canvas.Image().fill(Qt::white);
        effect.Shadow().SetColor(darkness);
        engine.TextOut3D(canvas.Canvas(), 4, 4, "IMl", effect);
        int black = 0, notWhite = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                black += canvas.Pixel(x, y) == clBlack;
                notWhite += canvas.Pixel(x, y) != clWhite;
            }
        return std::pair(black, notWhite);
    };
    EXPECT_GT(blackPixels(255).first, 20);
    EXPECT_EQ(blackPixels(0).second, 0);
}

TEST_F(TextOutput, TextureStartsAtTheTextBoxCorner) {
    QImage tex(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tex.setPixel(x, y, qRgb(40 * x, 100 + 50 * y, 7));
    effect.Bitmap() = TBitmap(tex);
    canvas.Canvas().Font = Arial(30);
    canvas.Canvas().Font.Style = fsBold;
    engine.TextOut3D(canvas.Canvas(), 7, 5, "H", effect);
    const TFastBMP& glyphs = *engine.GlyphLayer();
    int checked = 0;
    for (int y = 0; y < engine.TextBox().Height; ++y)
        for (int x = 0; x < engine.TextBox().Width; ++x)
            if (glyphs.Row(y)[3 * x + kFace] == 255) {
                ++checked;
                ASSERT_EQ(canvas.Pixel(7 + x, 5 + y), RGB(40 * (x % 3), 100 + 50 * (y % 2), 7));
            }
    EXPECT_GT(checked, 100);
}

TEST_F(TextOutput, SameStringTwiceRendersNothingTheSecondTime) {
    engine.TextOut3D(canvas.Canvas(), 0, 0, "Default", effect);
    const int64_t rendered = engine.Cache().GlyphsRendered();
    EXPECT_EQ(rendered, 7); // one cell per character
    const QImage first = canvas.Image().copy();
    canvas.Image().fill(Qt::white);
    engine.TextOut3D(canvas.Canvas(), 0, 0, "Default", effect);
    EXPECT_EQ(engine.Cache().GlyphsRendered(), rendered);
    EXPECT_EQ(canvas.Image(), first);
}

TEST_F(TextOutput, ColourGradientTextureAndMarginChangesReuseTheSet) {
    engine.TextOut3D(canvas.Canvas(), 0, 0, "Over", effect);
    const int64_t rendered = engine.Cache().GlyphsRendered();
    const QImage plain = canvas.Image().copy();

    effect.SetFrontColor(clRed);
    effect.Border().SetColor(clAqua);
    effect.Border().SetEffectColor(2);
    effect.Gradient().SetActive(true);
    effect.Gradient().SetKind(sfgkHorizontal);
    effect.SetCharacterMargin(4);
    effect.Bitmap() = TBitmap(QImage(4, 4, QImage::Format_RGB32));
    canvas.Canvas().Font.Color = clLime; // the font's colour is not part of the key either
    engine.TextOut3D(canvas.Canvas(), 0, 0, "Over", effect);
    EXPECT_EQ(engine.Cache().GlyphsRendered(), rendered);
    EXPECT_TRUE(engine.SlotUsed(1));
    EXPECT_FALSE(engine.SlotUsed(2));
    EXPECT_NE(canvas.Image(), plain);
}

TEST_F(TextOutput, EmptyTextDrawsNothingButObtainsTheSet) {
    const QImage before = canvas.Image().copy();
    engine.TextOut3D(canvas.Canvas(), 0, 0, "", effect);
    EXPECT_EQ(canvas.Image(), before);
    EXPECT_TRUE(engine.SlotUsed(1));
    EXPECT_EQ(engine.TextBox().Width, 0);
    EXPECT_EQ(engine.TextBox().Height, 0);
}

TEST_F(TextOutput, LayersStartAt100By24AndOnlyGrow) {
    engine.TextOut3D(canvas.Canvas(), 0, 0, "i", effect);
    EXPECT_EQ(engine.GlyphLayer()->Width(), 100);
    EXPECT_EQ(engine.GlyphLayer()->Height(), 29); // the cell is taller than 24
    EXPECT_EQ(engine.ResultLayer()->Width(), 100);
    engine.TextOut3D(canvas.Canvas(), 0, 0, "Wide Wide Wide Wide", effect);
    const int wide = engine.GlyphLayer()->Width();
    EXPECT_EQ(wide, engine.TextBox().Width);
    engine.TextOut3D(canvas.Canvas(), 0, 0, "i", effect);
    EXPECT_EQ(engine.GlyphLayer()->Width(), wide);
}

TEST_F(TextOutput, AnyMarginAndPlaceStaysInsideTheLayersAndTheCanvas) {
    const int margins[] = {INT32_MIN, -100000, -30, -5, 0, 10, 5000, 100000, INT32_MAX};
    const TPoint places[] = {{-50, -50}, {0, 0}, {190, 50}, {INT32_MIN, INT32_MAX}, {-5000, 5}};
    for (int margin : margins)
        for (const TPoint& at : places)
            for (uint8_t alignment : {0, 1, 2}) {
                effect.SetCharacterMargin(margin);
                engine.TextOut3D(canvas.Canvas(), at.X, at.Y, "Default text", effect, alignment);
                const TTextBox box = engine.TextBox();
                EXPECT_GE(box.Width, 0);
                EXPECT_LE(box.Width, TextEngine::kMaxBoxWidth);
                EXPECT_LE(box.Width, engine.GlyphLayer()->Width());
                EXPECT_LE(box.Height, engine.GlyphLayer()->Height());
                EXPECT_EQ(engine.ResultLayer()->Width(), engine.GlyphLayer()->Width());
            }
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// A text box far larger than the canvas is composed only where it meets
// the canvas, with the same pixels as where the canvas holds all of it:
// gradient and texture still run from the whole box's corner.
TEST(TextOutputBounds, ABoxLargerThanTheCanvasShowsTheSamePixels) {
    QImage tex(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            tex.setPixel(x, y, qRgb(50 * x, 90 * y, 200));
    for (const bool textured : {false, true}) {
        TFont3D effect;
        effect.SetAltitude(120);
        effect.Border().SetHeight(40);
        effect.Shadow().SetStyle(sfssDiffuse);
        effect.Gradient().SetActive(true);
        effect.Gradient().SetKind(sfgkHorizontal);
        effect.Gradient().SetBeginColor(clRed);
        effect.Gradient().SetEndColor(clBlue);
        if (textured) effect.Bitmap() = TBitmap(tex);
        const std::string text = "Wide boxes show only where they land";
        TextEngine small, large;
        TBitmap onSmall(300, 200), onLarge(7000, 300);
        for (TBitmap* b : {&onSmall, &onLarge}) {
            b->Image().fill(Qt::white);
            b->Canvas().Font = test::Arial(40);
            b->Canvas().Brush.Style = TBrushStyle::bsClear;
        }
        small.TextOut3D(onSmall.Canvas(), -400, -60, text, effect);
        large.TextOut3D(onLarge.Canvas(), -400, -60, text, effect);
        const TTextBox box = small.TextBox();
        ASSERT_GT(int64_t(box.Width) * box.Height, TextEngine::kMaxWholeBoxPixels);
        EXPECT_LE(small.GlyphLayer()->Width(), 300);
        EXPECT_LE(small.GlyphLayer()->Height(), 200);
        EXPECT_EQ(onSmall.Image(), onLarge.Image().copy(0, 0, 300, 200)) << textured;
    }
}

// Glyphs are rendered only when part of their cell can land on the canvas;
// the others are only measured, so widths stay as before.
TEST(TextOutputBounds, GlyphsBeyondTheCanvasAreMeasuredNotRendered) {
    TextEngine engine;
    TFont3D effect;
    TBitmap canvas(120, 40);
    canvas.Canvas().Font = test::Arial(16);
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    engine.TextOut3D(canvas.Canvas(), 0, 0, text, effect);
    const int64_t rendered = engine.Cache().GlyphsRendered();
    EXPECT_GT(rendered, 5);
    EXPECT_LT(rendered, int64_t(text.size()));

    TextEngine reference;
    EXPECT_EQ(engine.TextWidth3D(canvas.Canvas(), text, effect),
              reference.TextWidth3D(canvas.Canvas(), text, effect));
    EXPECT_EQ(engine.TextBox().Width, [&] {
        int w = 0;
        for (const char c : text)
            w += reference.CharSets().CharSet(1)->Chars[uint8_t(c)].Width;
        return w;
    }());
}

// The cells of a string painted one by one, each over just the part the
// merge asks for: what a line looked like before characters were painted
// once per string.
class EachPartAlone : public TCellSource {
public:
    EachPartAlone(const TFont& font, const TFont3D& effect, std::string_view text)
        : font_(font), effect_(effect), text_(text) {}
    TCellSize SizeOf(size_t i) const override {
        const GlyphPlan plan = PlanGlyph(font_, effect_, uint8_t(text_[i]));
        return {plan.CellWidth, plan.CellHeight};
    }
    TCellPixels PixelsOf(size_t i, const TRect& needed) const override {
        const uint8_t ch = uint8_t(text_[i]);
        cell_ = RenderGlyphCellPart(PlanGlyph(font_, effect_, ch), effect_, ch, needed);
        ++painted;
        return {Rect(needed.Left, needed.Top, needed.Left + cell_.Width, needed.Top + cell_.Height),
                cell_.Data.data()};
    }
    mutable int painted = 0;

private:
    const TFont& font_;
    const TFont3D& effect_;
    std::string_view text_;
    mutable GlyphCell cell_;
};

// A cell too large to keep is painted once per string, over the parts all
// its copies need, however often its character comes: a line of one letter
// with a long wall would otherwise paint the same wall once per letter. The
// glyph layer holds what painting each copy's part alone gives.
TEST(TextOutputBounds, ACharacterRepeatedIsPaintedOnce) {
    const struct {
        const char* text;
        int64_t parts;
    } cases[] = {
        {"gggggggggggggggggggggggg", 1}, // a long line (its parts are not kept)
        {"ggggg", 1},                    // a short one (kept in the part cache)
        {"gWgWgWgWgWgWgWgWgWgWgWgW", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TFont3D effect;
        effect.SetAltitude(0);
        effect.Border().SetHeight(900);
        effect.SetViewDirection(TAngle(0)); // walls straight up, over the canvas
        TBitmap canvas(200, 120);
        canvas.Image().fill(Qt::white);
        canvas.Canvas().Font = test::Arial(16);
        canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
        TextEngine engine;
        const int x = -5, y = -850;
        engine.TextOut3D(canvas.Canvas(), x, y, c.text, effect);
        EXPECT_EQ(engine.Cache().GlyphsRendered(), 0); // too large to keep
        EXPECT_EQ(engine.CellPartsPainted(), c.parts);

        const TTextBox box = engine.TextBox();
        const TRect seen =
            Rect(-x, -y, std::min(box.Width, 200 - x), std::min(box.Height, 120 - y));
        const bool whole = int64_t(box.Width) * box.Height <= TextEngine::kMaxWholeBoxPixels;
        const TPoint origin = whole ? TPoint{} : TPoint{seen.Left, seen.Top};
        const TFastBMP& layer = *engine.GlyphLayer();
        TFastBMP reference(layer.Width(), layer.Height());
        const std::string_view text = c.text;
        const EachPartAlone cells(engine.CharSets().CharSet(1)->Font, effect, text);
        MergeAllMasks(reference, origin, box, seen, text.size(), cells, effect.CellOverlap,
                      effect.CharacterMargin());
        EXPECT_GT(cells.painted, c.parts); // a part for each letter on the canvas
        for (int64_t r = seen.Top; r < seen.Bottom; ++r)
            ASSERT_EQ(0, std::memcmp(layer.Row(int(r - origin.Y)) + 3 * (seen.Left - origin.X),
                                     reference.Row(int(r - origin.Y)) + 3 * (seen.Left - origin.X),
                                     3 * size_t(seen.Width())))
                << "row " << r;
    }
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// One drawing of a sequence: text, place, effect lengths, face colour, brush.
struct Drawing {
    const char* text;
    int x, y;
    double altitude, border;
    TColor face;
    bool solid;
    bool gradient = false; // a face gradient from top to bottom of the box
};

void Apply(const Drawing& d, TFont3D& effect, TCanvas& canvas) {
    effect.SetAltitude(d.altitude);
    effect.Border().SetHeight(d.border);
    effect.Shadow().SetStyle(sfssSharp);
    effect.Shadow().SetColor(TSmoothFontShadowColor(120));
    effect.SetViewDirection(TAngle(180)); // the large shadows fall straight down
    effect.SetFrontColor(d.face);
    canvas.Brush.Style = d.solid ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
    canvas.Brush.Color = clYellow;
    effect.Gradient().SetActive(d.gradient);
    effect.Gradient().SetKind(sfgkVertical);
    effect.Gradient().SetBeginColor(clRed);
    effect.Gradient().SetEndColor(clBlue);
}

TBitmap PatternCanvas(int w, int h) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RGB(x % 256, (3 * y) % 256, 77));
    b.Canvas().Font = test::Arial(16);
    return b;
}

// An engine that has drawn other strings before (longer or shorter ones,
// large cells painted in parts, other places, other colours, either brush)
// draws each string exactly as a new engine does: nothing of an earlier
// string stays on its layers, and a part of a large cell kept from an
// earlier drawing is used only for the same character, part and effect.
TEST(TextOutputSequence, EachDrawingIsAsOnANewEngine) {
    const Drawing drawings[] = {
        {"Wide Wide Wide", 5, 5, 6, 3, clBlue, false},
        {"Hi", 20, 10, 3, 1, clRed, false},
        {"Hi", 20, 10, 3, 1, clGreen, true},
        // Cells too large to keep (wider than the canvas), their shadows on it.
        {"gW", 10, -700, 700, 40, clBlue, false},
        {"gW", 10, -700, 700, 40, clRed, false}, // the same parts again
        {"Wg", 10, -700, 700, 40, clRed, false}, // other characters there
        {"gW", 10, -699, 700, 40, clRed, false}, // other parts
        {"gW", 10, -700, 702, 40, clRed, true},  // another set, the same parts
        // Long lines of such cells, a character repeated and interleaved.
        {"gggggggggggggggggggg", -30, -700, 700, 40, clBlue, false},
        {"gWgWgWgWgWgWgWgWgWgW", -30, -700, 700, 40, clBlue, true},
        // A whole box taller than the canvas grows the layers; a box too
        // large to compose whole, at the canvas corner, then runs its
        // gradient over the whole box, not over what the layers hold.
        {"Hi", 20, 10, 300, 1, clRed, false, true},
        {"gWgWgWgWgWgWgWgWgWgWgWgWgWgWgW", 0, 0, 1500, 40, clBlue, false, true},
        {"x", 0, 0, 0, 0, clBlack, false},
    };
    TextEngine used;
    TFont3D usedEffect;
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(testing::Message() << d.text << " at " << d.x << "," << d.y << " altitude "
                                        << d.altitude << " solid " << d.solid);
        TBitmap onUsed = PatternCanvas(240, 120), onNew = PatternCanvas(240, 120);
        Apply(d, usedEffect, onUsed.Canvas());
        used.TextOut3D(onUsed.Canvas(), d.x, d.y, d.text, usedEffect);
        TextEngine fresh;
        TFont3D freshEffect;
        Apply(d, freshEffect, onNew.Canvas());
        fresh.TextOut3D(onNew.Canvas(), d.x, d.y, d.text, freshEffect);
        EXPECT_EQ(onUsed.Image(), onNew.Image());
        // Inside the box the glyph layer holds this string's masks only.
        const TTextBox box = fresh.TextBox();
        if (d.altitude == 1500) {
            ASSERT_GT(int64_t(box.Width) * box.Height, TextEngine::kMaxWholeBoxPixels);
        }
        if (fresh.TextBox().Width * int64_t(box.Height) <= TextEngine::kMaxWholeBoxPixels) {
            for (int y = 0; y < box.Height; ++y)
                ASSERT_EQ(0, std::memcmp(used.GlyphLayer()->Row(y), fresh.GlyphLayer()->Row(y),
                                         3 * size_t(box.Width)))
                    << "glyph layer row " << y;
        }
    }
}

} // namespace
} // namespace plk
