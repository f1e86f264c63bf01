#pragma once
// The editor controls' ranges: what a value passes through on its way from a
// record into the main window's controls and back.
namespace plk::ranges {

struct Range {
    int Min;
    int Max;
    constexpr int Clamp(int v) const { return v < Min ? Min : (v > Max ? Max : v); }
};

constexpr Range FontSize{6, 46};        // FontSizeValue, FontSizeValue2
constexpr Range Text1Position{-10, 300}; // FontTop, FontLeft
constexpr Range Text2Position{0, 300};   // FontTop2, FontLeft2
constexpr Range ButtonSize{10, 900};     // btnWidth, btnHeight
constexpr Range Rounded{0, 100};         // RoundedValue
constexpr Range ShadowOffset{1, 10};     // ShadowOffsetValue
constexpr Range OutlineWidth{1, 10};     // OutlineWidth
constexpr Range ImagePosition{-20, 1000}; // ImageTop (x), ImageLeft (y)

constexpr int kShapeItems = 3;         // "Rectangle", "Rounded Rectangle", "Ellipse"
constexpr int kGradientTypeItems = 14; // "None" .. "Neo"
constexpr int kTextLength = 75;
constexpr int kFileNameLength = 255;

} // namespace plk::ranges
