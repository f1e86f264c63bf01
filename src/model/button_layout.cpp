/*
 * Compares layout records as raw bytes, so leftover bytes past a counted string's end also make
 * two records differ.
 */
#include "button_layout.h"

#include <cstring>

namespace plk {

bool SameBytes(const TButtonLayout& a, const TButtonLayout& b) {
    return std::memcmp(&a, &b, sizeof(TButtonLayout)) == 0;
}

bool SameLayouts(const TLayoutSet& a, const TLayoutSet& b) {
    return SameBytes(a.Default, b.Default) && SameBytes(a.Over, b.Over) &&
           SameBytes(a.Down, b.Down) && a.Extras == b.Extras;
}

} // namespace plk
