#pragma once
// The text effects engine's state: everything the engine keeps between calls
// lives in one TextEngine object, so a test can start from a fresh one.
//
// Held here so far: the table of character sets (slots 1..1000), into which
// RenderGlyph stores finished glyph cells. The glyph cache decides which set
// a request uses and when slots are filled and emptied; the string pipeline
// adds its working layers to this object.
#include "char_set.h"
#include "font3d.h"
#include "glyph_effects.h"
#include "platform/tfont.h"

#include <cstdint>

namespace plk {

class TextEngine {
public:
    TextEngine() = default;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The character sets by slot number (1..1000).
    TCharSetTable& CharSets() { return charSets_; }
    const TCharSetTable& CharSets() const { return charSets_; }
    bool SlotUsed(int slot) const { return charSets_.SlotUsed(slot); }

    // Renders character `ch` of `font` with the effect of `font3D` into the
    // entry of the set in `slot` (replacing a cell already there), and sets
    // both font3D.CellOverlap and the set's own CellOverlap to -overlap.
    // `font` and `font3D` are expected to carry the set's key values.
    // Returns false, changing nothing, when the slot holds no set.
    bool RenderGlyph(const TFont& font, TFont3D& font3D, int slot, uint8_t ch);

    // Back to the state of a new engine: every set and cell is freed.
    void Reset();

private:
    TCharSetTable charSets_;
};

} // namespace plk
