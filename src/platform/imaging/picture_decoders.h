#pragma once
// Decoders of picture files held in memory, one per format. Each gives the
// picture as QImage::Format_RGB32 or the reason it cannot, a phrase without
// the file name (picture_reader.h adds it). None of them reads outside the
// buffer, and none allocates for a picture larger than kMaxPicturePixels.
#include "picture_limits.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plk {

inline const QString kTruncatedReason = QStringLiteral("the file is truncated");
// "the picture size %1 x %2 is not valid"; "the picture is too large (%1 x
// %2 pixels; the limit is %3)" with the limit as PictureLimitText names it.
QString BadSizeReason(qint64 width, qint64 height);
QString TooLargeReason(qint64 width, qint64 height, qint64 maxPixels);
// "unsupported %1 variant (%2)"
QString UnsupportedReason(const QString& formatName, const QString& detail);

// Whether a declared size can be decoded: both sides above zero, at most
// maxPixels in all. Checked before anything is sized by it.
Status CheckPictureSize(qint64 width, qint64 height, qint64 maxPixels);

// A Format_RGB32 picture of that size, or the reason it cannot be made. Its
// pixels are not set: every decoder writes each of them.
Result<QImage> NewPicture(qint64 width, qint64 height, qint64 maxPixels);

// maxPixels: the largest picture a decoder makes (lower it to refuse more).
Result<QImage> DecodeJpeg(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodePng(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodeBmp(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodeTarga(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodePcx(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodeWebp(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
Result<QImage> DecodeTiff(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);
// The first image of a GIF file (an animation's first frame).
Result<QImage> DecodeGif(const QByteArray& data, qint64 maxPixels = kMaxPicturePixels);

// Whether the first bytes look like a header of these formats, which carry
// no signature of their own.
bool LooksLikePcx(const QByteArray& data);
bool LooksLikeTarga(const QByteArray& data);
// "RIFF", a length, "WEBP": the container every WebP file starts with.
bool LooksLikeWebp(const QByteArray& data);

} // namespace plk
