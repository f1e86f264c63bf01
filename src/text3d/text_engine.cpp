#include "text_engine.h"

namespace plk {

bool TextEngine::RenderGlyph(const TFont& font, TFont3D& font3D, int slot, uint8_t ch) {
    TSmoothZeichensatz* set = charSets_.CharSet(slot);
    if (!set) return false;
    GlyphCell cell = RenderGlyphCell(font, font3D, ch);
    TGlyphEntry& entry = set->Chars[ch];
    entry.Width = cell.Width;
    entry.Height = cell.Height;
    entry.Data = std::move(cell.Data);
    font3D.CellOverlap = -cell.Overlap;
    set->Font3D.CellOverlap = -cell.Overlap;
    return true;
}

void TextEngine::Reset() {
    charSets_.Clear();
}

} // namespace plk
