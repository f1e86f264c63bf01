/*
 * Keys a picture's transparency on its bottom-left pixel; an empty picture keeps its
 * TransparentColor.
 */
#include "button_picture.h"

namespace plk {

void TakeAsButtonPicture(TBitmap& picture) {
    picture.Transparent = true;
    if (!picture.Empty()) picture.TransparentColor = picture.Pixel(0, picture.Height() - 1);
}

} // namespace plk
