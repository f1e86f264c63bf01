#pragma once
// A button's sprite: its Default, Mouse Over and Mouse Down images stacked
// top to bottom in one image, so that a page loads one file a button and
// shows a state by moving the image (background-position) rather than by
// loading another.
#include <QImage>
#include <QString>
#include <array>

namespace plk {

// The word of sprite files, in the place of a state's word.
inline constexpr const char* kSpriteWord = "sprite";

// The three images, all of one size, indexed Default, Over, Down: a sheet as
// wide as one and three times as high, each image at y = its index × its
// height, its pixels as they are. It keeps an alpha channel when any image
// has one (QImage::Format_ARGB32, else Format_RGB32). Images of different
// sizes, or none, give a null image.
QImage SpriteSheet(const std::array<QImage, 3>& states);

// prefix + "sprite" + index + "@2x" (at scale 2; none at scale 1) + extension.
QString ExportSpriteName(const QString& prefix, int index, const QString& extension,
                         int scale = 1);

} // namespace plk
