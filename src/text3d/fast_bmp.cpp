/*
 * Holds a picture as rows of three bytes a pixel, in the order blue, green, red, and moves pixels
 * between it and the 32-bit image behind a canvas. Resize sets the size, the bytes and the row
 * pointers together, and the drawing methods reach their pixels through those rows. Fills and
 * canvas copies first clip with Overlap, so whatever lies outside either side is skipped.
 * ShrinkInto averages square blocks of pixels into a smaller bitmap.
 */
#include "fast_bmp.h"

#include "platform/tbitmap.h"

#include <algorithm>

namespace plk {

namespace {

// The part [begin, end) of 0..count-1 for which both srcStart + i and
// destStart + i fall inside their extents; empty when begin >= end.
struct Span {
    int64_t begin;
    int64_t end;
};
// With count 10, source start -3 of extent 20 and destination start 15 of extent 20, begin is 3
// and end is min(10, 23, 5) = 5, so only i = 3 and 4 are used. The 64-bit starts keep the
// negations and differences from overflowing for int arguments.
Span Overlap(int count, int64_t srcStart, int srcExtent, int64_t destStart, int destExtent) {
    const int64_t begin = std::max<int64_t>({0, -srcStart, -destStart});
    const int64_t end = std::min<int64_t>({count, srcExtent - srcStart, destExtent - destStart});
    return {begin, end};
}

} // namespace

TFastBMP::TFastBMP(int width, int height) {
    Reset(width, height);
}

void TFastBMP::Release() {
    width_ = height_ = 0;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(bits_);
    std::vector<uint8_t*>().swap(rows_);
}

void TFastBMP::Reset(int width, int height) {
    Resize(width, height, true);
}

// The bytes already held must be black: they are kept as they are, and under a new width old
// colours would turn up at other places.
void TFastBMP::ResetFromBlack(int width, int height) {
    Resize(width, height, false);
}

void TFastBMP::Resize(int width, int height, bool clear) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An oversized request leaves an empty 0 by 0 bitmap, so the size must be read back after a
    // reset. The product is taken in 64 bits because 70000 by 70000 exceeds an int.
    if (int64_t(width) * height > kMaxPixels) width = height = 0;
    width_ = width;
    height_ = height;
    if (clear)
        bits_.assign(static_cast<size_t>(TotalSize()), 0);
    else
        bits_.resize(static_cast<size_t>(TotalSize()), 0); // new bytes only
    // The row pointers are rebuilt on each resize, since bits_ may have moved and the stride
    // follows the width.
    rows_.resize(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
        rows_[static_cast<size_t>(y)] = bits_.data() + static_cast<size_t>(y) * RowStride();
}

void TFastBMP::FillSolid(int x, int y, int w, int h, TRGBValue colour) {
    // There is only one bitmap to clip against, so it stands in as both source and destination. A
    // fill at x = -2 with w = 5 starts at offset 2 and covers columns 0 to 2.
    const Span rows = Overlap(h, y, height_, y, height_);
    const Span cols = Overlap(w, x, width_, x, width_);
    const uint8_t b = uint8_t(colour.B), g = uint8_t(colour.G), r = uint8_t(colour.R);
    for (int64_t i = rows.begin; i < rows.end; ++i) {
        uint8_t* p = Row(int(y + i)) + 3 * (x + cols.begin);
        for (int64_t j = cols.begin; j < cols.end; ++j) {
            *p++ = b;
            *p++ = g;
            *p++ = r;
        }
    }
}

// Source columns and rows that do not fill a whole block are dropped: a width of 10 at factor 4
// gives 2 columns and ignores the last 2. Pixels of dest beyond the resulting area keep their
// values.
void TFastBMP::ShrinkInto(TFastBMP& dest, int destWidth, int destHeight, int factor) const {
    if (factor <= 0) return;
    const int w = std::min({destWidth, dest.width_, width_ / factor});
    const int h = std::min({destHeight, dest.height_, height_ / factor});
    if (factor == 1) {
        for (int r = 0; r < h; ++r)
            std::copy_n(Row(r), 3 * w, dest.Row(r));
        return;
    }
    const unsigned area = unsigned(factor) * unsigned(factor);
    // One output row of channel sums, cleared and reused for each row, lets the source be read in
    // memory order.
    std::vector<unsigned> sums(3 * static_cast<size_t>(std::max(w, 0)));
    for (int r = 0; r < h; ++r) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = r * factor; sy < (r + 1) * factor; ++sy) {
            const uint8_t* p = Row(sy);
            for (int col = 0; col < w; ++col) {
                unsigned* s = &sums[3 * size_t(col)];
                // p runs on from block to block along the source row. At factor 2, blue values 10,
                // 20, 30 and 41 sum to 101 and give 25, the fraction cut off.
                for (int k = 0; k < factor; ++k, p += 3) {
                    s[0] += p[0];
                    s[1] += p[1];
                    s[2] += p[2];
                }
            }
        }
        uint8_t* out = dest.Row(r);
        for (size_t i = 0; i < 3 * size_t(w); ++i)
            out[i] = uint8_t(sums[i] / area);
    }
}

void TFastBMP::CopyFromCanvas(const TCanvas& src, int srcX, int srcY, int w, int h, int destX,
                              int destY, TCopyMode mode) {
    const QImage& image = src.Owner().Image();
    if (image.isNull()) return;
    const Span rows = Overlap(h, srcY, image.height(), destY, height_);
    const Span cols = Overlap(w, srcX, image.width(), destX, width_);
    for (int64_t i = rows.begin; i < rows.end; ++i) {
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(int(srcY + i)));
        uint8_t* to = Row(int(destY + i));
        for (int64_t j = cols.begin; j < cols.end; ++j) {
            const QRgb c = from[srcX + j];
            uint8_t* p = to + 3 * (destX + j);
            // Under AND a white source pixel leaves the destination alone and a black one clears
            // it; any other mode copies.
            if (mode == TCopyMode::cmSrcAnd) {
                p[0] &= uint8_t(qBlue(c));
                p[1] &= uint8_t(qGreen(c));
                p[2] &= uint8_t(qRed(c));
            } else {
                p[0] = uint8_t(qBlue(c));
                p[1] = uint8_t(qGreen(c));
                p[2] = uint8_t(qRed(c));
            }
        }
    }
}

void TFastBMP::CopyToCanvas(TCanvas& dest, int destX, int destY, int srcX, int srcY, int w,
                            int h) const {
    QImage& image = dest.Owner().Image();
    if (image.isNull()) return;
    const Span rows = Overlap(h, srcY, height_, destY, image.height());
    const Span cols = Overlap(w, srcX, width_, destX, image.width());
    for (int64_t i = rows.begin; i < rows.end; ++i) {
        const int y = int(destY + i);
        int allowedFrom, allowedTo;
        dest.WritableRow(y, allowedFrom, allowedTo);
        // The allowed range is in image columns and is shifted to offsets from destX: destX 10
        // with columns 12 to 20 allowed gives offsets 2 to 10. It is asked for anew on each row.
        const int64_t first = std::max<int64_t>(cols.begin, int64_t(allowedFrom) - destX);
        const int64_t end = std::min<int64_t>(cols.end, int64_t(allowedTo) - destX);
        if (first >= end) continue;
        const uint8_t* from = Row(int(srcY + i));
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int64_t j = first; j < end; ++j) {
            const int x = int(destX + j);
            const uint8_t* p = from + 3 * (srcX + j);
            // qRgb sets alpha to 255, so written pixels are opaque.
            to[x] = qRgb(p[2], p[1], p[0]);
        }
    }
}

} // namespace plk
