// TIFF through libtiff: 8-bit RGB, contiguous samples, LZW with the
// horizontal predictor (lossless); a picture whose transparency is kept gets
// a fourth, unassociated alpha sample. libtiff writes into memory here; the file
// itself is written by the caller in one piece.
#include "image_encoders.h"
#include "rgb_source.h"

#include <QByteArray>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <tiffio.h>
#include <vector>

namespace plk {

namespace {

// A growable in-memory file for TIFFClientOpen (libtiff seeks back to patch
// directory offsets, so this is more than an append-only stream).
struct MemoryFile {
    QByteArray data;
    qint64 pos = 0;
    QString error;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const qint64 n = std::max<qint64>(0, std::min<qint64>(size, f->data.size() - f->pos));
    if (n > 0) std::memcpy(buf, f->data.constData() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    if (size < 0) return -1;
    const qint64 end = f->pos + size;
    if (end > f->data.size()) f->data.resize(end, '\0');
    std::memcpy(f->data.data() + f->pos, buf, static_cast<size_t>(size));
    f->pos = end;
    return size;
}

toff_t MemSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->data.size();
    const qint64 next = base + static_cast<qint64>(offset);
    if (next < 0) return static_cast<toff_t>(-1);
    f->pos = next;
    return static_cast<toff_t>(next);
}

int MemClose(thandle_t) {
    return 0;
}
toff_t MemSize(thandle_t h) {
    return static_cast<toff_t>(static_cast<MemoryFile*>(h)->data.size());
}
int MemMap(thandle_t, void**, toff_t*) {
    return 0;
}
void MemUnmap(thandle_t, void*, toff_t) {}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

int KeepError(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
    char text[256];
    std::vsnprintf(text, sizeof text, fmt, ap);
    auto* f = static_cast<MemoryFile*>(user);
    if (f->error.isEmpty())
        f->error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(module ? module : ""),
                                                QString::fromLocal8Bit(text));
    return 1; // handled: nothing on stderr
}

bool WriteTiff(TIFF* tif, const QImage& img, bool alpha) {
    const uint32_t w = static_cast<uint32_t>(img.width());
    const uint32_t h = static_cast<uint32_t>(img.height());
    const uint32_t samples = alpha ? 4 : 3;
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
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
    std::vector<uint8_t> row(size_t(w) * samples);
    for (uint32_t y = 0; ok && y < h; ++y) {
        const QRgb* src = RgbRow(img, static_cast<int>(y));
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* px = &row[samples * x];
            px[0] = static_cast<uint8_t>(qRed(src[x]));
            px[1] = static_cast<uint8_t>(qGreen(src[x]));
            px[2] = static_cast<uint8_t>(qBlue(src[x]));
            if (alpha) px[3] = static_cast<uint8_t>(qAlpha(src[x]));
        }
        ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    }
    return ok;
}

} // namespace

Result<QByteArray> EncodeTiff(const QImage& image, bool alpha) {
    const auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};

    MemoryFile file;
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opts, KeepError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, IgnoreWarning, nullptr);
    // "m": no memory mapping of the client file.
    TIFF* tif = TIFFClientOpenExt("image.tif", "wm", &file, MemRead, MemWrite, MemSeek, MemClose,
                                  MemSize, MemMap, MemUnmap, opts);
    TIFFOpenOptionsFree(opts);
    if (!tif) return Error{QStringLiteral("TIFF error: %1").arg(file.error)};
    bool ok = WriteTiff(tif, *src, alpha);
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    if (!ok) return Error{QStringLiteral("TIFF error: %1").arg(file.error)};
    return std::move(file.data);
}

} // namespace plk
