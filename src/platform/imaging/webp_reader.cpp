// WebP through libwebp: lossy and lossless still pictures, turned into 8-bit
// RGB. An alpha channel is dropped, as the PNG reader drops it: pixels keep
// the colour they store. An animation is refused rather than shown as one of
// its frames.
#include "picture_decoders.h"

#include <webp/decode.h>

namespace plk {

namespace {

QString DamagedReason() {
    return QStringLiteral("the WebP data are damaged");
}

QString StatusReason(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return kTruncatedReason;
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return UnsupportedReason(QStringLiteral("WebP"), QStringLiteral("unknown feature"));
    case VP8_STATUS_OUT_OF_MEMORY:
        return QStringLiteral("out of memory");
    default:
        return DamagedReason();
    }
}

} // namespace

bool LooksLikeWebp(const QByteArray& data) {
    return data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
}

Result<QImage> DecodeWebp(const QByteArray& data, qint64 maxPixels) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const size_t size = size_t(data.size());
    // The container's length counts what follows its first 8 bytes; a file
    // cut short would otherwise be reported as damaged data.
    if (size >= 8) {
        const size_t declared = size_t(bytes[4]) | size_t(bytes[5]) << 8 | size_t(bytes[6]) << 16 |
                                size_t(bytes[7]) << 24;
        if (declared > size - 8) return Error{kTruncatedReason};
    }
    WebPBitstreamFeatures features;
    const VP8StatusCode status = WebPGetFeatures(bytes, size, &features);
    if (status != VP8_STATUS_OK) return Error{StatusReason(status)};
    if (features.has_animation)
        return Error{UnsupportedReason(QStringLiteral("WebP"), QStringLiteral("animation"))};
    auto picture = NewPicture(features.width, features.height, maxPixels);
    if (!picture) return picture;
    QImage& img = *picture;
    // Format_RGB32 words are B,G,R,X bytes on little-endian machines and
    // X,R,G,B bytes on big-endian ones.
    const auto decode = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? WebPDecodeBGRAInto : WebPDecodeARGBInto;
    if (!decode(bytes, size, img.bits(), size_t(img.sizeInBytes()), int(img.bytesPerLine())))
        return Error{DamagedReason()};
    // The stored alpha is not part of a 24-bit picture.
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return picture;
}

} // namespace plk
