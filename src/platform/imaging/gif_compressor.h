#pragma once
// The GIF compressor hook: the encoder that turns one image's colour indices
// into GIF image data. Every GIF writer takes one, so that another standard
// GIF LZW encoder can be put in place of the default.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

namespace plk {

// Appends the image data of one GIF image to `out`: one byte with the LZW
// minimum code size (bitsPerPixel, but at least 2), the codes in data
// sub-blocks of at most 255 bytes each preceded by its length byte, and a
// zero length byte. `pixels` holds height * width colour indices below
// 2^bitsPerPixel, row after row in picture order; when `interlaced` is set
// the rows are stored in the four-pass interlaced order. False on failure.
using GifCompressor = std::function<bool(QByteArray& out, int height, int width, int bitsPerPixel,
                                         const uint8_t* pixels, bool interlaced)>;

// The rows of an image in the order a GIF file holds them: top to bottom,
// or interlaced, every 8th row from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1.
std::vector<int> GifRowOrder(int height, bool interlaced);

// The default compressor: giflib's LZW encoder.
bool GiflibLzwCompress(QByteArray& out, int height, int width, int bitsPerPixel,
                       const uint8_t* pixels, bool interlaced);

} // namespace plk
