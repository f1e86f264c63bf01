#pragma once
// Integer helpers with the rounding rules the drawing code depends on.
#include <cmath>
#include <cstdint>

namespace plk {

// (a*b)/d computed in 64 bits, rounded to nearest with halves away from zero.
// Returns -1 for a zero divisor and for results that do not fit in 32 bits,
// exactly like the Windows kernel routine the gradient band borders rely on.
constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t d) {
    if (d == 0) return -1;
    const int64_t p = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    const int64_t ad = d < 0 ? -static_cast<int64_t>(d) : d;
    const int64_t ap = p < 0 ? -p : p;
    int64_t q = (ap + ad / 2) / ad; // halves away from zero on magnitudes
    // An odd divisor has no exact half; the +d/2 above then rounds correctly too.
    if ((p < 0) != (d < 0)) q = -q;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return static_cast<int32_t>(q);
}

// Round to nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int32_t Round(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

// Toward zero.
inline int32_t Trunc(double x) {
    return static_cast<int32_t>(std::trunc(x));
}

} // namespace plk
