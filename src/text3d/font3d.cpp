/*
 * Turns changes to a text effect into notifications: each plain setter passes its value through
 * Assign and calls Changed() only when something new was stored. The constructor ties the border,
 * gradient and shadow to the TFont3D that holds them, so a listener on the whole also hears its
 * parts. SetBitmap stands apart, as it compares nothing.
 */
#include "font3d.h"

namespace plk {

namespace {

// Stores `value` and reports true only when it differs from what is stored;
// doubles compare exactly, as the cache key does its own rounding.
template <typename T> bool Assign(T& field, T value) {
    // A NaN never equals itself, so storing one over another still counts as a change.
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TSmoothFontBorder::SetColor(TColor v) {
    if (Assign(color_, v)) Changed();
}
void TSmoothFontBorder::SetHeight(double v) {
    if (Assign(height_, v)) Changed();
}
void TSmoothFontBorder::SetEffectColor(double v) {
    if (Assign(effectColor_, v)) Changed();
}

void TSmoothFontGradient::SetActive(bool v) {
    if (Assign(active_, v)) Changed();
}
void TSmoothFontGradient::SetKind(TSmoothFontGradientKind v) {
    if (Assign(kind_, v)) Changed();
}
void TSmoothFontGradient::SetBeginColor(TColor v) {
    if (Assign(beginColor_, v)) Changed();
}
void TSmoothFontGradient::SetEndColor(TColor v) {
    if (Assign(endColor_, v)) Changed();
}

void TSmoothFontShadow::SetColor(TSmoothFontShadowColor v) {
    if (Assign(color_, v)) Changed();
}
void TSmoothFontShadow::SetStyle(TSmoothFontShadowStyle v) {
    if (Assign(style_, v)) Changed();
}

TFont3D::TFont3D() {
    // The lambda keeps this object's address, so the routes hold only while the object stays where
    // it was built.
    const auto route = [this](TGraphicsObject& part) { PartChanged(part); };
    border_.OnChange = route;
    gradient_.OnChange = route;
    shadow_.OnChange = route;

    SetAltitude(3.0);
    border_.SetColor(clGray);
    border_.SetHeight(1.0);
    border_.SetEffectColor(-1.0);
    SetCharacterMargin(0);
    SetFrontColor(clBlack);
    gradient_.SetActive(false);
    gradient_.SetBeginColor(clBlack);
    gradient_.SetEndColor(clWhite);
    shadow_.SetStyle(sfssSharp);
    shadow_.SetColor(32);
    SetSite(sfpFlying);
    // 135 degrees points right and down equally: DirectionVector turns altitude 3 into a shadow
    // offset of (3, 3) before oversampling.
    SetViewDirection(135);
}

TFont3D::~TFont3D() = default;

void TFont3D::SetAltitude(double v) {
    if (Assign(altitude_, v)) Changed();
}
void TFont3D::SetAntialiasing(bool v) {
    if (Assign(antialiasing_, v)) Changed();
}
void TFont3D::SetBitmap(const TBitmap* picture) {
    bitmap_ = picture ? *picture : TBitmap();
    Changed();
}
void TFont3D::SetCharacterMargin(int32_t v) {
    if (Assign(characterMargin_, v)) Changed();
}
void TFont3D::SetFrontColor(TColor v) {
    if (Assign(frontColor_, v)) Changed();
}
void TFont3D::SetSite(TSmoothFontSite v) {
    if (Assign(site_, v)) Changed();
}
void TFont3D::SetViewDirection(TAngle v) {
    // Stored unreduced: going from 0 to 360 notifies, though PlanGlyph takes both to angle 0.
    if (Assign(viewDirection_, v)) Changed();
}

} // namespace plk
