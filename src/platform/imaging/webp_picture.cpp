/*
 * Connects Qt images with libwebp's encoder. An image becomes a libwebp picture either as a copy
 * or as a view of its own pixels. The near-lossless settings go with a measure of how far a
 * decoded result strays from its source, and encoder errors are turned into messages.
 */
#include "webp_picture.h"

#include "image_encoders.h" // ImageTooLargeMessage

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace plk {

QString WebpEncoderFailedMessage(const QString& reason) {
    return QStringLiteral("The WebP encoder failed: %1").arg(reason);
}

QString WebpEncodeErrorMessage(WebPEncodingError code) {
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

bool LossyWebpConfig(WebPConfig& config, int effort) {
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort)) return false;
    config.near_lossless = 0; // the strongest rounding: at most 16 levels
    return WebPValidateConfig(&config) != 0;
}

int LargestChannelError(const QImage& source, const uint8_t* rgba, int stride) {
    int largest = 0;
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const uint8_t* out = rgba + size_t(y) * size_t(stride);
        for (int x = 0; x < source.width(); ++x, out += 4) {
            const QRgb p = row[x];
            // The top byte of a Format_RGB32 pixel is no alpha, so such a pixel counts as opaque.
            const int alpha = source.hasAlphaChannel() ? qAlpha(p) : 255;
            largest = std::max(largest, std::abs(alpha - out[3]));
            // The alpha difference is already counted: a transparent pixel that comes back with
            // alpha 30 still gives an error of 30.
            if (alpha == 0) continue;
            largest = std::max({largest, std::abs(qRed(p) - out[0]), std::abs(qGreen(p) - out[1]),
                                std::abs(qBlue(p) - out[2])});
        }
    }
    return largest;
}

bool FillWebpPicture(WebPPicture& picture, const QImage& image) {
    // Must be set before the allocation, which chooses between ARGB and YUV planes by it.
    picture.use_argb = 1;
    picture.width = image.width();
    picture.height = image.height();
    if (!WebPPictureAlloc(&picture)) return false;
    // Row by row, since libwebp's stride may be larger than the width.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.argb + size_t(y) * size_t(picture.argb_stride), image.constScanLine(y),
                    size_t(image.width()) * sizeof(uint32_t));
    return true;
}

void ViewWebpPicture(WebPPicture& picture, QImage& image) {
    picture.use_argb = 1;
    picture.width = image.width();
    picture.height = image.height();
    picture.argb = reinterpret_cast<uint32_t*>(image.bits()); // 32-bit rows: a whole word stride
    // libwebp counts the stride in pixels: 600 bytes a line give 150.
    picture.argb_stride = int(image.bytesPerLine() / qsizetype(sizeof(uint32_t)));
}

} // namespace plk
