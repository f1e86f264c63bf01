// Targa, 24 bits per pixel, uncompressed true-colour (image type 2), rows
// top-down (descriptor bit 5), pixels in blue-green-red order, closed by the
// version 2.0 footer (some readers take nothing without it). A picture whose
// transparency is kept has 32 bits per pixel, blue-green-red-alpha, and
// declares its 8 alpha bits in the descriptor.
#include "byte_io.h"
#include "image_encoders.h"
#include "rgb_source.h"

namespace plk {

Result<QByteArray> EncodeTarga(const QImage& image, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};
    const QImage& img = *src;
    const int w = img.width(), h = img.height();
    if (w > 0xFFFF || h > 0xFFFF) return Error{ImageTooLargeMessage(QStringLiteral("Targa"))};

    QByteArray out;
    const int bytesPerPixel = alpha ? 4 : 3;
    out.reserve(18 + qsizetype(w) * h * bytesPerPixel + 26);
    PutU8(out, 0);   // no image id
    PutU8(out, 0);   // no colour map
    PutU8(out, 2);   // uncompressed true-colour
    PutLe16(out, 0); // colour map: first entry, length, entry size
    PutLe16(out, 0);
    PutU8(out, 0);
    PutLe16(out, 0); // x and y origin
    PutLe16(out, 0);
    PutLe16(out, static_cast<unsigned>(w));
    PutLe16(out, static_cast<unsigned>(h));
    PutU8(out, 8 * bytesPerPixel);
    PutU8(out, alpha ? 0x28 : 0x20); // top-left origin; 8 attribute (alpha) bits or none

    const qsizetype start = out.size();
    out.resize(start + qsizetype(w) * h * bytesPerPixel);
    auto* p = reinterpret_cast<uint8_t*>(out.data()) + start;
    for (int y = 0; y < h; ++y) {
        if (!alpha) {
            p = PutBgrRow(RgbRow(img, y), w, p);
            continue;
        }
        const QRgb* row = RgbRow(img, y);
        for (int x = 0; x < w; ++x) {
            p = PutBgrRow(row + x, 1, p);
            *p++ = static_cast<uint8_t>(qAlpha(row[x]));
        }
    }
    PutLe32(out, 0);                     // no extension area
    PutLe32(out, 0);                     // no developer area
    out.append("TRUEVISION-XFILE.", 18); // with its terminating zero
    return out;
}

} // namespace plk
