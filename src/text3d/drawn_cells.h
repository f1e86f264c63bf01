#pragma once
// The cells of a string on its way to the text engine's layers: kept cells
// as they are, the others rendered then (whole when they may be kept, else
// just the part the layers hold). A character that is not kept is rendered
// once for the string: over the union of the parts its cells need, as long
// as that stays small. A line of one letter repeated would otherwise paint
// the same long wall dozens of times, each a few pixels further along.
#include "cell_part_cache.h"
#include "char_set.h"
#include "font3d.h"
#include "glyph_cache.h"
#include "glyph_effects.h"
#include "text_passes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace plk {

// A cell's size: its entry's once rendered, else the measured one.
TCellSize CellSizeOf(const TSmoothZeichensatz& set, uint8_t ch);

class DrawnCells : public TCellSource {
public:
    // Bounds on one character's union of parts, and on the parts of a long
    // string held at once (the part cache keeps those of short strings).
    static constexpr int64_t kMaxUnionPixels = int64_t(4) << 20;
    static constexpr int64_t kMaxHeldBytes = int64_t(32) << 20;

    // keeps: whether a cell of that size is kept whole in its set;
    // renderKept: renders a kept cell into the set; painted: told the size
    // of every part painted, as partsPainted counts them. The spares carry
    // part memory from one string to the next.
    DrawnCells(CellPartCache& parts, const TObtainedCharSet& cs, TFont3D& font3D,
               std::string_view text, const std::function<bool(TCellSize)>& keeps,
               const std::function<void(uint8_t)>& renderKept,
               const std::function<void(int, int)>& painted, int64_t& partsPainted,
               std::vector<GlyphCell>& spares);
    // The memory of the parts goes back to the engine for the next line:
    // fresh megabytes would cost a page fault every few kilobytes.
    ~DrawnCells();
    DrawnCells(const DrawnCells&) = delete;
    DrawnCells& operator=(const DrawnCells&) = delete;

    // Takes the parts the merge will ask for (NeededCellParts).
    void PlanParts(const std::vector<TRect>& needed);

    TCellSize SizeOf(size_t i) const override { return CellSizeOf(*cs_.Set, Code(i)); }
    TCellPixels PixelsOf(size_t i, const TRect& needed) const override;

private:
    struct Held {
        uint8_t Ch;
        TRect Rect;
        CellPartCache::Part Part;
    };

    uint8_t Code(size_t i) const { return uint8_t(text_[i]); }
    // Drops a held part, keeping its memory.
    std::vector<Held>::iterator Release(std::vector<Held>::iterator it) const;
    bool KeepsParts() const { return text_.size() <= CellPartCache::kMaxStringLength; }
    TRect PartFor(uint8_t ch, const TRect& needed) const;
    const CellPartCache::Part* FindPart(const TSmoothZeichensatz& set, uint8_t ch,
                                        const TRect& want) const;
    void Paint(const GlyphPlan& plan, uint8_t ch, const TRect& want, GlyphCell& cell) const;
    // The part `want` of `ch`, painted; the pointer stays valid until the
    // next call.
    const CellPartCache::Part* RenderPart(const TSmoothZeichensatz& set, uint8_t ch,
                                          const TRect& want) const;

    CellPartCache& parts_;
    const TObtainedCharSet& cs_;
    TFont3D& font3D_;
    std::string_view text_;
    const std::function<bool(TCellSize)>& keeps_;
    const std::function<void(uint8_t)>& renderKept_;
    const std::function<void(int, int)>& painted_;
    int64_t& partsPainted_;
    std::vector<GlyphCell>& spares_; // at most what kMaxHeldBytes holds
    std::array<TRect, 256> unions_{};
    // Per character, the cells still to be asked for.
    mutable std::array<int, 256> remaining_{};
    mutable std::vector<Held> held_; // oldest first
    mutable int64_t heldBytes_ = 0;
};

} // namespace plk
