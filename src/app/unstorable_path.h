#pragma once
// A layout keeps pictures and textures by their paths, in fields of 255
// Windows-1252 characters: a path it cannot keep whole is refused with this.
#include <QString>

namespace plk {

// "Cannot use the picture FILE: ..."; `what` is "picture" or "texture".
inline QString UnstorablePathMessage(const QString& what, const QString& fileName) {
    return QStringLiteral(
               "Cannot use the %1 %2: a layout file keeps a %1 by its path, which must be "
               "at most 255 characters of the Western (Windows-1252) character set. "
               "Move or rename the %1 and load it again.")
        .arg(what, fileName);
}

} // namespace plk
