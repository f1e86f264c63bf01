// Windows bitmap, 24 bits per pixel: BITMAPFILEHEADER, BITMAPINFOHEADER,
// rows bottom-up in blue-green-red order, each padded to 4 bytes.
#include "byte_io.h"
#include "image_encoders.h"
#include "rgb_source.h"

namespace plk {

Result<QByteArray> EncodeBmp(const QImage& image) {
    const auto src = RgbSourceImage(image);
    if (!src) return Error{src.message()};
    const QImage& img = *src;
    const qint64 w = img.width(), h = img.height();
    const qint64 stride = (w * 3 + 3) & ~qint64(3);
    const qint64 pixelBytes = stride * h;
    constexpr int kHeaderBytes = 14 + 40;
    if (kHeaderBytes + pixelBytes > 0x7FFFFFFF)
        return Error{ImageTooLargeMessage(QStringLiteral("BMP"))};

    QByteArray out;
    out.reserve(kHeaderBytes + pixelBytes);
    out.append("BM", 2);
    PutLe32(out, static_cast<uint32_t>(kHeaderBytes + pixelBytes));
    PutLe32(out, 0); // reserved
    PutLe32(out, kHeaderBytes);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(w));
    PutLe32(out, static_cast<uint32_t>(h)); // positive: bottom-up rows
    PutLe16(out, 1);                        // planes
    PutLe16(out, 24);
    PutLe32(out, 0); // BI_RGB
    PutLe32(out, static_cast<uint32_t>(pixelBytes));
    PutLe32(out, 3780); // 96 dots per inch, in dots per metre
    PutLe32(out, 3780);
    PutLe32(out, 0); // colours used
    PutLe32(out, 0); // important colours

    const qsizetype rowStart = out.size();
    out.resize(rowStart + pixelBytes, '\0');
    auto* dst = reinterpret_cast<uint8_t*>(out.data()) + rowStart;
    for (qint64 y = h - 1; y >= 0; --y, dst += stride)
        PutBgrRow(RgbRow(img, static_cast<int>(y)), static_cast<int>(w), dst);
    return out;
}

} // namespace plk
