#pragma once
// Bitmaps as ASCII pictures, one character per pixel, so that expected pixels
// read as what they show.
#include "platform/tbitmap.h"

#include <initializer_list>
#include <map>
#include <string>

namespace plk::test {

// One line per row; each pixel is its colour's character in the legend, '?'
// for a colour the legend lacks.
inline std::string AsciiPicture(const TBitmap& bmp, const std::map<TColor, char>& legend) {
    std::string s;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const auto it = legend.find(bmp.Pixel(x, y));
            s += it == legend.end() ? '?' : it->second;
        }
        s += '\n';
    }
    return s;
}

inline std::string Lines(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) {
        s += r;
        s += '\n';
    }
    return s;
}

// Paints a bitmap from a picture and a legend (the reverse of AsciiPicture).
inline TBitmap FromPicture(std::initializer_list<const char*> rows,
                           const std::map<char, TColor>& legend) {
    const int h = int(rows.size());
    const int w = h ? int(std::string(*rows.begin()).size()) : 0;
    TBitmap bmp(w, h);
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, legend.at(r[x]));
        ++y;
    }
    return bmp;
}

} // namespace plk::test
