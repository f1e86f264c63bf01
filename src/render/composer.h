#pragma once
// The button composer: turns the layout of a state into the finished button.
// Shape, size and rounding are shared by the three states; the caller passes
// the values its controls show (the Default layout's after a store).
#include "draw_shapes.h"
#include "model/button_layout.h"
#include "model/control_ranges.h"
#include "platform/result.h"
#include "platform/tbitmap.h"
#include "text_lines.h"

#include <functional>

namespace plk {

// The pictures placed on the three buttons (null: none).
struct TButtonPictures {
    const TBitmap* Default = nullptr;
    const TBitmap* Over = nullptr;
    const TBitmap* Down = nullptr;
    const TBitmap* ForState(int state) const {
        return state == bstDefault ? Default : state == bstOver ? Over : Down;
    }
};

// The finished buttons, one per state (Image1, Image2, Image3).
struct TDisplayImages {
    TBitmap Image1;
    TBitmap Image2;
    TBitmap Image3;
    TBitmap& ForState(int state) {
        return state == bstDefault ? Image1 : state == bstOver ? Image2 : Image3;
    }
    const TBitmap& ForState(int state) const {
        return state == bstDefault ? Image1 : state == bstOver ? Image2 : Image3;
    }
};

// The shared settings of the controls: size, shape item index, rounding.
struct TSharedShape {
    int Width = 150;
    int Height = 45;
    int ShapeIndex = 0;
    int RoundedValue = 25;
};

// What the shared controls show once DefaultLayout has been stored from them
// (as after Open or New, see OpenedAsEditorShowsIt): its own values.
inline TSharedShape SharedShapeOf(const TButtonLayout& storedDefault) {
    return {storedDefault.Width, storedDefault.Height, storedDefault.Shape,
            storedDefault.RoundedValue};
}

// The part of `picture` that step 4 below can show on a button of the
// shared size, placed by `layout`: its columns and rows from the top-left up
// to the button's right and bottom edges (a pixel at least), its transparent
// colour kept. Drawn in its place it gives the same pixels, at any scale; a
// picture that fits is shared, not copied.
TBitmap PictureAsShown(const TBitmap& picture, const TButtonLayout& layout,
                       const TSharedShape& shape);

// Step 2 below: the body of `layout` by the shared shape index, drawn by the
// shape painter (draw_shapes.h) over the whole bitmap.
void DrawLayoutBody(TBitmap& bitmap, const TButtonLayout& layout, const TSharedShape& shape,
                    ShapeEdges edges = ShapeEdges::Hard);

// The edges a layout's bodies are drawn with: smooth when its Smooth Edges
// setting is on.
inline ShapeEdges EdgesOf(const TLayoutSet& layouts) {
    return layouts.Extras.SmoothEdges ? ShapeEdges::Smooth : ShapeEdges::Hard;
}

// Drawing one state's button on a work bitmap B, from its layout L:
//  1. fill (0, 0, L.Width, L.Height) with L.TransparentColor, solid brush
//     (an inverted rectangle by the canvas rule), and give B that
//     transparent colour;
//  2. the body by the shared shape index: 0 DrawRectButton, 1
//     DrawRoundRectButton with the shared RoundedValue, 2 DrawEllipseButton,
//     any other index no body (draw_shapes.h), with the edges asked for
//     (RenderButton and RenderAll draw those of the layout set, EdgesOf);
//  3. make the canvas brush clear;
//  4. the state's picture, if any, with its top-left at (L.ImageX, L.ImageY),
//     leaving out its TransparentColor, cut at B's edges;
//  5-6. the text lines (DrawTextLines);
//  7. the caller copies B into the state's display image.
class ButtonComposer {
public:
    ButtonComposer();
    ~ButtonComposer();
    ButtonComposer(const ButtonComposer&) = delete;
    ButtonComposer& operator=(const ButtonComposer&) = delete;

    // Steps 5 and 6: text line 2 (when L.Text2 is not empty), then text line
    // 1, drawn on the work canvas, whose brush is clear at that point and
    // whose font carries over from the previous button. Empty: the composer's
    // own text lines (Text()) draw them; set, it replaces them. An error
    // stops that button's drawing (a texture that cannot be read is none:
    // its line is drawn without it).
    std::function<Status(TCanvas& canvas, const TButtonLayout& layout)> DrawTextLines;

    // The text engine with its glyph cache, the cache settings and
    // TextFont3D, kept for the composer's life so glyphs are rendered once.
    ButtonTextRenderer& Text() { return text_; }

    // The largest width or height RenderButton and RenderAll accept: the
    // size controls' limit; drawings at a higher scale raise it
    // (scaled_layout.h).
    int MaxSide = ranges::ButtonSize.Max;

    // Each picture pixel is drawn as PictureScale x PictureScale pixels, for
    // buttons drawn at that scale (scaled_layout.h) from pictures at their
    // own size.
    int PictureScale = 1;

    // False: RenderAll gives only the display image of its last state; the
    // states before it are drawn, as the last is drawn over them, but not
    // kept (a command that writes one button needs no other).
    bool KeepsEarlierStates = true;

    // Draws one state's button onto `work` (steps 1 to 6). An error stops
    // that button's drawing; the message says why.
    // `extras`: the state's texts and font files beyond the record (null:
    // none), passed to the text lines.
    Status DrawButton(TBitmap& work, const TButtonLayout& layout, const TSharedShape& shape,
                      const TBitmap* picture, ShapeEdges edges = ShapeEdges::Hard,
                      const TStateExtras* extras = nullptr);

    // RenderCurrentButton: draws `state` on a fresh W x H bitmap and copies it
    // into that state's display image (its pixels, size and the layout's
    // transparent colour). On error the display image is kept. A state other
    // than 1 and 2 is Mouse Down. The size must lie within 1..MaxSide pixels.
    Status RenderButton(int state, const TLayoutSet& layouts, const TSharedShape& shape,
                        const TButtonPictures& pictures, TDisplayImages& images);

    // RenderAllButtons: Default, Mouse Over, Mouse Down in that order on one
    // shared W x H bitmap; pixels a state does not paint keep the previous
    // one's. A state whose drawing fails keeps its display image; the others
    // are still drawn, and the first error is returned. Drawing stops after
    // `lastState`: a caller that needs one state's image draws only it and
    // the states it is drawn over.
    Status RenderAll(const TLayoutSet& layouts, const TSharedShape& shape,
                     const TButtonPictures& pictures, TDisplayImages& images,
                     int lastState = bstDown);

    // Lets go of the memory kept for RenderAll's next work bitmap, for a
    // caller that draws no more buttons of that size for a while.
    void ReleaseWorkMemory() { spare_ = TBitmap(); }

private:
    // RenderAll's work bitmap, as a new one is, in the memory of the last
    // drawing's when the size is the same: fresh megabytes cost a page fault
    // every few kilobytes.
    TBitmap WorkBitmap(const TSharedShape& shape, const TButtonLayout& first);

    ButtonTextRenderer text_;
    TBitmap spare_; // memory for the next RenderAll's work bitmap
};

} // namespace plk
