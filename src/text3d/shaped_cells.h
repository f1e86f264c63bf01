#pragma once
// The glyph cells of shaped text, keyed by the glyph itself: the typeface
// and effect values that change the masks (as a character set's key), the
// face that holds the glyph, its glyph id and its offset from the baseline.
// Held in memory only: a disk cache file names its cells by character code,
// and a glyph id means something only in the one font file it came from.
#include "font3d.h"
#include "glyph_effects.h"
#include "platform/tfont.h"
#include "shaped_text.h"

#include <QByteArray>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace plk {

struct TShapedCell {
    GlyphPlan Plan; // kept to paint parts of a cell too large to keep
    GlyphCell Cell; // the whole cell once rendered and kept
    bool Kept = false;
};

class ShapedCellStore {
public:
    // Bytes of kept cells; past it the store starts afresh before the next
    // line (never while a line is being drawn with its cells).
    static constexpr int64_t kMaxBytes = int64_t(32) << 20;

    // The key part that the typeface and effect give every glyph of a line.
    static std::string LineKey(const TFont& font, const TFont3D& font3D);

    // The cell of glyph `g` of a line with key `lineKey`, planned (not
    // rendered) when first asked for. The reference stays valid until Clear.
    TShapedCell& Cell(const std::string& lineKey, const TFont& font, const TFont3D& font3D,
                      const TShapedGlyph& g);
    // Renders the cell whole and keeps it.
    void Keep(TShapedCell& cell, const TFont3D& font3D);

    int64_t Bytes() const { return bytes_; }
    size_t Count() const { return cells_.size(); }
    // Cells rendered since the store was made or cleared.
    int64_t Rendered() const { return rendered_; }
    void StartLine() {
        if (bytes_ > kMaxBytes) Clear();
    }
    void Clear();

private:
    std::unordered_map<std::string, TShapedCell> cells_;
    int64_t bytes_ = 0;
    int64_t rendered_ = 0;
};

// Where each glyph's cell lies on a line: the pen positions of the shaping,
// each glyph moved on by the spacing (2 pixels and the character margin, as
// between characters of any line) after every glyph before it; no spacing
// between two joined letters, none after a mark.
struct TShapedPlacement {
    std::vector<int64_t> Pen; // whole pixels, per glyph
    double Width = 0;         // the line's advance with its spacing
};
TShapedPlacement PlaceShapedGlyphs(const TShapedText& line, int spacing);

} // namespace plk
