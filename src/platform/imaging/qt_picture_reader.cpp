// GIF pictures through Qt's image plugin, where it is installed. Only the
// first image of an animation is read.
#include "byte_io.h"
#include "picture_decoders.h"
#include "platform/direct_platform_plugin.h"

#include <QBuffer>
#include <QImageReader>

namespace plk {

namespace {

// Qt's GIF reader shows a cut file as far as it goes without a word, so the
// first image's blocks are walked first: they must all be in the file.
bool GifFirstImageComplete(const QByteArray& data) {
    ByteReader in(data);
    auto skipTable = [&in](int flags) {
        if (flags & 0x80) in.Skip(size_t(3) << ((flags & 7) + 1));
    };
    auto skipSubBlocks = [&in] {
        for (unsigned n = in.U8(); in.ok() && n != 0; n = in.U8())
            in.Skip(n);
    };
    in.Skip(10); // signature, screen size
    const int screenFlags = in.U8();
    in.Skip(2);
    skipTable(screenFlags);
    while (in.ok()) {
        const int intro = in.U8();
        if (intro == 0x21) { // extension: label, sub-blocks
            in.U8();
            skipSubBlocks();
        } else if (intro == 0x2C) { // image: descriptor, table, code size, data
            in.Skip(8);
            skipTable(in.U8());
            in.U8();
            skipSubBlocks();
            return in.ok();
        } else {
            return false; // trailer before any image, or not a GIF block
        }
    }
    return false;
}

} // namespace

Result<QImage> DecodeWithQt(const QByteArray& data, const char* format, qint64 maxPixels) {
    RestoreQtPluginFolders();
    const QString name = QString::fromLatin1(format).toUpper();
    if (!QImageReader::supportedImageFormats().contains(QByteArray(format)))
        return Error{QStringLiteral("%1 pictures cannot be read on this system").arg(name)};
    if (qstrcmp(format, "gif") == 0 && !GifFirstImageComplete(data)) return Error{kTruncatedReason};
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
    if (img.isNull())
        return Error{
            QStringLiteral("the %1 data are damaged (%2)").arg(name, reader.errorString())};
    if (const Status s = CheckPictureSize(img.width(), img.height(), maxPixels); !s)
        return Error{s.message()};
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace plk
