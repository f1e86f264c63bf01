#pragma once
// The text effects engine: measures and draws a string with a TFont3D
// effect on a canvas, in the typeface of the canvas font.
//
// Everything the engine keeps between calls lives in one TextEngine object:
// the glyph cache with its character sets, and the two working layers on
// which a string is composed. A string is drawn in two layers: the glyph
// layer receives the coverage masks of the cached cells, the result layer
// the background (copied from the canvas, or the brush colour), darkened by
// the shadow mask and coloured by face and wall masks, and is then copied
// back. Masks hold no colour, so colours, gradient, texture and spacing
// change without any glyph being rendered again.
//
// Not re-entrant: one engine serves one thread.
#include "cell_part_cache.h"
#include "char_set.h"
#include "fast_bmp.h"
#include "font3d.h"
#include "glyph_cache.h"
#include "platform/result.h"
#include "platform/tcanvas.h"
#include "platform/tfont.h"
#include "shaped_cells.h"
#include "shaped_text.h"
#include "text_passes.h"

#include <QHash>
#include <QString>
#include <functional>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace plk {

class TextEngine {
public:
    // The working layers start at this size and only ever grow.
    static constexpr int kInitialLayerWidth = 100;
    static constexpr int kInitialLayerHeight = 24;
    // Bound on a text box: an absurd character margin in a record would
    // otherwise ask for layers of any size. Cells beyond it are cut off.
    static constexpr int kMaxBoxWidth = 1 << 15;
    static constexpr int64_t kMaxBoxPixels = int64_t(1) << 24;
    // Work is bounded by what can be seen. A box of up to this many pixels
    // is composed whole on the layers; a larger one only where it meets the
    // canvas, so the layers never exceed the canvas (a button: 900 x 900).
    static constexpr int64_t kMaxWholeBoxPixels = int64_t(1) << 20;
    // A cell of up to this many pixels is rendered whole and kept in its
    // set (reasonable text: a 200 point letter with long walls is about a
    // third of it). A larger one keeps only its size, and each drawing
    // paints just the part of it that lands on the canvas (and with fewer
    // copies: glyph_effects.h).
    static constexpr int64_t kMaxKeptCellPixels = GlyphLimits::kLargeCellPixels;
    // Cells are kept only while all sets together hold at most this many
    // bytes of cells; past it, cells are painted for the drawing at hand and
    // dropped. The cache budget evicts whole sets only when a set is added,
    // and one string of 75 large letters would otherwise pile up in one set.
    static constexpr int64_t kMaxKeptCellBytes = int64_t(64) << 20;

    TextEngine() = default;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Draws `text` (Windows-1252 bytes) in the canvas font with the effect
    // `font3D`. Alignment 0 puts the text box's top-left corner at (x, y);
    // 1 ends the advance width (TextWidth3D) at x, y the top; 2 centres the
    // advance width on x and the box height on y. With a solid canvas brush
    // the box is filled with the brush colour first; otherwise the canvas
    // shows through. A disk cache that fails is a miss, never a lost line,
    // so drawing cannot fail.
    void TextOut3D(TCanvas& canvas, int x, int y, std::string_view text, TFont3D& font3D,
                   uint8_t alignment = 0);
    // The advance width: the cells' widths plus the margin after each
    // character, plus CellOverlap between adjacent cells; 0 for "".
    int TextWidth3D(const TCanvas& canvas, std::string_view text, TFont3D& font3D);
    // The cell height; an empty string is measured as "X".
    int TextHeight3D(const TCanvas& canvas, std::string_view text, TFont3D& font3D);

    // The same measures for a font without a canvas.
    int TextWidth3D(const TFont& font, std::string_view text, TFont3D& font3D);
    int TextHeight3D(const TFont& font, std::string_view text, TFont3D& font3D);

    // Text in any language (shaped_text.h): the line shaped in `font`, kept
    // for the next drawing of the same text in the same font.
    // With the bytes of a font file (font_files.h), as ShapeText takes them;
    // they stay the same for as long as the file does.
    const TShapedText& Shape(const TFont& font, const QString& text,
                             const QByteArray& fontFile = QByteArray());
    // Draws a shaped line as TextOut3D draws a Windows-1252 one: every
    // glyph in its own cell with the whole effect, cells placed where the
    // shaping puts the glyphs, with the spacing of PlaceShapedGlyphs.
    // Its cells are kept in memory, and on disk when given a folder.
    void TextOut3D(TCanvas& canvas, int x, int y, const TShapedText& line, TFont3D& font3D,
                   uint8_t alignment = 0);
    // The advance width of a shaped line and its cell height (an empty line:
    // that of "X").
    int TextWidth3D(const TFont& font, const TShapedText& line, TFont3D& font3D);
    int TextHeight3D(const TFont& font, const TShapedText& line, TFont3D& font3D);
    const ShapedCellStore& ShapedCells() const { return shapedCells_; }
    // Keeps shaped cells in this folder too (shaped_cells.h); SaveShapedCells
    // writes what is new, true when it wrote a file.
    void SetShapedCellFolder(const QString& directory) { shapedCells_.SetDiskDirectory(directory); }
    bool SaveShapedCells() { return shapedCells_.SaveToDisk(); }

