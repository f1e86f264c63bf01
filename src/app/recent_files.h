#pragma once
// The layout files opened or saved last, newest first, kept in a section of
// their own in the INI file ("[Recent Files]", keys File1 to File8) so the
// window settings' section keeps exactly its keys.
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace plk {

inline constexpr int kMaxRecentFiles = 8;

// The list as stored; missing files stay listed (the menu greys them).
QStringList ReadRecentFiles(const QString& iniFile);
Status WriteRecentFiles(const QString& iniFile, const QStringList& files);

// `files` with `file` first, each file once, at most kMaxRecentFiles. A name
// that one INI line cannot hold (a line break in it) is left out.
QStringList WithRecentFile(QStringList files, const QString& file);

} // namespace plk
