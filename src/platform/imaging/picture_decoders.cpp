/*
 * Builds the refusal phrases that decoders share and makes their target image, with NewPicture
 * running CheckPictureSize before it allocates anything.
 */
#include "picture_decoders.h"

namespace plk {

QString BadSizeReason(qint64 width, qint64 height) {
    return QStringLiteral("the picture size %1 x %2 is not valid").arg(width).arg(height);
}

QString TooLargeReason(qint64 width, qint64 height, qint64 maxPixels) {
    return QStringLiteral("the picture is too large (%1 x %2 pixels; the limit is %3)")
        .arg(width)
        .arg(height)
        .arg(PictureLimitText(maxPixels));
}

QString UnsupportedReason(const QString& formatName, const QString& detail) {
    return QStringLiteral("unsupported %1 variant (%2)").arg(formatName, detail);
}

Status CheckPictureSize(qint64 width, qint64 height, qint64 maxPixels) {
    if (width <= 0 || height <= 0) return Error{BadSizeReason(width, height)};
    // Each side is tested first to keep the product small: under the default limit of 2^24 it is
    // at most 2^48, well inside 64 bits.
    if (width > maxPixels || height > maxPixels || width * height > maxPixels)
        return Error{TooLargeReason(width, height, maxPixels)};
    return Status::Ok();
}

Result<QImage> NewPicture(qint64 width, qint64 height, qint64 maxPixels) {
    if (const Status s = CheckPictureSize(width, height, maxPixels); !s) return Error{s.message()};
    // Narrowing to int relies on the check above, which holds both sides to maxPixels.
    QImage img(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (img.isNull())
        return Error{QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
                         .arg(width)
                         .arg(height)};
    return img;
}

} // namespace plk
