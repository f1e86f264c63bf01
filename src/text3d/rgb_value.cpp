/*
 * Splits a colour by masking and shifting, so 0x00102030 gives R 48, G 32, B 16; system colours
 * are resolved first.
 */
#include "rgb_value.h"

namespace plk {

TRGBValue TRGBValue::FromColor(TColor v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return TRGBValue{static_cast<int32_t>(u & 0xFF), static_cast<int32_t>((u >> 8) & 0xFF),
                     static_cast<int32_t>((u >> 16) & 0xFF)};
}

TRGBValue TRGBValue::FromResolvedColor(TColor v) {
    return FromColor(ColorToRGB(v));
}

} // namespace plk
