/*
 * Stores a rendered character set as a pair of files and reads it back: a fixed-size .Hdr with key
 * values, cell sizes and checksum, and a .Dat with the bare cells one after another.
 * DiskCacheFileStem derives both names from the set's typeface and effect. Saving packs the cells,
 * encodes the header and writes the pair under a lock; loading takes the same lock, checks key,
 * sizes and checksum in turn, and changes the set after the last check. Trimming works on the
 * folder as a whole and deletes the oldest pairs until the rest fits a budget.
 */
#include "disk_cache.h"

#include "char_set_key.h"
#include "glyph_effects.h"
#include "platform/ansi_text.h"
#include "platform/own_folder.h"
#include "platform/safe_file.h"
#include "shaped_disk_cache.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>
#include <zlib.h>

namespace plk {

namespace {

// Offsets inside the header record.
constexpr int kOffPixelHeight = 0;
constexpr int kOffPointSize = 4;
constexpr int kOffPixelsPerInch = 8;
// One length byte, with the characters following from offset 13.
constexpr int kOffName = 12;
constexpr int kOffStyle = 113;
constexpr int kOffPitch = 114;
constexpr int kOffAltitude = 116;
constexpr int kOffBorderHeight = 120;
constexpr int kOffShadowColor = 124;
constexpr int kOffViewDirection = 128;
constexpr int kOffCellOverlap = 132;
constexpr int kOffShadowStyle = 136;
constexpr int kOffSite = 137;
// 256 widths of four bytes end at 140 + 1024 = 1164, where the heights start; those end at 2188,
// the record size.
constexpr int kOffWidths = 140;
constexpr int kOffHeights = 1164;
// The checksum lies in the last four bytes of the name field: 12 + 1 + 96 = 109, and 109 + 4 =
// 113, where Style starts. A name of up to 96 bytes leaves them free; a longer one runs over them.
constexpr int kOffChecksum = TCharSetHeader::kChecksumOffset;
static_assert(kOffHeights + 4 * TSmoothZeichensatz::kCharCount == TCharSetHeader::kSize);
static_assert(kOffName + 1 + TCharSetHeader::kMaxCheckedNameBytes == kOffChecksum);
static_assert(kOffChecksum + 4 == kOffStyle);

// Anything larger in a data file is damage, not a set this engine made:
// cells are at most kMaxCellSide square, and 256 MB of cells is far beyond
// what any real typeface and effect give.
constexpr int64_t kMaxDataBytes = int64_t(1) << 28;
// Cells overlap by the effect lengths (each bounded by the renderer) and the
// diffuse and italic extras: never by more than two cell sides.
constexpr int32_t kMinCellOverlap = -2 * GlyphLimits::kMaxCellSide;

// Stores the lowest byte first whatever the machine's own order, so 300 becomes 2C 01 00 00 and -1
// becomes four bytes FF.
void PutInt32(QByteArray& b, int offset, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char(uint8_t(u >> (8 * i)));
}

int32_t GetInt32(const QByteArray& b, int offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// Saturates instead of wrapping round. DiskStorable turns down lengths that would be cut here,
// since two of them could look equal.
int32_t Hundredths32(double v) {
    const int64_t h = KeyHundredths(v);
    return int32_t(std::clamp<int64_t>(h, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

QString DamagedFileMessage(const QString& fileName) {
    return QStringLiteral("Damaged font cache file %1").arg(fileName);
}

QString FileErrorMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("%1: %2").arg(fileName, reason);
}

QString FolderOf(const QString& directory) {
    return directory.isEmpty() ? QStringLiteral(".") : directory;
}

// A rendered entry has both sizes within the renderer's bounds; an entry
// that is not rendered has both -1.
bool ValidEntry(int32_t w, int32_t h) {
    if (w == -1 && h == -1) return true;
    // A -1 beside a real size is refused here, while 0 passes as a rendered cell without bytes.
    return w >= 0 && h >= 0 && w <= GlyphLimits::kMaxCellSide && h <= GlyphLimits::kMaxCellSide;
}

// CellOverlap, the cell sizes and the checksum come out of rendering and are left out.
// Antialiasing has no header field; the file name tells it apart.
bool SameKeyFields(const TCharSetHeader& a, const TCharSetHeader& b) {
    return a.PixelHeight == b.PixelHeight && a.PointSize == b.PointSize &&
           a.PixelsPerInch == b.PixelsPerInch && a.Name == b.Name && a.Style == b.Style &&
           a.Pitch == b.Pitch && a.Altitude == b.Altitude && a.BorderHeight == b.BorderHeight &&
           a.ShadowColor == b.ShadowColor && a.ViewDirection == b.ViewDirection &&
           a.ShadowStyle == b.ShadowStyle && a.Site == b.Site;
}

int64_t EntryBytes(int32_t w, int32_t h) {
    // Unrendered entries need their own test, since -1 * -1 * 3 would count 3 bytes. A cell of 10
    // by 20 counts 600.
    return (w == -1 && h == -1) ? 0 : int64_t(w) * h * 3;
}

// The names DiskCacheBaseName gives: style bits, pitch, then the eight
// numbers (some of them signed), the antialiasing flag, shadow style and
// site, then the font name.
bool IsCacheDataFileName(const QString& fileName) {
    // TrimDiskCacheFolder deletes what matches, so a change to the order or ranges in
    // DiskCacheFileStem has to be made here as well.
    static const QRegularExpression pattern(
        QStringLiteral("^(1[0-5]|[0-9])[0-2](-?[0-9]+){6}[01][0-2][0-2].*\\.Dat$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch() || IsShapedCellDataFileName(fileName);
}

} // namespace

// The header comes by value, so blanking its checksum bytes touches a copy. The blanking gives the
// writer, who has no checksum yet, and the reader, who has one, the same input. One CRC-32 runs
// over the header and on over the cells, which ties the two files to each other.
uint32_t CachePairChecksum(QByteArray header, int checksumOffset, const QByteArray& cells) {
    for (int i = 0; i < 4; ++i)
        header[checksumOffset + i] = '\0';
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(header.constData()), size_t(header.size()));
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(cells.constData()), size_t(cells.size()));
    return uint32_t(crc);
}

QString CachePairLockName(const QString& stem) {
    return stem + QStringLiteral(".Lck");
}

QString CachePairInUseMessage(const QString& base) {
    return QStringLiteral("%1: the font cache pair is in use by another process").arg(base);
}

// Holds the pair's lock from before the first write until it returns, so that a reader taking the
// same lock does not meet half a pair. Should the process stop between the writes, the new header
// stands beside older cells, which the size and checksum tests of LoadCharSetFiles are there to
// notice.
Status WriteCachePair(const OwnFolder& folder, const QString& stem, const QByteArray& header,
                      const QByteArray& cells) {
    const FolderLock lock(folder, CachePairLockName(stem), kCachePairLockWait);
    if (!lock.Locked()) return Error{CachePairInUseMessage(folder.PathOf(stem))};
    const QString headerName = stem + QStringLiteral(".Hdr");
    if (Status s = folder.Write(headerName, header); !s) return s;
    if (Status s = folder.Write(stem + QStringLiteral(".Dat"), cells); !s) {
        folder.Remove(headerName); // never leave a header without its cells
        return s;
    }
    return Status::Ok();
}

// Starts from a zeroed record, so the unused end of the name and the bytes between fields come out
// the same each time, and with them the checksum.
QByteArray TCharSetHeader::Encode() const {
    QByteArray b(kSize, '\0');
    PutInt32(b, kOffPixelHeight, PixelHeight);
    PutInt32(b, kOffPointSize, PointSize);
    PutInt32(b, kOffPixelsPerInch, PixelsPerInch);
    const size_t n = std::min<size_t>(Name.size(), kMaxNameBytes);
    b[kOffName] = char(uint8_t(n));
    for (size_t i = 0; i < n; ++i)
        b[kOffName + 1 + int(i)] = Name[i];
    b[kOffStyle] = char(Style);
    b[kOffPitch] = char(Pitch);
    PutInt32(b, kOffAltitude, Altitude);
    PutInt32(b, kOffBorderHeight, BorderHeight);
    PutInt32(b, kOffShadowColor, ShadowColor);
    PutInt32(b, kOffViewDirection, ViewDirection);
    PutInt32(b, kOffCellOverlap, CellOverlap);
    b[kOffShadowStyle] = char(ShadowStyle);
    b[kOffSite] = char(Site);
    for (int i = 0; i < TSmoothZeichensatz::kCharCount; ++i) {
        PutInt32(b, kOffWidths + 4 * i, Widths[size_t(i)]);
        PutInt32(b, kOffHeights + 4 * i, Heights[size_t(i)]);
    }
    // In a name of 97 to 100 bytes these places hold characters, so no checksum is written;
    // LoadCharSetFiles does not accept such names.
    if (n <= size_t(kMaxCheckedNameBytes)) PutInt32(b, kOffChecksum, int32_t(Checksum));
    return b;
}

// Checks the record size and the name length, on which its own reads depend. Cell sizes and
// CellOverlap are passed on as stored, for LoadCharSetFiles to judge.
Result<TCharSetHeader> TCharSetHeader::Decode(const QByteArray& b) {
    if (b.size() != kSize) return Error{QStringLiteral("wrong header size")};
    TCharSetHeader h;
    h.PixelHeight = GetInt32(b, kOffPixelHeight);
    h.PointSize = GetInt32(b, kOffPointSize);
    h.PixelsPerInch = GetInt32(b, kOffPixelsPerInch);
    const int n = uint8_t(b[kOffName]);
    if (n > kMaxNameBytes) return Error{QStringLiteral("name longer than 100 characters")};
    h.Name.assign(b.constData() + kOffName + 1, size_t(n));
    h.Style = uint8_t(b[kOffStyle]);
    h.Pitch = uint8_t(b[kOffPitch]);
    h.Altitude = GetInt32(b, kOffAltitude);
    h.BorderHeight = GetInt32(b, kOffBorderHeight);
    h.ShadowColor = GetInt32(b, kOffShadowColor);
    h.ViewDirection = GetInt32(b, kOffViewDirection);
    h.CellOverlap = GetInt32(b, kOffCellOverlap);
    h.ShadowStyle = uint8_t(b[kOffShadowStyle]);
    h.Site = uint8_t(b[kOffSite]);
    for (int i = 0; i < TSmoothZeichensatz::kCharCount; ++i) {
        h.Widths[size_t(i)] = GetInt32(b, kOffWidths + 4 * i);
        h.Heights[size_t(i)] = GetInt32(b, kOffHeights + 4 * i);
    }
    h.Checksum = uint32_t(GetInt32(b, kOffChecksum));
    return h;
}

// Gives the key in its disk form, with the name in ANSI and lengths in whole hundredths. Loading
// compares with a header made the same way, so both sides have gone through the same rounding.
// Checksum is left to the caller, as it also needs the cells.
TCharSetHeader HeaderOf(const TSmoothZeichensatz& set) {
    TCharSetHeader h;
    h.PixelHeight = set.Font.Height();
    h.PointSize = set.Font.Size();
    h.PixelsPerInch = set.Font.PixelsPerInch;
    h.Name = QStringToAnsi(set.Font.Name);
    if (h.Name.size() > size_t(TCharSetHeader::kMaxNameBytes))
        h.Name.resize(TCharSetHeader::kMaxNameBytes);
    h.Style = set.Font.Style;
    h.Pitch = set.Font.Pitch;
    h.Altitude = Hundredths32(set.Font3D.Altitude());
    h.BorderHeight = Hundredths32(set.Font3D.Border().Height());
    h.ShadowColor = set.Font3D.Shadow().Color();
    h.ViewDirection = set.Font3D.ViewDirection();
    h.CellOverlap = set.Font3D.CellOverlap;
    h.ShadowStyle = set.Font3D.Shadow().Style();
    h.Site = set.Font3D.Site();
    for (int i = 0; i < TSmoothZeichensatz::kCharCount; ++i) {
        h.Widths[size_t(i)] = set.Chars[size_t(i)].Width;
        h.Heights[size_t(i)] = set.Chars[size_t(i)].Height;
    }
    return h;
}

// Tells whether a key survives the way through header and file name. Smoothing is recorded in
// neither, so hard-edged typefaces are refused. A name over 96 bytes would leave no room for the
// checksum, and lengths beyond about 21 million pixels would be clamped to one value.
bool DiskStorable(const TFont& font, const TFont3D& font3D) {
    if (!font.Smoothing) return false;
    const std::string ansi = QStringToAnsi(font.Name);
    if (ansi.size() > size_t(TCharSetHeader::kMaxCheckedNameBytes)) return false;
    if (AnsiToQString(ansi) != font.Name) return false; // the header could not tell it apart
    const auto fits = [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    };
    return fits(KeyHundredths(font3D.Altitude())) && fits(KeyHundredths(font3D.Border().Height()));
}

// Strings the values together without separators: style 1, pitch 0, size 16, height -22, Altitude
// 3, Border.Height 1, Shadow.Color 128, ViewDirection 1, antialiasing on, shadow style 0, Site 2
// and Arial give 1016-2230010012800100102Arial. Different keys can share a name, as size 1 with
// height 12 and size 11 with height 2 both read 112, so the header repeats the key for loading to
// compare.
QString DiskCacheFileStem(const TFont& font, const TFont3D& font3D) {
    QString name = font.Name;
    // A separator would turn the name into a path. The names a/b and a_b then share a stem, and
    // the name in the header tells them apart.
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32) c = u'_';
    QString stem;
    stem += QString::number(font.Style);
    stem += QString::number(font.Pitch);
    stem += QString::number(font.Size());
    stem += QString::number(font.Height());
    stem += QString::number(KeyHundredths(font3D.Altitude()));
    stem += QString::number(KeyHundredths(font3D.Border().Height()));
    stem += QString::number(int(font3D.Shadow().Color()) * 100);
    stem += QString::number(int(font3D.ViewDirection()) * 100);
    stem += font3D.Antialiasing() ? u'1' : u'0';
    stem += QString::number(font3D.Shadow().Style());
    stem += QString::number(font3D.Site());
    stem += name;
    return stem;
}

QString DiskCacheBaseName(const QString& directory, const TFont& font, const TFont3D& font3D) {
    return FolderOf(directory) + u'/' + DiskCacheFileStem(font, font3D);
}

Status SaveCharSetFiles(const QString& directory, const TSmoothZeichensatz& set) {
    const Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), true);
    if (!folder) return Error{folder.message()};
    const QString stem = DiskCacheFileStem(set.Font, set.Font3D);

