#include "glyph_reference.h"
#include "platform/muldiv.h"
#include "text3d/glyph_effects.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace plk {
namespace {

using test::CellView;
using test::kFace;
using test::kShadow;
using test::kWall;
using test::TextCoverage;

TFont Font(int points, TFontStyles style = 0, bool smooth = true) {
    TFont f;
    f.SetSize(points);
    f.Style = style;
    f.Smoothing = smooth;
    return f;
}

struct Effect {
    TSmoothFontSite site = sfpFlying;
    TSmoothFontShadowStyle shadow = sfssSharp;
    int view = 135;
    double altitude = 3;
    double border = 1;
    bool antialiasing = false;
};

void Apply(const Effect& e, TFont3D& f) {
    f.SetSite(e.site);
    f.Shadow().SetStyle(e.shadow);
    f.SetViewDirection(TAngle(e.view));
    f.SetAltitude(e.altitude);
    f.Border().SetHeight(e.border);
    f.SetAntialiasing(e.antialiasing);
}

GlyphPlan Plan(const TFont& font, const Effect& e, uint8_t ch) {
    TFont3D f;
    Apply(e, f);
    return PlanGlyph(font, f, ch);
}

CellView Render(const TFont& font, const Effect& e, uint8_t ch) {
    TFont3D f;
    Apply(e, f);
    return CellView(RenderGlyphCell(font, f, ch));
}

void ExpectSameCell(const CellView& got, const CellView& want) {
    ASSERT_EQ(got.Width, want.Width);
    ASSERT_EQ(got.Height, want.Height);
    for (int y = 0; y < got.Height; ++y)
        for (int x = 0; x < got.Width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(got.At(x, y, ch), want.At(x, y, ch))
                    << "pixel (" << x << ", " << y << ") channel " << ch;
}

TEST(DirectionTable, VectorsRunToTheEdgeOfASquare) {
    struct Case {
        int angle;
        TPoint v;
    };
    const Case cases[] = {
        {0, {0, -24}},   {45, {24, -24}},   {46, {24, -23}},   {89, {24, 0}},
        {90, {24, 0}},   {135, {24, 24}},   {180, {0, 24}},    {225, {-24, 24}},
        {270, {-24, 0}}, {314, {-24, -23}}, {315, {-24, -24}}, {359, {0, -24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(DirectionVector(c.angle, 24), c.v);
    }
    // tan 30 * 10 = 5.77; a negative magnitude turns the vector round.
    EXPECT_EQ(DirectionVector(30, 10), (TPoint{6, -10}));
    EXPECT_EQ(DirectionVector(135, -3), (TPoint{-3, -3}));
}

// The worked example: view 135, altitude 3, wall 1, no oversampling, sharp
// shadow. Base (0, 0), relief end (1, 1), shadow copy at (4, 4); the cell is
// exactly those copies of the plain letter, drawn in order.
TEST(GlyphEffects, FlyingSharpExample) {
    const TFont font = Font(16, 0, false);
    const Effect e;
    const GlyphPlan p = Plan(font, e, 'D');
    EXPECT_EQ(p.Oversampling, 1);
    EXPECT_EQ(p.Base, (TPoint{0, 0}));
    EXPECT_EQ(p.Relief, (TPoint{1, 1}));
    EXPECT_EQ(p.Shadow, (TPoint{3, 3}));
    EXPECT_EQ(p.CellHeight, p.XHeight + 3 + 1 + 2);
    EXPECT_EQ(p.CellWidth, p.Advance + 3 + 1 + 2);
    EXPECT_EQ(p.Overlap, 4);

    const TextCoverage d(font, 'D');
    CellView want(p.CellWidth, p.CellHeight);
    want.Paint(d, 4, 4, kShadow, 255);
    want.Paint(d, 0, 0, kWall, 255);
    want.Paint(d, 1, 1, kWall, 255);
    want.Paint(d, 0, 0, kFace, 255);
    ExpectSameCell(Render(font, e, 'D'), want);
}

// Raised: the shadow offset is the relief vector, smeared from its far end
// back to the end of the wall. View 90, wall 2: wall copies at x = 0, 1, 2,
// shadow copies at x = 4, 3, 2.
TEST(GlyphEffects, RaisedSharpSmearsTheShadowBackToTheWall) {
    const TFont font = Font(16, 0, false);
    Effect e;
    e.site = sfpRaised;
    e.view = 90;
    e.border = 2;
    const GlyphPlan p = Plan(font, e, 'o');
    EXPECT_EQ(p.Shadow, (TPoint{2, 0}));
    EXPECT_EQ(p.Relief, (TPoint{2, 0}));
    EXPECT_EQ(p.Base, (TPoint{0, 0}));

    const TextCoverage o(font, 'o');
    CellView want(p.CellWidth, p.CellHeight);
    for (int x : {4, 3, 2})
        want.Paint(o, x, 0, kShadow, 255);
    for (int x : {0, 1, 2})
        want.Paint(o, x, 0, kWall, 255);
    want.Paint(o, 0, 0, kFace, 255);
    ExpectSameCell(Render(font, e, 'o'), want);
}

// The wall chain steps by the relief vector over its length in floating
// point and rounds halves to even: view 120, wall 4 gives the vector (4, 2),
// the step (1, 0.5) and copies at y = 0, 0.5, 1, 1.5, 2 -> 0, 0, 1, 2, 2.
TEST(GlyphEffects, WallChainRoundsHalvesToEven) {
    const TFont font = Font(16, 0, false);
    Effect e;
    e.view = 120;
    e.border = 4;
    e.altitude = 0;
    e.shadow = sfssNone;
    const GlyphPlan p = Plan(font, e, 'I');
    EXPECT_EQ(p.Relief, (TPoint{4, 2}));
    const TextCoverage i(font, 'I');
    CellView want(p.CellWidth, p.CellHeight);
    for (TPoint at : {TPoint{0, 0}, TPoint{1, 0}, TPoint{2, 1}, TPoint{3, 2}, TPoint{4, 2}})
        want.Paint(i, at.X, at.Y, kWall, 255);
    want.Paint(i, 0, 0, kFace, 255);
    ExpectSameCell(Render(font, e, 'I'), want);
}

// Lowered: wall from the base, face at the far end of the wall, all of it
// cut to the letter drawn at the base. View 135, wall 2.
TEST(GlyphEffects, LoweredIsCutToTheLetterAtTheBase) {
    const TFont font = Font(16, 0, false);
    Effect e;
    e.site = sfpLowered;
    e.border = 2;
    const GlyphPlan p = Plan(font, e, 'H');
    EXPECT_EQ(p.Relief, (TPoint{2, 2}));
    EXPECT_EQ(p.Base, (TPoint{0, 0}));

    const TextCoverage h(font, 'H');
    CellView want(p.CellWidth, p.CellHeight);
    for (int d : {0, 1, 2})
        want.Paint(h, d, d, kWall, 255);
    want.Paint(h, 2, 2, kFace, 255);
    for (int y = 0; y < want.Height; ++y)
        for (int x = 0; x < want.Width; ++x)
            if (h.At(x, y) == 0)
                for (int c = 0; c < 3; ++c)
                    want.Data[3 * (size_t(y) * want.Width + x) + c] = 0;
    ExpectSameCell(Render(font, e, 'H'), want);
}

TEST(GlyphEffects, LoweredHasNoShadowAndNothingOutsideTheLetter) {
    for (bool smooth : {false, true})
        for (TSmoothFontShadowStyle shadow : {sfssSharp, sfssDiffuse}) {
            SCOPED_TRACE(testing::Message() << "smooth " << smooth << " shadow " << int(shadow));
            const TFont font = Font(20, 0, smooth);
            Effect e;
            e.site = sfpLowered;
            e.shadow = shadow;
            e.view = 300;
            e.border = 3;
            const GlyphPlan p = Plan(font, e, 'W');
            const CellView cell = Render(font, e, 'W');
            EXPECT_FALSE(cell.Any(kShadow));
            EXPECT_TRUE(cell.Any(kWall));
            EXPECT_TRUE(cell.Any(kFace));
            const TextCoverage w(font, 'W');
            for (int y = 0; y < cell.Height; ++y)
                for (int x = 0; x < cell.Width; ++x)
                    if (w.At(x - p.Base.X, y - p.Base.Y) == 0) {
                        for (int c = 0; c < 3; ++c)
                            ASSERT_EQ(cell.At(x, y, c), 0);
                    }
        }
    Effect oversampled;
    oversampled.site = sfpLowered;
    oversampled.antialiasing = true;
    EXPECT_FALSE(Render(Font(16), oversampled, 'g').Any(kShadow));
}

// The oversampling factor follows the "X" height of the unscaled font:
// 16 up to 12 pixels, 8 up to 50, 4 above. The faces searched for a given
// height are the core fonts and one more, since not every cell height
// exists in every face.
TEST(GlyphEffects, OversamplingThresholds) {
    struct Case {
        int xHeight, factor;
    };
    for (const Case c : {Case{12, 16}, Case{13, 8}, Case{50, 8}, Case{51, 4}}) {
        SCOPED_TRACE(c.xHeight);
        bool found = false;
        for (const char* name : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"}) {
            for (int px = 1; px <= 80 && !found; ++px) {
                TFont font;
                font.Name = QString::fromLatin1(name);
                font.SetHeight(-px);
                Effect e;
                e.antialiasing = true;
                const GlyphPlan p = Plan(font, e, 'A');
                if (p.XHeight != c.xHeight) continue;
                found = true;
                EXPECT_EQ(p.Oversampling, c.factor) << name << " " << px;
                e.antialiasing = false;
                EXPECT_EQ(Plan(font, e, 'A').Oversampling, 1);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(GlyphEffects, OversampledFaceReducesToThePlainLetter) {
    const TFont font = Font(16, 0, false);
    Effect e;
    e.border = 0;
    e.altitude = 0;
    e.shadow = sfssNone;
    const CellView plain = Render(font, e, 'R');
    e.antialiasing = true;
    const CellView smooth = Render(font, e, 'R');
    ASSERT_EQ(smooth.Width, plain.Width);
    int both = 0, either = 0, partial = 0;
    for (int y = 0; y < plain.Height; ++y)
        for (int x = 0; x < plain.Width; ++x) {
            const bool a = plain.At(x, y, kFace) == 255, b = smooth.At(x, y, kFace) >= 128;
            both += a && b;
            either += a || b;
            partial += smooth.At(x, y, kFace) > 0 && smooth.At(x, y, kFace) < 255;
        }
    EXPECT_GT(both * 10, either * 8);
    EXPECT_GT(partial, 10);
}

TEST(GlyphEffects, BorderZeroDrawsNoWall) {
    for (TSmoothFontSite site : {sfpFlying, sfpRaised, sfpLowered})
        for (bool aa : {false, true}) {
            SCOPED_TRACE(testing::Message() << "site " << int(site) << " aa " << aa);
            Effect e;
            e.site = site;
            e.border = 0;
            e.antialiasing = aa;
            const CellView cell = Render(Font(16), e, 'e');
            EXPECT_FALSE(cell.Any(kWall));
            EXPECT_TRUE(cell.Any(kFace));
        }
}

TEST(GlyphEffects, DiffuseShadowAndItalicWidenTheCell) {
    const TFont regular = Font(30), italic = Font(30, fsItalic);
    Effect sharp, diffuse;
    diffuse.shadow = sfssDiffuse;
    const GlyphPlan base = Plan(regular, sharp, 'X');
    const GlyphPlan soft = Plan(regular, diffuse, 'X');
    const int extent = Round(base.XHeight * 0.05);
    ASSERT_GT(extent, 0);
    EXPECT_EQ(soft.CellWidth, base.CellWidth + extent);
    EXPECT_EQ(soft.CellHeight, base.CellHeight + extent);
    EXPECT_EQ(soft.Overlap, base.Overlap + extent);

    const GlyphPlan slanted = Plan(italic, sharp, 'X');
    ASSERT_EQ(slanted.Advance, base.Advance); // the faces share advance widths
    const int extra = Round(base.XHeight * 0.1);
    EXPECT_EQ(slanted.CellWidth, base.CellWidth + extra);
    EXPECT_EQ(slanted.CellHeight, base.CellHeight);
    EXPECT_EQ(slanted.Overlap, base.Overlap + extra);

    const CellView rendered = Render(regular, diffuse, 'X');
    EXPECT_EQ(rendered.Width, soft.CellWidth);
    EXPECT_EQ(rendered.Height, soft.CellHeight);
}

// Hard-edged rings lay down only their own levels: 200 in the middle,
// fainter rings showing at the rim.
TEST(GlyphEffects, DiffuseRingsFallOffFromTheMiddle) {
    Effect e;
    e.shadow = sfssDiffuse;
    const CellView cell = Render(Font(40, 0, false), e, 'O');
    std::set<int> levels;
    for (int y = 0; y < cell.Height; ++y)
        for (int x = 0; x < cell.Width; ++x)
            if (cell.At(x, y, kShadow)) levels.insert(cell.At(x, y, kShadow));
    for (int level : levels)
        EXPECT_EQ(level % 25, 0) << level;
    EXPECT_EQ(*levels.rbegin(), 200);
    EXPECT_GE(levels.size(), 3u);
}

TEST(GlyphEffects, ChannelsOfAPixelNeverSumAbove255) {
    const QByteArray text = "Default";
    for (TSmoothFontSite site : {sfpFlying, sfpRaised, sfpLowered})
        for (TSmoothFontShadowStyle shadow : {sfssNone, sfssSharp, sfssDiffuse})
            for (bool aa : {false, true})
                for (TFontStyles style : {TFontStyles(0), TFontStyles(fsItalic | fsUnderline)}) {
                    Effect e;
                    e.site = site;
                    e.shadow = shadow;
                    e.antialiasing = aa;
                    e.view = 200;
                    e.border = 2.5;
                    for (char ch : text) {
                        const CellView cell = Render(Font(16, style), e, uint8_t(ch));
                        for (size_t i = 0; i < cell.Data.size(); i += 3)
                            ASSERT_LE(cell.Data[i] + cell.Data[i + 1] + cell.Data[i + 2], 255)
                                << "site " << int(site) << " shadow " << int(shadow) << " aa " << aa
                                << " style " << int(style) << " char " << ch;
                    }
                }
}

TEST(GlyphEffects, ViewDirectionIsTakenModulo360) {
    for (int view : {0, 135, 290}) {
        SCOPED_TRACE(view);
        Effect a, b;
        a.view = view;
        b.view = view + 360;
        a.shadow = b.shadow = sfssDiffuse;
        const CellView x = Render(Font(16), a, 'k'), y = Render(Font(16), b, 'k');
        EXPECT_EQ(x.Width, y.Width);
        EXPECT_EQ(x.Data, y.Data);
    }
    Effect up;
    up.view = 0;
    // View 0: the base moves down by the wall and the shadow, which rise above it.
    EXPECT_EQ(Plan(Font(16), up, 'k').Base, (TPoint{0, 4}));
}

// Underlined text draws its line past both sides of the character, so the
// lines of neighbouring cells join; the cell edges cut it.
TEST(GlyphEffects, UnderlineRunsToBothCellEdges) {
    for (bool aa : {false, true}) {
        SCOPED_TRACE(aa);
        Effect e;
        e.antialiasing = aa;
        auto rowAcross = [](const CellView& c) {
            for (int y = 0; y < c.Height; ++y)
                if (c.At(0, y, kFace) > 100 && c.At(c.Width - 1, y, kFace) > 100) return true;
            return false;
        };
        EXPECT_TRUE(rowAcross(Render(Font(16, fsUnderline), e, 'i')));
        EXPECT_FALSE(rowAcross(Render(Font(16), e, 'i')));
    }
}

// A damaged record may hold a site no enumerator names: it draws as flying.
TEST(GlyphEffects, UnknownSiteDrawsAsFlying) {
    Effect flying, unknown;
    unknown.site = TSmoothFontSite(7);
    flying.border = unknown.border = 2;
    const CellView a = Render(Font(16), flying, 'Q'), b = Render(Font(16), unknown, 'Q');
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Data, b.Data);
}

// Absurd effect values from a damaged record stay within the bounds.
TEST(GlyphEffects, AbsurdValuesAreBounded) {
    struct Case {
        int height;
        double altitude, border;
        TSmoothFontSite site;
        TSmoothFontShadowStyle shadow;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {-21, 2e9, 2e9, sfpFlying, sfssSharp},
        {-21, -2e9, 2e9, sfpRaised, sfssDiffuse},
        {-2000000000, 3, 1, sfpFlying, sfssDiffuse},
        {2000000000, 2e9, 2e9, sfpLowered, sfssSharp},
        {-21, nan, std::numeric_limits<double>::infinity(), sfpRaised, sfssSharp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TFont font;
        font.SetHeight(c.height);
        Effect e;
        e.altitude = c.altitude;
        e.border = c.border;
        e.site = c.site;
        e.shadow = c.shadow;
        e.antialiasing = true;
        const GlyphPlan p = Plan(font, e, 'M');
        EXPECT_LE(p.CellWidth, GlyphLimits::kMaxCellSide);
        EXPECT_LE(p.CellHeight, GlyphLimits::kMaxCellSide);
        EXPECT_LE(int64_t(p.CellWidth) * p.Oversampling * p.CellHeight * p.Oversampling,
                  GlyphLimits::kMaxWorkPixels);
        TFont3D f;
        Apply(e, f);
        const GlyphCell cell = RenderGlyphCell(font, f, 'M');
        EXPECT_EQ(cell.Data.size(), size_t(cell.Width) * cell.Height * 3);
    }
}

// Within the bounds nothing is cut: a wall of 300 pixels is a chain of
// 301 copies, its far end exactly 300 pixels away.
TEST(GlyphEffects, LongWallsWithinTheBoundsAreDrawnInFull) {
    const TFont font = Font(10, 0, false);
    Effect e;
    e.view = 90;
    e.border = 300;
    e.altitude = 0;
    e.shadow = sfssNone;
    const CellView cell = Render(font, e, 'l');
    const TextCoverage l(font, 'l');
    CellView want(cell.Width, cell.Height);
    for (int x = 0; x <= 300; ++x)
        want.Paint(l, x, 0, kWall, 255);
    want.Paint(l, 0, 0, kFace, 255);
    ExpectSameCell(cell, want);
}

// The working bitmaps are kept between renderings of a thread: a cell comes
// out the same after any other, larger or smaller, lowered (cut) or not, as
// in a thread that renders nothing else.
TEST(GlyphEffects, ACellDoesNotDependOnTheRenderingsBeforeIt) {
    Effect wide;
    wide.site = sfpRaised;
    wide.shadow = sfssDiffuse;
    wide.border = 120;
    wide.altitude = 40;
    Effect lowered;
    lowered.site = sfpLowered;
    lowered.border = 9;
    Effect small;
    small.shadow = sfssDiffuse;
    small.view = 300;
    small.border = 4;
    small.antialiasing = true;
    const struct {
        TFont font;
        Effect effect;
        uint8_t ch;
    } renderings[] = {{Font(40), wide, 'W'},  {Font(12), small, 'a'},  {Font(30), lowered, 'M'},
                      {Font(18), wide, 'g'},  {Font(9), lowered, 'i'}, {Font(60), small, 'Q'},
                      {Font(12), small, 'a'}, {Font(40), wide, 'W'}};
    std::vector<CellView> alone;
    for (const auto& r : renderings)
        std::thread([&] { alone.push_back(Render(r.font, r.effect, r.ch)); }).join();
    for (size_t i = 0; i < std::size(renderings); ++i) {
        SCOPED_TRACE(i);
        ExpectSameCell(Render(renderings[i].font, renderings[i].effect, renderings[i].ch),
                       alone[i]);
    }
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// Painting part of a cell gives exactly the whole cell's pixels there, for
// every site and shadow, oversampled or not, underlined or italic; and each
// row is black outside the span the part reports.
TEST(GlyphEffects, APartOfACellHasTheWholeCellsPixels) {
    struct Case {
        Effect effect;
        TFontStyles style;
    };
    const Case cases[] = {
        {{sfpFlying, sfssDiffuse, 130, 9, 4, false}, 0},
        {{sfpRaised, sfssDiffuse, 300, 6, 11, false}, fsItalic},
        {{sfpRaised, sfssSharp, 45, 2, 17, true}, 0},
        {{sfpLowered, sfssNone, 200, 5, 6, true}, fsBold},
        {{sfpFlying, sfssSharp, 0, -12, 3, false}, fsUnderline},
        {{sfpRaised, sfssDiffuse, 135, 3, -8, true}, fsUnderline | fsItalic},
    };
    for (const Case& c : cases) {
        const TFont font = Font(14, c.style);
        TFont3D f;
        Apply(c.effect, f);
        const GlyphPlan plan = PlanGlyph(font, f, 'W');
        const GlyphCell whole = RenderGlyphCell(font, f, 'W');
        const int w = whole.Width, h = whole.Height;
        const TRect parts[] = {Rect(0, 0, w, h),          Rect(0, 0, w / 2, h / 3),
                               Rect(w / 3, h / 4, w, h),  Rect(1, h - 2, w - 1, h),
                               Rect(-50, -7, w / 2, 900), Rect(w - 1, 0, w + 40, h)};
        for (const TRect& part : parts) {
            const GlyphCell got = RenderGlyphCellPart(plan, f, 'W', part);
            const int left = std::clamp(part.Left, 0, w), top = std::clamp(part.Top, 0, h);
            ASSERT_EQ(got.Width, std::clamp(part.Right, 0, w) - left);
            ASSERT_EQ(got.Height, std::clamp(part.Bottom, 0, h) - top);
            ASSERT_EQ(got.Spans.size(), size_t(got.Height));
            for (int y = 0; y < got.Height; ++y)
                for (int x = 0; x < got.Width; ++x)
                    for (int k = 0; k < 3; ++k) {
                        const uint8_t v = got.Data[(size_t(y) * got.Width + x) * 3 + k];
                        ASSERT_EQ(v, whole.Data[(size_t(top + y) * w + left + x) * 3 + k])
                            << "part (" << part.Left << "," << part.Top << ") at " << x << "," << y;
                        const GlyphCell::RowSpan& s = got.Spans[size_t(y)];
                        if (x < s.First || x >= s.End) {
                            ASSERT_EQ(v, 0);
                        }
                    }
        }
    }
}

} // namespace
} // namespace plk

namespace plk {
namespace {

// The same plan drawn in a cell `pad` pixels larger on every side: whatever
// the real cell cuts off shows up in the margin.
GlyphCell RenderPadded(GlyphPlan plan, const TFont3D& f, uint8_t ch, int pad) {
    plan.CellWidth += 2 * pad;
    plan.CellHeight += 2 * pad;
    plan.Base = {plan.Base.X + pad * plan.Oversampling, plan.Base.Y + pad * plan.Oversampling};
    return RenderGlyphCellPart(plan, f, ch, Rect(0, 0, plan.CellWidth, plan.CellHeight));
}

// Nothing of `padded` lies beyond the cell `got` (at `pad` in it). Inside
// the cell the two drawings agree up to the rounding of the wall chain's
// steps, which are added in floating point from a different base.
testing::AssertionResult SameDrawingUncut(const CellView& got, const CellView& padded, int pad) {
    for (int y = 0; y < padded.Height; ++y)
        for (int x = 0; x < padded.Width; ++x)
            for (int k = 0; k < 3; ++k) {
                const int inCell = got.At(x - pad, y - pad, k), want = padded.At(x, y, k);
                const bool outside =
                    x < pad || y < pad || x >= pad + got.Width || y >= pad + got.Height;
                if (std::abs(inCell - want) > (outside ? 0 : 32))
                    return testing::AssertionFailure()
                           << "pixel (" << x - pad << ", " << y - pad << ") channel " << k << ": "
                           << inCell << " in the cell, " << want << " drawn";
            }
    return testing::AssertionSuccess();
}

// Walls, shadows and lowered letters that reach further than the usual
// cell (letter plus |Altitude| + |Border.Height| + 2) get a cell that holds
// all of them: a raised shadow runs two wall heights from the face, a
// lowered letter is cut at two wall heights from the face's edge, and a
// negative altitude or wall height points against the view direction. The
// advance stays the letter's own, and drawings that fit keep the usual cell.
TEST(GlyphEffects, TheCellHoldsEveryCopyDrawn) {
    struct Case {
        Effect effect;
        uint8_t ch;
        bool fitsUsualCell;
    };
    const Case cases[] = {
        {{sfpRaised, sfssSharp, 135, 0, 10, true}, 'A', false},
        {{sfpRaised, sfssSharp, 135, 0, 10, true}, 'g', false},
        {{sfpRaised, sfssSharp, 135, 0, 10, false}, 'W', false},
        {{sfpRaised, sfssSharp, 0, 0, 10, true}, 'g', false},
        {{sfpRaised, sfssDiffuse, 135, 0, 10, true}, 'W', false},
        {{sfpRaised, sfssSharp, 225, 1, 7, false}, 'A', false},
        {{sfpRaised, sfssSharp, 270, 1, 8, true}, 'W', false},
        {{sfpRaised, sfssSharp, 135, 0, -6, true}, 'g', false},
        {{sfpLowered, sfssNone, 0, 0, 6, true}, 'g', false},
        {{sfpLowered, sfssNone, 0, 0, 6, false}, 'g', false},
        {{sfpLowered, sfssSharp, 270, 0, 6, true}, 'W', false},
        {{sfpLowered, sfssNone, 315, 1, 5, true}, 'g', false},
        {{sfpFlying, sfssSharp, 135, -8, 2, true}, 'A', false},
        {{sfpFlying, sfssDiffuse, 300, -40, 30, true}, 'Q', false},
        // Even a wall of 2 cuts the descender when the letter sits low in
        // the cell.
        {{sfpRaised, sfssSharp, 0, 0, 2, false}, 'g', false},
        {{sfpLowered, sfssNone, 0, 0, 2, true}, 'g', false},
        // These fit: nothing may change for them.
        {{sfpRaised, sfssSharp, 135, 6, 5, true}, 'g', true},
        {{sfpRaised, sfssSharp, 0, 2, 2, false}, 'g', true},
        {{sfpFlying, sfssDiffuse, 130, 3, 1, true}, 'g', true},
        {{sfpLowered, sfssNone, 135, 0, 6, true}, 'g', true},
        {{sfpLowered, sfssNone, 300, 5, 5, true}, 'W', true},
    };
    for (const Case& c : cases) {
        const Effect& e = c.effect;
        SCOPED_TRACE(testing::Message()
                     << "site " << int(e.site) << " shadow " << int(e.shadow) << " view " << e.view
                     << " altitude " << e.altitude << " border " << e.border << " aa "
                     << e.antialiasing << " char " << char(c.ch));
        const TFont font = Font(16);
        TFont3D f;
        Apply(e, f);
        const GlyphPlan p = PlanGlyph(font, f, c.ch);
        const int usual = Trunc(std::abs(e.altitude) + std::abs(e.border));
        const int extra = p.ShadowExtent + p.ItalicExtra;
        EXPECT_EQ(p.CellWidth - p.Overlap, p.Advance + 2);
        if (c.fitsUsualCell) {
            EXPECT_EQ(p.CellWidth, p.Advance + usual + 2 + extra);
            EXPECT_EQ(p.CellHeight, p.XHeight + usual + 2 + p.ShadowExtent);
        }

        const GlyphCell cell =
            RenderGlyphCellPart(p, f, c.ch, Rect(0, 0, p.CellWidth, p.CellHeight));
        const CellView got(cell);
        EXPECT_TRUE(got.Any(kFace));
        if (e.site != sfpFlying && e.border > 0) {
            EXPECT_TRUE(got.Any(kWall));
        }
        if (e.site != sfpLowered && e.shadow != sfssNone) {
            EXPECT_TRUE(got.Any(kShadow));
        }

        const int pad = 80;
        EXPECT_TRUE(SameDrawingUncut(got, CellView(RenderPadded(p, f, c.ch, pad)), pad));
    }
}

} // namespace
} // namespace plk
