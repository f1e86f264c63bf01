/*
 * Reads and writes the list of recent files as numbered INI keys, and puts a newly used file at
 * its head. WithRecentFile only works on the list it is given; nothing reaches the disk until
 * WriteRecentFiles saves it.
 */
#include "recent_files.h"

#include "ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace plk {

namespace {
const QString kSection = QStringLiteral("Recent Files");

QString KeyFor(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

bool Storable(const QString& file) {
    // A value is read back trimmed, up to the line's end.
    return !file.isEmpty() && file == file.trimmed() && !file.contains(QLatin1Char('\n')) &&
           !file.contains(QLatin1Char('\r'));
}
} // namespace

QStringList ReadRecentFiles(const QString& iniFile) {
    const IniFile ini(iniFile);
    QStringList files;
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        const QString file = ini.ReadText(kSection, KeyFor(i));
        // Gaps and repeats are skipped, so the list closes up: a file under File1 and File3 is
        // listed once.
        if (!file.isEmpty() && !files.contains(file)) files << file;
    }
    return files;
}

Status WriteRecentFiles(const QString& iniFile, const QStringList& files) {
    IniFile ini(iniFile);
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        // Unused keys are removed, or a shorter list would leave old names behind: three files
        // write File1 to File3 and clear File4 to File8.
        if (i < files.size())
            ini.WriteText(kSection, KeyFor(i), files[i]);
        else
            ini.RemoveKey(kSection, KeyFor(i));
    }
    const QString folder = QFileInfo(iniFile).absolutePath();
    if (!QDir().mkpath(folder)) return Error{QStringLiteral("Cannot create folder %1").arg(folder)};
    return ini.Save();
}

QStringList WithRecentFile(QStringList files, const QString& file) {
    // Made absolute first, so that a relative and a full path to one file match in removeAll.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (!Storable(absolute)) return files;
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    return files;
}

} // namespace plk
