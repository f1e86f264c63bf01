#include "image_writer.h"

#include "platform/safe_file.h"
#include "platform/tbitmap.h"
#include "rgb_source.h"

namespace plk {

QString NoFormatForFileMessage(const QString& fileName) {
    return QStringLiteral("No image format is known for the extension of %1").arg(fileName);
}

Result<QByteArray> EncodeImage(ImageFormat format, const QImage& image) {
    switch (format) {
    case ImageFormat::Jpeg:
        return EncodeJpeg(image);
    case ImageFormat::Pcx:
        return EncodePcx(image);
    case ImageFormat::Bmp:
        return EncodeBmp(image);
    case ImageFormat::Png:
        return EncodePng(image);
    case ImageFormat::Targa:
        return EncodeTarga(image);
    case ImageFormat::Gif:
        return EncodeGif(image);
    case ImageFormat::Tiff:
        return EncodeTiff(image);
    }
    return Error{kEmptyImageMessage};
}

Status WriteImageFile(const QString& fileName, const QByteArray& bytes) {
    const Status s = WriteFileAtomically(fileName, bytes);
    // A folder without write access is a file that cannot be created.
    if (!s && s.message() == kFileAccessDenied) return Error{CannotCreateFileMessage(fileName)};
    return s;
}

Status SaveImageAs(ImageFormat format, const QString& fileName, const QImage& image) {
    const auto bytes = EncodeImage(format, image);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

Status SaveImageAs(ImageFormat format, const QString& fileName, const TBitmap& bitmap) {
    return SaveImageAs(format, fileName, bitmap.Image());
}

Status SaveImage(const QString& fileName, const QImage& image) {
    const auto format = FormatForFileName(fileName);
    if (!format) return Error{NoFormatForFileMessage(fileName)};
    return SaveImageAs(*format, fileName, image);
}

Status SaveImage(const QString& fileName, const TBitmap& bitmap) {
    return SaveImage(fileName, bitmap.Image());
}

} // namespace plk
