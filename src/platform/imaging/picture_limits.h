#pragma once
#include <QtGlobal>

namespace plk {

// The largest picture the readers make unless told a lower limit: far above
// any picture placed on a button, far below what would exhaust memory
// (256 MB at 32 bits per pixel).
constexpr qint64 kMaxPicturePixels = qint64(64) << 20;

} // namespace plk
