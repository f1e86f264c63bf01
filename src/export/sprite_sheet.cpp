/*
 * Copies a button's state images into one sheet as raw rows. SpriteSheet gets a sheet sized from
 * the first state, then gives up with a null image as soon as PlaceInSprite refuses a state.
 */
#include "sprite_sheet.h"

#include "button_file_name.h"

#include <cstring>

namespace plk {

QImage NewSpriteSheet(QSize size, bool alpha) {
    if (size.isEmpty()) return QImage();
    // QImage leaves these pixels uninitialised, so all three states must be placed before the
    // sheet is used.
    return QImage(size.width(), 3 * size.height(),
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool PlaceInSprite(QImage& sheet, int index, const QImage& state) {
    const int height = sheet.height() / 3;
    if (sheet.isNull() || index < 0 || index > 2 || state.size() != QSize(sheet.width(), height))
        return false;
    // Row by row, so that no pixel is blended or smoothed on the way.
    const QImage image = state.convertToFormat(sheet.format());
    // Both sheet formats use 4 bytes a pixel. For states 30 high, row 5 of state 2 lands on sheet
    // row 65.
    const size_t rowBytes = size_t(sheet.width()) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(sheet.scanLine(index * height + y), image.constScanLine(y), rowBytes);
    return true;
}

QImage SpriteSheet(const std::array<QImage, 3>& states) {
    bool alpha = false;
    for (const QImage& image : states)
        alpha = alpha || image.hasAlphaChannel();
    QImage sheet = NewSpriteSheet(states[0].size(), alpha);
    for (int s = 0; s < 3; ++s)
        if (!PlaceInSprite(sheet, s, states[size_t(s)])) return QImage();
    return sheet;
}

QString ExportSpriteName(const QString& prefix, int index, const QString& extension, int scale) {
    return TButtonFileName{prefix, index, {}}.Image(QLatin1String(kSpriteWord), extension, scale);
}

} // namespace plk
