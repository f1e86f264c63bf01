#pragma once
// The blocks of a GIF89a file, appended one after the other by the single
// and animated GIF writers.
#include "gif_compressor.h"
#include "gif_palette.h"

#include <QByteArray>

namespace plk {

// "GIF89a", the logical screen descriptor and `palette` as the global colour
// table.
void PutGifHeader(QByteArray& out, int screenWidth, int screenHeight,
                  const std::vector<QRgb>& palette);

// NETSCAPE2.0 application extension with loop count 0: repeat for ever.
void PutGifLoopForever(QByteArray& out);

// Graphic control extension: the delay in hundredths of a second (clamped to
// 0..65535), no transparent colour index.
void PutGifGraphicControl(QByteArray& out, int delayCentiseconds);

// Graphic control extension of an image with a transparent colour index:
// the delay as above, and the area cleared to the page behind the image when
// its time is over, so that the next frame's transparent pixels do not show
// this one.
void PutGifTransparentControl(QByteArray& out, int delayCentiseconds, int transparentIndex);

// The image at 0,0 at its full size, not interlaced, with its own palette as
// a local colour table when `localPalette` is set; its data come from the
// compressor. False when the compressor fails.
bool PutGifImage(QByteArray& out, const IndexedImage& image, bool localPalette,
                 const GifCompressor& compressor);

void PutGifTrailer(QByteArray& out);

} // namespace plk
