#pragma once
// GIF keeps one bit of transparency a pixel. A picture with graded alpha is
// prepared for it as web tools do: a pixel at least half opaque is blended
// over a matte colour (the page colour the GIF is meant for) and made
// opaque; one less than half opaque becomes fully transparent.
#include <QImage>
#include <QRgb>

namespace plk {

// The lowest alpha that stays visible in a GIF.
inline constexpr int kGifVisibleAlpha = 128;

// `argb32` (QImage::Format_ARGB32, not premultiplied) with every pixel's
// alpha 0 or 255 as above; a fully transparent pixel keeps its colour.
QImage OverMatte(QImage argb32, QRgb matte);

} // namespace plk
