// Windows and OS/2 bitmaps: 1, 2, 4 and 8 bits with a palette (8 and 4 also
// run-length encoded), 16 and 32 bits with or without bit masks, 24 bits.
#include "byte_io.h"
#include "picture_decoders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace plk {

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

const QString kBmp = QStringLiteral("BMP");

struct BmpHeader {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0; // negative: rows top-down
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    std::array<uint32_t, 3> masks{};
    bool hasMasks = false;
    std::vector<QRgb> palette;
};

// One channel described by a bit mask, scaled to 0..255.
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit MaskChannel(uint32_t m) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    int operator()(uint32_t px) const {
        return max ? static_cast<int>((uint64_t((px & mask) >> shift) * 255 + max / 2) / max) : 0;
    }
};

Result<BmpHeader> ReadHeader(ByteReader& in) {
    BmpHeader h;
    if (in.U8() != 'B' || in.U8() != 'M') return Error{QStringLiteral("not a Windows bitmap")};
    in.Skip(8); // file size and reserved words, often wrong in the wild
    h.pixelOffset = in.Le32();
    h.infoSize = in.Le32();
    if (!in.ok()) return Error{kTruncatedReason};

    const size_t infoStart = 14;
    if (h.infoSize == 12) { // OS/2 1.x BITMAPCOREHEADER
        h.width = in.Le16();
        h.height = in.Le16();
        in.Le16(); // planes
        h.bitCount = in.Le16();
    } else if (h.infoSize >= 16 && h.infoSize <= 0x10000) {
        h.width = in.LeI32();
        h.height = in.LeI32();
        in.Le16(); // planes
        h.bitCount = in.Le16();
        if (h.infoSize >= 20) h.compression = in.Le32();
        if (h.infoSize >= 36) {
            in.Skip(12); // image size, resolution
            h.colorsUsed = in.Le32();
        }
        // OS/2 2.x headers (16 or 64 bytes) number their compressions differently.
        const bool os2 = h.infoSize == 16 || h.infoSize == 64;
        if (os2 && h.compression >= kBitFields)
            return Error{
                UnsupportedReason(kBmp, QStringLiteral("OS/2 compression %1").arg(h.compression))};
        if (!os2 && (h.compression == kBitFields || h.compression == kAlphaBitFields)) {
            // The masks follow a 40-byte header, or are part of a larger one.
            in.Seek(infoStart + 40);
            for (auto& m : h.masks)
                m = in.Le32();
            h.hasMasks = true;
        }
    } else {
        return Error{UnsupportedReason(kBmp, QStringLiteral("header of %1 bytes").arg(h.infoSize))};
    }
    if (!in.ok()) return Error{kTruncatedReason};

    // The palette follows the header (and the masks of a 40-byte header).
    size_t paletteAt = infoStart + h.infoSize;
    if (h.hasMasks && h.infoSize == 40) paletteAt += 12;
    if (h.bitCount <= 8) {
        const size_t entryBytes = h.infoSize == 12 ? 3 : 4;
        const uint32_t maxColors = 1u << h.bitCount;
        uint32_t count = h.colorsUsed ? h.colorsUsed : maxColors;
        if (count > 256) return Error{QStringLiteral("the bitmap's palette is damaged")};
        // Writers often leave out unused entries without saying so; the
        // pixel data offset tells.
        if (h.pixelOffset > paletteAt)
            count = std::min<uint32_t>(count, uint32_t((h.pixelOffset - paletteAt) / entryBytes));
        if (!in.Seek(paletteAt)) return Error{kTruncatedReason};
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = in.Bytes(entryBytes);
            if (!e) return Error{kTruncatedReason};
            h.palette.push_back(qRgb(e[2], e[1], e[0]));
        }
        paletteAt += count * entryBytes;
    }
    if (h.pixelOffset == 0) h.pixelOffset = static_cast<uint32_t>(paletteAt);
    return h;
}

// Palette entry, black for an index the palette does not have.
QRgb PaletteColor(const std::vector<QRgb>& palette, unsigned index) {
    return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
}

int64_t RowStride(const BmpHeader& h) {
    return ((h.width * h.bitCount + 31) / 32) * 4;
}

// Whether the file holds all rows (the last row's padding is often left out).
// The size must have passed CheckPictureSize.
bool HasAllRows(const BmpHeader& h, const ByteReader& in, int64_t rows) {
    const int64_t needed = RowStride(h) * (rows - 1) + (h.width * h.bitCount + 7) / 8;
    return h.pixelOffset <= in.size() && int64_t(in.size() - h.pixelOffset) >= needed;
}

void DecodeUncompressed(const BmpHeader& h, const ByteReader& in, QImage& img) {
    const int64_t w = h.width, rows = img.height();
    const int64_t stride = RowStride(h);
    const uint8_t* base = in.data() + h.pixelOffset;

    uint32_t defaultMasks[3] = {0x7C00, 0x03E0, 0x001F}; // 16 bits: 5-5-5
    if (h.bitCount == 32) {
        defaultMasks[0] = 0xFF0000;
        defaultMasks[1] = 0x00FF00;
        defaultMasks[2] = 0x0000FF;
    }
    const uint32_t* masks = h.hasMasks ? h.masks.data() : defaultMasks;
    const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]);

    for (int64_t r = 0; r < rows; ++r) {
        const int y = static_cast<int>(h.height > 0 ? rows - 1 - r : r);
        const uint8_t* src = base + r * stride;
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int64_t x = 0; x < w; ++x) {
            switch (h.bitCount) {
            case 1:
            case 2:
            case 4:
            case 8: {
                const int64_t bit = x * h.bitCount;
                const unsigned byte = src[bit / 8];
                const int shift = 8 - h.bitCount - int(bit % 8);
                dst[x] = PaletteColor(h.palette, (byte >> shift) & ((1u << h.bitCount) - 1));
                break;
            }
            case 16: {
                const uint32_t px = src[2 * x] | (src[2 * x + 1] << 8);
                dst[x] = qRgb(red(px), green(px), blue(px));
                break;
            }
            case 24:
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 32: {
                const uint8_t* p = src + 4 * x;
                const uint32_t px = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
                dst[x] = qRgb(red(px), green(px), blue(px));
                break;
            }
            }
        }
    }
}

