#include "composer.h"

#include "draw_shapes.h"
#include "model/control_ranges.h"
#include "platform/tcanvas.h"

#include <algorithm>

namespace plk {

namespace {

// The work bitmap's size comes from the size controls; anything else is refused
// before a bitmap of it is made.
Status CheckSize(const TSharedShape& shape, int max) {
    if (shape.Width >= 1 && shape.Width <= max && shape.Height >= 1 && shape.Height <= max)
        return Status::Ok();
    return Error{QStringLiteral("Button size %1 x %2 is outside 1 to %3 pixels.")
                     .arg(shape.Width)
                     .arg(shape.Height)
                     .arg(max)};
}

// Whether DrawButton's first fill for `L` paints every pixel of `work`.
bool FillsWholeBitmap(const TButtonLayout& L, const TBitmap& work) {
    return L.Width >= work.Width() && L.Height >= work.Height() && !work.Canvas().HasClip();
}

} // namespace

TBitmap PictureAsShown(const TBitmap& picture, const TButtonLayout& L, const TSharedShape& shape) {
    if (picture.Empty()) return picture;
    const auto reach = [](int side, int32_t at, int whole) {
        return int(std::clamp<int64_t>(int64_t(side) - at, 1, whole));
    };
    const int w = reach(shape.Width, L.ImageX, picture.Width());
    const int h = reach(shape.Height, L.ImageY, picture.Height());
    const bool fits = w == picture.Width() && h == picture.Height();
    TBitmap shown(fits ? picture.Image() : picture.Image().copy(0, 0, w, h)); // shared when it fits
    shown.TransparentColor = picture.TransparentColor;
    shown.Transparent = picture.Transparent;
    return shown;
}

void DrawLayoutBody(TBitmap& work, const TButtonLayout& L, const TSharedShape& shape,
                    ShapeEdges edges) {
    switch (shape.ShapeIndex) {
    case 0:
        DrawRectButton(work, L.UseShadow, L.ShadowOffset, L.BackgroundColor, L.ShadowColor,
                       L.GradientType, L.GradientColor, L.UseOutline, L.OutlineWidth,
                       L.OutlineColor);
        break;
    case 1:
        DrawRoundRectButton(work, L.UseShadow, L.ShadowOffset, L.BackgroundColor, L.ShadowColor,
                            L.GradientType, L.GradientColor, shape.RoundedValue, L.UseOutline,
                            L.OutlineWidth, L.OutlineColor, edges);
        break;
    case 2:
        DrawEllipseButton(work, L.UseShadow, L.ShadowOffset, L.BackgroundColor, L.ShadowColor,
                          L.GradientType, L.GradientColor, L.UseOutline, L.OutlineWidth,
                          L.OutlineColor, edges);
        break;
    default:
        break; // no shape selected: no body
    }
}

ButtonComposer::ButtonComposer() = default;
ButtonComposer::~ButtonComposer() = default;

Status ButtonComposer::DrawButton(TBitmap& work, const TButtonLayout& L, const TSharedShape& shape,
                                  const TBitmap* picture, ShapeEdges edges,
                                  const TStateExtras* extras) {
    TCanvas& c = work.Canvas();

    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = L.TransparentColor;
    c.FillRect(TRect64(0, 0, L.Width, L.Height));
    work.TransparentColor = L.TransparentColor;

    DrawLayoutBody(work, L, shape, edges);

    c.Brush.Style = TBrushStyle::bsClear;

    if (picture && !picture->Empty())
        c.DrawTransparentRepeated(L.ImageX, L.ImageY, *picture, picture->TransparentColor,
                                  PictureScale);

    if (DrawTextLines) return DrawTextLines(c, L);
    text_.DrawTextLines(c, L, extras);
    return Status::Ok();
}

Status ButtonComposer::RenderButton(int state, const TLayoutSet& layouts, const TSharedShape& shape,
                                    const TButtonPictures& pictures, TDisplayImages& images) {
    if (Status s = CheckSize(shape, MaxSide); !s) return s;
    TBitmap work(shape.Width, shape.Height);
    const Status s = DrawButton(work, layouts.ForState(state), shape, pictures.ForState(state),
                                EdgesOf(layouts), &layouts.Extras.ForState(state));
    if (s) images.ForState(state).TakeOver(work);
    return s;
}

Status ButtonComposer::RenderAll(const TLayoutSet& layouts, const TSharedShape& shape,
                                 const TButtonPictures& pictures, TDisplayImages& images,
                                 int lastState) {
    if (Status s = CheckSize(shape, MaxSide); !s) return s;
    TBitmap work = WorkBitmap(shape, layouts.Default);
    Status first;
    const int lastDrawn = std::min(lastState, int(bstDown));
    for (int state = bstDefault; state <= lastDrawn; ++state) {
        work.Canvas().Brush.Style = TBrushStyle::bsSolid;
        const Status s = DrawButton(work, layouts.ForState(state), shape, pictures.ForState(state),
                                    EdgesOf(layouts), &layouts.Extras.ForState(state));
        if (!s) {
            if (first) first = s;
            continue;
        }
        // The next state draws over this one's pixels: they are copied,
        // unless its first fill covers them all. The last state's bitmap is
        // handed over, and the work bitmap left with memory of its size for
        // the next drawing (the display image's, when it has that size).
        if (state < lastDrawn && !KeepsEarlierStates) continue; // the work bitmap goes on
        TBitmap& shown = images.ForState(state);
        if (state == lastDrawn || FillsWholeBitmap(layouts.ForState(state + 1), work))
            shown.TradePixels(work);
        else
            shown = work;
    }
    if (!work.Empty()) spare_ = std::move(work);
    return first;
}

TBitmap ButtonComposer::WorkBitmap(const TSharedShape& shape, const TButtonLayout& first) {
    if (spare_.Width() != shape.Width || spare_.Height() != shape.Height)
        return TBitmap(shape.Width, shape.Height);
    TBitmap work = std::move(spare_);
    // A new bitmap is white where the first state does not paint.
    if (!FillsWholeBitmap(first, work)) work.Image().fill(Qt::white);
    return work;
}

} // namespace plk
