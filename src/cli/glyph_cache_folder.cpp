#include "glyph_cache_folder.h"

#include "platform/font_inputs.h"
#include "platform/own_folder.h"
#include "text3d/disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

namespace plk::cli {

namespace {

// A record lists a few hundred paths; anything much larger is not one.
constexpr qint64 kMaxRecordBytes = 4 << 20;

const QString kRecordName = QStringLiteral("fonts.record");

// Deletes the folders of other builds and environments not used for
// kUnusedDays: each new build makes a folder of its own, and the old ones
// would otherwise stay for good. Only folders named as ours go, and only
// those that are really folders of this user (a link to another folder is
// never followed into).
void DeleteUnusedFolders(const OwnFolder& parent, const QString& keep) {
    static const QRegularExpression ours(QStringLiteral("^[0-9a-f]{32}$"));
    const time_t before =
        QDateTime::currentDateTimeUtc().addDays(-GlyphCacheFolder::kUnusedDays).toSecsSinceEpoch();
    for (const QString& name : parent.Names()) {
        if (name == keep || !ours.match(name).hasMatch()) continue;
        const Result<OwnFolder> folder = parent.OpenChild(name, false);
        if (!folder) continue;
        std::optional<struct stat> used = folder->Entry(kRecordName);
        if (!used || !S_ISREG(used->st_mode)) used = folder->Self();
        if (!used || used->st_mtim.tv_sec >= before) continue;
        folder->Remove(kRecordName);
        if (TrimDiskCacheFolder(*folder, 0)) parent.RemoveFolder(name);
    }
}

// The folders below the user's cache folder, each made private when
// missing and refused when it is a link or not the user's alone.
Result<OwnFolder> OpenFolderChain(const QString& root, const QStringList& names) {
    Result<OwnFolder> folder = OwnFolder::Open(root + u'/' + names.first(), true);
    for (qsizetype i = 1; folder && i < names.size(); ++i)
        folder = folder->OpenChild(names[i], true);
    return folder;
}

} // namespace

GlyphCacheFolder::GlyphCacheFolder(ButtonTextRenderer& text) : text_(text) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (root.isEmpty()) return;
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(FontProgramKey(), QCryptographicHash::Sha256).toHex().left(32));
    Result<OwnFolder> glyphs =
        OpenFolderChain(root, {QStringLiteral("plakorin"), QStringLiteral("glyphs")});
    if (!glyphs) return;
    Result<OwnFolder> folder = glyphs->OpenChild(digest, true);
    if (!folder) return;
    const auto record = folder->Read(kRecordName, kMaxRecordBytes);
    trusted_ = record && FontConfigurationUnchanged(*record);
    if (trusted_) {
        // Its time tells when it was last used.
        folder->Touch(kRecordName);
    } else {
        DeleteUnusedFolders(*glyphs, digest);
        // The record goes first: a run that trusts the folder from here on
        // would take glyphs from the old configuration.
        folder->Remove(kRecordName);
        if (!TrimDiskCacheFolder(*folder, 0)) return;
    }
    folder_ = folder->Path();
    handle_ = std::move(*folder);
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
    if (manager.Close() && !trusted_) handle_.Write(kRecordName, record);
}

} // namespace plk::cli
