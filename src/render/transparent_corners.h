#pragma once
// Transparent corners: a finished button whose every pixel carries the
// alpha of what was drawn there, so that it sits on any page background as
// if it had been drawn on it: smooth edges, a fading shadow, antialiased
// text and its shadows reaching past the shape, and the left-out pixels of
// a picture all let the page show through by as much as they let the
// transparent colour show through on screen.
//
// The button is drawn twice, once over its layout's transparent colour K1
// (the display image) and once over a contrasting colour K2 (ContrastKey).
// Every blend the shape painters and the text engine make is linear in what
// lies beneath: a colour c laid with coverage a over a background B gives
// c·a + B·(1 − a), however many such layers there are. So where the two
// drawings differ, (o1 − o2) = (1 − a)·(K1 − K2) gives the alpha, and
// o1 − (1 − a)·K1 the colour times it. Where they agree, the pixel is
// opaque: a body, shadow or outline that happens to have the transparent
// colour stays as it is drawn.
//
// Pixels a state's own first fill does not reach (a stored state smaller
// than the shared size) hold what was there before: an earlier state's
// drawing, whose transparent colour decides them, or the work bitmap's
// white, which keeps the rule of one drawing (transparent when it has the
// state's transparent colour outside the painted shape).
#include "composer.h"
#include "platform/canvas_pixels.h"

#include <QImage>
#include <array>
#include <functional>
#include <optional>

namespace plk {

// Which pixels of a width x height button the shape painter paints for
// `layout` with the shared shape: QImage::Format_Grayscale8, 255 painted,
// 0 not.
QImage ShapeCoverage(const TButtonLayout& layout, const TSharedShape& shape, int width, int height);

// The second background: each channel of `key`'s colour at the far end of
// its range (255 below 128, else 0), so that the two differ by at least 128
// levels in every channel.
TColor ContrastKey(TColor key);
// `layouts` with every state's TransparentColor replaced by its ContrastKey.
TLayoutSet OverContrastKeys(const TLayoutSet& layouts);

// The button of `state`, drawn from `layouts` with `shape` as `button` over
// the layouts' transparent colours and as `overContrast` in the same way
// over OverContrastKeys(layouts) (RenderAll draws over earlier states, so
// the earlier states are drawn alike too), as QImage::Format_ARGB32, not
// premultiplied. A fully transparent pixel keeps the transparent colour. An
// `overContrast` of another size (not drawn) gives the rule of one drawing.
QImage WithTransparentCorners(const TBitmap& button, const TBitmap& overContrast,
                              const TLayoutSet& layouts, int state, const TSharedShape& shape);

// The same on `button`, a QImage::Format_ARGB32 copy of the drawing made
// over the transparent colours, in place.
void GiveTransparentCorners(QImage& button, const TBitmap& overContrast, const TLayoutSet& layouts,
                            int state, const TSharedShape& shape);

// Which pixels the shape painter paints whole (with no part of the
// background showing): QImage::Format_Grayscale8, 255 wholly, 0 not.
QImage WhollyPainted(const TButtonLayout& layout, const TSharedShape& shape, int width, int height);

// The result of WithTransparentCorners for a caller short of memory: of
// `button` only the pixels the shape does not paint whole are kept (there
// alone can the two drawings differ) before drawOverContrast() makes the
// second drawing, into whose memory the button is finished. Null when the
// second drawing fails.
QImage FinishedButton(TBitmap&& button, const std::function<TBitmap()>& drawOverContrast,
                      const TLayoutSet& layouts, int state, const TSharedShape& shape);

// The layouts and the shared shape the display images were drawn with, and
// the same buttons drawn over the contrast keys: what decides the alpha of
// each state's button.
struct TCornerSource {
    TLayoutSet Layouts;
    TSharedShape Shape;
    TDisplayImages OverContrast;
    // What a GIF, which keeps one bit of alpha, blends partly transparent
    // pixels over (gif_matte.h); unset: the state's transparent colour, so
    // the edge looks as the editor shows it.
    std::optional<QRgb> Matte;
    // The finished buttons of the states made ahead (FinishedCornerSource,
    // scaled_layout.h), by state from Default; null: made by ButtonOf.
    std::array<QImage, 3> Finished;

    QRgb MatteOf(int state) const {
        return Matte.value_or(PixelOf(Layouts.ForState(state).TransparentColor));
    }
    QImage ButtonOf(const TDisplayImages& images, int state) const {
        if (const QImage& made = Finished[size_t(state - bstDefault)]; !made.isNull()) return made;
        return WithTransparentCorners(images.ForState(state), OverContrast.ForState(state), Layouts,
                                      state, Shape);
    }
};

} // namespace plk
