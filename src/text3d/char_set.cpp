/*
 * Counts the bytes of a set's rendered cells and manages the numbered slots that own the sets.
 * Slot n lives at index n - 1, and a number out of range is ignored or answered with false or
 * null.
 */
#include "char_set.h"

namespace plk {

int64_t TSmoothZeichensatz::CellBytes() const {
    int64_t total = 0;
    for (const TGlyphEntry& e : Chars)
        if (e.Rendered()) total += int64_t(e.Width) * e.Height * 3;
    return total;
}

bool TCharSetTable::SlotUsed(int slot) const {
    return Valid(slot) && sets_[size_t(slot - 1)];
}

TSmoothZeichensatz* TCharSetTable::CharSet(int slot) {
    return Valid(slot) ? sets_[size_t(slot - 1)].get() : nullptr;
}

const TSmoothZeichensatz* TCharSetTable::CharSet(int slot) const {
    return Valid(slot) ? sets_[size_t(slot - 1)].get() : nullptr;
}

TSmoothZeichensatz* TCharSetTable::Fill(int slot) {
    if (!Valid(slot)) return nullptr;
    // The set held before is destroyed here, so pointers to it end.
    sets_[size_t(slot - 1)] = std::make_unique<TSmoothZeichensatz>();
    return sets_[size_t(slot - 1)].get();
}

void TCharSetTable::Empty(int slot) {
    if (Valid(slot)) sets_[size_t(slot - 1)].reset();
}

void TCharSetTable::Clear() {
    for (auto& s : sets_)
        s.reset();
}

} // namespace plk
