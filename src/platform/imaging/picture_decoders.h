#pragma once
// Decoders of picture files held in memory, one per format. Each gives the
// picture as QImage::Format_RGB32 or the reason it cannot, a phrase without
// the file name (picture_reader.h adds it). None of them reads outside the
// buffer, and none allocates for a picture larger than kMaxPicturePixels.
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plk {

// Far above any picture placed on a button, far below what would exhaust
// memory (256 MB at 32 bits per pixel).
constexpr qint64 kMaxPicturePixels = qint64(64) << 20;

inline const QString kTruncatedReason = QStringLiteral("the file is truncated");
// "the picture size %1 x %2 is not valid", "the picture is too large (%1 x %2 pixels)"
QString BadSizeReason(qint64 width, qint64 height);
QString TooLargeReason(qint64 width, qint64 height);
// "unsupported %1 variant (%2)"
QString UnsupportedReason(const QString& formatName, const QString& detail);

// Whether a declared size can be decoded: both sides above zero, at most
// kMaxPicturePixels in all. Checked before anything is sized by it.
Status CheckPictureSize(qint64 width, qint64 height);

// A white Format_RGB32 picture of that size, or the reason it cannot be made.
Result<QImage> NewPicture(qint64 width, qint64 height);

Result<QImage> DecodeJpeg(const QByteArray& data);
Result<QImage> DecodePng(const QByteArray& data);
Result<QImage> DecodeBmp(const QByteArray& data);
Result<QImage> DecodeTarga(const QByteArray& data);
Result<QImage> DecodePcx(const QByteArray& data);
// Formats read by Qt's image plugins ("gif", "tiff").
Result<QImage> DecodeWithQt(const QByteArray& data, const char* format);

// Whether the first bytes look like a header of these formats, which carry
// no signature of their own.
bool LooksLikePcx(const QByteArray& data);
bool LooksLikeTarga(const QByteArray& data);

} // namespace plk
