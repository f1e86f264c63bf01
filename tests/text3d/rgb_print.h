#pragma once
// Readable test failures for colour triples.
#include "text3d/rgb_value.h"

#include <ostream>

namespace plk {

inline void PrintTo(const TRGBValue& v, std::ostream* os) {
    *os << "(" << v.R << ", " << v.G << ", " << v.B << ")";
}

} // namespace plk
