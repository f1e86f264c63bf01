/*
 * Compares whole layout records byte for byte, not field by field.
 */
#include "button_layout.h"

#include <cstring>

namespace plk {

bool SameBytes(const TButtonLayout& a, const TButtonLayout& b) {
    return std::memcmp(&a, &b, sizeof(TButtonLayout)) == 0;
}

} // namespace plk
