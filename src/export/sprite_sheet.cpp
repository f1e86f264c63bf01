#include "sprite_sheet.h"

#include <cstring>

namespace plk {

QImage SpriteSheet(const std::array<QImage, 3>& states) {
    const QSize size = states[0].size();
    bool alpha = false;
    for (const QImage& image : states) {
        if (image.isNull() || image.size() != size) return QImage();
        alpha = alpha || image.hasAlphaChannel();
    }
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage sheet(size.width(), 3 * size.height(), format);
    if (sheet.isNull()) return sheet;
    // Row by row, so that no pixel is blended or smoothed on the way.
    const size_t rowBytes = size_t(size.width()) * 4;
    for (int s = 0; s < 3; ++s) {
        const QImage image = states[size_t(s)].convertToFormat(format);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(sheet.scanLine(s * size.height() + y), image.constScanLine(y), rowBytes);
    }
    return sheet;
}

QString ExportSpriteName(const QString& prefix, int index, const QString& extension, int scale) {
    const QString density = scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString();
    return prefix + QLatin1String(kSpriteWord) + QString::number(index) + density + extension;
}

} // namespace plk
