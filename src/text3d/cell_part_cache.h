#pragma once
// Parts of glyph cells too large to keep in their set, as painted last.
//
// A cell beyond the keeping limits is painted only where it lands on the
// canvas, and that at every drawing: each state of a button, every redraw
// after a colour change. The same character of the same set landing on the
// same part of its cell gives the same pixels, so the latest parts are kept
// here, within a small memory budget, and painted again only when missing.
#include "font3d.h"
#include "glyph_effects.h"
#include "platform/geometry.h"
#include "platform/tfont.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace plk {

class CellPartCache {
public:
    // Bytes of part pixels held at most, and parts held at most.
    static constexpr int64_t kMaxBytes = int64_t(24) << 20;
    static constexpr size_t kMaxParts = 48;
    // Parts are kept only for strings this short: the parts of a longer one
    // (in every state) would not fit, and would only push each other out.
    static constexpr size_t kMaxStringLength = kMaxParts / 6;

    // A part as painted, with its row spans as a merge takes them.
    struct Part {
        GlyphCell Cell;
        std::vector<std::pair<int, int>> Spans;
    };

    // The part `part` (cell pixels) of character `ch` painted earlier with
    // the typeface `font` and the effect `font3D`; null when none is held.
    const Part* Find(const TFont& font, const TFont3D& font3D, uint8_t ch, const TRect& part) const;
    // Keeps `cell` as that part (dropping the oldest parts beyond the
    // budget; a part larger than the whole budget is not kept) and returns
    // it; the pointer stays valid until the next Add or Clear.
    const Part* Add(const TFont& font, const TFont3D& font3D, uint8_t ch, const TRect& part,
                    GlyphCell cell);
    void Clear();
    // The memory of a part dropped earlier (or an empty cell), to paint the
    // next part into: a part of a large cell is megabytes, and clearing a
    // used cell costs only what it held.
    GlyphCell TakeSpare();
    // A part that is painted and used once, its memory reused from part to
    // part (strings too long for keeping their parts).
    Part& Scratch() { return scratch_; }
    // Sets the spans of `part` from its cell's.
    static void TakeSpans(Part& part);

    int64_t Bytes() const { return bytes_; }

private:
    struct Entry {
        TFont Font;
        std::unique_ptr<TFont3D> Font3D;
        // The exact effect lengths: parts are painted from them, while the
        // set key compares hundredths.
        double Altitude = 0;
        double BorderHeight = 0;
        uint8_t Ch = 0;
        TRect Rect;
        Part Pixels;
    };
    // Keeps `cell`'s memory for a later part (a few such cells at most).
    void Spare(GlyphCell cell);
    bool Matches(const Entry& e, const TFont& font, const TFont3D& font3D, uint8_t ch,
                 const TRect& part) const;

    std::deque<Entry> entries_; // oldest first
    int64_t bytes_ = 0;
    Part uncached_; // a part too large for the budget
    std::vector<GlyphCell> spares_;
    Part scratch_;
};

} // namespace plk
