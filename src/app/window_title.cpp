/*
 * Builds the caption from the file's name without its folder; with no layout file the modified
 * flag has no effect.
 */
#include "window_title.h"

#include "app_constants.h"

#include <QFileInfo>

namespace plk {

QString WindowTitleFor(const QString& layoutFile, bool modified) {
    if (layoutFile.isEmpty()) return kAppTitle;
    return QFileInfo(layoutFile).fileName() + (modified ? QStringLiteral("*") : QString()) +
           QStringLiteral(" \u2013 ") + kAppTitle;
}

} // namespace plk
