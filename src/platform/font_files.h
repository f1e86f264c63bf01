#pragma once
// Font files a text line names instead of an installed family (TrueType,
// OpenType, and WOFF or WOFF2 where FreeType reads them). A file is read
// once and registered with the application's fonts; its family then draws
// like an installed one, with the installed fonts falling back for the
// characters it lacks.
#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace plk {

// Files larger than this are refused: no real font comes near it, and the
// whole file is held in memory once registered.
inline constexpr qint64 kMaxFontFileBytes = qint64(64) << 20;

// A font file read and registered: its family, and its bytes, from which
// the text engine takes the file's own glyphs (another font of the same
// family name, installed or from another file, must not stand in for it).
struct TFontFile {
    QString Family;
    QByteArray Data; // the same bytes for as long as the file stays as it is
};

// The font of `path`, registering the file on its first use (again when it
// changed on disk). An error names the file: it cannot be read, is too
// large or holds no font the rasteriser reads. Needs the GUI application
// that every font needs (tfont.h).
Result<TFontFile> LoadFontFile(const QString& path);
// Its family alone.
Result<QString> FontFileFamily(const QString& path);

} // namespace plk
