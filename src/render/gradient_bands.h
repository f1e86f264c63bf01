#pragma once
// The bands of each gradient style, in painting order (see gradient_fill.h).
#include "platform/canvas_raster.h"

#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

namespace plk {

struct GradientBand {
    enum Kind : uint8_t { FillRect, Ellipse, Polygon };
    Kind Shape = FillRect;
    TRect64 Box;                           // FillRect and Ellipse
    std::array<raster::Point64, 4> Points; // Polygon corners
    uint8_t PointCount = 0;
    QRgb Colour = 0;
};

// W, H > 0. A style above the last paints no band. Only the part
// (0, 0, visibleW, visibleH) will be looked at: the centre styles, whose band
// count grows with the size, leave out the bands that fall outside it.
// The bands replace the contents of `out`, whose memory is reused.
void GradientBands(uint8_t style, int32_t startColor, int32_t endColor, int32_t w, int32_t h,
                   int32_t visibleW, int32_t visibleH, std::vector<GradientBand>& out);

} // namespace plk
