#pragma once
// Fonts can only be made once a GUI application exists, and starting one
// (with the font configuration it reads) is most of a short command-line
// run. A program that may finish without making any font, because every
// glyph it draws comes from the glyph cache on disk, can leave that start
// to the first font made: it names here how the application is started.
#include <functional>

namespace plk {

// The way to start the GUI application on the first font; called on the
// thread that makes that font, which must be the main thread. Replaces an
// earlier one.
void SetFontSystemStarter(std::function<void()> start);

// Makes sure fonts can be made: runs the starter, once, when no GUI
// application exists yet. Every font is made through this.
void EnsureFontSystem();

} // namespace plk
