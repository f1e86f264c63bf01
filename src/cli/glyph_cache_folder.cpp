#include "glyph_cache_folder.h"

#include "platform/font_inputs.h"
#include "platform/safe_file.h"
#include "text3d/disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>

namespace plk::cli {

namespace {

// A record lists a few hundred paths; anything much larger is not one.
constexpr qint64 kMaxRecordBytes = 4 << 20;

QString RecordFile(const QString& folder) {
    return folder + QStringLiteral("/fonts.record");
}

// Deletes the folders of other builds and environments not used for
// kUnusedDays: each new build makes a folder of its own, and the old ones
// would otherwise stay for good. Only folders named as ours go.
void DeleteUnusedFolders(const QString& parent, const QString& keep) {
    static const QRegularExpression ours(QStringLiteral("^[0-9a-f]{32}$"));
    const QDateTime before =
        QDateTime::currentDateTimeUtc().addDays(-GlyphCacheFolder::kUnusedDays);
    for (const QString& name :
         QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = parent + u'/' + name;
        if (folder == keep || !ours.match(name).hasMatch()) continue;
        const QFileInfo record(RecordFile(folder));
        const QDateTime used = (record.exists() ? record : QFileInfo(folder)).lastModified();
        if (used >= before) continue;
        RemoveFile(RecordFile(folder));
        if (TrimDiskCacheFolder(folder, 0)) QDir(parent).rmdir(name);
    }
}

} // namespace

GlyphCacheFolder::GlyphCacheFolder(ButtonTextRenderer& text) : text_(text) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (root.isEmpty()) return;
    const QByteArray digest =
        QCryptographicHash::hash(FontProgramKey(), QCryptographicHash::Sha256).toHex().left(32);
    folder_ = root + QStringLiteral("/plakorin/glyphs/") + QString::fromLatin1(digest);
    const auto record = ReadWholeFileNoLargerThan(RecordFile(folder_), kMaxRecordBytes);
    trusted_ = record && FontConfigurationUnchanged(*record);
    if (trusted_) {
        // Its time tells when it was last used.
        ::utimensat(AT_FDCWD, QFile::encodeName(RecordFile(folder_)).constData(), nullptr, 0);
    } else {
        DeleteUnusedFolders(QFileInfo(folder_).path(), folder_);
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
    // Without its record the folder is not trusted next time: a failed write
    // costs a fresh drawing, nothing else.
    if (manager.Close() && !trusted_) (void)WriteFileAtomically(RecordFile(folder_), record);
}

} // namespace plk::cli
