#pragma once
// A picture reduced to at most 256 colours for GIF: the exact colours when it
// has no more than 256, otherwise a median cut over its distinct colours.
#include <QImage>
#include <cstdint>
#include <vector>

namespace plk {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;   // 1..256 entries, 0xffRRGGBB
    std::vector<uint8_t> pixels; // width * height indices, row after row
    int transparentIndex = -1;   // the palette entry of transparent pixels; -1: none

    // Bits per index that the palette needs (1..8); GIF colour tables hold
    // 2^bits entries.
    int BitsPerPixel() const;
};

// `rgb32` must be a non-empty QImage::Format_RGB32 picture.
IndexedImage ReduceToPalette(const QImage& rgb32);

// `argb32`, a non-empty QImage::Format_ARGB32 picture, with its fully
// transparent pixels on a palette entry of their own (the last) and the
// others reduced to at most 255 colours; partly transparent pixels count as
// opaque.
IndexedImage ReduceToPaletteWithTransparency(const QImage& argb32);

} // namespace plk
