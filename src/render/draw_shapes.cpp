/*
 * Paints a button's shadow and body on a bitmap as a rectangle, rounded rectangle or ellipse. The
 * three public functions pack their arguments into one BodySettings for DrawButtonShape, which
 * sets the pen, draws the shadow if asked for, and then lays a solid or gradient body over it.
 * Solid figures go through DrawFigure, which picks the canvas call or the smooth painter; both
 * take pen and brush from the canvas, so these must be set before it is called.
 */
#include "draw_shapes.h"

#include "gradient_fill.h"
#include "platform/tcanvas.h"
#include "smooth_shapes.h"

#include <algorithm>
#include <optional>

namespace plk {

namespace {

enum class Body { Rect, RoundRect, Ellipse };

// Filled by position in the three public functions, so a change in the order of the fields must be
// matched there. Edges stays last because DrawRectButton leaves it out and gets Hard.
struct BodySettings {
    bool UseShadow;
    int64_t ShadowOffset;
    TColor BackgroundColor, ShadowColor;
    int32_t GradientType;
    TColor GradientColor;
    int64_t Rounded;
    bool UseOutline;
    int32_t OutlineWidth;
    TColor OutlineColor;
    ShapeEdges Edges = ShapeEdges::Hard;
};

raster::FigureKind KindOf(Body body) {
    switch (body) {
    case Body::Rect:
        return raster::FigureKind::Rectangle;
    case Body::RoundRect:
        return raster::FigureKind::RoundRect;
    case Body::Ellipse:
        break;
    }
    return raster::FigureKind::Ellipse;
}

// The pen as the canvas draws it: none, or at least one pixel wide.
int64_t PenWidthOf(const TCanvas& c) {
    return c.Pen.Style == TPenStyle::psClear ? 0 : std::max(c.Pen.Width, 1);
}

void DrawFigure(TCanvas& c, Body body, const TRect64& box, int64_t rounded, ShapeEdges edges,
                const raster::SmoothBox* paintedOver = nullptr) {
    // A rectangle goes to the canvas even when Smooth is asked for, and paintedOver is then
    // ignored.
    if (edges == ShapeEdges::Smooth && body != Body::Rect) {
        PaintSmoothFigure(c.Owner(), KindOf(body), box, rounded, PenWidthOf(c), c.Pen.Color,
                          c.Brush.Color, paintedOver);
        return;
    }
    switch (body) {
    case Body::Rect:
        c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
        return;
    case Body::RoundRect:
        c.RoundRect(box.Left, box.Top, box.Right, box.Bottom, rounded, rounded);
        return;
    case Body::Ellipse:
        c.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        return;
    }
}

void DrawButtonShape(TBitmap& bitmap, Body body, const BodySettings& b) {
    TCanvas& c = bitmap.Canvas();
    const int64_t W = bitmap.Width(), H = bitmap.Height();

    if (b.UseOutline) {
        c.Pen.Style = TPenStyle::psSolid;
        c.Pen.Color = b.OutlineColor;
        c.Pen.Width = b.OutlineWidth;
    } else {
        c.Pen.Style = TPenStyle::psClear;
        c.Pen.Width = 0;
    }
    // Example: W = 150, outline 5 and shadow offset 3 give pw = 5, h = 2 and X2 = 150 - 3 - 5 + 1
    // + 2 = 145. The body box runs from 2 to 145 and the shadow box from 5 to 148: the same width
    // of 143, moved by the offset.
    const int64_t pw = b.UseOutline ? b.OutlineWidth : 0;
    const int64_t h = pw / 2;
    const int64_t s = b.ShadowOffset;

    const int64_t s2 = b.UseShadow ? s : 0;
    const int64_t X2 = W - s2 - pw + 1 + h, Y2 = H - s2 - pw + 1 + h;
    if (b.UseShadow) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = b.ShadowColor;
        // Smooth: the shadow's pixels under the whole pixels of the body are
        // not blended, as the body paints them over.
        std::optional<raster::SmoothBox> bodyArea;
        // A negative GradientType paints no body, so nothing would cover the skipped pixels and
        // the shadow has to be blended in full. The pen width counts only for the solid body, as
        // the gradient body has no outline.
        if (b.Edges == ShapeEdges::Smooth && body != Body::Rect && b.GradientType >= 0)
            bodyArea = raster::SmoothFigure(KindOf(body), TRect64(h, h, X2, Y2), b.Rounded,
                                            b.Rounded, b.GradientType == 0 ? PenWidthOf(c) : 1)
                           .Outline();
        // The pen set above is still active, so the shadow gets the outline too, in OutlineColor.
        DrawFigure(c, body, TRect64(h + s, h + s, W - pw + 1 + h, H - pw + 1 + h), b.Rounded,
                   b.Edges, bodyArea ? &*bodyArea : nullptr);
    }

