#pragma once
// The shape painters' figures with smooth edges: each pixel takes the
// figure's colours by the exact area of it they cover (coverage_raster.h) and
// keeps the rest of what lay under it, so an edge blends into the transparent
// colour, the shadow or anything else drawn before. Fully covered pixels get
// the plain colour, so only the edges differ from the hard figures, which
// cover the same region's pixel centres.
#include "platform/canvas_raster.h"
#include "platform/colors.h"
#include "platform/coverage_raster.h"
#include "platform/tbitmap.h"

#include <cstdint>

namespace plk {

// What Rectangle, RoundRect or Ellipse over `box` paints with a solid brush
// and a pen of `penWidth` (0: none), as FigureAreas places it: the ring
// between outline and brush area in penColor, the brush area in brushColor.
// Drawn through the canvas's clip region. The pixels `paintedOver` covers
// whole, which the next figure paints over whatever lies under them, are
// left as they are.
void PaintSmoothFigure(TBitmap& bitmap, raster::FigureKind kind, const TRect64& box, int64_t corner,
                       int64_t penWidth, TColor penColor, TColor brushColor,
                       const raster::SmoothBox* paintedOver = nullptr);

// A gradient (GradientFill's style, over the whole bitmap) shown through the
// region the clip region of `kind` over `box` admits (a figure drawn with a
// 1-pixel pen), each pixel by the share of it the region covers.
void PaintSmoothGradient(TBitmap& bitmap, raster::FigureKind kind, const TRect64& box,
                         int64_t corner, uint8_t style, TColor startColor, TColor endColor);

} // namespace plk
