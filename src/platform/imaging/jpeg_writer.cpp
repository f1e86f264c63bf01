// JPEG through libjpeg-turbo: quality 90, baseline, the three components kept
// as red, green and blue (no YCbCr, no chroma subsampling), which makes the
// library write the Adobe marker that declares RGB.
#include "image_encoders.h"
#include "jpeg_error_trap.h"
#include "rgb_source.h"

#include <QtEndian>
#include <cstdlib>

namespace plk {

namespace {

constexpr int kJpegQuality = 90;
// QImage::Format_RGB32 as bytes in memory.
constexpr J_COLOR_SPACE kRgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Plain C data only: libjpeg may longjmp back here.
bool Compress(const QImage& img, unsigned char** buffer, unsigned long* size, char* message) {
    jpeg_compress_struct cinfo;
    JpegErrorTrap trap;
    cinfo.err = InstallJpegErrorTrap(trap);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", trap.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(img.width());
    cinfo.image_height = static_cast<JDIMENSION>(img.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = kRgb32Layout;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_RGB); // 1x1 sampling and the Adobe marker
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(img.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

Result<QByteArray> EncodeJpeg(const QImage& image) {
    const auto src = RgbSourceImage(image);
    if (!src) return Error{src.message()};
    if (src->width() > JPEG_MAX_DIMENSION || src->height() > JPEG_MAX_DIMENSION)
        return Error{ImageTooLargeMessage(QStringLiteral("JPEG"))};

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = Compress(*src, &buffer, &size, message);
    QByteArray out;
    if (ok) out = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    if (!ok) return Error{QStringLiteral("JPEG error: %1").arg(QString::fromLocal8Bit(message))};
    return out;
}

} // namespace plk
