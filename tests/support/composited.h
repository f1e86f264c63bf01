#pragma once
// A button with graded alpha as a page shows it: put over a page colour.
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace plk::test {

// `argb` (any format, read as not premultiplied) over the opaque `page`,
// rounded to the nearest level.
inline QImage Composited(const QImage& picture, QRgb page) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    const auto over = [](int c, int a, int p) { return (c * a + p * (255 - a) + 127) / 255; };
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            const int a = qAlpha(c);
            out.setPixel(x, y,
                         qRgb(over(qRed(c), a, qRed(page)), over(qGreen(c), a, qGreen(page)),
                              over(qBlue(c), a, qBlue(page))));
        }
    return out;
}

// The largest difference of a colour channel between two pictures of one
// size (256 for pictures of different sizes), and where it is.
inline int LargestDifference(const QImage& a, const QImage& b, QPoint* where = nullptr) {
    if (a.size() != b.size()) return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > worst && where) *where = {x, y};
            worst = std::max(worst, d);
        }
    return worst;
}

} // namespace plk::test
