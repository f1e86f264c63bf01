#pragma once
// The two ways a stamp changes one pixel of a working bitmap (3 bytes:
// blue, green, red), shared by the stamp's draws and the patterns made of
// them.
#include <cstdint>

namespace plk::stamp_pixel {

// The text output's blend of one pixel: `cov` of `level` in one channel
// over what lies beneath.
inline void Blend(uint8_t* p, unsigned cov, int channel, unsigned level) {
    const unsigned keep = 255 - cov;
    for (int c = 0; c < 3; ++c)
        p[c] = uint8_t((p[c] * keep + (c == channel ? level * cov : 0u)) / 255);
}

inline void SetPixel(uint8_t* p, const uint8_t colour[3]) {
    p[0] = colour[0];
    p[1] = colour[1];
    p[2] = colour[2];
}

} // namespace plk::stamp_pixel
