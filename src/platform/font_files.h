#pragma once
// Font files a text line names instead of an installed family (TrueType,
// OpenType, and WOFF or WOFF2 where FreeType reads them). A file is read
// once and registered with the application's fonts; its family then draws
// like an installed one, with the installed fonts falling back for the
// characters it lacks.
#include "platform/result.h"

#include <QString>

namespace plk {

// Files larger than this are refused: no real font comes near it, and the
// whole file is held in memory once registered.
inline constexpr qint64 kMaxFontFileBytes = qint64(64) << 20;

// The family name to draw `path` with, registering the file on its first
// use (again when it changed on disk). An error names the file: it cannot
// be read, is too large or holds no font the rasteriser reads. Needs the
// GUI application that every font needs (tfont.h).
Result<QString> FontFileFamily(const QString& path);

} // namespace plk
