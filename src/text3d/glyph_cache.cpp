/*
 * Finds or makes the character set for a font and effect, then fills it with glyph cells one
 * character at a time. ObtainCharSet yields the slot that RenderGlyph needs. A running byte total,
 * adjusted wherever cells come or go, decides in AddCharSet whether a set must be evicted first.
 * The overlap learnt from rendering or loading is kept in the set and handed back through the
 * caller's font3D.
 */
#include "glyph_cache.h"

#include "char_set_key.h"
#include "disk_cache.h"
#include "glyph_effects.h"

namespace plk {

namespace {

void Keep(Status* out, const Status& s) {
    if (out && *out && !s) *out = s; // the first error wins
}

} // namespace

int GlyphCache::UsedRunLength() const {
    int n = 0;
    // The bound is tested first, so slot 1001 is never asked for when all 1000 are used.
    while (n < kSlotCount && charSets_.SlotUsed(n + 1))
        ++n;
    return n;
}

TObtainedCharSet GlyphCache::ObtainCharSet(const TFont& font, TFont3D& font3D) {
    TObtainedCharSet r;
    if (!FindCharSet(font, font3D)) AddCharSet(font, font3D, &r.Disk);
    r.Slot = CharSetIndex(font, font3D);
    r.Set = charSets_.CharSet(r.Slot);
    return r;
}

bool GlyphCache::FindCharSet(const TFont& font, TFont3D& font3D) {
    // A new engine's table is empty already, so the first lookup only has
    // to note that the cache is in use.
    cacheTouched_ = true;
    bool found = false;
    for (int slot = 1; slot <= kSlotCount && charSets_.SlotUsed(slot); ++slot) {
        const TSmoothZeichensatz& set = *charSets_.CharSet(slot);
        if (SameCharSetKey(set.Font, font, set.Font3D, font3D)) {
            found = true;
            // Gives the caller the overlap of cells rendered earlier, so text can be measured
            // before any new glyph is drawn.
            font3D.CellOverlap = set.Font3D.CellOverlap;
        }
    }
    return found;
}

int GlyphCache::CharSetIndex(const TFont& font, const TFont3D& font3D) const {
    for (int slot = 1; slot <= kSlotCount && charSets_.SlotUsed(slot); ++slot) {
        const TSmoothZeichensatz& set = *charSets_.CharSet(slot);
        if (SameCharSetKey(set.Font, font, set.Font3D, font3D)) return slot;
    }
    return 0;
}

int GlyphCache::AddCharSet(const TFont& font, TFont3D& font3D, Status* disk) {
    const int64_t used = CacheMemoryUsed();
    int slot;
    if (!charSets_.SlotUsed(1)) {
        slot = 1;
    } else {
        const int run = UsedRunLength();
        // The test is strict and counts only what is held before the new set: at a budget of
        // 1000000, exactly 1000000 bytes take the next slot and 1000001 evict.
        if (used > settings_.MemoryCacheSizeMax || run == kSlotCount)
            slot = EvictCharSet(disk);
        else
            slot = run + 1;
    }
    cellBytes_ -= SetBytes(slot);
    TSmoothZeichensatz* set = charSets_.Fill(slot);
    // The key must be in place before loading, since LoadCharSet works from the set's own Font and
    // Font3D.
    CopyCharSetKey(set->Font, font, set->Font3D, font3D);
    if (settings_.UseDiskCache && CharSetOnDisk(font, font3D)) {
        const Status s = LoadCharSet(slot);
        if (s) font3D.CellOverlap = set->Font3D.CellOverlap;
        Keep(disk, s);
    }
    return slot;
}

int64_t GlyphCache::CacheMemoryUsed() const {
    // The walk starts from zero, so adjustments made while a recount was pending do no harm. Code
    // that keeps the table reference and changes sets after this must call CharSets() again to
    // have them counted.
    if (recount_) {
        cellBytes_ = 0;
        for (int slot = 1; slot <= kSlotCount && charSets_.SlotUsed(slot); ++slot)
            cellBytes_ += charSets_.CharSet(slot)->CellBytes();
        recount_ = false;
    }
    return cellBytes_;
}

int64_t GlyphCache::SetBytes(int slot) const {
    const TSmoothZeichensatz* set = charSets_.CharSet(slot);
    return set ? set->CellBytes() : 0;
}

int GlyphCache::EvictCharSet(Status* disk) {
    for (int step = 0; step < kSlotCount; ++step) {
        // From 0 the cursor goes to 1. With slots 1 to 3 used and the cursor on 3, it passes the
        // free slots 4 to 1000 and wraps to 1.
        evictCursor_ = evictCursor_ >= kSlotCount ? 1 : evictCursor_ + 1;
        if (charSets_.SlotUsed(evictCursor_)) break;
    }
    if (!charSets_.SlotUsed(evictCursor_)) return 0;
    if (settings_.UseDiskCache) {
        // The set goes whatever the disk says: the budget must hold.
        Keep(disk, SaveCharSet(evictCursor_));
        // Trimming follows saving, so the files just written count towards the disk limit.
        Keep(disk, TrimDiskCache());
    }
    // Must come before Empty, after which SetBytes would give 0 and the total would stay too high.
    cellBytes_ -= SetBytes(evictCursor_);
    charSets_.Empty(evictCursor_);
    // The freed slot is a gap at which the slot walks stop, so it has to be refilled before the
    // next lookup; AddCharSet does so at once.
    return evictCursor_;
}

Status GlyphCache::SaveCharSet(int slot) {
    const TSmoothZeichensatz* set = charSets_.CharSet(slot);
    if (!set || !DiskStorable(set->Font, set->Font3D)) return Status::Ok();
    return SaveCharSetFiles(settings_.DiskCacheDirectory, *set);
}

Status GlyphCache::LoadCharSet(int slot) {
    TSmoothZeichensatz* set = charSets_.CharSet(slot);
    if (!set || !DiskStorable(set->Font, set->Font3D)) return Status::Ok();
    // Taken off before the load and added back whatever its outcome, so the total matches what the
    // set then holds.
    cellBytes_ -= set->CellBytes();
    const Result<TDiskLoad> r = LoadCharSetFiles(settings_.DiskCacheDirectory, *set);
    cellBytes_ += set->CellBytes();
    return r.status();
}

bool GlyphCache::CharSetOnDisk(const TFont& font, const TFont3D& font3D) const {
    return DiskStorable(font, font3D) &&
           CharSetFilesExist(settings_.DiskCacheDirectory, font, font3D);
}

Status GlyphCache::TrimDiskCache() {
    return TrimDiskCacheFolder(settings_.DiskCacheDirectory, settings_.DiskCacheSizeMax);
}

bool GlyphCache::RenderGlyph(const TFont& font, TFont3D& font3D, int slot, uint8_t ch) {
    TSmoothZeichensatz* set = charSets_.CharSet(slot);
    if (!set) return false;
    GlyphCell cell = RenderGlyphCell(font, font3D, ch);
    TGlyphEntry& entry = set->Chars[ch];
    // A replaced cell leaves the total before the new one enters: 20 x 30 redrawn as 22 x 30 takes
    // off 1800 bytes and adds 1980.
    if (entry.Rendered()) cellBytes_ -= int64_t(entry.Width) * entry.Height * 3;
    entry.Width = cell.Width;
    entry.Height = cell.Height;
    entry.Data = std::move(cell.Data);
    cellBytes_ += int64_t(entry.Width) * entry.Height * 3;
    font3D.CellOverlap = -cell.Overlap;
    // The set's copy serves later lookups by FindCharSet. An upright font with the default effect
    // overlaps by 3 + 1 = 4 pixels, stored as -4.
    set->Font3D.CellOverlap = -cell.Overlap;
    ++glyphsRendered_;
    return true;
}

void GlyphCache::Reset() {
    charSets_.Clear();
    cellBytes_ = 0;
    // An emptied table holds exactly 0 bytes, so no recount is due.
    recount_ = false;
    settings_ = TGlyphCacheSettings{};
    evictCursor_ = 0;
    cacheTouched_ = false;
    glyphsRendered_ = 0;
}

} // namespace plk
