/*
 * Turns a picture into the bytes of one image format and puts them on disk. The saving functions
 * settle the format first, then encode the whole picture in memory, and only then hand the bytes
 * to the file writer. A refused option or a failed encoder therefore ends the save before the disk
 * is touched, and its message goes back to the caller unchanged.
 */
#include "image_writer.h"

#include "platform/safe_file.h"
#include "platform/tbitmap.h"
#include "rgb_source.h"

namespace plk {

QString NoFormatForFileMessage(const QString& fileName) {
    return QStringLiteral("No image format is known for the extension of %1").arg(fileName);
}

QString NoTransparencyMessage(ImageFormat format) {
    return QStringLiteral(
               "%1 files cannot hold transparent pixels: choose PNG, WebP, Targa, TIFF or GIF")
        .arg(FormatName(format));
}

Status CheckWriteOptions(ImageFormat format, const ImageWriteOptions& options) {
    // Only transparency can be refused: WebpLossy or Matte set for a format that has no use for it
    // is ignored.
    if (options.Transparency && !FormatHoldsTransparency(format))
        return Error{NoTransparencyMessage(format)};
    return Status::Ok();
}

Result<QByteArray> EncodeImage(ImageFormat format, const QImage& image,
                               const ImageWriteOptions& options) {
    // JPEG, PCX and BMP encoders take no alpha argument, so without this check a request for
    // transparency would be dropped silently.
    if (const Status s = CheckWriteOptions(format, options); !s) return Error{s.message()};
    const bool alpha = options.Transparency;
    switch (format) {
    case ImageFormat::Jpeg:
        return EncodeJpeg(image);
    case ImageFormat::Pcx:
        return EncodePcx(image);
    case ImageFormat::Bmp:
        return EncodeBmp(image);
    case ImageFormat::Png:
        return EncodePng(image, alpha);
    case ImageFormat::Targa:
        return EncodeTarga(image, alpha);
    case ImageFormat::Gif:
        return EncodeGif(image, GiflibLzwCompress, alpha, options.Matte);
    case ImageFormat::Tiff:
        return EncodeTiff(image, alpha);
    case ImageFormat::Webp:
        return EncodeWebp(image, options.WebpLossy, alpha);
    }
    return Error{kEmptyImageMessage};
}

Status WriteImageFile(const QString& fileName, const QByteArray& bytes) {
    // The failure is recognised by its exact message text, so any other wording reaches the caller
    // as it is.
    const Status s = WriteFileAtomically(fileName, bytes);
    // A folder without write access is a file that cannot be created.
    if (!s && s.message() == kFileAccessDenied) return Error{CannotCreateFileMessage(fileName)};
    return s;
}

Status SaveImageAs(ImageFormat format, const QString& fileName, const QImage& image) {
    // Default options apply here, so transparency is not kept even in a format that can hold it.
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

Status SaveImage(const QString& fileName, const QImage& image, const ImageWriteOptions& options) {
    const auto format = FormatForFileName(fileName);
    if (!format) return Error{NoFormatForFileMessage(fileName)};
    // EncodeImage checks the options against the format found above: transparency with "a.bmp"
    // fails here and leaves an older a.bmp as it was.
    const auto bytes = EncodeImage(*format, image, options);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

Status SaveImage(const QString& fileName, const TBitmap& bitmap) {
    return SaveImage(fileName, bitmap.Image());
}

} // namespace plk
