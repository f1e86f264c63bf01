// PNG through libpng and zlib: 8-bit RGB, no alpha, not interlaced; or 8-bit
// RGBA for a picture whose transparency is kept.
#include "image_encoders.h"
#include "png_error_trap.h"
#include "rgb_source.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plk {

namespace {

void AppendToByteArray(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

// zlib's working memory for one button is a few blocks of up to 64 KiB.
// Handed back to the system after every file, it is faulted in afresh for
// the next one, which costs more than compressing a button: each thread
// keeps a few freed blocks for its next file instead.
class BlockCache {
public:
    ~BlockCache() {
        for (Header* h : free_)
            std::free(h);
    }
    void* Take(size_t size) {
        for (size_t i = 0; i < free_.size(); ++i) {
            if (free_[i]->size == size) {
                Header* h = free_[i];
                free_[i] = free_.back();
                free_.pop_back();
                return h + 1;
            }
        }
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!h) return nullptr;
        h->size = size;
        return h + 1;
    }
    void Give(void* p) {
        if (!p) return;
        Header* h = static_cast<Header*>(p) - 1;
        if (free_.size() < kMaxBlocks)
            free_.push_back(h);
        else
            std::free(h);
    }

private:
    struct alignas(std::max_align_t) Header {
        size_t size;
    };
    static constexpr size_t kMaxBlocks = 16;
    std::vector<Header*> free_;
};

thread_local BlockCache blockCache;

png_voidp CachedMalloc(png_structp, png_alloc_size_t size) {
    return blockCache.Take(size);
}

void CachedFree(png_structp, png_voidp p) {
    blockCache.Give(p);
}

// Plain C data only: libpng may longjmp back here.
bool Compress(const QImage& img, bool alpha, QByteArray* out, PngErrorText* error) {
    png_structp png =
        png_create_write_struct_2(PNG_LIBPNG_VER_STRING, error, PngTrapError, PngIgnoreWarning,
                                  nullptr, CachedMalloc, CachedFree);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendToByteArray, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width()),
                 static_cast<png_uint_32>(img.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A button's rows need a small hash table; the default one costs more to
    // set up than a button takes to compress, for the same bytes out.
    png_set_compression_mem_level(png, 5);
    png_write_info(png, info);
    // Format_RGB32 is B,G,R,X in memory on little-endian machines, X,R,G,B on
    // big-endian ones; the filler byte is dropped on the way out. Format_ARGB32
    // has the alpha byte in the filler's place, and it is kept.
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);
        if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else if (alpha) {
        png_set_swap_alpha(png);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < img.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(img.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

Result<QByteArray> EncodePng(const QImage& image, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};
    QByteArray out;
    out.reserve(qsizetype(src->width()) * src->height());
    PngErrorText error{};
    if (!Compress(*src, alpha, &out, &error))
        return Error{QStringLiteral("PNG error: %1").arg(QString::fromLocal8Bit(error.message))};
    return out;
}

} // namespace plk
