#pragma once
// Pictures placed on buttons.
#include "platform/tbitmap.h"

namespace plk {

// Makes a freshly loaded picture what the picture holders keep: drawn
// transparently, leaving out the colour of its bottom-left pixel.
void TakeAsButtonPicture(TBitmap& picture);

} // namespace plk
