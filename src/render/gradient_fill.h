#pragma once
// The two-colour gradients of button bodies.
#include "platform/colors.h"
#include "platform/geometry.h"

#include <cstdint>

namespace plk {

class TCanvas;

// Gradient styles; a layout's GradientType holds the style + 1 (0: none).
enum TGradientStyle : uint8_t {
    gsHorizontal,
    gsVertical,
    gsElliptic,
    gsRectangle,
    gsVerticalCenter,
    gsHorizontalCenter,
    gsNWSE,
    gsNWSW,
    gsSENW,
    gsSWNE,
    gsSweet,
    gsStrange,
    gsNeo,
};
constexpr int kGradientStyleCount = 13;

// Paints a gradient over the canvas area (0, 0, W, H) with W = rect.Right and
// H = rect.Bottom (left and top are ignored): bands of solid colour stepping
// from startColor towards endColor, later bands covering earlier ones, on a
// white work area that is then copied onto the canvas through its clip region
// (pixels no band reaches arrive white, except in the four diagonal styles,
// where they take the colour of the nearest band: of the nearest reached
// pixel in their row, else of the pixel above, else the first band's). Colours are read by their
// low three bytes as they stand: system colours are not resolved. A style above gsNeo paints the
// area white; W or H of 0 or less leaves the canvas as it is.
//
// Band colour i of N: each channel start + MulDiv(i, end - start, N).
// Band geometry per style (Trunc toward zero, real arithmetic in double):
//  gsHorizontal   i = 0..255: FillRect(MulDiv(i, W, 256), 0, MulDiv(i+1, W, 256), H), N 255
//  gsVertical     the same on rows
//  gsElliptic     i = 0..155, N 155: box from (-W/4, -H/4, W + W/4 + 4, H + H/4 + 4) moving
//                 in by ((W/4 + W/2)/155, (H/4 + H/2)/155) per side before each
//                 ellipse (no pen) over the truncated box
//  gsRectangle    i = 0..255, N 255: box from (0, 0, W + 2, H + 2) moving in by
//                 (W/2/255, H/2/255) per side before each FillRect of the truncated box
//  gsVerticalCenter  h = H div 2, i = 0..h, N h: FillRect rows MulDiv(i, h, h)..
//                 MulDiv(i+1, h, h), then the inverted mirror H - MulDiv(i, h, h),
//                 H - MulDiv(i+1, h, h), which fills row H - i
//  gsHorizontalCenter  the same on columns with h = W div 2
//  gsNWSE, gsNWSW, gsSENW, gsSWNE  i = 0..254, N 255, J = (W + H)/255: the polygon
//                 P(iJ), P((i+1)J), Q((i+1)J), Q(iJ) with the corner walks of each style
//  gsSweet        i = 0..255, N 255: four triangles from (W div 2, H div 2) to the edge
//                 points MulDiv(i, W or H, 255)..MulDiv(i+1, W or H, 255): left edge
//                 downwards, right edge upwards, top edge rightwards, bottom leftwards
//  gsStrange      i = 0..255, N 255: polygon (xa, ya), (0, H - ya), (W, H), (W, 0)
//                 with xa = MulDiv(i, W, 255), ya = MulDiv(i, H, 255)
//  gsNeo          i = 0..255, N 255: polygon (xa, ya), (0, H), (W - xa, H - ya), (W, 0)
//                 with xa = MulDiv(i, W div 2, 255), ya = MulDiv(i, H div 2, 255)
//
// The pixels are those of painting every band in order with the canvas's own
// FillRect, Ellipse and Polygon rules; the work is done back to front instead,
// each pixel written once by the last band that covers it, so the cost is
// bounded by the canvas area whatever the style, W and H.
void GradientFill(TCanvas& canvas, uint8_t style, TColor startColor, TColor endColor,
                  const TRect& rect);

} // namespace plk
