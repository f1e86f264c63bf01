#pragma once
// The store of rendered characters: one glyph cell per character code in a
// character set, and the numbered slots that hold the sets.
//
// A glyph cell has three bytes per pixel, rows top to bottom, no padding:
// byte 0 shadow coverage, byte 1 relief wall coverage, byte 2 face coverage,
// each 0..255 (the blue, green and red bytes of a 24-bit pixel).
#include "font3d.h"
#include "platform/tfont.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace plk {

struct TGlyphEntry {
    std::vector<uint8_t> Data; // Width * Height * 3 bytes once rendered
    int32_t Height = -1;
    int32_t Width = -1;

    // Not rendered while both sizes are -1.
    bool Rendered() const { return Width != -1 || Height != -1; }
};

// One character set: the typeface and effect values of its cache key (the
// effect copy also keeps the set's CellOverlap) and a cell per code.
class TSmoothZeichensatz {
public:
    static constexpr int kCharCount = 256;

    TFont Font;
    TFont3D Font3D;
    std::array<TGlyphEntry, kCharCount> Chars; // all not rendered when new
    // Cell sizes of characters measured without being rendered (cells too
    // large to keep, or not drawn where they can be seen); -1 until then.
    struct MeasuredCell {
        int32_t Width = -1;
        int32_t Height = -1;
    };
    std::array<MeasuredCell, kCharCount> Measured;

    // Bytes of cell data held: Width * Height * 3 over the rendered entries.
    int64_t CellBytes() const;
};

// Slots 1..1000, each empty or holding one set. The cache keeps the used
// slots an unbroken run from slot 1; this table only stores what it is told.
class TCharSetTable {
public:
    static constexpr int kSlotCount = 1000;

    bool SlotUsed(int slot) const;
    // The set in a used slot; nullptr for an empty slot or a number out of 1..1000.
    TSmoothZeichensatz* CharSet(int slot);
    const TSmoothZeichensatz* CharSet(int slot) const;
    // Puts a new set (default typeface and effect, nothing rendered) into a
    // slot, freeing what was there; returns it, or nullptr for a bad number.
    TSmoothZeichensatz* Fill(int slot);
    // Frees the slot's set with all its cells.
    void Empty(int slot);
    void Clear();

private:
    static bool Valid(int slot) { return slot >= 1 && slot <= kSlotCount; }
    std::array<std::unique_ptr<TSmoothZeichensatz>, kSlotCount> sets_;
};

} // namespace plk
