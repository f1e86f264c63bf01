#pragma once
#include <QString>
#include <QtGlobal>

namespace plk {

// The largest picture the readers make unless told a lower limit: 4096 x
// 4096 pixels, far above any picture placed on a button. A picture at the
// limit takes 64 MB at 32 bits per pixel, so that a button drawn with one,
// and with another as a letter texture, still fits a command's 256 MB.
constexpr qint64 kMaxPicturePixels = qint64(16) << 20;

// The limit as a reader names it: "16 megapixels" (whole megapixels of
// 2^20 pixels), else "%1 pixels".
inline QString PictureLimitText(qint64 maxPixels) {
    constexpr qint64 kMega = qint64(1) << 20;
    if (maxPixels > 0 && maxPixels % kMega == 0)
        return maxPixels == kMega ? QStringLiteral("1 megapixel")
                                  : QStringLiteral("%1 megapixels").arg(maxPixels / kMega);
    return QStringLiteral("%1 pixels").arg(maxPixels);
}

} // namespace plk
