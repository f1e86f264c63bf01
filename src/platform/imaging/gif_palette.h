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

    // Bits per index that the palette needs (1..8); GIF colour tables hold
    // 2^bits entries.
    int BitsPerPixel() const;
};

// `rgb32` must be a non-empty QImage::Format_RGB32 picture.
IndexedImage ReduceToPalette(const QImage& rgb32);

} // namespace plk
