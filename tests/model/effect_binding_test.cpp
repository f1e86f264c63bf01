// The text effect dialog's controls and a line's settings, both ways.
#include "model/effect_binding.h"
#include "model/layout_defaults.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

// Each row stores one number in all the tested fields and lists what each control then shows.
// Numeric controls move to the nearest limit, while lists fall back to -1.
TEST(EffectBinding, ValuesComeIntoTheControlsRanges) {
    struct Case {
        int32_t stored;
        int fontSize, margin, border, altitude, darkness, view; // as shown
        int list;                                               // Site, GradientStyle, ShadowStyle
    };
    // The rows cross the limits one after another: size 6 to 50, the margin, border and altitude 0
    // to 10, darkness 1 to 255 and view 1 to 360. So 361 shows as 50, 10, 255 and 360.
    const Case cases[] = {
        {-5, 6, 0, 0, 0, 1, 1, -1},
        {0, 6, 0, 0, 0, 1, 1, 0},
        {1, 6, 1, 1, 1, 1, 1, 1},
        {2, 6, 2, 2, 2, 2, 2, 2}, // past GradientStyle's two items
        {7, 7, 7, 7, 7, 7, 7, -1},
        {50, 50, 10, 10, 10, 50, 50, -1},
        {51, 50, 10, 10, 10, 51, 51, -1},
        {360, 50, 10, 10, 10, 255, 360, -1},
        {361, 50, 10, 10, 10, 255, 360, -1},
    };
    for (const Case& c : cases) {
        TTextEffectSettings e = DefaultLayoutSet().Default.Text1Effect;
        e.FontSize = e.CharacterMargin = e.BorderHeight = e.Altitude = e.ShadowDarkness =
            e.ViewDirection = c.stored;
        e.Site = e.GradientStyle = e.ShadowStyle = c.stored;
        const TEffectControls v = EffectToControls(e);
        EXPECT_EQ(v.FontSize, c.fontSize) << c.stored;
        EXPECT_EQ(v.CharacterMargin, c.margin) << c.stored;
        EXPECT_EQ(v.BorderHeight, c.border) << c.stored;
        EXPECT_EQ(v.Altitude, c.altitude) << c.stored;
        EXPECT_EQ(v.ShadowDarkness, c.darkness) << c.stored;
        EXPECT_EQ(v.ViewDirection, c.view) << c.stored;
        EXPECT_EQ(v.Site, c.list) << c.stored;
        EXPECT_EQ(v.ShadowStyle, c.list) << c.stored;
        // GradientStyle has one item fewer than the other two lists, so 2 already selects nothing
        // there.
        EXPECT_EQ(v.GradientStyle, c.stored == 2 ? -1 : c.list) << c.stored;
    }
}

TEST(EffectBinding, StoreWritesEveryControlAndKeepsTheNamesTrailingBytes) {
    TTextEffectSettings base = DefaultLayoutSet().Default.Text1Effect; // "Arial"
    // The longer name goes in first because assigning a shorter one overwrites only its own
    // characters, which leaves a known tail behind.
    base.FontName.AssignBytes("Times New Roman");
    base.FontName.AssignBytes("Arial"); // the bytes past "Arial" still hold " New Roman"
    TEffectControls c = EffectToControls(base);
    c.FontName = QStringLiteral("Cour");
    // This and the other numbers sit at or inside the limits, so clamping on the way back cannot
    // alter them.
    c.FontSize = 50;
    c.FontColor = clRed;
    c.Bold = true;
    c.Italic = true;
    c.CharacterMargin = 10;
    c.BorderColor = int32_t(0x80000010); // a system colour, kept as it is
    c.BorderHeight = 9;
    c.Altitude = 8;
    c.Site = -1;
    c.UseGradient = true;
    c.GradientColor1 = clNone;
    c.GradientColor2 = clDefault;
    c.GradientStyle = 1;
    c.ShadowStyle = 2;
    c.ShadowDarkness = 255;
    c.ViewDirection = 360;
    const TTextEffectSettings r = EffectFromControls(base, c);
    EXPECT_EQ(r.FontName.ToQString(), QStringLiteral("Cour"));
    // "Cour" covers four of the five letters of "Arial"; the l and the older tail stay, and only
    // the length byte marks the end of the name.
    EXPECT_EQ(std::string(r.FontName.Chars, 15), "Courl New Roman");
    EXPECT_EQ(EffectToControls(r).FontName, c.FontName);
    // Most values are checked by reading the stored record back through the controls, which tests
    // both directions together.
    const TEffectControls back = EffectToControls(r);
    EXPECT_EQ(back.FontSize, 50);
    EXPECT_EQ(back.FontColor, clRed);
    EXPECT_TRUE(back.Bold && back.Italic && back.UseGradient);
    EXPECT_EQ(back.CharacterMargin, 10);
    EXPECT_EQ(back.BorderColor, int32_t(0x80000010));
    EXPECT_EQ(back.BorderHeight, 9);
    EXPECT_EQ(back.Altitude, 8);
    // Read from the record itself, because the control would show -1 for any stored value outside
    // the list.
    EXPECT_EQ(int(r.Site), -1);
    EXPECT_EQ(back.GradientColor1, clNone);
    EXPECT_EQ(back.GradientColor2, clDefault);
    EXPECT_EQ(back.GradientStyle, 1);
    EXPECT_EQ(back.ShadowStyle, 2);
    EXPECT_EQ(back.ShadowDarkness, 255);
    EXPECT_EQ(back.ViewDirection, 360);

    // A name longer than the record holds is cut to 70 characters.
    c.FontName = QString(80, QLatin1Char('N'));
    // The cut keeps the first 70 characters, the capacity of the name field.
    EXPECT_EQ(EffectFromControls(base, c).FontName.ToQString(), QString(70, QLatin1Char('N')));
}

} // namespace
} // namespace plk
