#pragma once
// Saving a button picture as an image file: the format chosen by the name's
// extension (see image_format.h) or named by the caller. Files are written
// through a temporary file renamed into place, so a failed save leaves no
// half-written file and keeps any older file of that name.
#include "image_encoders.h"
#include "image_format.h"
#include "platform/result.h"

#include <QImage>
#include <QString>

namespace plk {

class TBitmap;

// "No image format is known for the extension of %s" with the file name.
QString NoFormatForFileMessage(const QString& fileName);

// How a picture is written beyond what its format fixes. The defaults give
// the 24-bit files of image_encoders.h.
struct ImageWriteOptions {
    // Keep the picture's transparent pixels (FormatHoldsTransparency).
    bool Transparency = false;
    // WebP only: near-lossless where that is smaller (EncodeWebp).
    bool WebpLossy = false;
    // GIF with transparency only: the colour partly transparent pixels are
    // blended over (EncodeGif).
    QRgb Matte = qRgb(255, 255, 255);
};

// "%1 files cannot hold transparent pixels: choose PNG, WebP, Targa, TIFF or
// GIF" with the format's name.
QString NoTransparencyMessage(ImageFormat format);

// Whether the options can be written in the format: transparency in a format
// without it gives NoTransparencyMessage.
Status CheckWriteOptions(ImageFormat format, const ImageWriteOptions& options);

// The file's bytes in the given format.
Result<QByteArray> EncodeImage(ImageFormat format, const QImage& image,
                               const ImageWriteOptions& options = {});

// Writes in the format the extension selects; an extension outside the
// table writes nothing and gives NoFormatForFileMessage. A file that cannot
// be created gives "Cannot create file %s".
Status SaveImage(const QString& fileName, const QImage& image);
Status SaveImage(const QString& fileName, const TBitmap& bitmap);
Status SaveImage(const QString& fileName, const QImage& image, const ImageWriteOptions& options);

// Writes in `format` whatever the name's extension.
Status SaveImageAs(ImageFormat format, const QString& fileName, const QImage& image);
Status SaveImageAs(ImageFormat format, const QString& fileName, const TBitmap& bitmap);

// Writes finished file bytes as described above.
Status WriteImageFile(const QString& fileName, const QByteArray& bytes);

} // namespace plk
