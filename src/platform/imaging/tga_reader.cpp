// Targa: colour-mapped (8 or 16-bit indices), true-colour (15, 16, 24,
// 32 bits) and grey (8 bits, or 16 with alpha), each uncompressed or
// run-length encoded. Runs may cross rows, as many writers let them; a run
// past the last pixel makes the file damaged.
#include "byte_io.h"
#include "picture_decoders.h"

#include <vector>

namespace plk {

namespace {

const QString kTarga = QStringLiteral("Targa");

struct TgaHeader {
    int idLength, colorMapType, imageType;
    int mapFirst, mapLength, mapEntryBits;
    int width, height, pixelBits, descriptor;
};

// Takes the 18 header bytes in file order and leaves the reader at the image id. The values mean
// something only if in.ok() holds afterwards, so both callers test that before using them.
TgaHeader ParseHeader(ByteReader& in) {
    TgaHeader h{};
    h.idLength = in.U8();
    h.colorMapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.Le16();
    h.mapLength = in.Le16();
    h.mapEntryBits = in.U8();
    in.Skip(4); // origin
    h.width = in.Le16();
    h.height = in.Le16();
    h.pixelBits = in.U8();
    h.descriptor = in.U8();
    return h;
}

int BaseType(int imageType) {
    return imageType & ~8;
} // 9, 10, 11 are RLE 1, 2, 3

// Targa data carry no signature at their start, so this test serves both to recognise a file and
// to refuse a layout the decoder cannot handle. Only type 1 must have a colour map; types 2 and 3
// may carry one, which is then read but not used for their colours.
bool KnownLayout(const TgaHeader& h) {
    if (h.colorMapType > 1) return false;
    switch (BaseType(h.imageType)) {
    case 1:
        return h.colorMapType == 1 && (h.pixelBits == 8 || h.pixelBits == 16);
    case 2:
        return h.pixelBits == 15 || h.pixelBits == 16 || h.pixelBits == 24 || h.pixelBits == 32;
    case 3:
        return h.pixelBits == 8 || h.pixelBits == 16;
    default:
        return false;
    }
}

// A 15/16-bit colour: x-rrrrr-ggggg-bbbbb, little-endian.
QRgb From555(unsigned v) {
    // Repeats the top three bits at the bottom, so that the range ends at full brightness: 31
    // gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    auto scale = [](unsigned c) { return int((c << 3) | (c >> 2)); };
    return qRgb(scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
}

// A true-colour or colour-map entry of `bits` bits.
QRgb DirectColor(const uint8_t* p, int bits) {
    if (bits <= 16) return From555(p[0] | (p[1] << 8));
    // The file stores blue first. The fourth byte of a 32-bit entry is not read.
    return qRgb(p[2], p[1], p[0]);
}

// Puts pixels in file order where the origin bits say: rows bottom-up
// unless bit 5 is set, columns right to left when bit 4 is.
class PixelPlacer {
public:
    // Keeps a reference to the image, which must outlive the placer and have at least one row,
    // since the first row is fetched at once.
    PixelPlacer(QImage& img, int descriptor)
        : img_(img), topDown_(descriptor & 0x20), rightToLeft_(descriptor & 0x10) {
        StartRow();
    }
    void operator()(QRgb c) {
        // With a width of 4 and columns right to left, the first pixel lands in column 3.
        row_[rightToLeft_ ? img_.width() - 1 - x_ : x_] = c;
        // After the last pixel no new row is fetched, and nothing here stops a further call from
        // writing past the row. The caller must place exactly width x height pixels.
        if (++x_ == img_.width() && ++r_ < img_.height()) StartRow();
    }

private:
    void StartRow() {
        x_ = 0;
        row_ = reinterpret_cast<QRgb*>(img_.scanLine(topDown_ ? r_ : img_.height() - 1 - r_));
    }
    QImage& img_;
    bool topDown_, rightToLeft_;
    int x_ = 0, r_ = 0;
    QRgb* row_ = nullptr;
};

} // namespace

// Other data can pass by chance, since only the plausibility of the header fields is tested.
bool LooksLikeTarga(const QByteArray& data) {
    ByteReader in(data);
    const TgaHeader h = ParseHeader(in);
    return in.ok() && KnownLayout(h) && h.width > 0 && h.height > 0;
}

Result<QImage> DecodeTarga(const QByteArray& data, qint64 maxPixels) {
    ByteReader in(data);
    const TgaHeader h = ParseHeader(in);
    if (!in.ok()) return Error{kTruncatedReason};
    if (!KnownLayout(h))
        return Error{UnsupportedReason(
            kTarga,
            QStringLiteral("image type %1, %2 bits per pixel").arg(h.imageType).arg(h.pixelBits))};
    if (const Status s = CheckPictureSize(h.width, h.height, maxPixels); !s)
        return Error{s.message()};
    // The id lies between the header and the colour map, so it has to be passed over even though
    // nothing uses it.
    in.Skip(size_t(h.idLength));

    std::vector<QRgb> palette;
    if (h.colorMapType == 1) {
        if (h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 &&
            h.mapEntryBits != 32)
            return Error{UnsupportedReason(
                kTarga, QStringLiteral("colour map of %1 bits").arg(h.mapEntryBits))};
        const size_t entryBytes = size_t(h.mapEntryBits + 7) / 8;
        // Pixel indices count from zero, not from mapFirst. With mapFirst 16, the file's first
        // entry becomes palette[16] and needs no offset at lookup.
        palette.assign(size_t(h.mapFirst), qRgb(0, 0, 0)); // entries before the first: black
        for (int i = 0; i < h.mapLength; ++i) {
            const uint8_t* e = in.Bytes(entryBytes);
            if (!e) return Error{kTruncatedReason};
            palette.push_back(DirectColor(e, h.mapEntryBits));
        }
    }
    // Without a colour map, nothing has tested the reader since the id was skipped.
    if (!in.ok()) return Error{kTruncatedReason};

    const int type = BaseType(h.imageType);
    const size_t pixelBytes = size_t(h.pixelBits + 7) / 8;
    const size_t count = size_t(h.width) * size_t(h.height);
    auto toRgb = [&](const uint8_t* p) -> QRgb {
        if (type == 1) {
            const unsigned index = pixelBytes == 1 ? p[0] : unsigned(p[0] | (p[1] << 8));
            // An index beyond the map is drawn black instead of failing the picture.
            return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
        }
        if (type == 3) return qRgb(p[0], p[0], p[0]);
        return DirectColor(p, h.pixelBits);
    };

    // A file too short for the picture is refused before anything is
    // allocated; a run-length packet of 1 + pixelBytes bytes gives at most
    // 128 pixels.
    const bool rle = h.imageType & 8;
    // For 1000 x 1000 pixels of 24 bits, a packet takes 4 bytes, so at least 7813 packets or 31252
    // bytes must remain.
    if (rle ? in.remaining() / (1 + pixelBytes) * 128 < count : in.remaining() / pixelBytes < count)
        return Error{kTruncatedReason};
    auto img = NewPicture(h.width, h.height, maxPixels);
    if (!img) return img;
    PixelPlacer place(*img, h.descriptor);
    if (!rle) {
        // Needs no test of its own: the length check above has shown that this many bytes remain.
        const uint8_t* p = in.Bytes(count * pixelBytes);
        for (size_t i = 0; i < count; ++i)
            place(toRgb(p + i * pixelBytes));
        return img;
    }
    size_t placed = 0;
    while (placed < count) {
        const unsigned packet = in.U8();
        // The low seven bits hold the count less one: 0x83 is a run of 4 equal pixels, 0x03 is
        // followed by 4 separate ones.
        const size_t n = (packet & 0x7F) + 1;
        if (!in.ok()) return Error{kTruncatedReason};
        // Tested before any pixel of the packet is placed, because the placer has no bound of its
        // own.
        if (placed + n > count)
            return Error{QStringLiteral("a run goes past the end of the picture")};
        if (packet & 0x80) {
            const uint8_t* p = in.Bytes(pixelBytes);
            if (!p) return Error{kTruncatedReason};
            const QRgb c = toRgb(p);
            for (size_t i = 0; i < n; ++i)
                place(c);
        } else {
            const uint8_t* p = in.Bytes(n * pixelBytes);
            if (!p) return Error{kTruncatedReason};
            for (size_t i = 0; i < n; ++i)
                place(toRgb(p + i * pixelBytes));
        }
        placed += n;
    }
    return img;
}

} // namespace plk