// Run-length encoded 8- and 4-bit bitmaps, as palette indices in file row
// order (bottom-up unless the height is negative); pixels a delta skips keep
// index 0. A run that does not fit in its row or in the picture makes the
// file damaged, except that an 8-bit run may cover the row's padding to a
// multiple of 4 pixels, as common writers let it: the part beyond the
// picture's width is dropped.
Result<std::vector<uint8_t>> DecodeRle(const BmpHeader& h, ByteReader& in, int64_t w,
                                       int64_t rows) {
    const bool four = h.compression == kRle4;
    std::vector<uint8_t> indices(size_t(w * rows), 0);
    if (!in.Seek(h.pixelOffset)) return Error{kTruncatedReason};
    const QString pastRow = QStringLiteral("a run goes past the end of a row");
    const QString pastEnd = QStringLiteral("a run goes past the end of the picture");
    const int64_t rowLimit = four ? w : (w + 3) / 4 * 4;

    int64_t x = 0, y = 0;
    bool done = false;
    while (!done) {
        if (in.remaining() < 2) {
            if (y >= rows) break; // complete but for the end marker
            return Error{kTruncatedReason};
        }
        const unsigned count = in.U8();
        const unsigned code = in.U8();
        if (count > 0) { // a run of one index (RLE8) or of two alternating (RLE4)
            if (y >= rows) return Error{pastEnd};
            if (x + count > rowLimit) return Error{pastRow};
            uint8_t* dst = indices.data() + size_t(y * w + std::min(x, w));
            const int64_t shown = std::clamp<int64_t>(w - x, 0, count);
            for (unsigned i = 0; i < shown; ++i)
                dst[i] = four ? ((i & 1) ? code & 0x0F : code >> 4) : code;
            x += count;
        } else if (code == 0) { // end of row
            x = 0;
            ++y;
        } else if (code == 1) { // end of bitmap
            done = true;
        } else if (code == 2) { // delta
            const unsigned dx = in.U8(), dy = in.U8();
            if (!in.ok()) return Error{kTruncatedReason};
            x += dx;
            y += dy;
            if (x > w || y > rows || (y == rows && x > 0)) return Error{pastEnd};
        } else { // absolute: `code` literal indices, padded to a 16-bit boundary
            const size_t bytes = four ? (code + 1) / 2 : code;
            const uint8_t* src = in.Bytes(bytes + (bytes & 1));
            if (!src) return Error{kTruncatedReason};
            if (y >= rows) return Error{pastEnd};
            if (x + code > rowLimit) return Error{pastRow};
            uint8_t* dst = indices.data() + size_t(y * w + std::min(x, w));
            const int64_t shown = std::clamp<int64_t>(w - x, 0, code);
            for (unsigned i = 0; i < shown; ++i)
                dst[i] = four ? ((i & 1) ? src[i / 2] & 0x0F : src[i / 2] >> 4) : src[i];
            x += code;
        }
    }

    return indices;
}

void PaintIndices(const BmpHeader& h, const std::vector<uint8_t>& indices, QImage& img) {
    std::array<QRgb, 256> colors;
    for (unsigned i = 0; i < 256; ++i)
        colors[i] = PaletteColor(h.palette, i);
    const int64_t w = img.width(), rows = img.height();
    for (int64_t r = 0; r < rows; ++r) {
        const int row = static_cast<int>(h.height > 0 ? rows - 1 - r : r);
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(row));
        const uint8_t* src = &indices[size_t(r * w)];
        for (int64_t i = 0; i < w; ++i)
            dst[i] = colors[src[i]];
    }
}

} // namespace

Result<QImage> DecodeBmp(const QByteArray& data, qint64 maxPixels) {
    ByteReader in(data);
    const auto header = ReadHeader(in);
    if (!header) return Error{header.message()};
    const BmpHeader& h = *header;

    const bool rle = h.compression == kRle8 || h.compression == kRle4;
    const bool paletted = h.bitCount == 1 || h.bitCount == 2 || h.bitCount == 4 || h.bitCount == 8;
    bool supported = false;
    if (h.compression == kRgb)
        supported = paletted || h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
    else if (h.compression == kRle8)
        supported = h.bitCount == 8;
    else if (h.compression == kRle4)
        supported = h.bitCount == 4;
    else if (h.hasMasks)
        supported = h.bitCount == 16 || h.bitCount == 32;
    if (!supported)
        return Error{UnsupportedReason(kBmp, QStringLiteral("%1 bits per pixel, compression %2")
                                                 .arg(h.bitCount)
                                                 .arg(h.compression))};

    const int64_t height = h.height < 0 ? -h.height : h.height;
    if (const Status s = CheckPictureSize(h.width, height, maxPixels); !s)
        return Error{s.message()};
    if (rle) { // the picture is made only once the data proved whole
        const auto indices = DecodeRle(h, in, h.width, height);
        if (!indices) return Error{indices.message()};
        auto img = NewPicture(h.width, height, maxPixels);
        if (img) PaintIndices(h, *indices, *img);
        return img;
    }
    if (!HasAllRows(h, in, height)) return Error{kTruncatedReason};
    auto img = NewPicture(h.width, height, maxPixels);
    if (img) DecodeUncompressed(h, in, *img);
    return img;
}

} // namespace plk
