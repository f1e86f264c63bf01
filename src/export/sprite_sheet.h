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

// The same a state at a time, so that a batch holds one state beside the
// sheet rather than all three: a sheet for three states of `size`
// (Format_ARGB32 with `alpha`, else Format_RGB32; null when it cannot be
// had), and the state of index 0, 1 or 2 copied into its part. A state of
// another size is not placed (false).
QImage NewSpriteSheet(QSize size, bool alpha);
bool PlaceInSprite(QImage& sheet, int index, const QImage& state);

// prefix + "sprite" + index + "@2x" (at scale 2; none at scale 1) + extension:
// the numbered name; a button named from its caption has stem + "-sprite"
// (TButtonFileName::Image with kSpriteWord).
QString ExportSpriteName(const QString& prefix, int index, const QString& extension, int scale = 1);

} // namespace plk