    if (b.GradientType == 0) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = b.BackgroundColor;
        DrawFigure(c, body, TRect64(h, h, X2, Y2), b.Rounded, b.Edges);
        return;
    }
    // Only the shadow, if any, has been drawn here. Returning now also keeps negative types out of
    // the cast below, where -1 would become style 254. At the upper end, the clamp to 255 stops
    // type 257 from wrapping round to style 0.
    if (b.GradientType < 0) return;

    // Types beyond the last style name none: the style past gsNeo paints white.
    const auto style = static_cast<uint8_t>(std::min<int32_t>(b.GradientType - 1, 255));
    // The smooth painter is given the body box itself, so this path sets no clip and has none to
    // remove.
    if (b.Edges == ShapeEdges::Smooth && body != Body::Rect) {
        PaintSmoothGradient(bitmap, KindOf(body), TRect64(h, h, X2, Y2), b.Rounded, style,
                            b.BackgroundColor, b.GradientColor);
        return;
    }
    switch (body) {
    case Body::Rect:
        // The rectangle's clip ends h earlier than the box of the other shapes: with the numbers
        // above, at 143 instead of 145.
        c.SelectClipRect(TRect64(h, h, X2 - h, Y2 - h));
        break;
    case Body::RoundRect:
        c.SelectClipRoundRect(TRect64(h, h, X2, Y2), b.Rounded, b.Rounded);
        break;
    case Body::Ellipse:
        c.SelectClipEllipse(TRect64(h, h, X2, Y2));
        break;
    }
    // The bands are scaled to the whole bitmap, not to the body, so the clip cuts off the
    // gradient's outer parts instead of squeezing it into the body box.
    GradientFill(c, style, b.BackgroundColor, b.GradientColor,
                 Rect(0, 0, bitmap.Width(), bitmap.Height()));
    // The canvas belongs to the bitmap and outlives this call; a clip left on it would also cut
    // what is drawn there next.
    c.RemoveClip();
}

} // namespace

void DrawRectButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset, TColor backgroundColor,
                    TColor shadowColor, int32_t gradientType, TColor gradientColor, bool useOutline,
                    int32_t outlineWidth, TColor outlineColor) {
    DrawButtonShape(bitmap, Body::Rect,
                    {useShadow, shadowOffset, backgroundColor, shadowColor, gradientType,
                     gradientColor, 0, useOutline, outlineWidth, outlineColor});
}

void DrawRoundRectButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset,
                         TColor backgroundColor, TColor shadowColor, int32_t gradientType,
                         TColor gradientColor, int32_t roundedValue, bool useOutline,
                         int32_t outlineWidth, TColor outlineColor, ShapeEdges edges) {
    DrawButtonShape(bitmap, Body::RoundRect,
                    {useShadow, shadowOffset, backgroundColor, shadowColor, gradientType,
                     gradientColor, roundedValue, useOutline, outlineWidth, outlineColor, edges});
}

void DrawEllipseButton(TBitmap& bitmap, bool useShadow, int32_t shadowOffset,
                       TColor backgroundColor, TColor shadowColor, int32_t gradientType,
                       TColor gradientColor, bool useOutline, int32_t outlineWidth,
                       TColor outlineColor, ShapeEdges edges) {
    DrawButtonShape(bitmap, Body::Ellipse,
                    {useShadow, shadowOffset, backgroundColor, shadowColor, gradientType,
                     gradientColor, 0, useOutline, outlineWidth, outlineColor, edges});
}

} // namespace plk
