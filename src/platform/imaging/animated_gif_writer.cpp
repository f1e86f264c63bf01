/*
 * Turns a list of pictures into one looping GIF in memory, and from there into a file. A first
 * pass converts, checks and palette-reduces each frame, because the header, written before any
 * picture, needs the largest width and height and the first frame's palette. A second pass appends
 * a control block and an image per frame. Saving encodes everything first, so a failed encoding
 * never reaches the file.
 */
#include "animated_gif_writer.h"

#include "gif_blocks.h"
#include "image_encoders.h"
#include "image_writer.h"
#include "platform/tbitmap.h"
#include "rgb_source.h"

#include <algorithm>

namespace plk {

QString NoFramesMessage() {
    return QStringLiteral("An animation needs at least one frame");
}

Result<QByteArray> EncodeAnimatedGif(const std::vector<GifFrame>& frames) {
    return EncodeAnimatedGif(frames, false);
}

Result<QByteArray> EncodeAnimatedGif(const std::vector<GifFrame>& frames, bool transparency) {
    if (frames.empty()) return Error{NoFramesMessage()};
    std::vector<IndexedImage> indexed;
    indexed.reserve(frames.size());
    int screenWidth = 0, screenHeight = 0;
    for (const GifFrame& f : frames) {
        const auto src = transparency ? ArgbSourceImage(f.image) : RgbSourceImage(f.image);
        if (!src) return Error{src.message()};
        // GIF stores each side in 16 bits: 65535 passes, 65536 is refused.
        if (src->width() > 0xFFFF || src->height() > 0xFFFF)
            return Error{ImageTooLargeMessage(QStringLiteral("GIF"))};
        indexed.push_back(transparency ? ReduceToPaletteWithTransparency(*src) : ReduceToPalette(*src));
        // The sides grow separately: frames of 100x40 and 60x80 give a 100x80 screen.
        screenWidth = std::max(screenWidth, src->width());
        screenHeight = std::max(screenHeight, src->height());
    }

    QByteArray out;
    PutGifHeader(out, screenWidth, screenHeight, indexed.front().palette);
    PutGifLoopForever(out);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (transparency)
            PutGifTransparentControl(out, frames[i].delayCentiseconds, indexed[i].transparentIndex);
        else
            PutGifGraphicControl(out, frames[i].delayCentiseconds);
        // False for frame 0, whose palette already went out with the header.
        if (!PutGifImage(out, indexed[i], i > 0, frames[i].compressor))
            return Error{GifCompressorFailedMessage()};
    }
    PutGifTrailer(out);
    return out;
}

Status SaveAnimatedGif(const QString& fileName, const std::vector<GifFrame>& frames) {
    const auto bytes = EncodeAnimatedGif(frames);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

GifFrame MakeGifFrame(const TBitmap& bitmap, int delayCentiseconds, GifCompressor compressor) {
    return GifFrame{bitmap.Image(), delayCentiseconds, std::move(compressor)};
}

} // namespace plk
