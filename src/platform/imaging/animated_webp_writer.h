#pragma once
// Animated WebP: the same kind of animation as the animated GIF, written
// through libwebp's animation encoder (or, for large frames, its mux). Every frame is stored
// losslessly (or, on request, near-lossless), so no colour reduction to a palette takes place, and
// the animation repeats for ever.
//
// The canvas is the size of the frames, which must all share one size. The
// encoder stores each frame as the rectangle in which it differs from the
// one before; a frame identical to the one before is folded into it, which
// shows the same picture for the same total time. Frames with transparency
// keep their alpha channels; the encoder clears or blends between them so
// that each frame shows as it is.
#include "platform/result.h"
#include "webp_picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace plk {

struct WebpFrame {
    QImage image;
    int durationMilliseconds = 0; // how long the frame is shown, 1..
};

// "The frames of an animation must all have the same size".
QString FrameSizesDifferMessage();
// `lossy`: every frame near-lossless (LossyWebpConfig) when that makes the
// file smaller and every frame, decoded, stays within
// kLossyWebpLargestError; else the lossless animation.
Result<QByteArray> EncodeAnimatedWebp(const std::vector<WebpFrame>& frames,
                                      bool transparency = false, bool lossy = false);
// The same for `count` frames made one at a time by frameAt(0), frameAt(1),
// ...: each is handed to the encoder and let go before the next is made
// (with `lossy`, the frames are asked for again by the rounded encoding and
// its check, unless AnimatedWebpAsksFramesAgain says otherwise). Frames
// larger than the largest button at twice its size are coded one by one as
// stills (animated_webp_stills.h), within far less memory.
Result<QByteArray> EncodeAnimatedWebp(size_t count, const std::function<WebpFrame(size_t)>& frameAt,
                                      bool transparency, bool lossy);
// Whether the streamed EncodeAnimatedWebp asks for frames of this size more
// than once.
bool AnimatedWebpAsksFramesAgain(QSize frame, bool lossy);

// Writes the animation through a temporary file renamed into place; a file
// that cannot be created gives "Cannot create file %s".
Status SaveAnimatedWebp(const QString& fileName, const std::vector<WebpFrame>& frames);

} // namespace plk
