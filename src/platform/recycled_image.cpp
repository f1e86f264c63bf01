#include "recycled_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <sys/mman.h>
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
    if (poisoned)
        ASAN_POISON_MEMORY_REGION(p, size_t(bytes));
    else
        ASAN_UNPOISON_MEMORY_REGION(p, size_t(bytes));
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
// Blocks are whole 2 MB pages, mapped straight from the system and marked
// for the kernel to back with huge pages: a fresh block then costs a fault
// per 2 MB instead of one per 4 KB, and on virtual machines each of those
// small faults costs as much as writing the whole page.
constexpr size_t kHugePage = size_t(2) << 20;

struct Block {
    size_t mapped; // bytes from the block's start
};

uchar* MapBlock(size_t mapped) {
    const size_t span = mapped + kHugePage;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* raw = static_cast<uchar*>(p);
    const auto at = reinterpret_cast<uintptr_t>(raw);
    uchar* block = raw + ((kHugePage - at % kHugePage) % kHugePage);
    if (block > raw) munmap(raw, size_t(block - raw));
    if (const size_t tail = size_t(raw + span - (block + mapped)); tail > 0)
        munmap(block + mapped, tail);
    madvise(block, mapped, MADV_HUGEPAGE); // only a hint: small pages still work
    reinterpret_cast<Block*>(block)->mapped = mapped;
    return block;
}

void UnmapBlock(uchar* block) {
    const size_t mapped = reinterpret_cast<const Block*>(block)->mapped;
    // Whatever is mapped here next must not look poisoned.
    SetPoisoned(block, qsizetype(mapped), false);
    munmap(block, mapped);
}

class Pool {
public:
    // Pixel memory of at least `bytes`, or nullptr when none is left.
    uchar* Take(qsizetype bytes) {
        {
            const std::lock_guard lock(mutex_);
            auto best = kept_.end();
            for (auto it = kept_.begin(); it != kept_.end(); ++it) {
                const qsizetype c = Capacity(*it);
                // A block may be at most four times what it serves, or a
                // single huge page, which is the smallest there is.
                const bool fits =
                    c >= bytes && (c / 4 <= bytes || size_t(c) + kHeader <= kHugePage);
                if (fits && (best == kept_.end() || c < Capacity(*best))) best = it;
            }
            if (best != kept_.end()) {
                uchar* block = *best;
                keptBytes_ -= Capacity(block);
                kept_.erase(best);
                SetPoisoned(block + kHeader, bytes, false);
                return block + kHeader;
            }
        }
        if (size_t(bytes) > std::numeric_limits<size_t>::max() - kHeader - 2 * kHugePage)
            return nullptr;
        const size_t mapped = (size_t(bytes) + kHeader + kHugePage - 1) / kHugePage * kHugePage;
        uchar* block = MapBlock(mapped);
        if (!block) return nullptr;
        SetPoisoned(block + kHeader + bytes, Capacity(block) - bytes, true);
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
        UnmapBlock(block);
    }

    void Release() {
        std::vector<uchar*> kept;
        {
            const std::lock_guard lock(mutex_);
            kept.swap(kept_);
            keptBytes_ = 0;
        }
        for (uchar* block : kept)
            UnmapBlock(block);
    }

private:
    static qsizetype Capacity(const uchar* block) {
        return qsizetype(reinterpret_cast<const Block*>(block)->mapped - kHeader);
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

void GiveBack(void* pixels) {
    ThePool().Give(static_cast<uchar*>(pixels));
}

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

void ReleaseRecycledMemory() {
    ThePool().Release();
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
