// TIFF through libtiff: 8-bit RGB, contiguous samples, LZW with the
// horizontal predictor (lossless); a picture whose transparency is kept gets
// a fourth, unassociated alpha sample. libtiff writes into memory here; the file
// itself is written by the caller in one piece.
#include "image_encoders.h"
#include "rgb_source.h"
#include "tiff_memory_file.h"

#include <QByteArray>
#include <algorithm>
#include <tiffio.h>
#include <vector>

namespace plk {

namespace {

bool WriteTiff(TIFF* tif, const QImage& img, bool alpha) {
    const uint32_t w = static_cast<uint32_t>(img.width());
    const uint32_t h = static_cast<uint32_t>(img.height());
    const uint32_t samples = alpha ? 4 : 3;
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    // The order matters in two places. The predictor tag belongs to the LZW codec and is unknown
    // until the compression is set, and TIFFDefaultStripSize works from the width, depth and
    // sample count, so it comes last. The first refused tag ends the chain, and no row is written.
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              (!alpha || TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra)) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    // libtiff may change the buffer it is given, so it gets this scratch row, refilled for each
    // line, and not the picture's own pixels.
    std::vector<uint8_t> row(size_t(w) * samples);
    for (uint32_t y = 0; ok && y < h; ++y) {
        const QRgb* src = RgbRow(img, static_cast<int>(y));
        for (uint32_t x = 0; x < w; ++x) {
            // With alpha, pixel 2 starts at byte 8, and the word 0x80FF4000 is stored as FF 40 00
            // 80.
            uint8_t* px = &row[samples * x];
            px[0] = static_cast<uint8_t>(qRed(src[x]));
            px[1] = static_cast<uint8_t>(qGreen(src[x]));
            px[2] = static_cast<uint8_t>(qBlue(src[x]));
            if (alpha) px[3] = static_cast<uint8_t>(qAlpha(src[x]));
        }
        // Failure is reported as -1, which would count as true without the comparison.
        ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    }
    return ok;
}

} // namespace

Result<QByteArray> EncodeTiff(const QImage& image, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};

    TiffMemoryFile file;
    TIFF* tif = OpenTiffMemoryFile(file, "w");
    if (!tif) return Error{QStringLiteral("TIFF error: %1").arg(file.error)};
    bool ok = WriteTiff(tif, *src, alpha);
    // TIFFClose returns nothing, so flushing first is what brings a failure in the last strip or
    // the directory to light. The flush stands before "&& ok" so that it runs even after a failed
    // row.
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    if (!ok) return Error{QStringLiteral("TIFF error: %1").arg(file.error)};
    return std::move(file.data);
}

} // namespace plk
