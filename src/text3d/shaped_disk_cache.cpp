/*
 * Packs the kept cells of one line key and face into a header and a block of pixels, and unpacks
 * them again. Saving builds both in memory, fills in the checksum last and hands them to
 * WriteCachePair. Loading checks the header step by step, works out from it how many pixel bytes
 * there must be, and only then reads and verifies those. Both directions share the offsets and
 * limits below, so a change of layout has to be made in both.
 */
#include "shaped_disk_cache.h"

#include "disk_cache.h"
#include "platform/own_folder.h"
#include "platform/safe_file.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace plk {

namespace {

constexpr char kMagic[4] = {'P', 'L', 'K', 'S'};
constexpr int kOffChecksum = 4;
// The key starts at byte 12, right after its length; the cell count follows it, then the entries.
// A key of 100 bytes puts the count at 112 and the first entry at 116.
constexpr int kOffKeyLength = 8;
constexpr int kEntryBytes = 20; // glyph id, offset, width, height, overlap
// Far beyond a real key or a real face's glyphs: larger is damage.
constexpr int kMaxKeyBytes = 64 << 10;
constexpr int kMaxCells = 1 << 16;
// The largest header the limits allow, 1376272 bytes; a load passes it to Read as the limit.
constexpr qint64 kMaxHeaderBytes = 12 + qint64(kMaxKeyBytes) + 4 + qint64(kMaxCells) * kEntryBytes;
constexpr int64_t kMaxDataBytes = int64_t(1) << 28;

void PutInt32(QByteArray& b, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b.append(char(uint8_t(u >> (8 * i))));
}

// The caller has to know that four bytes lie at the offset. The cast to uint8_t keeps a byte above
// 127 from spreading its sign over the higher ones.
int32_t GetInt32(const QByteArray& b, qsizetype offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

QByteArray FullKey(const std::string& lineKey, const QString& faceIdentity) {
    return QByteArray::fromStdString(lineKey) + '\n' + faceIdentity.toUtf8();
}

QString Damaged(const QString& path) {
    return QStringLiteral("Damaged font cache file %1").arg(path);
}

QString FolderOf(const QString& directory) {
    return directory.isEmpty() ? QStringLiteral(".") : directory;
}

} // namespace

QString ShapedCellFileStem(const std::string& lineKey, const QString& faceIdentity) {
    const QByteArray digest =
        QCryptographicHash::hash(FullKey(lineKey, faceIdentity), QCryptographicHash::Sha256);
    return QStringLiteral("S-") + QString::fromLatin1(digest.toHex().left(32));
}

// Has to follow the stem above and the ending the loader uses; toHex gives lower case digits.
bool IsShapedCellDataFileName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^S-[0-9a-f]{32}\\.Dat$"));
    return pattern.match(fileName).hasMatch();
}

Status SaveShapedCellFiles(const QString& directory, const std::string& lineKey,
                           const QString& faceIdentity,
                           const std::vector<const TShapedCellRecord*>& cells) {
    const QByteArray key = FullKey(lineKey, faceIdentity);
    if (key.size() > kMaxKeyBytes || cells.size() > size_t(kMaxCells))
        return Error{QStringLiteral("too large for the font cache")};
    QByteArray header(kMagic, 4);
    PutInt32(header, 0); // the checksum, below
    PutInt32(header, int32_t(key.size()));
    header += key;
    PutInt32(header, int32_t(cells.size()));
    QByteArray data;
    for (const TShapedCellRecord* c : cells) {
        const GlyphCell& g = c->Cell;
        // Three bytes a pixel: a cell of 10 by 12 takes 360. A negative side wraps to a huge
        // number here, but the next test refuses it before n is used.
        const size_t n = size_t(g.Width) * size_t(g.Height) * 3;
        if (g.Width < 0 || g.Height < 0 || g.Data.size() != n ||
            int64_t(data.size()) + int64_t(n) > kMaxDataBytes)
            return Error{QStringLiteral("a cell does not fit the font cache")};
        PutInt32(header, int32_t(c->Index));
        PutInt32(header, c->YOffset);
        PutInt32(header, g.Width);
        PutInt32(header, g.Height);
        PutInt32(header, g.Overlap);
        data.append(reinterpret_cast<const char*>(g.Data.data()), qsizetype(n));
    }
    // Only now are header and pixels complete. The loader repeats this with the field filled in,
    // hence the offset that marks it.
    const uint32_t crc = CachePairChecksum(header, kOffChecksum, data);
    for (int i = 0; i < 4; ++i)
        header[kOffChecksum + i] = char(uint8_t(crc >> (8 * i)));

    const Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), true);
    if (!folder) return Error{folder.message()};
    return WriteCachePair(*folder, ShapedCellFileStem(lineKey, faceIdentity), header, data);
}

