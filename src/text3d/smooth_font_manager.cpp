/*
 * Fills the engine's glyph cache ahead of drawing and writes it to disk on request or at the end.
 * The settings live in the engine's cache, not here. The fill methods obtain the character set for
 * a font, draw only what it still lacks and return the status of its disk side.
 */
#include "smooth_font_manager.h"

namespace plk {

// Switches the disk cache on whatever the setting was before.
TSmoothFontManager3D::TSmoothFontManager3D(TextEngine& engine) : engine_(engine) {
    engine_.Cache().Settings().UseDiskCache = true;
}

TSmoothFontManager3D::~TSmoothFontManager3D() {
    // A cache that cannot be saved at the end costs the next run a fresh
    // drawing; there is nobody left to tell.
    (void)Close();
}

int32_t TSmoothFontManager3D::MemoryCacheSizeMax() const {
    return engine_.Cache().Settings().MemoryCacheSizeMax;
}
void TSmoothFontManager3D::SetMemoryCacheSizeMax(int32_t bytes) {
    engine_.Cache().Settings().MemoryCacheSizeMax = bytes;
}
int32_t TSmoothFontManager3D::DiskCacheSizeMax() const {
    return engine_.Cache().Settings().DiskCacheSizeMax;
}
void TSmoothFontManager3D::SetDiskCacheSizeMax(int32_t bytes) {
    engine_.Cache().Settings().DiskCacheSizeMax = bytes;
}
QString TSmoothFontManager3D::DiskCacheDirectory() const {
    return engine_.Cache().Settings().DiskCacheDirectory;
}
void TSmoothFontManager3D::SetDiskCacheDirectory(const QString& directory) {
    engine_.Cache().Settings().DiskCacheDirectory = directory;
}
bool TSmoothFontManager3D::UseDiskCache() const {
    return engine_.Cache().Settings().UseDiskCache;
}
void TSmoothFontManager3D::SetUseDiskCache(bool on) {
    engine_.Cache().Settings().UseDiskCache = on;
}

// Stops at the first unused slot, so used slots have to lie together from 1 up. A failure leaves
// the slots after it unsaved.
Status TSmoothFontManager3D::SaveAll() {
    GlyphCache& cache = engine_.Cache();
    for (int slot = 1; slot <= GlyphCache::kSlotCount && cache.CharSets().SlotUsed(slot); ++slot)
        if (Status s = cache.SaveCharSet(slot); !s) return s;
    return Status::Ok();
}

Status TSmoothFontManager3D::Close() {
    if (closed_) return Status::Ok();
    // Set before the work: a failed save isn't tried again by the destructor, and a second call
    // returns Ok.
    closed_ = true;
    GlyphCache& cache = engine_.Cache();
    if (!cache.CacheTouched() || !cache.Settings().UseDiskCache) return Status::Ok();
    if (Status s = SaveAll(); !s) return s;
    return cache.TrimDiskCache();
}

// The last code is included; both ends must lie in 0 to 255, as nothing here checks them.
Status TSmoothFontManager3D::FillCodes(const TFont& font, TFont3D& font3D, int first, int last) {
    const TObtainedCharSet cs = engine_.Cache().ObtainCharSet(font, font3D);
    for (int code = first; code <= last; ++code)
        if (!cs.Set->Chars[size_t(code)].Rendered())
            engine_.RenderGlyph(cs.Set->Font, font3D, cs.Slot, uint8_t(code));
    return cs.Disk;
}

Status TSmoothFontManager3D::FillMemoryCacheChar(const TFont& font, TFont3D& font3D, int ch) {
    // Brings negative numbers into 0 to 255 too: 300 gives 44, -1 gives 255.
    const int code = ((ch % 256) + 256) % 256;
    return FillCodes(font, font3D, code, code);
}

Status TSmoothFontManager3D::FillMemoryCacheString(const TFont& font, TFont3D& font3D,
                                                   std::string_view text) {
    const TObtainedCharSet cs = engine_.Cache().ObtainCharSet(font, font3D);
    // The casts matter where char is signed: byte 233 would otherwise index as -23.
    for (const char c : text)
        if (!cs.Set->Chars[uint8_t(c)].Rendered())
            engine_.RenderGlyph(cs.Set->Font, font3D, cs.Slot, uint8_t(c));
    return cs.Disk;
}

Status TSmoothFontManager3D::FillMemoryCacheAlphaNumeric(const TFont& font, TFont3D& font3D) {
    return FillCodes(font, font3D, 32, 122);
}

// Unlike Close, this doesn't ask whether the cache was touched or the disk cache is on, and trims
// nothing.
Status TSmoothFontManager3D::WriteMemoryCacheToDiskCache() {
    return SaveAll();
}

} // namespace plk
