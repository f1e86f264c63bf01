#pragma once
// Transparent corners: a finished button with the background around its
// shape made transparent, so that rounded and elliptic buttons sit on any
// page background.
//
// "Around the shape" is what the shape painter leaves unpainted: it is asked
// to paint the same shape, shadow and outline in one colour on an empty
// bitmap, and every pixel it touches belongs to the button. A pixel outside
// that coverage which has the layout's transparent colour becomes fully
// transparent; every other pixel stays opaque, so a body, shadow or outline
// that happens to have the transparent colour stays as it is drawn, as do a
// picture or text reaching into the corners.
#include "composer.h"

#include <QImage>

namespace plk {

// Which pixels of a width x height button the shape painter paints for
// `layout` with the shared shape: QImage::Format_Grayscale8, 255 painted,
// 0 not.
QImage ShapeCoverage(const TButtonLayout& layout, const TSharedShape& shape, int width, int height);

// `button`, drawn from `layout` with `shape`, as QImage::Format_ARGB32 with
// its transparent corners: alpha 0 for the pixels of layout.TransparentColor
// that ShapeCoverage leaves out (their colour kept), 255 for all others.
QImage WithTransparentCorners(const TBitmap& button, const TButtonLayout& layout,
                              const TSharedShape& shape);

// The layouts and the shared shape the display images were drawn with: what
// decides the transparent corners of each state's button.
struct TCornerSource {
    TLayoutSet Layouts;
    TSharedShape Shape;

    QImage ButtonOf(const TDisplayImages& images, int state) const {
        return WithTransparentCorners(images.ForState(state), Layouts.ForState(state), Shape);
    }
};

} // namespace plk
