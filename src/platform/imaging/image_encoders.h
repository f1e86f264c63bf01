#pragma once
// One encoder per format: the bytes of a file holding the picture at 24 bits
// per pixel (any QImage is first converted to QImage::Format_RGB32, which is
// how plk::TBitmap holds its pixels). Nothing is written to disk here.
//
// The formats that can hold transparency take `alpha`: the picture is then
// read as QImage::Format_ARGB32 and its 8-bit alpha channel written as it is,
// not premultiplied (GIF keeps one bit of it, see EncodeGif). Without it they write exactly the
// 24-bit files above.
#include "gif_compressor.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plk {

// Quality 90, RGB colour space (Adobe marker, no YCbCr), 1x1 sampling, baseline.
Result<QByteArray> EncodeJpeg(const QImage& image);
// 8-bit RGB, no alpha, not interlaced; 8-bit RGBA with alpha.
Result<QByteArray> EncodePng(const QImage& image, bool alpha = false);
// 24-bit, uncompressed.
Result<QByteArray> EncodeBmp(const QImage& image);
// 24-bit, uncompressed true-colour; 32-bit with 8 alpha bits with alpha.
Result<QByteArray> EncodeTarga(const QImage& image, bool alpha = false);
// Version 5, three 8-bit planes, run-length encoded.
Result<QByteArray> EncodePcx(const QImage& image);
// 8-bit RGB, LZW; 8-bit RGBA (unassociated alpha) with alpha.
Result<QByteArray> EncodeTiff(const QImage& image, bool alpha = false);
// GIF89a, one image of at most 256 colours, no transparency, not interlaced.
// With alpha: the pixels less than half opaque become transparent and the
// others are blended over `matte` (gif_matte.h); then at most 255 colours for
// the pixels that are not transparent, and one more palette entry, the
// transparent index, for those that are.
Result<QByteArray> EncodeGif(const QImage& image,
                             const GifCompressor& compressor = GiflibLzwCompress,
                             bool alpha = false, QRgb matte = qRgb(255, 255, 255));
// WebP through libwebp: lossless (every pixel exact) unless `lossy`, which
// writes near-lossless (LossyWebpConfig) when that is smaller than lossless
// and within kLossyWebpLargestError, else the lossless file; with alpha, the
// alpha channel is kept.
Result<QByteArray> EncodeWebp(const QImage& image, bool lossy = false, bool alpha = false);

// Why an encoder refuses a picture.
inline const QString kEmptyImageMessage = QStringLiteral("Cannot write an empty image");
// "The image is too large for the %1 format" with the format's name.
QString ImageTooLargeMessage(const QString& formatName);
// "The GIF compressor failed".
QString GifCompressorFailedMessage();

} // namespace plk
