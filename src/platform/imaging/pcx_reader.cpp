// PCX (ZSoft PaintBrush): 1 bit in 1 to 4 planes (monochrome or 16 colours),
// 2 or 4 bits in one plane, 8 bits in one plane with the 256-colour palette
// at the end, 8 bits in 3 planes (24-bit) or 4 (the fourth is ignored);
// run-length encoded or not. Runs may cross lines, as some writers let them;
// a run past the picture's end makes the file damaged.
#include "byte_io.h"
#include "picture_decoders.h"

#include <array>
#include <vector>

namespace plk {

namespace {

const QString kPcx = QStringLiteral("PCX");
constexpr size_t kHeaderBytes = 128;
constexpr size_t kVgaPaletteBytes = 769; // 0x0C then 256 RGB triples
constexpr int64_t kMaxLinePadding = 64;

struct PcxHeader {
    int version, encoding, bitsPerPixel;
    int xMin, yMin, xMax, yMax;
    std::array<QRgb, 16> egaPalette;
    bool egaPaletteEmpty;
    int planes, bytesPerLine;
};

PcxHeader ParseHeader(ByteReader& in) {
    PcxHeader h{};
    in.U8(); // manufacturer
    h.version = in.U8();
    h.encoding = in.U8();
    h.bitsPerPixel = in.U8();
    h.xMin = in.Le16();
    h.yMin = in.Le16();
    h.xMax = in.Le16();
    h.yMax = in.Le16();
    in.Skip(4); // resolution
    h.egaPaletteEmpty = true;
    for (auto& c : h.egaPalette) {
        const int r = in.U8(), g = in.U8(), b = in.U8();
        c = qRgb(r, g, b);
        if (r || g || b) h.egaPaletteEmpty = false;
    }
    in.U8(); // reserved
    h.planes = in.U8();
    h.bytesPerLine = in.Le16();
    in.Skip(kHeaderBytes - in.pos());
    return h;
}

bool KnownLayout(const PcxHeader& h) {
    if (h.encoding > 1) return false;
    switch (h.bitsPerPixel) {
    case 1:
        return h.planes >= 1 && h.planes <= 4;
    case 2:
    case 4:
        return h.planes == 1;
    case 8:
        return h.planes == 1 || h.planes == 3 || h.planes == 4;
    default:
        return false;
    }
}

// The 16 colours of the EGA, for files that carry no palette of their own.
constexpr std::array<QRgb, 16> kEgaColors{
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

} // namespace

bool LooksLikePcx(const QByteArray& data) {
    if (data.size() < qsizetype(kHeaderBytes) || uint8_t(data[0]) != 0x0A) return false;
    ByteReader in(data);
    const PcxHeader h = ParseHeader(in);
    const bool knownVersion = h.version == 0 || (h.version >= 2 && h.version <= 5);
    return in.ok() && knownVersion && KnownLayout(h);
}

Result<QImage> DecodePcx(const QByteArray& data, qint64 maxPixels) {
    ByteReader in(data);
    const PcxHeader h = ParseHeader(in);
    if (!in.ok()) return Error{kTruncatedReason};
    if (!KnownLayout(h))
        return Error{
            UnsupportedReason(kPcx, QStringLiteral("%1 bits per pixel, %2 planes, encoding %3")
                                        .arg(h.bitsPerPixel)
                                        .arg(h.planes)
                                        .arg(h.encoding))};
    const int64_t w = int64_t(h.xMax) - h.xMin + 1, rows = int64_t(h.yMax) - h.yMin + 1;
    if (const Status s = CheckPictureSize(w, rows, maxPixels); !s) return Error{s.message()};
    // A line holds the row's bits, rounded up to an even count of bytes; a
    // few writers pad more, but a length far beyond that is damage, and
    // would make the line buffers many times the picture's size.
    const int64_t neededLineBytes = (w * h.bitsPerPixel + 7) / 8;
    if (h.bytesPerLine < neededLineBytes || h.bytesPerLine > neededLineBytes + kMaxLinePadding)
        return Error{QStringLiteral("the PCX line length is damaged")};

    // The 256-colour palette at the end is not part of the pixel data.
    std::vector<QRgb> palette;
    size_t dataEnd = in.size();
    const bool vga = h.bitsPerPixel == 8 && h.planes == 1;
    if (vga) {
        if (in.size() >= kHeaderBytes + kVgaPaletteBytes &&
            in.data()[in.size() - kVgaPaletteBytes] == 0x0C) {
            dataEnd = in.size() - kVgaPaletteBytes;
            const uint8_t* p = in.data() + dataEnd + 1;
            for (int i = 0; i < 256; ++i)
                palette.push_back(qRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]));
        } else {
            for (int i = 0; i < 256; ++i)
                palette.push_back(qRgb(i, i, i)); // no palette: grey
        }
    } else if (h.bitsPerPixel == 1 && h.planes == 1) {
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else {
        const bool own = h.version != 3 && !h.egaPaletteEmpty;
        palette.assign(own ? h.egaPalette.begin() : kEgaColors.begin(),
                       own ? h.egaPalette.end() : kEgaColors.end());
    }

    // Decode every line of every plane into one buffer.
    const size_t lineBytes = size_t(h.bytesPerLine) * size_t(h.planes);
    const size_t total = lineBytes * size_t(rows);
    const size_t available = dataEnd - kHeaderBytes;
    // A run of two bytes gives at most 63: refuse short files before allocating.
    if ((h.encoding ? available / 2 * 63 + available % 2 : available) < total)
        return Error{kTruncatedReason};
    std::vector<uint8_t> buf(total);
    const uint8_t* p = in.data() + kHeaderBytes;
    const uint8_t* end = in.data() + dataEnd;
    size_t filled = 0;
    while (filled < total) {
        if (p >= end) return Error{kTruncatedReason};
        uint8_t value = *p++;
        size_t n = 1;
        if (h.encoding == 1 && (value & 0xC0) == 0xC0) {
            n = value & 0x3F;
            if (p >= end) return Error{kTruncatedReason};
            value = *p++;
            if (filled + n > total)
                return Error{QStringLiteral("a run goes past the end of the picture")};
        }
        std::fill_n(buf.begin() + ptrdiff_t(filled), n, value);
        filled += n;
    }

    auto img = NewPicture(w, rows, maxPixels);
    if (!img) return img;
    for (int64_t y = 0; y < rows; ++y) {
        const uint8_t* line = buf.data() + size_t(y) * lineBytes;
        auto* dst = reinterpret_cast<QRgb*>(img->scanLine(int(y)));
        for (int64_t x = 0; x < w; ++x) {
            if (h.bitsPerPixel == 8 && h.planes >= 3) {
                dst[x] = qRgb(line[x], line[h.bytesPerLine + x], line[2 * h.bytesPerLine + x]);
                continue;
            }
            unsigned index = 0;
            if (h.bitsPerPixel == 1) { // one bit from each plane
                for (int plane = 0; plane < h.planes; ++plane) {
                    const uint8_t byte = line[size_t(plane) * h.bytesPerLine + size_t(x / 8)];
                    index |= ((byte >> (7 - x % 8)) & 1u) << plane;
                }
            } else {
                const int64_t bit = x * h.bitsPerPixel;
                const int shift = 8 - h.bitsPerPixel - int(bit % 8);
                index = (line[bit / 8] >> shift) & ((1u << h.bitsPerPixel) - 1);
            }
            dst[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
        }
    }
    return img;
}

} // namespace plk
