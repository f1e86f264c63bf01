// JPEG through libjpeg-turbo: grey, YCbCr and RGB files straight into
// 32-bit pixels, CMYK and YCCK through a conversion (Adobe files store
// inverted CMYK). A file that ends early is refused rather than shown with
// a grey remainder.
#include "jpeg_error_trap.h"
#include "picture_decoders.h"

#include <QtEndian>
#include <vector>

namespace plk {

namespace {

// libjpeg's working memory beyond the output picture (coefficients of a
// progressive file): past this it fails instead of swapping.
constexpr long kMaxJpegWorkMemory = 512L << 20;
constexpr J_COLOR_SPACE kRgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB; // alpha bytes set to 0xFF

struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    JpegErrorTrap trap;
    bool created = false;
    ~JpegDecoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// Each phase sets its own jump target; plain C data only inside.
bool ReadHeader(JpegDecoder& d, const QByteArray& data) {
    d.cinfo.err = InstallJpegErrorTrap(d.trap);
    if (setjmp(d.trap.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    d.cinfo.mem->max_memory_to_use = kMaxJpegWorkMemory;
    jpeg_mem_src(&d.cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

bool ReadPixels(JpegDecoder& d, QImage* img, uint8_t* cmykRow) {
    if (setjmp(d.trap.jump)) return false;
    const bool cmyk = cmykRow != nullptr;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32Layout;
    d.trap.stopAtPrematureEnd = true;
    jpeg_start_decompress(&d.cinfo);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const int y = static_cast<int>(d.cinfo.output_scanline);
        JSAMPROW row = cmyk ? cmykRow : img->scanLine(y);
        jpeg_read_scanlines(&d.cinfo, &row, 1);
        if (cmyk) {
            auto* dst = reinterpret_cast<QRgb*>(img->scanLine(y));
            // Adobe writers store the inks inverted: 255 is no ink.
            const bool inverted = d.cinfo.saw_Adobe_marker;
            for (JDIMENSION x = 0; x < d.cinfo.output_width; ++x) {
                const uint8_t* p = cmykRow + 4 * x;
                const int c = inverted ? p[0] : 255 - p[0], m = inverted ? p[1] : 255 - p[1];
                const int ye = inverted ? p[2] : 255 - p[2], k = inverted ? p[3] : 255 - p[3];
                dst[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

QString JpegReason(const JpegDecoder& d) {
    return QStringLiteral("the JPEG data are damaged (%1)")
        .arg(QString::fromLocal8Bit(d.trap.message));
}

} // namespace

Result<QImage> DecodeJpeg(const QByteArray& data, qint64 maxPixels) {
    JpegDecoder d;
    if (!ReadHeader(d, data)) return Error{JpegReason(d)};
    const J_COLOR_SPACE space = d.cinfo.jpeg_color_space;
    const bool cmyk = space == JCS_CMYK || space == JCS_YCCK;
    if (!cmyk && d.cinfo.num_components != 1 && d.cinfo.num_components != 3)
        return Error{UnsupportedReason(
            QStringLiteral("JPEG"), QStringLiteral("%1 components").arg(d.cinfo.num_components))};
    auto img = NewPicture(d.cinfo.image_width, d.cinfo.image_height, maxPixels);
    if (!img) return img;
    std::vector<uint8_t> cmykRow(cmyk ? size_t(d.cinfo.image_width) * 4 : 0);
    const bool read = ReadPixels(d, &*img, cmyk ? cmykRow.data() : nullptr);
    if (d.trap.prematureEnd) return Error{kTruncatedReason};
    if (!read) return Error{JpegReason(d)};
    return img;
}

} // namespace plk
