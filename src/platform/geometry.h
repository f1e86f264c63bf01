#pragma once
// Points and rectangles as the canvas takes them: (left, top, right, bottom),
// the right column and the bottom row excluded.
#include <cstdint>

namespace plk {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int64_t Width() const { return int64_t(Right) - Left; }
    int64_t Height() const { return int64_t(Bottom) - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    return TRect{l, t, r, b};
}

// A box in 64-bit coordinates: figures computed from unchecked record values
// (offsets, pen widths) can leave the 32-bit range, and must still be drawn
// exactly as their arithmetic says rather than wrapped around.
struct TRect64 {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Right = 0;
    int64_t Bottom = 0;
    TRect64() = default;
    TRect64(int64_t l, int64_t t, int64_t r, int64_t b) : Left(l), Top(t), Right(r), Bottom(b) {}
    TRect64(const TRect& r)
        : Left(r.Left), Top(r.Top), Right(r.Right), Bottom(r.Bottom) {} // NOLINT
    friend bool operator==(const TRect64&, const TRect64&) = default;
};

} // namespace plk