    QByteArray cells;
    cells.reserve(qsizetype(std::min<int64_t>(set.CellBytes(), kMaxDataBytes)));
    // Cells follow each other in code order without an index; a reader finds each one by adding up
    // the header's sizes.
    for (const TGlyphEntry& e : set.Chars) {
        if (!e.Rendered()) continue;
        const int64_t n = EntryBytes(e.Width, e.Height);
        // The file must hold just the bytes the sizes promise. Extra data is cut and missing bytes
        // become zeros, or the cells after this one would be read shifted.
        const int64_t have = std::min<int64_t>(n, int64_t(e.Data.size()));
        cells.append(reinterpret_cast<const char*>(e.Data.data()), qsizetype(have));
        if (have < n) cells.append(qsizetype(n - have), '\0');
    }
    TCharSetHeader header = HeaderOf(set);
    // The header is encoded once for the checksum and again below with the checksum in place.
    header.Checksum = CachePairChecksum(header.Encode(), kOffChecksum, cells);

    return WriteCachePair(*folder, stem, header.Encode(), cells);
}

// Takes the wanted key from the set's own Font and Font3D, and fills Chars and CellOverlap. An
// error or KeyMismatch leaves the set as it was.
Result<TDiskLoad> LoadCharSetFiles(const QString& directory, TSmoothZeichensatz& set) {
    const Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), false);
    if (!folder) return Error{folder.message()};
    const QString stem = DiskCacheFileStem(set.Font, set.Font3D);
    const QString headerName = folder->PathOf(stem + QStringLiteral(".Hdr"));
    const QString dataName = folder->PathOf(stem + QStringLiteral(".Dat"));

    const FolderLock lock(*folder, CachePairLockName(stem), kCachePairLockWait);
    // A folder reported as read-only is read without the lock; any other failure to get it is an
    // error.
    if (!lock.Locked() && !lock.FolderReadOnly())
        return Error{CachePairInUseMessage(folder->PathOf(stem))};
    // With kSize as the limit, a longer file is reported as damaged and a shorter one as ending
    // early.
    const Result<QByteArray> bytes =
        folder->Read(stem + QStringLiteral(".Hdr"), TCharSetHeader::kSize);
    if (!bytes) {
        if (bytes.message() == kFileTooLarge) return Error{DamagedFileMessage(headerName)};
        return Error{FileErrorMessage(headerName, bytes.message())};
    }
    if (bytes->size() < TCharSetHeader::kSize)
        return Error{FileErrorMessage(headerName, kReadBeyondEnd)};
    const Result<TCharSetHeader> decoded = TCharSetHeader::Decode(*bytes);
    if (!decoded) return Error{DamagedFileMessage(headerName)};
    const TCharSetHeader& h = *decoded;
    // Another key under the same file name is no damage, so it has a result of its own.
    if (!SameKeyFields(h, HeaderOf(set))) return TDiskLoad::KeyMismatch;

    if (h.CellOverlap > 0 || h.CellOverlap < kMinCellOverlap)
        return Error{DamagedFileMessage(headerName)};
    // Summed from sizes that ValidEntry has bounded and compared with kMaxDataBytes before a cell
    // is read, so a damaged header cannot ask for a huge read.
    int64_t total = 0;
    for (size_t i = 0; i < h.Widths.size(); ++i) {
        if (!ValidEntry(h.Widths[i], h.Heights[i])) return Error{DamagedFileMessage(headerName)};
        total += EntryBytes(h.Widths[i], h.Heights[i]);
    }
    if (total > kMaxDataBytes) return Error{DamagedFileMessage(headerName)};

    const Result<QByteArray> cells = folder->Read(stem + QStringLiteral(".Dat"), total);
    if (!cells) {
        if (cells.message() == kFileTooLarge) return Error{DamagedFileMessage(dataName)};
        return Error{FileErrorMessage(dataName, cells.message())};
    }
    // A file longer than total was turned away by the limit above, so this catches one that is too
    // short.
    if (cells->size() != total) return Error{FileErrorMessage(dataName, kReadBeyondEnd)};
    // Sizes can all be right and the bytes still wrong (a flipped bit, a
    // file zeroed): only the checksum tells.
    if (h.Name.size() > size_t(TCharSetHeader::kMaxCheckedNameBytes) ||
        CachePairChecksum(*bytes, kOffChecksum, *cells) != h.Checksum)
        return Error{DamagedFileMessage(dataName)};

    // Everything checked: now the set takes the cells.
    const auto* p = reinterpret_cast<const uint8_t*>(cells->constData());
    // p moves on by the same byte counts that were summed into total, so it ends exactly at the
    // end of the cells. An unrendered entry counts 0 and gets empty Data.
    for (size_t i = 0; i < h.Widths.size(); ++i) {
        TGlyphEntry& e = set.Chars[i];
        e.Width = h.Widths[i];
        e.Height = h.Heights[i];
        const int64_t n = EntryBytes(e.Width, e.Height);
        e.Data.assign(p, p + n);
        p += n;
    }
    set.Font3D.CellOverlap = h.CellOverlap;
    return TDiskLoad::Loaded;
}

