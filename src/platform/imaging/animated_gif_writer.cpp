/*
 * Turns frames into a looping animated GIF in two passes. The first asks for each frame once, in
 * order, and keeps only its reduced image, delay and compressor while gathering the largest width
 * and height. The second writes the header, the loop block and each frame's control block and
 * image. The header comes first in the file but needs the screen size, which is known only after
 * the last frame.
 */
#include "animated_gif_writer.h"

#include "gif_blocks.h"
#include "gif_matte.h"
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
    return EncodeAnimatedGif(
        frames.size(), [&](size_t i) { return frames[i]; }, transparency);
}

Result<QByteArray> EncodeAnimatedGif(size_t count, const std::function<GifFrame(size_t)>& frameAt,
                                     bool transparency) {
    if (count == 0) return Error{NoFramesMessage()};
    struct Reduced {
        IndexedImage indexed;
        int delayCentiseconds;
        GifCompressor compressor;
    };
    std::vector<Reduced> reduced;
    reduced.reserve(count);
    int screenWidth = 0, screenHeight = 0;
    for (size_t i = 0; i < count; ++i) {
        GifFrame f = frameAt(i);
        auto src = transparency ? ArgbSourceImage(f.image) : RgbSourceImage(f.image);
        if (!src) return Error{src.message()};
        // Done before the reduction, so that the palette is chosen from the blended colours.
        if (transparency) src = OverMatte(std::move(*src), f.matte);
        if (src->width() > 0xFFFF || src->height() > 0xFFFF)
            return Error{ImageTooLargeMessage(QStringLiteral("GIF"))};
        reduced.push_back(
            {transparency ? ReduceToPaletteWithTransparency(*src) : ReduceToPalette(*src),
             f.delayCentiseconds, std::move(f.compressor)});
        // Each side grows on its own: frames of 100 x 40 and 60 x 80 give a screen of 100 x 80.
        screenWidth = std::max(screenWidth, src->width());
        screenHeight = std::max(screenHeight, src->height());
    }

    QByteArray out;
    PutGifHeader(out, screenWidth, screenHeight, reduced.front().indexed.palette);
    PutGifLoopForever(out);
    for (size_t i = 0; i < count; ++i) {
        const Reduced& r = reduced[i];
        if (transparency)
            PutGifTransparentControl(out, r.delayCentiseconds, r.indexed.transparentIndex);
        else
            PutGifGraphicControl(out, r.delayCentiseconds);
        // The first frame's palette already went out with the header as the global table, so only
        // later frames bring their own.
        if (!PutGifImage(out, r.indexed, i > 0, r.compressor))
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
    // The matte keeps its default, white.
    return GifFrame{bitmap.Image(), delayCentiseconds, std::move(compressor)};
}

} // namespace plk
