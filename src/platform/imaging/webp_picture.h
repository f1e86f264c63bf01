#pragma once
// What the single and the animated WebP writers share: a libwebp picture
// filled from a Qt image, and libwebp's failures as messages.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <webp/encode.h>

namespace plk {

// "The WebP encoder failed: %1" with libwebp's reason.
QString WebpEncoderFailedMessage(const QString& reason);
// What a failed WebPEncode reports, as the message of WebpEncoderFailedMessage
// or, for a picture too large, ImageTooLargeMessage.
QString WebpEncodeErrorMessage(WebPEncodingError code);

struct WebpPictureFree {
    void operator()(WebPPicture* p) const { WebPPictureFree(p); }
};

// Allocates `picture` (initialised, not yet allocated) as an ARGB picture of
// the image's size and copies the pixels. `image` is Format_RGB32 or
// Format_ARGB32: Qt's 0xAARRGGBB words are libwebp's ARGB words, so rows copy
// as they are. False when libwebp cannot allocate it.
bool FillWebpPicture(WebPPicture& picture, const QImage& image);

// Lossy WebP is libwebp's near-lossless mode at its strongest: before the
// lossless coder runs, every channel is rounded by at most 16 levels where
// that makes the picture compress better. (The VP8 lossy coder keeps colour
// at half the resolution, which puts the thin outlines, relief walls and
// letters of a button a hundred levels and more off at any quality, and its
// files are often larger than lossless ones.) `effort` is the lossless
// coder's level, 0..9. False when libwebp refuses the settings (a version
// mismatch).
bool LossyWebpConfig(WebPConfig& config, int effort);

// The most a lossy WebP channel may differ from the picture; a lossy
// encoding that differs more, or is not smaller than the lossless one, is
// not used and the lossless file is written instead.
inline constexpr int kLossyWebpLargestError = 24;

// The largest difference of any channel between `source` (Format_RGB32 or
// Format_ARGB32) and a decoded picture of the same size given as rows of
// R, G, B, A bytes `stride` bytes apart. The colour of a pixel that is fully
// transparent in `source` does not count: it is never shown.
int LargestChannelError(const QImage& source, const uint8_t* rgba, int stride);

// Makes `picture` (initialised) an ARGB picture over `image`'s own pixels,
// without copying them: `image` (Format_RGB32 or Format_ARGB32) must outlive
// the picture's use, and is detached first if it shares its pixels, since
// libwebp may change what it is given.
void ViewWebpPicture(WebPPicture& picture, QImage& image);

} // namespace plk
