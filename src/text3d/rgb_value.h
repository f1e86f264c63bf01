#pragma once
// A colour split into three integer channels, as the text passes mix them.
#include "platform/colors.h"

#include <cstdint>

namespace plk {

struct TRGBValue {
    int32_t R = 0;
    int32_t G = 0;
    int32_t B = 0;

    // Splits the colour's low three bytes, 0x00BBGGRR. For every ordinary
    // colour this is B = v div 65536, G = (v mod 65536) div 256, R = v mod 256;
    // the picker specials and unresolved system colours carry bits above the
    // blue byte, which would otherwise give channels outside 0..255.
    static TRGBValue FromColor(TColor v);
    // Resolves a system colour to the desktop's current value, then splits it.
    static TRGBValue FromResolvedColor(TColor v);
    // B * 65536 + G * 256 + R.
    TColor ToColor() const { return B * 65536 + G * 256 + R; }

    friend bool operator==(const TRGBValue&, const TRGBValue&) = default;
};

} // namespace plk
