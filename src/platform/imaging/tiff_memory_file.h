#pragma once
// A TIFF file held in memory, for libtiff's client interface: the writer
// grows it (libtiff seeks back to patch directory offsets), the reader only
// reads it. libtiff's messages go to the file's first error, never to stderr.
#include <QByteArray>
#include <QString>
#include <tiffio.h>

namespace plk {

struct TiffMemoryFile {
    QByteArray data;
    qint64 pos = 0;
    QString error; // the first error libtiff reported, "module: text"
};

// Opens `file` with libtiff in `mode` ("r" or "w"); no memory mapping.
// maxSingleAlloc bounds each allocation libtiff makes for it (0: no bound).
TIFF* OpenTiffMemoryFile(TiffMemoryFile& file, const char* mode, tmsize_t maxSingleAlloc = 0);

} // namespace plk
