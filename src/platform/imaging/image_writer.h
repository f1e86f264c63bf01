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

// The file's bytes in the given format.
Result<QByteArray> EncodeImage(ImageFormat format, const QImage& image);

// Writes in the format the extension selects; an extension outside the
// table writes nothing and gives NoFormatForFileMessage. A file that cannot
// be created gives "Cannot create file %s".
Status SaveImage(const QString& fileName, const QImage& image);
Status SaveImage(const QString& fileName, const TBitmap& bitmap);

// Writes in `format` whatever the name's extension.
Status SaveImageAs(ImageFormat format, const QString& fileName, const QImage& image);
Status SaveImageAs(ImageFormat format, const QString& fileName, const TBitmap& bitmap);

// Writes finished file bytes as described above.
Status WriteImageFile(const QString& fileName, const QByteArray& bytes);

} // namespace plk
