#pragma once
// The text engine's working bitmap: 24 bits per pixel, rows top to bottom,
// each row padded to a multiple of four bytes, pixel bytes blue, green, red,
// every row reached through a table of row addresses. Glyph cells and the
// string layers are built on it with plain integer arithmetic.
#include "platform/geometry.h"
#include "platform/tcanvas.h"
#include "rgb_value.h"

#include <cstdint>
#include <vector>

namespace plk {

class TFastBMP {
public:
    // Larger requests give an empty (0 x 0) bitmap instead of an allocation
    // nobody can use; every operation then does nothing.
    static constexpr int64_t kMaxPixels = int64_t(1) << 26; // 64 M pixels, 192 MB

    // The pixels of a new bitmap are black. Negative sizes count as 0.
    TFastBMP(int width, int height);
    TFastBMP(const TFastBMP&) = delete;
    TFastBMP& operator=(const TFastBMP&) = delete;

    // Becomes a black width x height bitmap as if made anew, keeping its
    // memory when that is large enough (scratch bitmaps used over and over).
    void Reset(int width, int height);
    // The same for a bitmap whose pixels are all black already (a scratch
    // bitmap whose user cleared what it painted): only memory beyond what
    // it held is cleared, not the whole of it again.
    void ResetFromBlack(int width, int height);
    // Becomes 0 x 0 and gives its memory back.
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Padding bytes after each row: Width mod 4 (3 x Width + RowGap is a
    // multiple of four).
    int RowGap() const { return width_ % 4; }
    int RowStride() const { return 3 * width_ + RowGap(); }
    int TotalSize() const { return RowStride() * height_; }

    // Row y (0 is the top row); y must lie in 0..Height-1.
    uint8_t* Row(int y) { return rows_[static_cast<size_t>(y)]; }
    const uint8_t* Row(int y) const { return rows_[static_cast<size_t>(y)]; }
    uint8_t* Bits() { return bits_.data(); }
    const uint8_t* Bits() const { return bits_.data(); }

    // Fills the w x h rectangle at (x, y) with a colour, cut at the edges.
    void FillSolid(int x, int y, int w, int h, TRGBValue colour);

    // Box-filter reduction into dest: each channel of dest pixel (col, r) is
    // the sum of that channel over source rows r*factor..r*factor+factor-1
    // and the same columns, div factor*factor. Writes only pixels that lie in
    // dest and whose whole block lies in this bitmap.
    void ShrinkInto(TFastBMP& dest, int destWidth, int destHeight, int factor) const;

    // Block copy of the w x h rectangle at (srcX, srcY) of a canvas's bitmap
    // to (destX, destY) here. cmSrcAnd ANDs every byte with the source byte.
    // Only pixels that exist on both sides are touched.
    void CopyFromCanvas(const TCanvas& src, int srcX, int srcY, int w, int h, int destX = 0,
                        int destY = 0, TCopyMode mode = TCopyMode::cmSrcCopy);
    // Block copy of the w x h rectangle at (srcX, srcY) here to (destX, destY)
    // on a canvas, through the canvas's clip region and cut at its edges.
    void CopyToCanvas(TCanvas& dest, int destX, int destY, int srcX, int srcY, int w, int h) const;

private:
    void Resize(int width, int height, bool clear);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bits_;
    std::vector<uint8_t*> rows_;
};

} // namespace plk
