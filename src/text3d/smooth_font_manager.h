#pragma once
// The glyph cache's settings component. Its properties read and write the
// cache settings of the engine it serves, so every manager of one engine
// sees and changes the same values. Creating one switches the disk cache
// on; an owner that wants other values sets them right after (the main
// window: 3000000 bytes in memory, the disk cache off).
#include "font3d.h"
#include "platform/result.h"
#include "platform/tfont.h"
#include "text_engine.h"

#include <QString>
#include <cstdint>
#include <string_view>

namespace plk {

class TSmoothFontManager3D {
public:
    explicit TSmoothFontManager3D(TextEngine& engine);
    // Close(), its error dropped: a destructor has no one to tell.
    ~TSmoothFontManager3D();
    TSmoothFontManager3D(const TSmoothFontManager3D&) = delete;
    TSmoothFontManager3D& operator=(const TSmoothFontManager3D&) = delete;

    int32_t MemoryCacheSizeMax() const;
    void SetMemoryCacheSizeMax(int32_t bytes);
    int32_t DiskCacheSizeMax() const;
    void SetDiskCacheSizeMax(int32_t bytes);
    QString DiskCacheDirectory() const;
    void SetDiskCacheDirectory(const QString& directory);
    bool UseDiskCache() const;
    void SetUseDiskCache(bool on);

    // What the destructor does, once: when the cache has been used and the
    // disk cache is on, saves every used set (slots 1, 2, ... while used)
    // and trims the disk cache. The sets stay in memory.
    Status Close();

    // Obtain the set for (font, font3D) and render what is missing of it:
    // one character (its code modulo 256), every character of `text`
    // (Windows-1252 bytes), or the codes 32 to 122.
    Status FillMemoryCacheChar(const TFont& font, TFont3D& font3D, int ch);
    Status FillMemoryCacheString(const TFont& font, TFont3D& font3D, std::string_view text);
    Status FillMemoryCacheAlphaNumeric(const TFont& font, TFont3D& font3D);

    // Saves every used set whatever UseDiskCache says, without trimming.
    Status WriteMemoryCacheToDiskCache();

private:
    Status FillCodes(const TFont& font, TFont3D& font3D, int first, int last);
    Status SaveAll();

    TextEngine& engine_;
    bool closed_ = false;
};

} // namespace plk
