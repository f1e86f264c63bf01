// Targa, 24 bits per pixel, uncompressed true-colour (image type 2), rows
// top-down (descriptor bit 5), pixels in blue-green-red order, closed by the
// version 2.0 footer (some readers take nothing without it).
#include "byte_io.h"
#include "image_encoders.h"
#include "rgb_source.h"

namespace plk {

Result<QByteArray> EncodeTarga(const QImage& image) {
    const auto src = RgbSourceImage(image);
    if (!src) return Error{src.message()};
    const QImage& img = *src;
    const int w = img.width(), h = img.height();
    if (w > 0xFFFF || h > 0xFFFF) return Error{ImageTooLargeMessage(QStringLiteral("Targa"))};

    QByteArray out;
    out.reserve(18 + qsizetype(w) * h * 3 + 26);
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
    PutU8(out, 24);
    PutU8(out, 0x20); // top-left origin, no attribute bits

    const qsizetype start = out.size();
    out.resize(start + qsizetype(w) * h * 3);
    auto* p = reinterpret_cast<uint8_t*>(out.data()) + start;
    for (int y = 0; y < h; ++y)
        p = PutBgrRow(RgbRow(img, y), w, p);
    PutLe32(out, 0);                     // no extension area
    PutLe32(out, 0);                     // no developer area
    out.append("TRUEVISION-XFILE.", 18); // with its terminating zero
    return out;
}

} // namespace plk
