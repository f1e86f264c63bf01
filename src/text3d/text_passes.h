#pragma once
// The passes that compose a string on the two working layers: the glyph
// layer collects the masks of the string's cells, the result layer holds
// the background and receives shadow and colours. Every pass reaches the
// pixels through the row table with integer arithmetic and touches only
// pixels inside its bitmaps, whatever the box, clip or margin values are.
#include "char_set.h"
#include "fast_bmp.h"
#include "font3d.h"
#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace plk {

// Size of the rectangle of the string being drawn.
struct TTextBox {
    int Width = 0;
    int Height = 0;
};

// Inclusive rows and columns, in text box coordinates, that the per-pixel
// passes visit; empty when Bottom < Top or Right < Left.
struct TClipRange {
    int Top = 0;
    int Bottom = -1;
    int Left = 0;
    int Right = -1;
    bool Empty() const { return Bottom < Top || Right < Left; }
};

// The clip range for a text box placed at (x, y) in `layer`: rows from -y
// (when y < 0) to the box's last row, lowered to the layer's last row;
// columns likewise.
TClipRange SetClip(const TFastBMP& layer, const TTextBox& box, int x, int y);

// Fills the box with black, then lays the shadow coverage (byte 0) of each
// character's cell at its place, keeping the larger value where cells
// overlap. Cells advance by Width + cellOverlap + margin from 0; parts of a
// cell outside the box or the layer are left out. Every character of `text`
// must be rendered in `set`.
void MergeShadowMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                      std::string_view text, int32_t cellOverlap, int32_t margin);

// Fills the box with black, then lays the wall (byte 1) and face (byte 2)
// coverage of each cell: a non-zero byte replaces what is there, the two
// bytes independently, so a later character wins only where it covers.
void MergeGlyphMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                     std::string_view text, int32_t cellOverlap, int32_t margin);

// Both merges in one walk over the cells: the same glyph layer as
// MergeShadowMasks followed by MergeGlyphMasks leaves in the bytes each pass
// reads (shadow for DarkenByShadow, wall and face for ColorizeText).
void MergeAllMasks(TFastBMP& glyphs, const TTextBox& box, const TSmoothZeichensatz& set,
                   std::string_view text, int32_t cellOverlap, int32_t margin);

// Per row of a glyph layer, the columns [First, End) outside which the row
// is black (nothing there when End <= First). A merge that keeps them clears
// only what the string before left and lays down the new spans; shadow and
// colour passes given them visit only those columns, so the work of a
// string follows what its cells cover, not the size of its box.
struct TLayerSpans {
    struct Span {
        int First = 0;
        int End = 0;
    };
    std::vector<Span> Rows; // one per layer row

    // A layer of `height` rows that is black all over.
    void Reset(int height) { Rows.assign(size_t(std::max(height, 0)), {}); }
    // Row `row` may be non-black in [first, end).
    void Add(int row, int first, int end) {
        Span& s = Rows[size_t(row)];
        if (s.End <= s.First)
            s = {first, end};
        else
            s = {std::min(s.First, first), std::max(s.End, end)};
    }
};

// A character's cell as a merge lays it: its size, and the pixels of the
// part of it that was painted (cell coordinates, Part.Width() x
// Part.Height() x 3 bytes; none: nothing to lay).
struct TCellSize {
    int Width = 0;
    int Height = 0;
};
struct TCellPixels {
    TRect Part;
    const uint8_t* Data = nullptr;
    // Optional, one per row of the part: columns [first, end) of the part
    // outside which the row is black, so a merge can pass over the rest.
    const std::pair<int, int>* Spans = nullptr;
};
// Where a merge takes the cells of a string from, character by character.
class TCellSource {
public:
    virtual ~TCellSource() = default;
    virtual TCellSize SizeOf(size_t index) const = 0;
    // `needed` is the part of the cell the layer holds; the pixels returned
    // must stay valid until the next call.
    virtual TCellPixels PixelsOf(size_t index, const TRect& needed) const = 0;
    // Cells of shaped text lie where the shaping puts their glyphs, not one
    // after the other: LeftOf gives each cell's left edge in the box. Their
    // letters may join (and marks sit on letters), so a later cell's wall
    // and face are laid over the earlier ones by coverage, as text output
    // draws glyph over glyph, rather than replacing them.
    virtual bool Placed() const { return false; }
    virtual int64_t LeftOf(size_t) const { return 0; }
};

// MergeAllMasks on a glyph layer that holds the box's pixels from `origin`
// on (box pixel (c, r) at layer pixel (c - origin.X, r - origin.Y)), laying
// cells only inside `region` (box coordinates): a text box far larger than
// the canvas is composed only where it can show, and a cell that cannot
// show is never asked for.
void MergeAllMasks(TFastBMP& glyphs, TPoint origin, const TTextBox& box, const TRect& region,
                   size_t count, const TCellSource& cells, int32_t cellOverlap, int32_t margin);
// The part of each cell (by index in the string) the merge above asks for;
// an empty rectangle for a cell it does not ask for. SizeOf is all it reads.
std::vector<TRect> NeededCellParts(const TFastBMP& glyphs, TPoint origin, const TTextBox& box,
                                   const TRect& region, size_t count, const TCellSource& cells,
                                   int32_t cellOverlap, int32_t margin);
// The same on a glyph layer that is black outside `spans` (one per layer
// row): instead of filling the box with black it blackens those spans, then
// records in them where this string's cells are laid. The box reads the
// same as after the merge above.
void MergeAllMasks(TFastBMP& glyphs, TLayerSpans& spans, TPoint origin, const TTextBox& box,
                   const TRect& region, size_t count, const TCellSource& cells, int32_t cellOverlap,
                   int32_t margin);

// Darkens the result pixels (x + col, y + r) of the clip range by the
// shadow coverage s at (col, r) of the glyph layer and the darkness D:
// s = 0 keeps the pixel, s = 255 gives v (255 - D) div 255, otherwise
// (v s (255 - D) div 255 + v (255 - s)) div 255.
// With an origin both layers hold the box from there on, as for
// MergeAllMasks; the clip range stays in box coordinates.
// With `spans` (of the glyph layer) only the columns inside them are
// visited: the pixels outside have no shadow.
void DarkenByShadow(TFastBMP& result, const TFastBMP& glyphs, const TClipRange& clip, int x, int y,
                    const TFont3D& font3D, TPoint origin = {}, const TLayerSpans* spans = nullptr);

// Colours the result pixels by the face coverage R (byte 2) and wall
// coverage G (byte 1): face colour from the texture (tiled from the box's
// corner), the gradient or FrontColor; wall colour from the face colour
// divided by Border.EffectColor (texture or gradient with EffectColor > 0)
// or Border.Color. R = 255 gives the face colour, else G = 255 the wall
// colour, else each channel v becomes (v t + R F + G B) div 255 with
// t = 255 - R - G, brought within 0..255 where overlapping cells make
// R + G exceed 255.
// With `spans` only the columns inside them are visited, as for
// DarkenByShadow.
void ColorizeText(TFastBMP& result, const TFastBMP& glyphs, const TClipRange& clip, int x, int y,
                  const TFont3D& font3D, TPoint origin = {}, const TLayerSpans* spans = nullptr);

} // namespace plk
