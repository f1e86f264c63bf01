#pragma once
// The key that decides which character set a request draws with: the
// typeface values and the effect values that change the glyph masks.
// Colours, gradient, texture, the wall's effect colour and the character
// margin are applied while a string is composed, so they are not part of it.
#include "font3d.h"
#include "platform/tfont.h"

#include <cstdint>

namespace plk {

// A length in hundredths of a pixel, rounded to the nearest integer with
// halves to the even neighbour: Altitude 3 and 3.004 give 300, 3.006 gives
// 301. Values beyond the 64-bit range saturate; NaN counts as 0.
int64_t KeyHundredths(double v);

// Compares, in this order and stopping at the first difference: pixel
// height, point size, name (exact, case-sensitive), pitch, pixels per inch,
// style bits and edge smoothing of the typeface; then the hundredths of
// Altitude and Border.Height, Shadow.Color, Shadow.Style, Site,
// ViewDirection and Antialiasing of the effect.
//
// Edge smoothing is compared because a set's cells are drawn with the set's
// own typeface: a hard-edged request must never be served smoothed cells.
bool SameCharSetKey(const TFont& setFont, const TFont& font, const TFont3D& setFont3D,
                    const TFont3D& font3D);

// Copies the key values into a set's own typeface and effect: name, height,
// colour, pitch, pixels per inch, style and smoothing; Altitude,
// Border.Height, Shadow.Color, Shadow.Style, Site, ViewDirection and
// Antialiasing. The height is copied as stored, so the copy always compares
// equal to its source (re-deriving it from the point size would turn a
// pixel height of -22 into -23 and the set would never be found again).
void CopyCharSetKey(TFont& destFont, const TFont& srcFont, TFont3D& destFont3D,
                    const TFont3D& srcFont3D);

} // namespace plk
