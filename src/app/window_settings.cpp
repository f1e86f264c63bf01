#include "window_settings.h"

#include "ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace plk {

namespace {
const QString kSection = QStringLiteral("Main");

bool CanWriteBeside(const QString& folder, const QString& file) {
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable()) return false;
    const QFileInfo info(file);
    return !info.exists() || (info.isFile() && info.isWritable());
}
} // namespace

WindowSettings ReadWindowSettings(const QString& iniFile) {
    const IniFile ini(iniFile);
    WindowSettings s;
    s.Max = ini.ReadBool(kSection, QStringLiteral("Max"), s.Max);
    s.Top = ini.ReadInteger(kSection, QStringLiteral("Top"), s.Top);
    s.Left = ini.ReadInteger(kSection, QStringLiteral("Left"), s.Left);
    s.Width = ini.ReadInteger(kSection, QStringLiteral("Width"), s.Width);
    s.Height = ini.ReadInteger(kSection, QStringLiteral("Height"), s.Height);
    s.MultiButton = ini.ReadBool(kSection, QStringLiteral("MultiButton"), s.MultiButton);
    s.OptionLeft = ini.ReadBool(kSection, QStringLiteral("OptionLeft"), s.OptionLeft);
    return s;
}

Status WriteWindowSettings(const QString& iniFile, const WindowSettings& s, bool placementKnown) {
    IniFile ini(iniFile);
    if (placementKnown) {
        ini.WriteBool(kSection, QStringLiteral("Max"), s.Max);
        ini.WriteInteger(kSection, QStringLiteral("Top"), s.Top);
        ini.WriteInteger(kSection, QStringLiteral("Left"), s.Left);
        ini.WriteInteger(kSection, QStringLiteral("Width"), s.Width);
        ini.WriteInteger(kSection, QStringLiteral("Height"), s.Height);
    }
    ini.WriteBool(kSection, QStringLiteral("MultiButton"), s.MultiButton);
    ini.WriteBool(kSection, QStringLiteral("OptionLeft"), s.OptionLeft);
    const QString folder = QFileInfo(iniFile).absolutePath();
    if (!QDir().mkpath(folder)) return Error{QStringLiteral("Cannot create folder %1").arg(folder)};
    return ini.Save();
}

QString SettingsFileFor(const QString& programFile, const QString& userConfigFolder) {
    const QFileInfo program(programFile);
    const QString name = program.completeBaseName() + QStringLiteral(".ini");
    const QString beside = program.dir().filePath(name);
    if (CanWriteBeside(program.absolutePath(), beside)) return beside;
    return QDir(userConfigFolder).filePath(name);
}

} // namespace plk
