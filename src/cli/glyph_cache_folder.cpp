#include "glyph_cache_folder.h"

#include "platform/font_inputs.h"
#include "platform/safe_file.h"
#include "text3d/disk_cache.h"

#include <QCryptographicHash>

namespace plk::cli {

namespace {

// A record lists a few hundred paths; anything much larger is not one.
constexpr qint64 kMaxRecordBytes = 4 << 20;

QString RecordFile(const QString& folder) {
    return folder + QStringLiteral("/fonts.record");
}

QString CacheRoot() {
    const QString set = qEnvironmentVariable("XDG_CACHE_HOME");
    if (set.startsWith(u'/')) return set;
    const QString home = qEnvironmentVariable("HOME");
    return home.startsWith(u'/') ? home + QStringLiteral("/.cache") : QString();
}

} // namespace

GlyphCacheFolder::GlyphCacheFolder(ButtonTextRenderer& text) : text_(text) {
    const QString root = CacheRoot();
    if (root.isEmpty()) return;
    const QByteArray digest =
        QCryptographicHash::hash(FontProgramKey(), QCryptographicHash::Sha256).toHex().left(32);
    folder_ = root + QStringLiteral("/plakorin/glyphs/") + QString::fromLatin1(digest);
    const auto record = ReadWholeFileNoLargerThan(RecordFile(folder_), kMaxRecordBytes);
    trusted_ = record && FontConfigurationUnchanged(*record);
    if (!trusted_) {
        // The record goes first: a run that trusts the folder from here on
        // would take glyphs from the old configuration.
        RemoveFile(RecordFile(folder_));
        if (!TrimDiskCacheFolder(folder_, 0)) {
            folder_.clear();
            return;
        }
    }
    TSmoothFontManager3D& manager = text_.FontManager();
    manager.SetDiskCacheDirectory(folder_);
    manager.SetDiskCacheSizeMax(kBudget);
    manager.SetUseDiskCache(true);
}

void GlyphCacheFolder::Finish() {
    if (folder_.isEmpty()) return;
    TSmoothFontManager3D& manager = text_.FontManager();
    text_.Engine().RenderMeasuredCells();
    if (text_.Engine().Cache().GlyphsRendered() == 0) {
        // Every glyph came from the folder (or none was drawn).
        manager.SetUseDiskCache(false);
        return;
    }
    // Taken before the glyphs are saved: they were drawn under this one.
    const QByteArray record = trusted_ ? QByteArray() : FontConfigurationRecord();
    if (manager.Close() && !trusted_) WriteFileAtomically(RecordFile(folder_), record);
}

} // namespace plk::cli
