#pragma once
// The drawing tests draw with the fonts under tests/data/fonts, found through
// a fontconfig configuration of their own, so that the pixel checksums do not
// follow the fonts a machine happens to have installed.
#include <QString>
#include <string>

namespace plk::test {

// Writes a fontconfig configuration into folder that knows only the project's
// fonts (with the usual metric aliases: Arial, Times New Roman and Courier
// New), and points FONTCONFIG_FILE at it. Call before the application starts:
// the tools a test starts inherit it. False when the file cannot be written.
bool UseProjectFonts(const QString& folder);

// Which font file fontconfig gives each of the three core families, and the
// FreeType version that rasterizes them: said beside a failed pixel check.
std::string DrawingFontsNote();

} // namespace plk::test