// Looks at the header alone, which WriteCachePair removes when the cells cannot be written. The
// contents are not checked, so loading can still fail after a true.
bool CharSetFilesExist(const QString& directory, const TFont& font, const TFont3D& font3D) {
    const Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), false);
    if (!folder) return false;
    const auto header = folder->Entry(DiskCacheFileStem(font, font3D) + QStringLiteral(".Hdr"));
    return header && S_ISREG(header->st_mode);
}

Status TrimDiskCacheFolder(const QString& directory, int64_t budget) {
    Result<OwnFolder> folder = OwnFolder::Open(FolderOf(directory), false);
    if (!folder) {
        // Nothing to trim where there is no folder.
        if (!QFileInfo::exists(FolderOf(directory))) return Status::Ok();
        return Error{folder.message()};
    }
    return TrimDiskCacheFolder(*folder, budget);
}

// Counts each pair with its header and deletes until the total fits. With pairs of 600, 500 and
// 400 bytes, oldest first, and a budget of 1000, the total falls from 1500 to 900 after one
// deletion and the rest stays.
Status TrimDiskCacheFolder(const OwnFolder& folder, int64_t budget) {
    struct DataFile {
        QString name;
        int64_t size;
        timespec modified;
    };
    // Only this cache's own pairs: the folder may hold other files. Listed
    // in name order, so that the first listed wins among equal times.
    std::vector<DataFile> files;
    for (const QString& name : folder.Names()) {
        if (!IsCacheDataFileName(name)) continue;
        const std::optional<struct stat> st = folder.Entry(name);
        // A file may vanish between the listing and this look, and a folder may bear a matching
        // name; both are passed over.
        if (!st || S_ISDIR(st->st_mode)) continue;
        int64_t header = TCharSetHeader::kSize;
        if (IsShapedCellDataFileName(name)) {
            // Their headers grow with the cells they list.
            const auto hdr = folder.Entry(name.left(name.size() - 4) + QStringLiteral(".Hdr"));
            header = hdr && S_ISREG(hdr->st_mode) ? int64_t(hdr->st_size) : 0;
        }
        files.push_back({name, int64_t(st->st_size) + header, st->st_mtim});
    }
    int64_t total = 0;
    for (const DataFile& f : files)
        total += f.size;
    // Oldest first; among equal times the one listed first.
    std::stable_sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) {
        return a.modified.tv_sec != b.modified.tv_sec ? a.modified.tv_sec < b.modified.tv_sec
                                                      : a.modified.tv_nsec < b.modified.tv_nsec;
    });
    for (const DataFile& f : files) {
        if (budget >= total) break;
        const QString stem = f.name.left(f.name.size() - 4);
        // The header goes first, so an interruption leaves cells without a header, which
        // CharSetFilesExist does not report as a set. The result is ignored because the header may
        // be missing already, while a .Dat that cannot be deleted ends the trimming with an error.
        folder.Remove(stem + QStringLiteral(".Hdr"));
        if (!folder.Remove(f.name))
            return Error{QStringLiteral("Cannot delete file %1").arg(folder.PathOf(f.name))};
        total -= f.size;
    }
    return Status::Ok();
}

} // namespace plk
