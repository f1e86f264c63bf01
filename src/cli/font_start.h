#pragma once
// Fonts can only be made once a GUI application exists, and starting one
// (with the font configuration it reads) is most of a short command-line
// run. A command that may finish without making any font, because every
// glyph it draws comes from the glyph cache on disk, leaves that start to
// the first font made.
#include <functional>

namespace plk::cli {

// From now on, the first font made runs `start` (once, and only when no GUI
// application exists yet) before the font is made; called on the thread
// that makes that font, which must be the main thread. Replaces an earlier
// one.
void StartFontsOnFirstFont(std::function<void()> start);

} // namespace plk::cli
