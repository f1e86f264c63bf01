#pragma once
// Animated GIF: several pictures shown one after the other for their delays,
// repeating for ever.
//
// The file: "GIF89a"; the logical screen as large as the largest frame; the
// first frame's palette as the global colour table, followed by a
// NETSCAPE2.0 extension with loop count 0; then per frame a graphic control
// extension with its delay and no transparent index, and the image at 0,0
// at the frame's full size, not interlaced, each frame after the first with
// its own local colour table. Each frame is reduced to at most 256 colours
// and compressed by its own compressor.
//
// Frames with transparency: each frame's pixels less than half opaque get a
// transparent index of their own, the others are blended over the frame's
// matte (gif_matte.h), and each frame is cleared away when its
// time is over, so the page shows through and no earlier frame does.
#include "gif_compressor.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace plk {

class TBitmap;

struct GifFrame {
    QImage image;
    int delayCentiseconds = 0;                    // hundredths of a second, 0..65535
    GifCompressor compressor = GiflibLzwCompress; // empty: the default
    QRgb matte = qRgb(255, 255, 255); // with transparency: what partly transparent pixels go over
};

// "An animation needs at least one frame".
QString NoFramesMessage();

Result<QByteArray> EncodeAnimatedGif(const std::vector<GifFrame>& frames);

// Writes the animation through a temporary file renamed into place; a file
// that cannot be created gives "Cannot create file %s".
Status SaveAnimatedGif(const QString& fileName, const std::vector<GifFrame>& frames);

// With `transparency`, the frames' alpha channels are kept as above.
Result<QByteArray> EncodeAnimatedGif(const std::vector<GifFrame>& frames, bool transparency);

// The same for `count` frames made one at a time by frameAt(0), frameAt(1),
// ...: each is reduced to its colours and let go before the next is made.
Result<QByteArray> EncodeAnimatedGif(size_t count, const std::function<GifFrame(size_t)>& frameAt,
                                     bool transparency);

// A frame from a bitmap (its pixels; the transparent colour plays no part).
GifFrame MakeGifFrame(const TBitmap& bitmap, int delayCentiseconds,
                      GifCompressor compressor = GiflibLzwCompress);

} // namespace plk
