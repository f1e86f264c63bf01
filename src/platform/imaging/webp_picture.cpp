#include "webp_picture.h"

#include <cstdint>
#include <cstring>

namespace plk {

QString WebpEncoderFailedMessage(const QString& reason) {
    return QStringLiteral("The WebP encoder failed: %1").arg(reason);
}

bool LossyWebpConfig(WebPConfig& config) {
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 90.0f)) return false;
    config.use_sharp_yuv = 1;
    return true;
}

bool FillWebpPicture(WebPPicture& picture, const QImage& image) {
    picture.use_argb = 1;
    picture.width = image.width();
    picture.height = image.height();
    if (!WebPPictureAlloc(&picture)) return false;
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
    picture.argb_stride = int(image.bytesPerLine() / qsizetype(sizeof(uint32_t)));
}

} // namespace plk
