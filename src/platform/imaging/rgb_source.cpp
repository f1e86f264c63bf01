#include "rgb_source.h"

namespace plk {

QString ImageTooLargeMessage(const QString& formatName) {
    return QStringLiteral("The image is too large for the %1 format").arg(formatName);
}

Result<QImage> RgbSourceImage(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Error{kEmptyImageMessage};
    if (image.format() == QImage::Format_RGB32) return image;
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return Error{kEmptyImageMessage};
    return rgb;
}

Result<QImage> ArgbSourceImage(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Error{kEmptyImageMessage};
    if (image.format() == QImage::Format_ARGB32) return image;
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return Error{kEmptyImageMessage};
    return argb;
}

} // namespace plk
