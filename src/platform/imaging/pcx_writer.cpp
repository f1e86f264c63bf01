// PCX version 5, 24 bits as three 8-bit planes (red, green, blue line after
// line), run-length encoded. Each plane line is encoded on its own so that no
// run crosses a line, as the format's readers expect.
#include "byte_io.h"
#include "image_encoders.h"
#include "rgb_source.h"

#include <vector>

namespace plk {

namespace {

// PCX run-length: a run of 1..63 equal bytes is 0xC0|count then the byte; a
// single byte below 0xC0 stands for itself.
void EncodePcxLine(const uint8_t* line, int length, QByteArray& out) {
    int i = 0;
    while (i < length) {
        const uint8_t v = line[i];
        int run = 1;
        while (i + run < length && run < 63 && line[i + run] == v)
            ++run;
        if (run > 1 || v >= 0xC0) PutU8(out, 0xC0 | run);
        PutU8(out, v);
        i += run;
    }
}

} // namespace

Result<QByteArray> EncodePcx(const QImage& image) {
    const auto src = RgbSourceImage(image);
    if (!src) return Error{src.message()};
    const QImage& img = *src;
    const int w = img.width(), h = img.height();
    if (w > 0xFFFF || h > 0xFFFF) return Error{ImageTooLargeMessage(QStringLiteral("PCX"))};
    const int bytesPerLine = (w + 1) & ~1; // the format wants an even count

    QByteArray out;
    out.reserve(128 + qsizetype(bytesPerLine) * h * 3);
    PutU8(out, 0x0A); // manufacturer
    PutU8(out, 5);    // version 5 (3.0 and later)
    PutU8(out, 1);    // run-length encoding
    PutU8(out, 8);    // bits per pixel per plane
    PutLe16(out, 0);  // xmin, ymin, xmax, ymax
    PutLe16(out, 0);
    PutLe16(out, static_cast<unsigned>(w - 1));
    PutLe16(out, static_cast<unsigned>(h - 1));
    PutLe16(out, 96); // dots per inch
    PutLe16(out, 96);
    out.append(48, '\0'); // 16-colour palette, unused at 24 bits
    PutU8(out, 0);        // reserved
    PutU8(out, 3);        // planes
    PutLe16(out, static_cast<unsigned>(bytesPerLine));
    PutLe16(out, 1); // palette info: colour
    PutLe16(out, 0); // screen size
    PutLe16(out, 0);
    out.append(54, '\0');

    std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = RgbRow(img, y);
        for (int shift : {16, 8, 0}) { // red, green, blue
            for (int x = 0; x < w; ++x)
                plane[x] = static_cast<uint8_t>(row[x] >> shift);
            EncodePcxLine(plane.data(), bytesPerLine, out);
        }
    }
    return out;
}

} // namespace plk
