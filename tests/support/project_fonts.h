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

// Fonts of Debian packages (scripts/install-deps) for the scripts the
// project's own fonts lack. UseProjectFonts adds their folders when they are
// installed; the tests that need them skip, naming the package, when not.
struct ScriptFont {
    const char* Package;
    const char* File;
    int FaceIndex; // within a collection file
    const char* Family;
};
inline constexpr ScriptFont kChineseJapaneseFont{"fonts-wqy-microhei",
                                                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                 0, "WenQuanYi Micro Hei"};
inline constexpr ScriptFont kDevanagariFont{
    "fonts-lohit-deva", "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf", 0,
    "Lohit Devanagari"};
// The project's own DejaVu Sans: Cyrillic, Greek, Arabic, Hebrew, combining
// marks and monochrome emoji.
QString DejaVuSansFile();

// Which font file fontconfig gives each of the three core families, and the
// FreeType version that rasterizes them: said beside a failed pixel check.
std::string DrawingFontsNote();

} // namespace plk::test
