#pragma once
// Pictures drawn as ASCII art for the imaging tests, and pixel comparisons
// whose failures say where the pictures differ.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace plk::test {

// One character per pixel. Channels are deliberately unequal so that a
// swapped red and blue, or a flipped row order, shows.
inline QRgb ArtColor(char c) {
    switch (c) {
    case 'R':
        return qRgb(220, 30, 60); // red-ish corner
    case 'B':
        return qRgb(40, 70, 230); // blue-ish corner
    case 'Y':
        return qRgb(240, 220, 20); // yellow corner
    case 'C':
        return qRgb(10, 200, 190); // cyan corner
    case 'g':
        return qRgb(30, 140, 50); // green frame
    case '.':
        return qRgb(250, 240, 200); // light body
    case 'k':
        return qRgb(0, 0, 0);
    case 'w':
        return qRgb(255, 255, 255);
    case 'm':
        return qRgb(130, 20, 150); // magenta
    case 'o':
        return qRgb(230, 120, 10); // orange
    default:
        return qRgb(128, 128, 128);
    }
}

// Each art character becomes a scale x scale block.
inline QImage PictureFromArt(std::initializer_list<const char*> rows, int scale = 1) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::string(*rows.begin()).size());
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    img.setPixel(x * scale + dx, y * scale + dy, ArtColor(row[x]));
        ++y;
    }
    return img;
}

// 7 x 5: odd in both directions (row padding shows), a distinct colour in
// each corner (flips and mirrors show).
inline QImage CornerPicture(int scale = 1) {
    // clang-format off
    return PictureFromArt({"RgggggB",
                           "g..k..g",
                           "g.wmo.g",
                           "g.....g",
                           "YgggggC"}, scale);
    // clang-format on
}

inline int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Empty when the pictures agree within `tolerance` per channel; otherwise a
// description of the size mismatch or of the first differing pixels.
inline std::string DescribeDifferences(const QImage& expected, const QImage& actual,
                                       int tolerance = 0) {
    if (actual.isNull()) return "no picture";
    std::ostringstream out;
    if (expected.size() != actual.size()) {
        out << "size " << actual.width() << "x" << actual.height() << ", expected "
            << expected.width() << "x" << expected.height();
        return out.str();
    }
    int shown = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            if (ChannelDifference(e, a) > tolerance && shown++ < 5)
                out << "(" << x << "," << y << "): expected " << QColor(e).name().toStdString()
                    << " got " << QColor(a).name().toStdString() << "; ";
        }
    return out.str();
}

// Little-endian byte builders for hand-made files.
inline void Le16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
inline void Le32(QByteArray& b, uint32_t v) {
    Le16(b, int(v & 0xFFFF));
    Le16(b, int(v >> 16));
}
inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace plk::test
