#pragma once
// The editor controls' ranges: what a value passes through on its way from a
// record into the main window's controls and back.
namespace plk::ranges {

struct Range {
    int Min;
    int Max;
    constexpr int Clamp(int v) const { return v < Min ? Min : (v > Max ? Max : v); }
};

constexpr Range FontSize{6, 46};          // FontSizeValue, FontSizeValue2
constexpr Range Text1Position{-10, 300};  // FontTop, FontLeft
constexpr Range Text2Position{0, 300};    // FontTop2, FontLeft2
constexpr Range ButtonSize{10, 900};      // btnWidth, btnHeight
constexpr Range Rounded{0, 100};          // RoundedValue
constexpr Range ShadowOffset{1, 10};      // ShadowOffsetValue
constexpr Range OutlineWidth{1, 10};      // OutlineWidth
constexpr Range ImagePosition{-20, 1000}; // ImageTop (x), ImageLeft (y)

// The text effect dialog's controls.
constexpr Range EffectFontSize{6, 50};  // FontSize
constexpr Range CharacterMargin{0, 10}; // CharacterMargin
constexpr Range BorderHeight{0, 10};    // BorderHeight
constexpr Range Altitude{0, 10};        // Altitude
constexpr Range ShadowDarkness{1, 255}; // ShadowDarkness
constexpr Range ViewDirection{1, 360};  // ViewDirection

constexpr int kShapeItems = 3;         // "Rectangle", "Rounded Rectangle", "Ellipse"
constexpr int kGradientTypeItems = 14; // "None" .. "Neo"
constexpr int kSiteItems = 3;          // "Flying", "Lowered", "Raised"
constexpr int kGradientKindItems = 2;  // "Horizontal", "Vertical"
constexpr int kShadowStyleItems = 3;   // "None", "Sharp", "Diffuse"
constexpr int kTextLength = 75;
constexpr int kFileNameLength = 255;
constexpr int kFontNameLength = 70;

// A list box given an index beyond its items selects nothing (-1).
constexpr int ListIndex(int index, int items) {
    return index >= 0 && index < items ? index : -1;
}

} // namespace plk::ranges