Result<std::vector<TShapedCellRecord>> LoadShapedCellFiles(const QString& directory,
                                                           const std::string& lineKey,
                                                           const QString& faceIdentity) {
    const Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), false);
    if (!folder) return Error{folder.message()};
    const QString stem = ShapedCellFileStem(lineKey, faceIdentity);
    const QString headerName = stem + QStringLiteral(".Hdr");
    const QString dataName = stem + QStringLiteral(".Dat");

    const FolderLock lock(*folder, CachePairLockName(stem), kCachePairLockWait);
    // In a read-only folder the pair is read without the lock; the checksum over both files is
    // then what shows a pair that doesn't match.
    if (!lock.Locked() && !lock.FolderReadOnly())
        return Error{CachePairInUseMessage(folder->PathOf(stem))};
    const Result<QByteArray> header = folder->Read(headerName, kMaxHeaderBytes);
    if (!header) return Error{folder->PathOf(headerName) + QStringLiteral(": ") + header.message()};
    const QByteArray& h = *header;
    const QByteArray key = FullKey(lineKey, faceIdentity);
    if (h.size() < 12 || !h.startsWith(QByteArray(kMagic, 4)))
        return Error{Damaged(folder->PathOf(headerName))};
    const int32_t keyLength = GetInt32(h, kOffKeyLength);
    // 16 is the fixed 12 bytes plus the count, so the read of the count below stays inside the
    // header.
    if (keyLength < 0 || keyLength > kMaxKeyBytes || h.size() < 16 + qsizetype(keyLength))
        return Error{Damaged(folder->PathOf(headerName))};
    // Another key under the same name (digests can meet): not ours to take.
    if (h.mid(12, keyLength) != key)
        return Error{QStringLiteral("%1: cells of another key").arg(folder->PathOf(headerName))};
    const qsizetype countAt = 12 + keyLength;
    const int32_t count = GetInt32(h, countAt);
    // The size must fit exactly: with a key of 100 bytes and 3 cells, 112 + 4 + 60 = 176. This
    // also bounds the count before the vector is sized by it.
    if (count < 0 || count > kMaxCells || h.size() != countAt + 4 + qsizetype(count) * kEntryBytes)
        return Error{Damaged(folder->PathOf(headerName))};

    std::vector<TShapedCellRecord> cells(static_cast<size_t>(count));
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        const qsizetype at = countAt + 4 + qsizetype(i) * kEntryBytes;
        TShapedCellRecord& c = cells[size_t(i)];
        c.Index = uint32_t(GetInt32(h, at));
        c.YOffset = GetInt32(h, at + 4);
        c.Cell.Width = GetInt32(h, at + 8);
        c.Cell.Height = GetInt32(h, at + 12);
        c.Cell.Overlap = GetInt32(h, at + 16);
        if (c.Cell.Width < 0 || c.Cell.Height < 0 || c.Cell.Width > GlyphLimits::kMaxCellSide ||
            c.Cell.Height > GlyphLimits::kMaxCellSide)
            return Error{Damaged(folder->PathOf(headerName))};
        total += int64_t(c.Cell.Width) * c.Cell.Height * 3;
        if (total > kMaxDataBytes) return Error{Damaged(folder->PathOf(headerName))};
    }
    // A data file longer than total fails in Read and counts as damage; a shorter one is caught by
    // the size test below.
    const Result<QByteArray> data = folder->Read(dataName, total);
    if (!data) {
        if (data.message() == kFileTooLarge) return Error{Damaged(folder->PathOf(dataName))};
        return Error{folder->PathOf(dataName) + QStringLiteral(": ") + data.message()};
    }
    if (data->size() != total) return Error{folder->PathOf(dataName) + ": " + kReadBeyondEnd};
    if (CachePairChecksum(h, kOffChecksum, *data) != uint32_t(GetInt32(h, kOffChecksum)))
        return Error{Damaged(folder->PathOf(dataName))};

    const auto* p = reinterpret_cast<const uint8_t*>(data->constData());
    // The cell sizes add up to total, which the data was found to have, so p stops exactly at its
    // end.
    for (TShapedCellRecord& c : cells) {
        const size_t n = size_t(c.Cell.Width) * size_t(c.Cell.Height) * 3;
        c.Cell.Data.assign(p, p + n);
        p += n;
    }
    return cells;
}

} // namespace plk
