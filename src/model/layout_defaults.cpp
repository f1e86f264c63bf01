/*
 * Fills the records with the values a new layout starts from. The three records share one set of
 * values, apart from the few that differ by state: the first text, its style, the background and
 * gradient colours and the state tag. DefaultLayoutSet resets a newly initialised set, while
 * resetting a set in use leaves old bytes behind shorter strings.
 */
#include "layout_defaults.h"

#include "platform/colors.h"

namespace plk {

namespace {

void ResetTextEffect(TTextEffectSettings& e) {
    e.FontName = QStringLiteral("Arial");
    e.FontSize = 16;
    e.Italic = false;
    e.Bold = false;
    e.FontColor = clBlue;
    e.CharacterMargin = 0;
    e.BorderColor = clGreen;
    e.BorderHeight = 1;
    e.Altitude = 3;
    e.Site = 0;
    e.UseGradient = false;
    e.GradientColor1 = clBlue;
    e.GradientColor2 = clGreen;
    e.GradientStyle = 0;
    e.ShadowStyle = 0;
    e.ViewDirection = 130;
    e.ShadowDarkness = 30;
}

struct StateValues {
    const char* text1;
    bool italic1;
    bool bold1;
    TColor background;
    TColor gradient;
    const char* stateTag;
};

void ResetOne(TButtonLayout& l, const StateValues& v) {
    ResetTextEffect(l.Text1Effect);
    ResetTextEffect(l.Text2Effect);
    // These two must follow ResetTextEffect, which sets both styles to false; the second line
    // keeps that plain style in each state.
    l.Text1Effect.Italic = v.italic1;
    l.Text1Effect.Bold = v.bold1;
    l.Text1 = QString::fromLatin1(v.text1);
    l.Text1Top = 0;
    l.Text1Left = 0;
    l.Text2 = QString();
    l.Text2Top = 0;
    l.Text2Left = 0;
    l.Reserved = 0;
    l.Shape = 0;
    l.FormatTag = QStringLiteral("01");
    l.StateTag = QString::fromLatin1(v.stateTag);
    l.Width = 150;
    l.Height = 45;
    l.TransparentColor = clWhite;
    l.BackgroundColor = v.background;
    l.GradientType = 0;
    l.GradientColor = v.gradient;
    l.UseShadow = true;
    l.ShadowColor = clGray;
    l.ShadowOffset = 2;
    l.RoundedValue = 25;
    l.UseOutline = true;
    l.OutlineWidth = 1;
    l.OutlineColor = clBlack;
    l.ImageX = 0;
    l.ImageY = 0;
    l.ImageFile = QString();
    l.Text1BackgroundFile = QString();
    l.Text2BackgroundFile = QString();
}

} // namespace

void ResetLayouts(TButtonLayout& defaultLayout, TButtonLayout& overLayout,
                  TButtonLayout& downLayout) {
    ResetOne(defaultLayout, {"Default", false, false, clBlue, clGreen, "01"});
    ResetOne(overLayout, {"Over", false, true, clFuchsia, clGreen, "02"});
    ResetOne(downLayout, {"Down", true, true, clGreen, clNavy, "03"});
}

void ResetLayouts(TLayoutSet& layouts) {
    ResetLayouts(layouts.Default, layouts.Over, layouts.Down);
    layouts.Extras = TDocumentExtras{};
}

TLayoutSet DefaultLayoutSet() {
    // The set has to start out zeroed, for ResetOne does not clear leftover bytes: storing "Over"
    // in Text1 writes 4 characters and the length and leaves the other 71 bytes alone.
    TLayoutSet set{};
    ResetLayouts(set);
    return set;
}

} // namespace plk
