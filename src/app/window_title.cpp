#include "window_title.h"

#include "app_constants.h"

#include <QFileInfo>

namespace plk {

QString WindowTitleFor(const QString& layoutFile, bool modified) {
    if (layoutFile.isEmpty() && !modified) return kAppTitle;
    // A layout never saved has work to lose as much as a named one.
    const QString name =
        layoutFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(layoutFile).fileName();
    return name + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" \u2013 ") +
           kAppTitle;
}

} // namespace plk
