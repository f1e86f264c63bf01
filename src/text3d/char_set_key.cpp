/*
 * Decides whether a stored character set can serve a request, and writes the deciding values into
 * a new set. SameCharSetKey and CopyCharSetKey have to agree: a value compared but not carried
 * over by the copy would stop a set from matching the very request it was made for.
 */
#include "char_set_key.h"

#include <cmath>
#include <limits>

namespace plk {

int64_t KeyHundredths(double v) {
    const double h = std::nearbyint(v * 100.0);
    // NaN has to be caught before the cast: it fails both limit comparisons, and converting it to
    // an integer is undefined.
    if (std::isnan(h)) return 0;
    // 2^63 itself is not representable as int64: stay just below it.
    constexpr double kLimit = 9.2e18;
    if (h >= kLimit) return std::numeric_limits<int64_t>::max();
    if (h <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(h);
}

bool SameCharSetKey(const TFont& setFont, const TFont& font, const TFont3D& setFont3D,
                    const TFont3D& font3D) {
    if (setFont.Height() != font.Height()) return false;
    if (setFont.Size() != font.Size()) return false;
    if (setFont.Name != font.Name) return false;
    if (setFont.Pitch != font.Pitch) return false;
    if (setFont.PixelsPerInch != font.PixelsPerInch) return false;
    if (setFont.Style != font.Style) return false;
    if (setFont.Smoothing != font.Smoothing) return false;
    if (KeyHundredths(setFont3D.Altitude()) != KeyHundredths(font3D.Altitude())) return false;
    if (KeyHundredths(setFont3D.Border().Height()) != KeyHundredths(font3D.Border().Height()))
        return false;
    if (setFont3D.Shadow().Color() != font3D.Shadow().Color()) return false;
    if (setFont3D.Shadow().Style() != font3D.Shadow().Style()) return false;
    if (setFont3D.Site() != font3D.Site()) return false;
    if (setFont3D.ViewDirection() != font3D.ViewDirection()) return false;
    return setFont3D.Antialiasing() == font3D.Antialiasing();
}

void CopyCharSetKey(TFont& destFont, const TFont& srcFont, TFont3D& destFont3D,
                    const TFont3D& srcFont3D) {
    destFont.Name = srcFont.Name;
    destFont.SetHeight(srcFont.Height());
    // The colour goes along although SameCharSetKey ignores it, so requests that differ in colour
    // alone share a set.
    destFont.Color = srcFont.Color;
    destFont.Pitch = srcFont.Pitch;
    destFont.PixelsPerInch = srcFont.PixelsPerInch;
    destFont.Style = srcFont.Style;
    destFont.Smoothing = srcFont.Smoothing;
    // The altitude is passed on unrounded, while the comparison rounds: a set made for 3 also
    // serves a later request for 3.004.
    destFont3D.SetAltitude(srcFont3D.Altitude());
    destFont3D.Border().SetHeight(srcFont3D.Border().Height());
    destFont3D.Shadow().SetColor(srcFont3D.Shadow().Color());
    destFont3D.Shadow().SetStyle(srcFont3D.Shadow().Style());
    destFont3D.SetSite(srcFont3D.Site());
    destFont3D.SetViewDirection(srcFont3D.ViewDirection());
    destFont3D.SetAntialiasing(srcFont3D.Antialiasing());
}

} // namespace plk
