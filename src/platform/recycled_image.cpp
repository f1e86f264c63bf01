#include "recycled_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLK_ASAN 1
#endif
#ifdef PLK_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace plk {

namespace {

// Under AddressSanitizer a kept block, and the part of a block past the
// image using it, stay poisoned: reading a gone image or writing past an
// image's end is still caught.
void SetPoisoned(const uchar* p, qsizetype bytes, [[maybe_unused]] bool poisoned) {
#ifdef PLK_ASAN
    if (poisoned) ASAN_POISON_MEMORY_REGION(p, size_t(bytes));
    else ASAN_UNPOISON_MEMORY_REGION(p, size_t(bytes));
#else
    (void)p;
    (void)bytes;
#endif
}

constexpr qsizetype kMinRecycledBytes = qsizetype(256) << 10;
constexpr qsizetype kMaxKeptBytes = qsizetype(64) << 20;
constexpr size_t kMaxKeptBlocks = 8;
// Each block starts with its capacity; the pixels follow, 64-byte aligned.
constexpr size_t kHeader = 64;

struct Block {
    qsizetype capacity;
};

class Pool {
  public:
    // Pixel memory of at least `bytes`, or nullptr when none is left.
    uchar* Take(qsizetype bytes) {
        {
            const std::lock_guard lock(mutex_);
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it) {
                const qsizetype c = Capacity(*it);
                if (c >= bytes && c / 4 <= bytes && (best == kept_.end() || c < Capacity(*best)))
                    best = it;
            }
            if (best != kept_.end()) {
                uchar* block = *best;
                keptBytes_ -= Capacity(block);
                kept_.erase(best);
                SetPoisoned(block + kHeader, bytes, false);
                return block + kHeader;
            }
        }
        const qsizetype capacity = (bytes + 65535) / 65536 * 65536;
        auto* block = static_cast<uchar*>(std::aligned_alloc(kHeader, size_t(capacity) + kHeader));
        if (!block) return nullptr;
        reinterpret_cast<Block*>(block)->capacity = capacity;
        SetPoisoned(block + kHeader + bytes, capacity - bytes, true);
        return block + kHeader;
    }

    void Give(uchar* pixels) {
        uchar* block = pixels - kHeader;
        {
            const std::lock_guard lock(mutex_);
            if (kept_.size() < kMaxKeptBlocks && keptBytes_ + Capacity(block) <= kMaxKeptBytes) {
                keptBytes_ += Capacity(block);
                kept_.push_back(block);
                SetPoisoned(pixels, Capacity(block), true);
                return;
            }
        }
        SetPoisoned(pixels, Capacity(block), false); // the allocator's own again
        std::free(block);
    }

  private:
    static qsizetype Capacity(const uchar* block) {
        return reinterpret_cast<const Block*>(block)->capacity;
    }

    std::mutex mutex_;
    std::vector<uchar*> kept_;
    qsizetype keptBytes_ = 0;
};

// Never destroyed: images may outlive every static object.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

void GiveBack(void* pixels) { ThePool().Give(static_cast<uchar*>(pixels)); }

} // namespace

QImage NewRecycledImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0) return QImage();
    const qsizetype depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0 || qsizetype(width) > (std::numeric_limits<qsizetype>::max() - 31) / depth)
        return QImage(width, height, format);
    const qsizetype bytesPerLine = (qsizetype(width) * depth + 31) / 32 * 4;
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / height)
        return QImage(width, height, format);
    const qsizetype bytes = bytesPerLine * height;
    if (bytes < kMinRecycledBytes) return QImage(width, height, format);
    uchar* pixels = ThePool().Take(bytes);
    if (!pixels) return QImage();
    QImage image(pixels, width, height, bytesPerLine, format, &GiveBack, pixels);
    // An image Qt refuses is not its to give back.
    if (image.isNull()) GiveBack(pixels);
    return image;
}

QImage RecycledCopy(const QImage& image) {
    if (image.isNull()) return QImage();
    QImage copy = NewRecycledImage(image.width(), image.height(), image.format());
    if (copy.isNull() || copy.bytesPerLine() != image.bytesPerLine()) return image.copy();
    std::memcpy(copy.bits(), image.constBits(), size_t(image.sizeInBytes()));
    copy.setColorTable(image.colorTable());
    copy.setDotsPerMeterX(image.dotsPerMeterX());
    copy.setDotsPerMeterY(image.dotsPerMeterY());
    return copy;
}

} // namespace plk
