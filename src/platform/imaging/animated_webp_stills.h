#pragma once
// Animated WebP for large frames, without libwebp's animation encoder: that
// encoder keeps three canvases of the frame's size besides its coder (over
// 200 MB at 2700 x 2700). Here each frame is coded as a still WebP of the
// rectangle in which it differs from the frame before, and libwebp's mux
// puts the stills together: a frame replaces its rectangle of the canvas
// (no blending, nothing disposed), so every frame shows exactly as it was
// given (near-lossless: as it was rounded), and only one frame before the
// current one is held.
#include "animated_webp_writer.h"

#include <QSize>

namespace plk {

// Frames of more pixels than the largest button drawn at twice its size
// (1800 x 1800) are coded as stills; smaller ones go through the animation
// encoder, whose files are what they have always been.
bool CodedAsStills(QSize frame);

// A frame's pixels as libwebp takes them (Format_ARGB32 with `transparency`,
// else Format_RGB32), checked against WebP's limits and, when `first` is
// valid, against the first frame's size.
Result<QImage> AnimatedWebpSource(const WebpFrame& frame, bool transparency, QSize first);

// The animation of `count` frames made by frameAt(0), frameAt(1), ... once
// each, `first` being frameAt(0) already made. Identical frames that follow
// one another are shown as one for their time together. `lossy`: every frame
// near-lossless when that makes the file smaller and every frame stays within
// kLossyWebpLargestError, else every frame lossless.
Result<QByteArray> EncodeAnimatedWebpAsStills(WebpFrame first, size_t count,
                                              const std::function<WebpFrame(size_t)>& frameAt,
                                              bool transparency, bool lossy);

} // namespace plk
