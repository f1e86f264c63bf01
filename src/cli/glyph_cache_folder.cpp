#include "glyph_cache_folder.h"

#include "font_inputs.h"
#include "platform/ansi_text.h"
#include "platform/own_folder.h"
#include "text3d/disk_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <sys/stat.h>
#include <utility>

namespace plk::cli {

namespace {

// A record lists a few hundred paths; anything much larger is not one.
constexpr qint64 kMaxRecordBytes = 4 << 20;

const QString kRecordName = QStringLiteral("fonts.record");
// Another run holds the record's lock for the milliseconds of a write.
constexpr std::chrono::milliseconds kRecordLockWait{1000};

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

// The font names of the sets the folder holds, from their headers: sets
// evicted during the run, or saved by other runs, are drawn from font files
// the record must name as well as those of the sets still in memory.
QSet<QString> FontNamesIn(const OwnFolder& folder) {
    QSet<QString> names;
    for (const QString& file : folder.Names()) {
        // Shaped cells name their faces by identity, which tells a changed file.
        if (!file.endsWith(QLatin1String(".Hdr")) || file.startsWith(QLatin1String("S-"))) continue;
        const auto bytes = folder.Read(file, TCharSetHeader::kSize);
        if (!bytes) continue;
        if (const auto header = TCharSetHeader::Decode(*bytes))
            names.insert(AnsiToQString(header->Name));
    }
    return names;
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
    if (record && FontConfigurationUnchanged(*record)) {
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
    text_.Engine().SetShapedCellFolder(folder_);
}

void GlyphCacheFolder::Finish() {
    if (folder_.isEmpty()) return;
    TSmoothFontManager3D& manager = text_.FontManager();
    TextEngine& engine = text_.Engine();
    engine.RenderMeasuredCells();
    const bool newSets = engine.Cache().GlyphsRendered() != 0;
    const bool newShaped = engine.ShapedCells().DiskChanged();
    if (!newSets && !newShaped) {
        // Every glyph came from the folder (or none was drawn).
        manager.SetUseDiskCache(false);
        return;
    }
    // The record names the font files of every set, in memory or in the
    // folder, and is written before the sets in memory are saved: a set on
    // disk whose files it does not name could outlive a change of those
    // files. Taken before the glyphs are saved: they were drawn under this
    // configuration.
    QSet<QString> names = FontNamesIn(handle_);
    const TCharSetTable& sets = std::as_const(text_.Engine().Cache()).CharSets();
    for (int slot = 1; slot <= TCharSetTable::kSlotCount && sets.SlotUsed(slot); ++slot)
        names.insert(sets.CharSet(slot)->Font.Name);
    QByteArrayList fontFiles;
    for (const QString& name : names) {
        TFont font;
        font.Name = name;
        fontFiles << FontFilesOf(font.ToQFont());
    }
    {
        // Other runs add their files to the same record: each takes in what
        // the others wrote.
        const FolderLock lock(handle_, kRecordName + QStringLiteral(".Lck"), kRecordLockWait);
        const auto current = lock.Locked() ? handle_.Read(kRecordName, kMaxRecordBytes)
                                           : Result<QByteArray>(Error{});
        if (!lock.Locked() ||
            !handle_.Write(kRecordName,
                           FontConfigurationRecord(fontFiles, current ? *current : QByteArray()))) {
            manager.SetUseDiskCache(false);
            engine.SetShapedCellFolder(QString());
            return;
        }
    }
    // A set or a cell that cannot be saved is drawn afresh next time, nothing else.
    (void)engine.SaveShapedCells();
    if (newSets) {
        (void)manager.Close();
    } else {
        manager.SetUseDiskCache(false);
    }
    // The sets' trim saw the shaped cells too; without new sets the folder
    // is trimmed here, to the same budget.
    if (newShaped && !newSets) (void)TrimDiskCacheFolder(handle_, kBudget);
}

} // namespace plk::cli
