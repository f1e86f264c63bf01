/*
 * Lets libtiff work on a byte array as if it were a file. Each callback that needs the file gets
 * the TiffMemoryFile as its handle, and reading, writing and seeking share its single position.
 * The error handler gets the same object, so a caller can look up the reason after a failed call.
 * The object must therefore outlive the TIFF handle.
 */
#include "tiff_memory_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace plk {

namespace {

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<TiffMemoryFile*>(h);
    if (size < 0 || f->pos < 0) return -1;
    // Reads stop at the end of the data: with 100 bytes and pos 90, a request for 20 gives 10. A
    // position past the end gives 0 bytes, not an error.
    const qint64 n = std::max<qint64>(0, std::min<qint64>(size, f->data.size() - f->pos));
    if (n > 0) std::memcpy(buf, f->data.constData() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t size) {
    auto* f = static_cast<TiffMemoryFile*>(h);
    if (size < 0) return -1;
    const qint64 end = f->pos + size;
    // Grows the array only when the write passes its end, so patching earlier bytes keeps the
    // rest. A gap left by a seek is filled with zeros.
    if (end > f->data.size()) f->data.resize(end, '\0');
    std::memcpy(f->data.data() + f->pos, buf, static_cast<size_t>(size));
    f->pos = end;
    return size;
}

// A target past the end is accepted and leaves the data alone until something is written there. A
// refused seek does not move pos.
toff_t MemSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<TiffMemoryFile*>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->data.size();
    // An offset from a damaged directory may be any 64-bit value.
    if (offset > static_cast<toff_t>(std::numeric_limits<qint64>::max() - base))
        return static_cast<toff_t>(-1);
    const qint64 next = base + static_cast<qint64>(offset);
    if (next < 0) return static_cast<toff_t>(-1);
    f->pos = next;
    return static_cast<toff_t>(next);
}

// Nothing is released, so the bytes can still be taken after TIFFClose.
int MemClose(thandle_t) {
    return 0;
}
toff_t MemSize(thandle_t h) {
    return static_cast<toff_t>(static_cast<TiffMemoryFile*>(h)->data.size());
}
// Zero tells libtiff that mapping is not available, and it falls back on MemRead.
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
    auto* f = static_cast<TiffMemoryFile*>(user);
    if (f->error.isEmpty())
        f->error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(module ? module : ""),
                                                QString::fromLocal8Bit(text));
    return 1; // handled: nothing on stderr
}

} // namespace

TIFF* OpenTiffMemoryFile(TiffMemoryFile& file, const char* mode, tmsize_t maxSingleAlloc) {
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opts, KeepError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, IgnoreWarning, nullptr);
    if (maxSingleAlloc > 0) TIFFOpenOptionsSetMaxSingleMemAlloc(opts, maxSingleAlloc);
    // "m": no memory mapping of the client file.
    const std::string fullMode = std::string(mode) + "m";
    TIFF* tif = TIFFClientOpenExt("image.tif", fullMode.c_str(), &file, MemRead, MemWrite, MemSeek,
                                  MemClose, MemSize, MemMap, MemUnmap, opts);
    // libtiff copies the options while opening, so they are freed whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(opts);
    return tif;
}

} // namespace plk
