// PNG through libpng: every colour type and depth, turned into 8-bit RGB.
// An alpha channel or transparent colour is dropped: pixels keep the colour
// they store, as a 24-bit bitmap holds them.
#include "picture_decoders.h"
#include "png_error_trap.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace plk {

namespace {

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > src->size - src->pos) png_error(png, "the file is truncated");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// Every chunk must fit in the bytes that follow it: libpng would otherwise
// allocate what a damaged length declares (up to 2 GB) before finding that
// the data are not there. Stops at IEND; what follows it is never read.
bool ChunksFitInFile(const QByteArray& data) {
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    const size_t size = size_t(data.size());
    size_t pos = 8; // the signature
    while (pos < size) {
        if (size - pos < 12) return false;
        const uint32_t length = qFromBigEndian<uint32_t>(p + pos);
        if (length > size - pos - 12) return false;
        if (std::memcmp(p + pos + 4, "IEND", 4) == 0) return true;
        pos += 12 + size_t(length);
    }
    return true; // no IEND: libpng names the fault
}

// What libpng may allocate for one ancillary chunk (text, profiles, once
// decompressed) and how many such chunks it keeps: far beyond any real
// picture's, far below what would exhaust memory.
constexpr png_alloc_size_t kMaxAncillaryChunkBytes = 8 << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 1000;

struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorText error{};
    ~PngDecoder() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Each phase sets its own jump target; plain C data only inside.
bool ReadHeader(PngDecoder& d, MemorySource* src, png_uint_32* w, png_uint_32* h) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, src, ReadFromMemory);
    // Our own size check comes next; libpng's limits only guard its arithmetic.
    png_set_user_limits(d.png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_chunk_malloc_max(d.png, kMaxAncillaryChunkBytes);
    png_set_chunk_cache_max(d.png, kMaxAncillaryChunks);
    png_read_info(d.png, d.info);
    *w = png_get_image_width(d.png, d.info);
    *h = png_get_image_height(d.png, d.info);
    return true;
}

// Asks for 8-bit B,G,R,0xFF (R,G,B behind 0xFF on big-endian machines) rows,
// which is QImage::Format_RGB32 in memory.
bool SetTransforms(PngDecoder& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    const int colorType = png_get_color_type(d.png, d.info);
    png_set_strip_16(d.png);
    png_set_packing(d.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(d.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(d.png);
        png_set_gray_to_rgb(d.png);
    }
    png_set_strip_alpha(d.png);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(d.png);
        png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_filler(d.png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    return true;
}

bool ReadPixels(PngDecoder& d, png_bytepp rows) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_read_image(d.png, rows);
    png_read_end(d.png, nullptr);
    return true;
}

} // namespace

Result<QImage> DecodePng(const QByteArray& data, qint64 maxPixels) {
    if (!ChunksFitInFile(data)) return Error{kTruncatedReason};
    PngDecoder d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.error, PngTrapError, PngIgnoreWarning);
    if (d.png) d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info) return Error{QStringLiteral("out of memory")};
    MemorySource src{reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()), 0};
    png_uint_32 w = 0, h = 0;
    auto damaged = [&d] {
        return Error{QStringLiteral("the PNG data are damaged (%1)")
                         .arg(QString::fromLocal8Bit(d.error.message))};
    };
    if (!ReadHeader(d, &src, &w, &h)) return damaged();
    if (const Status s = CheckPictureSize(w, h, maxPixels); !s) return Error{s.message()};
    if (!SetTransforms(d)) return damaged();
    if (png_get_rowbytes(d.png, d.info) != size_t(w) * 4)
        return Error{UnsupportedReason(QStringLiteral("PNG"), QStringLiteral("pixel layout"))};
    auto img = NewPicture(w, h, maxPixels);
    if (!img) return img;
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = img->scanLine(int(y));
    if (!ReadPixels(d, rows.data())) {
        if (std::strcmp(d.error.message, "the file is truncated") == 0)
            return Error{kTruncatedReason};
        return damaged();
    }
    return img;
}

} // namespace plk
