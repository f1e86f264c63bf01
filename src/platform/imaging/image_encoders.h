#pragma once
// One encoder per format: the bytes of a file holding the picture at 24 bits
// per pixel (any QImage is first converted to QImage::Format_RGB32, which is
// how plk::TBitmap holds its pixels). Nothing is written to disk here.
#include "gif_compressor.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plk {

// Quality 90, RGB colour space (Adobe marker, no YCbCr), 1x1 sampling, baseline.
Result<QByteArray> EncodeJpeg(const QImage& image);
// 8-bit RGB, no alpha, not interlaced.
Result<QByteArray> EncodePng(const QImage& image);
// 24-bit, uncompressed.
Result<QByteArray> EncodeBmp(const QImage& image);
// 24-bit, uncompressed true-colour.
Result<QByteArray> EncodeTarga(const QImage& image);
// Version 5, three 8-bit planes, run-length encoded.
Result<QByteArray> EncodePcx(const QImage& image);
// 8-bit RGB, LZW.
Result<QByteArray> EncodeTiff(const QImage& image);
// GIF89a, one image of at most 256 colours, no transparency, not interlaced.
Result<QByteArray> EncodeGif(const QImage& image,
                             const GifCompressor& compressor = GiflibLzwCompress);

// Why an encoder refuses a picture.
inline const QString kEmptyImageMessage = QStringLiteral("Cannot write an empty image");
// "The image is too large for the %1 format" with the format's name.
QString ImageTooLargeMessage(const QString& formatName);
// "The GIF compressor failed".
QString GifCompressorFailedMessage();

} // namespace plk
