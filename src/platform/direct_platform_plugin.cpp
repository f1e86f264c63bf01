/*
 * Empties Qt's library path list and later merges the saved folders back; both steps share one
 * static list, so hiding must come first.
 */
#include "direct_platform_plugin.h"

#include <QCoreApplication>
#include <QStringList>

namespace plk {

namespace {

// The folders hidden, when they are.
QStringList& HiddenFolders() {
    static QStringList folders;
    return folders;
}

} // namespace

void HideQtPluginFolders() {
    HiddenFolders() = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
}

void RestoreQtPluginFolders() {
    QStringList& hidden = HiddenFolders();
    if (hidden.isEmpty()) return;
    QStringList paths = QCoreApplication::libraryPaths();
    // Paths added in the meantime keep their place ahead of the restored ones.
    for (const QString& folder : hidden)
        if (!paths.contains(folder)) paths << folder;
    hidden.clear();
    QCoreApplication::setLibraryPaths(paths);
}

} // namespace plk
