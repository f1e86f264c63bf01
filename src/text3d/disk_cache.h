#pragma once
// The glyph disk cache: a character set kept as two files, a 2188-byte
// header (.Hdr) and the cells of its rendered entries (.Dat), named after
// the values of the set's key so that a set can be found again by name.
//
// The files are input like any other: a header whose sizes disagree with
// its data file, a short or overlong file, or absurd cell sizes give an
// error and nothing is read or written outside the bytes checked. For the
// drawing every such error is only a miss: the set is rendered afresh.
//
// Several processes may share the folder: each pair is written and read
// while holding its own lock file (base name + ".Lck"), so a reader never
// meets a header beside cells another writer left; a lock held for more
// than a second makes the other side give up (a miss).
//
// The folder is opened once per operation and every file is reached
// through it, never through a link: a link or a pipe planted at a file's
// name is replaced when the pair is written and is a miss when it is read.
// A folder that is itself a link, belongs to another user or that others
// may write to is not used at all (every operation fails, a miss).
#include "char_set.h"
#include "font3d.h"
#include "platform/own_folder.h"
#include "platform/result.h"
#include "platform/tfont.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace plk {

// The header record, little-endian, as the .Hdr file holds it.
struct TCharSetHeader {
    static constexpr int kSize = 2188;
    static constexpr int kMaxNameBytes = 100;
    // The last four bytes of the name field, past any name of at most
    // kMaxCheckedNameBytes, hold a checksum of the pair.
    static constexpr int kChecksumOffset = 109;
    static constexpr int kMaxCheckedNameBytes = 96;

    int32_t PixelHeight = 0;
    int32_t PointSize = 0;
    int32_t PixelsPerInch = 0;
    std::string Name; // Windows-1252 bytes, at most 100
    uint8_t Style = 0;
    uint8_t Pitch = 0;
    int32_t Altitude = 0;     // hundredths
    int32_t BorderHeight = 0; // hundredths
    int32_t ShadowColor = 0;
    int32_t ViewDirection = 0;
    int32_t CellOverlap = 0;
    uint8_t ShadowStyle = 0;
    uint8_t Site = 0;
    std::array<int32_t, TSmoothZeichensatz::kCharCount> Widths{};
    std::array<int32_t, TSmoothZeichensatz::kCharCount> Heights{};
    // CRC-32 of the header record (these four bytes zero) followed by the
    // data file: damage that keeps every size right still shows.
    uint32_t Checksum = 0;

    // Offsets: 0 pixel height, 4 point size, 8 pixels per inch, 12 name
    // (length byte and 100 characters), 113 style, 114 pitch, 116 altitude,
    // 120 wall height, 124 shadow darkness, 128 view direction, 132 cell
    // overlap, 136 shadow style, 137 site, 140 widths, 1164 heights. The
    // reserved bytes 115, 138 and 139 and the bytes after the name are 0,
    // but for the checksum at 109 when the name leaves room for it.
    QByteArray Encode() const;
    // Fails unless `bytes` is exactly one record.
    static Result<TCharSetHeader> Decode(const QByteArray& bytes);
};

// The header of a set: its key values, CellOverlap and entry sizes.
TCharSetHeader HeaderOf(const TSmoothZeichensatz& set);

// Whether a set with this key can be kept on disk. The file names have no
// room for edge smoothing, so only smoothed sets (the only kind the program
// draws) go there; key lengths beyond 32 bits of hundredths, and names too
// long to leave room for the checksum, stay in memory.
bool DiskStorable(const TFont& font, const TFont3D& font3D);

// DiskCacheDirectory + "/" + style bits, pitch, point size, pixel height,
// hundredths of Altitude and Border.Height, Shadow.Color x 100,
// ViewDirection x 100, 1 or 0 for Antialiasing, shadow style, site, then the
// font name; e.g. "FontCache3D/0016-21300100320013500020Arial" for Arial at 16
// points with the default effect. Folder separators in the font name become
// "_", so a name can never lead out of the folder; an empty folder name is
// the current directory.
QString DiskCacheBaseName(const QString& directory, const TFont& font, const TFont3D& font3D);
// The same without the folder.
QString DiskCacheFileStem(const TFont& font, const TFont3D& font3D);

// Writes the set's two files (creating the folder when missing), each
// replaced atomically; a failed data file takes its new header with it. A
// pair another process keeps locked for a second gives an error.
Status SaveCharSetFiles(const QString& directory, const TSmoothZeichensatz& set);

enum class TDiskLoad { Loaded, KeyMismatch };

// Reads the two files of the key of `set` (whose Font and Font3D carry the
// key) into its entries and CellOverlap. A header naming another key (two
// keys that differ only where the name has no room, or a renamed file)
// gives KeyMismatch and leaves the set untouched; a damaged pair (the
// checksum disagreeing with the bytes included) gives an error and leaves
// it untouched too.
Result<TDiskLoad> LoadCharSetFiles(const QString& directory, TSmoothZeichensatz& set);

// Whether the folder can be used and holds the header file of this key (a
// regular file: a link or a pipe there is no header).
bool CharSetFilesExist(const QString& directory, const TFont& font, const TFont3D& font3D);

// What every pair of cache files (character sets and shaped cells) shares:
// CRC-32 of the header (its four checksum bytes at `checksumOffset` taken as
// zero) followed by the data file; the lock file beside a pair; and the
// writing of a pair under that lock, header first, each file replaced
// atomically and a failed data file taking its new header with it.
// A lock held longer than kCachePairLockWait makes the other side give up,
// which for the cache is only a miss: a pair takes milliseconds to write.
constexpr std::chrono::milliseconds kCachePairLockWait{1000};
uint32_t CachePairChecksum(QByteArray header, int checksumOffset, const QByteArray& cells);
QString CachePairLockName(const QString& stem);
QString CachePairInUseMessage(const QString& base);
Status WriteCachePair(const OwnFolder& folder, const QString& stem, const QByteArray& header,
                      const QByteArray& cells);

// Deletes the oldest pairs (by the data file's modification time) until
// the data files plus their headers (2188 bytes each for a character set)
// fit in `budget` bytes, or none is left. Only files named as
// DiskCacheBaseName or ShapedCellFileStem names them count and go:
// whatever else the folder holds stays. A file that cannot be deleted stops
// the trim with an error.
Status TrimDiskCacheFolder(const QString& directory, int64_t budget);
Status TrimDiskCacheFolder(const OwnFolder& folder, int64_t budget);

} // namespace plk
