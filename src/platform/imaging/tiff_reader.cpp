// TIFF pictures through libtiff's RGBA interface, which covers every
// photometric kind, bit depth and compression the library knows. Only the
// first image of a multi-image file is read; an alpha channel is ignored and
// the colours are kept as stored, as for the other formats.
#include "picture_decoders.h"
#include "tiff_memory_file.h"

#include <memory>
#include <tiffio.h>

namespace plk {

namespace {

// libtiff sizes its strip and tile buffers from the directory; a damaged one
// may ask for gigabytes before the data prove it wrong.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(256) << 20;

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

QString DamagedReason(const TiffMemoryFile& file) {
    return QStringLiteral("the TIFF data are damaged (%1)")
        .arg(file.error.isEmpty() ? QStringLiteral("no readable image") : file.error);
}

} // namespace

Result<QImage> DecodeTiff(const QByteArray& data, qint64 maxPixels) {
    TiffMemoryFile file;
    file.data = data;
    const std::unique_ptr<TIFF, TiffCloser> tif(OpenTiffMemoryFile(file, "r", kMaxTiffAllocation));
    if (!tif) return Error{DamagedReason(file)};
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        return Error{DamagedReason(file)};
    auto img = NewPicture(width, height, maxPixels);
    if (!img) return img;

    // Marked as premultiplied, the samples pass through unchanged; unmarked
    // alpha would be multiplied into the colours.
    uint16_t extraCount = 0;
    uint16_t* extraKinds = nullptr;
    if (TIFFGetField(tif.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds) && extraCount > 0 &&
        extraKinds[0] == EXTRASAMPLE_UNASSALPHA) {
        uint16_t kinds[1] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(tif.get(), TIFFTAG_EXTRASAMPLES, 1, kinds);
    }

    char why[1024] = "";
    if (!TIFFRGBAImageOK(tif.get(), why))
        return Error{UnsupportedReason(QStringLiteral("TIFF"), QString::fromLocal8Bit(why))};
    // A Format_RGB32 line is exactly width pixels, so the raster is the image.
    auto* raster = reinterpret_cast<uint32_t*>(img->bits());
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster, ORIENTATION_TOPLEFT, 1))
        return Error{DamagedReason(file)};
    // libtiff packs A, B, G, R from the high byte down.
    const qsizetype count = qsizetype(width) * height;
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        raster[i] = qRgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p));
    }
    return img;
}

} // namespace plk
