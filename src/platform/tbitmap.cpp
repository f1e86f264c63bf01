/*
 * Holds pixels in an RGB32 image together with a canvas that refers back to this very object.
 * Because of that reference a canvas is never handed from one bitmap to another: construction,
 * assignment and a real resize build a new one, which ends references to the old. Copies duplicate
 * the pixels at once, while moves and trades pass the image along.
 */
#include "tbitmap.h"

#include "recycled_image.h"

#include <algorithm>
#include <cstring>

namespace plk {

namespace {

QImage NewImage(int width, int height) {
    QImage img = NewRecycledImage(width, height, QImage::Format_RGB32);
    // Recycled memory still holds old pixels, hence the fill; a size of 0 or less stays null.
    if (!img.isNull()) img.fill(Qt::white);
    return img;
}

} // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height)
    : image_(NewImage(width, height)), canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(QImage image) : canvas_(std::make_unique<TCanvas>(*this)) {
    if (!image.isNull()) image_ = image.convertToFormat(QImage::Format_RGB32);
}

TBitmap::TBitmap(const TBitmap& other)
    : TransparentColor(other.TransparentColor), Transparent(other.Transparent),
      image_(RecycledCopy(other.image_)), canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        // Fresh megabytes cost a page fault every few kilobytes: a bitmap
        // shown over and over is copied into the memory it has.
        if (!image_.isNull() && image_.isDetached() && image_.size() == other.image_.size() &&
            image_.format() == other.image_.format() &&
            image_.bytesPerLine() == other.image_.bytesPerLine()) {
            // The isDetached test above keeps bits() from cloning a shared image just to overwrite
            // the clone. Equal strides let one block copy move all rows, padding included.
            std::memcpy(image_.bits(), other.image_.constBits(), size_t(image_.sizeInBytes()));
        } else {
            image_ = RecycledCopy(other.image_);
        }
        TransparentColor = other.TransparentColor;
        Transparent = other.Transparent;
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : TransparentColor(other.TransparentColor), Transparent(other.Transparent),
      image_(std::move(other.image_)), canvas_(std::make_unique<TCanvas>(*this)) {
    other.image_ = QImage();
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this != &other) {
        image_ = std::move(other.image_);
        other.image_ = QImage();
        TransparentColor = other.TransparentColor;
        Transparent = other.Transparent;
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::TakeOver(TBitmap& from) {
    if (this == &from) return;
    *this = std::move(from);
    // Copies only when a QImage elsewhere still shares the pixels; a sole owner pays nothing.
    image_.detach(); // no other bitmap may share these pixels
}

void TBitmap::TradePixels(TBitmap& from) {
    if (this == &from) return;
    QImage old = std::move(image_);
    image_ = std::move(from.image_);
    image_.detach();
    if (old.size() != image_.size() || old.format() != image_.format())
        old = NewRecycledImage(image_.width(), image_.height(), image_.format());
    // The canvas of `from` is not rebuilt: it still refers to `from`, whose size has not changed,
    // so a clip made for it still fits.
    from.image_ = std::move(old);
    TransparentColor = from.TransparentColor;
    Transparent = from.Transparent;
    canvas_ = std::make_unique<TCanvas>(*this);
}

void TBitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    QImage next = NewImage(width, height);
    if (!next.isNull() && !image_.isNull()) {
        const int w = std::min(width, Width());
        const int h = std::min(height, Height());
        // Only the overlap is copied, row by row because strides may differ: going from 10x4 to
        // 6x8 keeps 6 columns of 4 rows, and rows 4 to 7 stay white.
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w,
                        reinterpret_cast<QRgb*>(next.scanLine(y)));
    }
    image_ = next;
    canvas_ = std::make_unique<TCanvas>(*this);
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
    const QRgb p = reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x];
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    // Red and blue swap places: 0x000000FF is stored as 0xFFFF0000. scanLine() detaches first, so
    // an image sharing these pixels keeps its own.
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace plk
