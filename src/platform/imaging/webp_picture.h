#pragma once
// What the single and the animated WebP writers share: a libwebp picture
// filled from a Qt image, and libwebp's failures as messages.
#include <QImage>
#include <QString>
#include <memory>
#include <webp/encode.h>

namespace plk {

// "The WebP encoder failed: %1" with libwebp's reason.
QString WebpEncoderFailedMessage(const QString& reason);

struct WebpPictureFree {
    void operator()(WebPPicture* p) const { WebPPictureFree(p); }
};

// Allocates `picture` (initialised, not yet allocated) as an ARGB picture of
// the image's size and copies the pixels. `image` is Format_RGB32 or
// Format_ARGB32: Qt's 0xAARRGGBB words are libwebp's ARGB words, so rows copy
// as they are. False when libwebp cannot allocate it.
bool FillWebpPicture(WebPPicture& picture, const QImage& image);

// Makes `picture` (initialised) an ARGB picture over `image`'s own pixels,
// without copying them: `image` (Format_RGB32 or Format_ARGB32) must outlive
// the picture's use, and is detached first if it shares its pixels, since
// libwebp may change what it is given.
void ViewWebpPicture(WebPPicture& picture, QImage& image);

// The settings of lossy WebP: quality 90, with the sharper colour conversion
// that buttons' coloured edges and small letters need. False when libwebp
// refuses them (a version mismatch).
bool LossyWebpConfig(WebPConfig& config);

} // namespace plk
