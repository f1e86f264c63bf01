#pragma once
// The glyph cache: which character set a request draws with, and when sets
// are added to the slots, evicted from them, written to disk and read back.
//
// Sets live in slots 1..1000, the used ones always an unbroken run from
// slot 1. A set is added for every key not yet held; when its cells exceed
// the memory budget (or all slots are used) one set is evicted, round robin
// over the slots whatever was used last. At most one set goes per set
// added, so memory can stay above the budget; rendering more cells into
// held sets is never limited. With the disk cache on, an evicted set is
// saved as a pair of files and loaded back when its key is asked for again.
#include "char_set.h"
#include "font3d.h"
#include "platform/result.h"
#include "platform/tfont.h"

#include <QString>
#include <cstdint>

namespace plk {

// The cache settings, shared by every manager component of one engine.
struct TGlyphCacheSettings {
    int32_t MemoryCacheSizeMax = 1000000;                       // bytes of cell data of all sets
    int32_t DiskCacheSizeMax = 5000000;                         // bytes of the disk cache
    QString DiskCacheDirectory = QStringLiteral("FontCache3D"); // relative to the current directory
    bool UseDiskCache = false;
};

// A set obtained for a request. The slot is always usable; Disk carries an
// error of the disk cache met on the way (saving an evicted set, loading
// this one), after which the set is simply rendered afresh.
struct TObtainedCharSet {
    int Slot = 0;
    TSmoothZeichensatz* Set = nullptr;
    Status Disk;
};

class GlyphCache {
public:
    static constexpr int kSlotCount = TCharSetTable::kSlotCount;

    GlyphCache() = default;
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    TGlyphCacheSettings& Settings() { return settings_; }
    const TGlyphCacheSettings& Settings() const { return settings_; }
    // Sets changed through the table are counted by CacheMemoryUsed at its
    // next call.
    TCharSetTable& CharSets() {
        recount_ = true;
        return charSets_;
    }
    const TCharSetTable& CharSets() const { return charSets_; }

    // The slot evicted last, 0 before the first eviction.
    int EvictCursor() const { return evictCursor_; }
    // Set by the first lookup.
    bool CacheTouched() const { return cacheTouched_; }
    // Glyph cells rendered since the engine was made (loads not counted).
    int64_t GlyphsRendered() const { return glyphsRendered_; }

    // FindCharSet, and AddCharSet when nothing is found; then CharSetIndex.
    TObtainedCharSet ObtainCharSet(const TFont& font, TFont3D& font3D);

    // Whether a used slot holds a set with this key; font3D.CellOverlap
    // takes the overlap of the set found.
    bool FindCharSet(const TFont& font, TFont3D& font3D);
    // The first used slot whose set has this key; 0 when there is none.
    int CharSetIndex(const TFont& font, const TFont3D& font3D) const;
    // Places a new set for this key: slot 1 when free; otherwise the slot an
    // eviction frees when the cells held exceed MemoryCacheSizeMax or all
    // slots are used; else the slot after the run of used ones. With the
    // disk cache on, a set found on disk is loaded and font3D.CellOverlap
    // takes its overlap. Returns the slot; the status reports disk errors,
    // after which the new set starts with nothing rendered.
    int AddCharSet(const TFont& font, TFont3D& font3D, Status* disk = nullptr);
    // Sum of Width x Height x 3 over the rendered entries of all used slots
    // (kept up to date as cells are rendered, loaded and freed: every string
    // drawn asks for it, and a walk over a thousand sets is slow).
    int64_t CacheMemoryUsed() const;
    // Advances the cursor (1000 wraps to 1) to the next used slot, saves the
    // set there and trims the disk cache when the disk cache is on, frees
    // the set and returns its slot (0 when no slot is used).
    int EvictCharSet(Status* disk = nullptr);

    // The disk cache. SaveCharSet writes the slot's set (skipping sets the
    // disk cannot tell apart, see DiskStorable); LoadCharSet reads the set's
    // files into it.
    Status SaveCharSet(int slot);
    Status LoadCharSet(int slot);
    bool CharSetOnDisk(const TFont& font, const TFont3D& font3D) const;
    Status TrimDiskCache();

    // Renders character `ch` into the set in `slot` (replacing a cell already
    // there) and sets font3D.CellOverlap and the set's own to -overlap.
    // `font` and `font3D` carry the set's key values. False, changing
    // nothing, when the slot holds no set.
    bool RenderGlyph(const TFont& font, TFont3D& font3D, int slot, uint8_t ch);

    // Back to a new cache: every set freed, settings and counters reset.
    void Reset();

private:
    // Slots 1..n are used and n + 1 is free (or n is 1000).
    int UsedRunLength() const;
    // The cell bytes of the set in a slot; 0 for an empty one.
    int64_t SetBytes(int slot) const;

    TGlyphCacheSettings settings_;
    TCharSetTable charSets_;
    int evictCursor_ = 0;
    bool cacheTouched_ = false;
    int64_t glyphsRendered_ = 0;
    // CacheMemoryUsed's sum, walked again when recount_ is set.
    mutable int64_t cellBytes_ = 0;
    mutable bool recount_ = false;
};

} // namespace plk
