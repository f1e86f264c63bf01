#pragma once
// What the text effect dialog's controls do to a line's settings: the values
// a TTextEffectSettings shows in them and the settings stored back from them.
// The dialog moves values between these and its widgets; its preview and its
// OK both take the stored settings. Rules, control by control:
//
//  - Spin edits bring a value into their range (control_ranges.h): FontSize
//    6..50, CharacterMargin, BorderHeight and Altitude 0..10,
//    ShadowDarkness 1..255, ViewDirection 1..360.
//  - Drop-down lists hold an item index: Site 0..2, GradientStyle 0..1,
//    ShadowStyle 0..2; any other value leaves the list with no selection,
//    which reads back as -1 (and draws as the last entry does).
//  - FontName is stored cut to 70 characters, Windows-1252; the bytes past
//    the new end of the counted string are kept.
//  - Check boxes (Bold, Italic, UseGradient) store 0 or 1; colour boxes keep
//    any value as it stands.
#include "button_layout.h"
#include "platform/colors.h"

#include <QString>

namespace plk {

// The values shown by the dialog's setting controls, named after them.
struct TEffectControls {
    TColor FontColor = clBlack;
    QString FontName; // empty: no font selected
    int FontSize = 6;
    bool Bold = false;
    bool Italic = false;
    int CharacterMargin = 0;
    TColor BorderColor = clBlack;
    int BorderHeight = 0;
    int Altitude = 0;
    int Site = -1; // item index, -1: none selected
    bool UseGradient = false;
    TColor GradientColor1 = clBlack;
    TColor GradientColor2 = clBlack;
    int GradientStyle = -1; // item index
    int ShadowStyle = -1;   // item index
    int ShadowDarkness = 1;
    int ViewDirection = 1;
};

TEffectControls EffectToControls(const TTextEffectSettings& settings);
// `base` with every field that has a control replaced by the control's value.
TTextEffectSettings EffectFromControls(const TTextEffectSettings& base, const TEffectControls& c);

} // namespace plk
