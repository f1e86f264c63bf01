// GIF and TIFF pictures through Qt's image plugins, where they are installed.
// Only the first image of a multi-image file is read.
#include "picture_decoders.h"

#include <QBuffer>
#include <QImageReader>

namespace plk {

Result<QImage> DecodeWithQt(const QByteArray& data, const char* format, qint64 maxPixels) {
    const QString name = QString::fromLatin1(format).toUpper();
    if (!QImageReader::supportedImageFormats().contains(QByteArray(format)))
        return Error{QStringLiteral("%1 pictures cannot be read on this system").arg(name)};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (const Status s = CheckPictureSize(size.width(), size.height(), maxPixels); !s)
            return Error{s.message()};
    }
    QImage img = reader.read();
    if (img.isNull()) {
        return Error{QStringLiteral("the %1 data are damaged (%2)").arg(name, reader.errorString())};
    }
    if (const Status s = CheckPictureSize(img.width(), img.height(), maxPixels); !s) return Error{s.message()};
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace plk
