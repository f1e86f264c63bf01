#pragma once
// Fonts the text engine tests draw with.
#include "platform/tfont.h"

namespace plk::test {

// Arial (Liberation Sans here) at a size in points, otherwise the defaults.
inline TFont Arial(int points) {
    TFont f;
    f.SetSize(points);
    return f;
}

} // namespace plk::test
