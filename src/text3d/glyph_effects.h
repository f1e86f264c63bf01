#pragma once
// Rendering of one character into a glyph cell whose three channels are
// coverage masks: red the letter face, green the relief wall, blue the
// shadow. The character is drawn many times in pure red, green or blue on a
// black cell: a chain of copies along the view direction makes the wall,
// copies further on make the shadow, eight rings of fainter copies a diffuse
// shadow, and a lowered text is cut to the letter's own shape. With
// antialiasing the cell is drawn 4, 8 or 16 times larger and averaged down.
#include "coverage_stamp.h"
#include "font3d.h"
#include "platform/geometry.h"
#include "platform/tfont.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plk {

// Bounds that keep absurd effect values (a record can hold an altitude of two
// billion) from allocating without limit or drawing for minutes. Values
// within them render exactly as described here; beyond them the result is
// the nearest bounded rendering.
struct GlyphLimits {
    // |Altitude| and |Border.Height| are cut to this many pixels.
    static constexpr double kMaxEffectLength = 2048.0;
    // A working font whose cell ("X" height) is taller is refitted to this
    // cell height (about 380 points): such a letter already fills most of the
    // largest button (900 x 900), and capturing a taller one costs more than
    // a drawing may take.
    static constexpr int kMaxXHeight = 512;
    // Finished cell width and height.
    static constexpr int kMaxCellSide = 4096;
    // Pixels of the oversampled working bitmap; the oversampling factor
    // falls (16, 8, 4, 1) until the bitmap fits.
    static constexpr int64_t kMaxWorkPixels = int64_t(4096) * 4096;
    // Pixels visited by all copies of one rendering; longer chains and
    // smears are then drawn with evenly spread copies, ends included.
    static constexpr int64_t kMaxCopyWork = int64_t(1) << 29;
    // Copies of one rendering in all, however small the letter: a line may
    // ask for dozens of renderings of cells this long. Walls and raised
    // diffuse shadows of 50 pixels at the finest oversampling stay below it.
    static constexpr int64_t kMaxCopies = int64_t(1) << 16;
    // Copies of one chain or smear: a wall of 255 pixels at the finest
    // oversampling keeps all of its copies.
    static constexpr int64_t kMaxCopiesPerRun = 4096;
    // Cells of more pixels than this are never kept whole: they are painted
    // again for every drawing, only where they land (TextEngine keeps cells
    // up to the same size). Only effects far beyond any dialog's range make
    // them, and their renderings share a smaller number of copies.
    static constexpr int64_t kLargeCellPixels = int64_t(1) << 19;
    static constexpr int64_t kMaxCopiesLargeCell = int64_t(1) << 13;
};

// The direction table: a vector of magnitude m in the view direction
// `angle` (0..359, clockwise from straight up, y growing downward). The
// larger component always has the full magnitude: the vector runs to the
// edge of a square, so 135 with m = 24 gives (24, 24) and 90 gives (24, 0).
TPoint DirectionVector(int angle, int m);

// Everything one rendering decides before it draws.
struct GlyphPlan {
    int Angle = 0;        // ViewDirection mod 360
    int Oversampling = 1; // F: 16, 8, 4 or 1
    int XHeight = 0;      // hX: cell height of "X" in the unscaled working font
    int Advance = 0;      // w: advance of the character in the unscaled working font
    int ShadowExtent = 0; // round(hX * 0.05) for a diffuse shadow
    int ItalicExtra = 0;  // round(hX * 0.1) for an italic face
    int CellWidth = 0;    // CW
    int CellHeight = 0;   // CH
    int Overlap = 0;      // O; adjacent cells overlap by this much
    double Altitude = 0;  // the effect values used, after the bounds
    double BorderHeight = 0;
    TFont WorkingFont;     // the typeface at its own size
    TFont ScaledFont;      // the typeface scaled by F
    int ScaledXHeight = 0; // h: "X" height in the scaled font (diffuse rings)
    // In oversampled pixels: shadow offset, relief vector, base position
    // (where the face is drawn; for a lowered site where the cut is drawn).
    TPoint Shadow;
    TPoint Relief;
    TPoint Base;
    // A glyph of shaped text instead of a character code: the glyph drawn
    // at the oversampled size, its origin placed in the oversampled cell
    // (before Base moves it), and the oversampled advance the underline
    // runs on from. Null for a character.
    std::shared_ptr<const CoverageStamp::GlyphDrawing> Shaped;
    // Columns of the cell left of the glyph's origin: ink that a glyph such
    // as a combining mark or a joined letter puts before its pen position.
    int LeftExtent = 0;
};

GlyphPlan PlanGlyph(const TFont& font, const TFont3D& font3D, uint8_t ch);

// The plan of one glyph of shaped text: glyph `index` of `face` (at the
// line's pixel size; a fallback face for characters the line's font lacks),
// `advance` its own advance, `yOffset` whole pixels below the baseline. Its
// cell has the height of the line font's cells, with the glyph on the line
// font's baseline, and its width holds the glyph's ink from LeftExtent on.
GlyphPlan PlanShapedGlyph(const TFont& font, const TFont3D& font3D, const QRawFont& face,
                          quint32 index, double advance, int yOffset);

// While one exists in a thread, the renderings there keep their working
// bitmaps however large they grew (they are given back when the last one
// goes): for drawing a line of large cells one after another.
class GlyphScratchHold {
public:
    GlyphScratchHold();
    ~GlyphScratchHold();
    GlyphScratchHold(const GlyphScratchHold&) = delete;
    GlyphScratchHold& operator=(const GlyphScratchHold&) = delete;
};

// A finished cell: Width x Height pixels, 3 bytes each (shadow, wall, face),
// rows top to bottom without padding.
struct GlyphCell {
    int Width = 0;
    int Height = 0;
    int Overlap = 0; // the set's CellOverlap is -Overlap
    std::vector<uint8_t> Data;
    // Per row, the columns [First, End) outside which the row is black;
    // empty when not worked out (whole cells).
    struct RowSpan {
        int First = 0;
        int End = 0;
    };
    std::vector<RowSpan> Spans;
};

// Renders character `ch` (a Windows-1252 code; ignored for a shaped plan) of `font` with the effect
// of `font3D` (its site, shadow style, altitude, wall height, view direction and antialiasing;
// colours play no part).
GlyphCell RenderGlyphCell(const TFont& font, const TFont3D& font3D, uint8_t ch);

// Only the rectangle `part` of the cell planned by `plan` (in finished cell
// pixels, cut to the cell): a cell of the part's size whose pixels equal
// those of the whole cell there, with its row spans: a long wall or smear
// crosses a large part as a narrow band. A text drawn on a button needs only the
// part of a cell that lands on the button, and cells of absurd effect
// values are far larger than any button.
GlyphCell RenderGlyphCellPart(const GlyphPlan& plan, const TFont3D& font3D, uint8_t ch,
                              const TRect& part);
// The same into `cell`, reusing its memory (a string's parts one after another).
void RenderGlyphCellPart(const GlyphPlan& plan, const TFont3D& font3D, uint8_t ch,
                         const TRect& part, GlyphCell& cell);

} // namespace plk
