#pragma once
// One text effect: face colour (plain, gradient or texture), a relief wall
// behind the face, how the text stands against the background, a shadow,
// character spacing and oversampling. The typeface is not part of it: it
// always comes from the font of the canvas the text is drawn on.
//
// Setters store and notify only on a real change (floating-point values are
// compared exactly); a change of one of the three parts reaches the owning
// TFont3D's OnChange once. The glyph cache compares values, so nothing here
// has to invalidate anything.
#include "graphics_object.h"
#include "platform/colors.h"
#include "platform/tbitmap.h"

#include <cstdint>

namespace plk {

// Degrees clockwise from straight up, 0..360; used modulo 360.
using TAngle = uint16_t;
// Shadow darkness: the fraction n/255 by which a full shadow darkens.
using TSmoothFontShadowColor = uint8_t;

// The ordinal values are compared and stored by the glyph cache.
enum TSmoothFontGradientKind : uint8_t { sfgkVertical = 0, sfgkHorizontal = 1 };
enum TSmoothFontShadowStyle : uint8_t { sfssNone = 0, sfssDiffuse = 1, sfssSharp = 2 };
enum TSmoothFontSite : uint8_t { sfpFlying = 0, sfpLowered = 1, sfpRaised = 2 };

// The relief wall drawn between the face and its far end.
class TSmoothFontBorder : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    // Length of the wall in finished pixels: its larger screen component.
    double Height() const { return height_; }
    void SetHeight(double v);
    // > 0 with a gradient or texture face: the wall takes the face colour
    // divided by this; otherwise the wall has Color.
    double EffectColor() const { return effectColor_; }
    void SetEffectColor(double v);

private:
    TColor color_ = 0;
    double height_ = 0;
    double effectColor_ = 0;
};

// Face colour running over the text box.
class TSmoothFontGradient : public TGraphicsObject {
public:
    bool Active() const { return active_; }
    void SetActive(bool v);
    TSmoothFontGradientKind Kind() const { return kind_; }
    void SetKind(TSmoothFontGradientKind v);
    // Taken as raw 0x00BBGGRR bytes; system colours are not resolved.
    TColor BeginColor() const { return beginColor_; }
    void SetBeginColor(TColor v);
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor v);

private:
    bool active_ = false;
    TSmoothFontGradientKind kind_ = sfgkVertical;
    TColor beginColor_ = 0;
    TColor endColor_ = 0;
};

class TSmoothFontShadow : public TGraphicsObject {
public:
    TSmoothFontShadowColor Color() const { return color_; }
    void SetColor(TSmoothFontShadowColor v);
    TSmoothFontShadowStyle Style() const { return style_; }
    void SetStyle(TSmoothFontShadowStyle v);

private:
    TSmoothFontShadowColor color_ = 0;
    TSmoothFontShadowStyle style_ = sfssNone;
};

class TFont3D : public TGraphicsObject {
public:
    // Creates the parts, routes their changes to this object and sets the
    // defaults (altitude 3, grey wall of height 1, black face, sharp shadow
    // of darkness 32, flying, view 135). Nobody hears these notifications:
    // OnChange is still empty.
    TFont3D();
    ~TFont3D() override;

    // Distance from the far end of the relief to a flying text's shadow;
    // its absolute value also enlarges every glyph cell.
    double Altitude() const { return altitude_; }
    void SetAltitude(double v);
    // Render glyphs oversampled (16, 8 or 4 times) and average them down.
    bool Antialiasing() const { return antialiasing_; }
    void SetAntialiasing(bool v);
    // Face texture, tiled from the text box's top-left corner when it has a
    // positive size. Loading a picture straight into it notifies nobody.
    TBitmap& Bitmap() { return bitmap_; }
    const TBitmap& Bitmap() const { return bitmap_; }
    // Copies `picture` (none: empties the texture); always notifies.
    void SetBitmap(const TBitmap* picture);

    TSmoothFontBorder& Border() { return border_; }
    const TSmoothFontBorder& Border() const { return border_; }
    // Extra pixels after every character.
    int32_t CharacterMargin() const { return characterMargin_; }
    void SetCharacterMargin(int32_t v);
    TColor FrontColor() const { return frontColor_; }
    void SetFrontColor(TColor v);
    TSmoothFontGradient& Gradient() { return gradient_; }
    const TSmoothFontGradient& Gradient() const { return gradient_; }
    TSmoothFontShadow& Shadow() { return shadow_; }
    const TSmoothFontShadow& Shadow() const { return shadow_; }
    TSmoothFontSite Site() const { return site_; }
    void SetSite(TSmoothFontSite v);
    TAngle ViewDirection() const { return viewDirection_; }
    void SetViewDirection(TAngle v);

    // Pixels (zero or negative) added to the advance between adjacent glyph
    // cells; written by the glyph renderer and the cache, read by text
    // measurement and composition. Not a notifying property.
    int32_t CellOverlap = 0;

private:
    void PartChanged(TGraphicsObject&) { Changed(); }

    double altitude_ = 0;
    bool antialiasing_ = false;
    TBitmap bitmap_;
    TSmoothFontBorder border_;
    int32_t characterMargin_ = 0;
    TColor frontColor_ = 0;
    TSmoothFontGradient gradient_;
    TSmoothFontShadow shadow_;
    TSmoothFontSite site_ = sfpFlying;
    TAngle viewDirection_ = 0;
};

} // namespace plk