    GlyphCache& Cache() { return cache_; }
    const GlyphCache& Cache() const { return cache_; }

    // The character sets by slot number (1..1000).
    TCharSetTable& CharSets() { return cache_.CharSets(); }
    const TCharSetTable& CharSets() const { return cache_.CharSets(); }
    bool SlotUsed(int slot) const { return cache_.CharSets().SlotUsed(slot); }

    // See GlyphCache::RenderGlyph.
    bool RenderGlyph(const TFont& font, TFont3D& font3D, int slot, uint8_t ch) {
        return cache_.RenderGlyph(font, font3D, slot, ch);
    }

    // Renders, in every set, the cells that were only measured (a string
    // sized them but none was laid where the canvas shows it) and can be
    // kept, so that a set written to disk holds every cell its strings asked
    // for and a later run can draw them again without fonts. Returns how
    // many were rendered.
    int RenderMeasuredCells();

    // The working layers (null before the first TextOut3D) and the box and
    // clip range of the string drawn last.
    const TFastBMP* GlyphLayer() const { return glyphLayer_.get(); }
    const TFastBMP* ResultLayer() const { return resultLayer_.get(); }
    TTextBox TextBox() const { return box_; }
    TClipRange Clip() const { return clip_; }
    // The most pixels of one cell (or part of a cell) painted at a time
    // since the engine was made or reset: the work of one glyph rendering.
    int64_t LargestCellPainted() const { return largestCellPainted_; }
    // Parts of cells too large to keep painted since then.
    int64_t CellPartsPainted() const { return cellPartsPainted_; }

    // Back to the state of a new engine: every set, cell and layer freed,
    // the cache settings at their defaults.
    void Reset();

private:
    // A shaped line's cells and where their left edges lie in the box.
    struct ShapedLayout {
        std::vector<TShapedCell*> Cells;
        std::vector<int64_t> Left;
        int64_t Advance = 0;
        int Height = 0;
    };
    ShapedLayout LayShaped(const TFont& font, const TShapedText& line, TFont3D& font3D);
    // Composes the box (box_) at `at` on the canvas; `merge` lays the cells
    // on the glyph layer (with its spans, the box part the layer holds from
    // `origin`, and the part of the box the canvas shows).
    void Compose(TCanvas& canvas, TPoint at, const TFont3D& font3D,
                 const std::function<void(TFastBMP&, TLayerSpans&, TPoint, const TRect&)>& merge);
    void EnsureWorkBitmaps();
    // Renders every character of `text` not yet rendered in the set whose
    // cell may be kept (see kMaxKeptCellPixels); the others are measured.
    void RenderMissing(const TObtainedCharSet& cs, TFont3D& font3D, std::string_view text);
    // Gives every character of `text` its cell size, rendering nothing.
    void MeasureMissing(const TObtainedCharSet& cs, TFont3D& font3D, std::string_view text);
    void NotePainted(int width, int height);
    // Whether a cell of this size is rendered whole and kept in its set.
    bool KeepsCell(const TCellSize& size) const;
    // Renders a cell to keep in its set.
    void RenderKept(const TObtainedCharSet& cs, TFont3D& font3D, uint8_t ch);
    // Box size of `text` (all its glyphs measured).
    void PrepareTextBox(const TObtainedCharSet& cs, std::string_view text, const TFont3D& font3D);
    // The part of the box the layers hold for a box at `at` on a canvas of
    // `canvasSize`: the whole box when it is small, else where it meets the
    // canvas. Layers grown (or made anew) to hold it.
    TRect PrepareLayers(TPoint at, TPoint canvasSize);
    // Where the box goes for an alignment code (see TextOut3D).
    TPoint AlignTextBox(int x, int y, size_t length, int32_t cellOverlap, uint8_t alignment) const;
    int CellHeight(const TSmoothZeichensatz& set, std::string_view text) const;
    // The cells of `text` side by side, each with the character margin.
    int64_t CellsWidth(const TSmoothZeichensatz& set, std::string_view text,
                       const TFont3D& font3D) const;
    static int64_t AdvanceWidth(int64_t cellsWidth, size_t length, int32_t cellOverlap);
    // visit(row, first, end) for the non-black columns of each glyph layer
    // row within width x height.
    template <typename Visit> void ForEachSpan(int width, int height, Visit visit) const;

    GlyphCache cache_;
    ShapedCellStore shapedCells_;
    QHash<QString, TShapedText> shaped_; // by font and text
    // Parts of cells too large to keep, painted for recent drawings.
    CellPartCache parts_;
    std::unique_ptr<TFastBMP> glyphLayer_;
    std::unique_ptr<TFastBMP> resultLayer_;
    // Where the glyph layer is not black: what the last string laid there.
    TLayerSpans glyphSpans_;
    TTextBox box_;
    TClipRange clip_;
    int64_t largestCellPainted_ = 0;
    int64_t cellPartsPainted_ = 0;
    // Memory of the cell parts painted for the last long line, for the next.
    std::vector<GlyphCell> spareLineParts_;
};

} // namespace plk
