/*
 * Converts a line's text effect settings to dialog control values and back. EffectToControls does
 * the range and list checks; EffectFromControls copies numbers unchecked, so its input has to be
 * within range already.
 */
#include "effect_binding.h"

#include "control_ranges.h"

namespace plk {

TEffectControls EffectToControls(const TTextEffectSettings& e) {
    TEffectControls c;
    c.FontName = e.FontName.ToQString();
    // The dialog's own size range applies, not the option bar's: a stored 60 becomes 50 here,
    // where ranges::FontSize would give 46.
    c.FontSize = ranges::EffectFontSize.Clamp(e.FontSize);
    c.FontColor = e.FontColor;
    c.Bold = e.Bold;
    c.Italic = e.Italic;
    c.CharacterMargin = ranges::CharacterMargin.Clamp(e.CharacterMargin);
    c.BorderColor = e.BorderColor;
    c.BorderHeight = ranges::BorderHeight.Clamp(e.BorderHeight);
    c.Altitude = ranges::Altitude.Clamp(e.Altitude);
    c.Site = ranges::ListIndex(e.Site, ranges::kSiteItems);
    c.UseGradient = e.UseGradient;
    c.GradientColor1 = e.GradientColor1;
    c.GradientColor2 = e.GradientColor2;
    c.GradientStyle = ranges::ListIndex(e.GradientStyle, ranges::kGradientKindItems);
    c.ShadowStyle = ranges::ListIndex(e.ShadowStyle, ranges::kShadowStyleItems);
    c.ViewDirection = ranges::ViewDirection.Clamp(e.ViewDirection);
    c.ShadowDarkness = ranges::ShadowDarkness.Clamp(e.ShadowDarkness);
    return c;
}

TTextEffectSettings EffectFromControls(const TTextEffectSettings& base, const TEffectControls& c) {
    // Starting from a copy of base keeps the font name's old tail, since Assign overwrites only as
    // many bytes as the new name has.
    TTextEffectSettings r = base;
    r.FontName.Assign(c.FontName.left(ranges::kFontNameLength));
    r.FontSize = c.FontSize;
    r.FontColor = c.FontColor;
    r.Bold = c.Bold;
    r.Italic = c.Italic;
    r.CharacterMargin = c.CharacterMargin;
    r.BorderColor = c.BorderColor;
    r.BorderHeight = c.BorderHeight;
    r.Altitude = c.Altitude;
    // With nothing selected this stores -1, so an unknown index such as 7 does not survive a round
    // trip.
    r.Site = c.Site;
    r.UseGradient = c.UseGradient;
    r.GradientColor1 = c.GradientColor1;
    r.GradientColor2 = c.GradientColor2;
    r.GradientStyle = c.GradientStyle;
    r.ShadowStyle = c.ShadowStyle;
    r.ViewDirection = c.ViewDirection;
    r.ShadowDarkness = c.ShadowDarkness;
    return r;
}

} // namespace plk
