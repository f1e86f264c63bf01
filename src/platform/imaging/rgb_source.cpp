/*
 * Brings a picture into the pixel layout a writer needs, through one helper that refuses empty
 * pictures and returns the image as it is when the format already matches.
 */
#include "rgb_source.h"

namespace plk {

QString ImageTooLargeMessage(const QString& formatName) {
    return QStringLiteral("The image is too large for the %1 format").arg(formatName);
}

namespace {

Result<QImage> SourceImage(const QImage& image, QImage::Format format) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Error{kEmptyImageMessage};
    if (image.format() == format) return image;
    QImage converted = image.convertToFormat(format);
    // A conversion that fails, for want of memory say, leaves a null image.
    if (converted.isNull()) return Error{kEmptyImageMessage};
    return converted;
}

} // namespace

Result<QImage> RgbSourceImage(const QImage& image) {
    return SourceImage(image, QImage::Format_RGB32);
}

Result<QImage> ArgbSourceImage(const QImage& image) {
    return SourceImage(image, QImage::Format_ARGB32);
}

} // namespace plk
