#pragma once
// The shape painters: the body of a button, with its drop shadow and either
// a solid fill with an outline or a gradient, over the whole bitmap (W x H).
//
// With pw = OutlineWidth when UseOutline (else 0, and no pen), h = pw / 2
// (toward zero), s = ShadowOffset and s' = s when UseShadow (else 0):
//  1. the pen: OutlineColor, width OutlineWidth; none without outline;
//  2. the shadow, when UseShadow: the figure in ShadowColor over
//     (h + s, h + s, W - pw + 1 + h, H - pw + 1 + h), with the current pen;
//  3. the body box: (h, h, X2, Y2), X2 = W - s' - pw + 1 + h, Y2 likewise with H;
//  4. GradientType 0: the figure in BackgroundColor over the body box, done;
//  5. GradientType below 0: no body;
//  6. GradientType 1 or more: clip to the body (Rect: (h, h, X2 - h, Y2 - h);
//     RoundRect: the rounded box (h, h, X2, Y2) with corners RoundedValue;
//     Ellipse: the ellipse in (h, h, X2, Y2)), GradientFill the whole bitmap
//     with style GradientType - 1 from BackgroundColor to GradientColor, and
//     remove the clip. The gradient body has no outline; a GradientType above
//     13 names no style and paints the body white.
// Figures follow the canvas rules (tcanvas.h). Values from a record are used
// as they stand: the arithmetic is 64-bit and everything is cut to the
// bitmap, so absurd offsets or widths draw what the rules give, at once.
// The canvas's pen and brush are left as the painter set them.
//
// With ShapeEdges::Smooth the same figures over the same boxes are drawn with
// exact area coverage (smooth_shapes.h): the shadow, the body and its ring,
// and the gradient shown through the body's coverage instead of its hard clip.
// A rectangle's edges lie on pixel boundaries (every box is in whole pixels),
// so exact coverage gives its hard pixels: it has one painter.
#include "platform/colors.h"
#include "platform/tbitmap.h"

#include <cstdint>

namespace plk {

enum class ShapeEdges : uint8_t { Hard, Smooth };

void DrawRectButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset, TColor backgroundColor,
                    TColor shadowColor, int32_t gradientType, TColor gradientColor, bool useOutline,
                    int32_t outlineWidth, TColor outlineColor);

void DrawRoundRectButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset,
                         TColor backgroundColor, TColor shadowColor, int32_t gradientType,
                         TColor gradientColor, int32_t roundedValue, bool useOutline,
                         int32_t outlineWidth, TColor outlineColor,
                         ShapeEdges edges = ShapeEdges::Hard);

void DrawEllipseButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset,
                       TColor backgroundColor, TColor shadowColor, int32_t gradientType,
                       TColor gradientColor, bool useOutline, int32_t outlineWidth,
                       TColor outlineColor, ShapeEdges edges = ShapeEdges::Hard);

} // namespace plk
