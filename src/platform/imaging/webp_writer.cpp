// WebP through libwebp: lossless by default, every pixel kept; lossy at
// quality 90 on request. With alpha the alpha channel is stored too (always
// losslessly, so fully transparent and opaque pixels stay exactly that).
#include "image_encoders.h"
#include "rgb_source.h"
#include "webp_picture.h"

#include <memory>
#include <webp/encode.h>

namespace plk {

namespace {

// Lossless effort: on a 150 x 45 button level 2 takes about as long as PNG
// and gives a file a quarter smaller; the higher levels save a few per cent
// more for 3 to 15 times the time.
constexpr int kLosslessLevel = 2;

QString EncodeError(WebPEncodingError code) {
    switch (code) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
        return WebpEncoderFailedMessage(QStringLiteral("out of memory"));
    case VP8_ENC_ERROR_BAD_DIMENSION:
        return ImageTooLargeMessage(QStringLiteral("WebP"));
    default:
        return WebpEncoderFailedMessage(QStringLiteral("error %1").arg(int(code)));
    }
}

struct MemoryWriterClear {
    void operator()(WebPMemoryWriter* w) const { WebPMemoryWriterClear(w); }
};

} // namespace

Result<QByteArray> EncodeWebp(const QImage& image, bool lossy, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};
    if (src->width() > WEBP_MAX_DIMENSION || src->height() > WEBP_MAX_DIMENSION)
        return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};

    WebPConfig config;
    const bool configured = lossy ? LossyWebpConfig(config)
                                  : WebPConfigInit(&config) &&
                                        WebPConfigLosslessPreset(&config, kLosslessLevel);
    if (!configured) return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};

    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    std::unique_ptr<WebPPicture, WebpPictureFree> ownedPicture(&picture);
    if (!FillWebpPicture(picture, *src))
        return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};

    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    std::unique_ptr<WebPMemoryWriter, MemoryWriterClear> ownedWriter(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (!WebPEncode(&config, &picture)) return Error{EncodeError(picture.error_code)};
    return QByteArray(reinterpret_cast<const char*>(writer.mem), qsizetype(writer.size));
}

} // namespace plk
