// WebP through libwebp: lossless by default, every pixel kept; near-lossless
// on request, kept only when it is smaller and within kLossyWebpLargestError
// of the picture. With alpha the alpha channel is stored too.
#include "image_encoders.h"
#include "rgb_source.h"
#include "webp_picture.h"

#include <memory>
#include <webp/decode.h>
#include <webp/encode.h>

namespace plk {

namespace {

// Lossless effort: on a 150 x 45 button level 2 takes about as long as PNG
// and gives a file a quarter smaller; the higher levels save a few per cent
// more for 3 to 15 times the time.
constexpr int kLosslessLevel = 2;
// Near-lossless effort: on 150 typical buttons at scale 2, level 4 makes
// files 32% smaller than lossless for 20 ms a button; level 2 only 25%,
// level 6 34% for 28 ms, level 9 39% for 830 ms.
constexpr int kLossyLevel = 4;

struct MemoryWriterClear {
    void operator()(WebPMemoryWriter* w) const { WebPMemoryWriterClear(w); }
};

struct DecodedFree {
    void operator()(uint8_t* p) const { WebPFree(p); }
};

Result<QByteArray> EncodeWith(const QImage& src, const WebPConfig& config) {
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    std::unique_ptr<WebPPicture, WebpPictureFree> ownedPicture(&picture);
    if (!FillWebpPicture(picture, src))
        return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};

    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    std::unique_ptr<WebPMemoryWriter, MemoryWriterClear> ownedWriter(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    if (!WebPEncode(&config, &picture)) return Error{WebpEncodeErrorMessage(picture.error_code)};
    return QByteArray(reinterpret_cast<const char*>(writer.mem), qsizetype(writer.size));
}

// The file decoded by libwebp shows `src` within kLossyWebpLargestError.
bool CloseEnough(const QImage& src, const QByteArray& webp) {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t, DecodedFree> rgba(WebPDecodeRGBA(
        reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size()), &width, &height));
    return rgba && width == src.width() && height == src.height() &&
           LargestChannelError(src, rgba.get(), width * 4) <= kLossyWebpLargestError;
}

} // namespace

Result<QByteArray> EncodeWebp(const QImage& image, bool lossy, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};
    if (src->width() > WEBP_MAX_DIMENSION || src->height() > WEBP_MAX_DIMENSION)
        return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};

    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    auto exact = EncodeWith(*src, config);
    if (!lossy || !exact) return exact;

    // The lossless file is the yardstick: a few buttons (flat colours, few
    // of them) compress no better with rounding, and then keep every pixel.
    if (!LossyWebpConfig(config, kLossyLevel))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    auto rounded = EncodeWith(*src, config);
    if (!rounded) return rounded;
    if (rounded->size() < exact->size() && CloseEnough(*src, *rounded)) return rounded;
    return exact;
}

} // namespace plk
