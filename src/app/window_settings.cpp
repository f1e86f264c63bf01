/*
 * Loads and stores the window settings through an INI file, settles which file that is, and fits a
 * remembered rectangle to the screens present now. Reading and writing use the same section and
 * key names, so a key renamed in one must be renamed in the other. PrepareSettingsFile gives a
 * path even when earlier settings cannot be taken over. PlaceOnScreens lets HomeArea choose a
 * screen, then shrinks and shifts the rectangle into it.
 */
#include "window_settings.h"

#include "ini_file.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace plk {

namespace {
const QString kSection = QStringLiteral("Main");

// A settings file is a few hundred bytes; anything this large is not one.
constexpr qint64 kMaxOldSettingsBytes = 1024 * 1024;
} // namespace

WindowSettings ReadWindowSettings(const QString& iniFile) {
    const IniFile ini(iniFile);
    WindowSettings s;
    // Each field goes in as its own fallback, so the defaults stand in one place, the struct.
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
    // The folder may not exist yet on a first start, so it is made before Save needs it.
    const QString folder = QFileInfo(iniFile).absolutePath();
    if (!QDir().mkpath(folder)) return Error{QStringLiteral("Cannot create folder %1").arg(folder)};
    return ini.Save();
}

namespace {
// How far `p` lies outside `area`, squared; 0 inside.
qint64 DistanceSquared(const QPoint& p, const QRect& area) {
    const qint64 dx = p.x() < area.left()    ? area.left() - p.x()
                      : p.x() > area.right() ? p.x() - area.right()
                                             : 0;
    const qint64 dy = p.y() < area.top()      ? area.top() - p.y()
                      : p.y() > area.bottom() ? p.y() - area.bottom()
                                              : 0;
    return dx * dx + dy * dy;
}

// The area the window overlaps most; with no overlap, the one nearest to it.
QRect HomeArea(const QRect& wanted, const QList<QRect>& areas) {
    // Needs at least one area; PlaceOnScreens returns early for an empty list.
    QRect home = areas.first();
    qint64 bestOverlap = 0;
    for (const QRect& a : areas) {
        const QRect overlap = a.intersected(wanted);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // Strictly greater, so of two areas overlapped equally the earlier in the list wins.
        if (size > bestOverlap) {
            bestOverlap = size;
            home = a;
        }
    }
    if (bestOverlap > 0) return home;
    // The sum is taken in 64 bits because two large int coordinates, such as 2000000000 and
    // 2000000499, would overflow an int.
    const QPoint centre(
        int(std::clamp<qint64>((qint64(wanted.left()) + wanted.right()) / 2, INT_MIN, INT_MAX)),
        int(std::clamp<qint64>((qint64(wanted.top()) + wanted.bottom()) / 2, INT_MIN, INT_MAX)));
    for (const QRect& a : areas)
        if (DistanceSquared(centre, a) < DistanceSquared(centre, home)) home = a;
    return home;
}
} // namespace

QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& availableAreas) {
    if (availableAreas.isEmpty()) return wanted;
    const QRect area = HomeArea(wanted, availableAreas);
    // The lower bound of 1 by 1 comes last, so a zero or negative size from the file still gives a
    // rectangle with an extent.
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(area.size()).expandedTo(QSize(1, 1)));
    // QRect's right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a window 500
    // wide asked for at 3000 lands at 1920 - 500 = 1420. The size has to be bounded first, or the
    // clamp's upper limit could fall below its lower one.
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
    return placed;
}

QString PrepareSettingsFile(const QString& programFile, const QString& userConfigFolder) {
    const QString settings = QDir(userConfigFolder).filePath(QStringLiteral("plakorin.ini"));
    // An existing file wins, so settings changed since are not overwritten by the old copy.
    if (QFileInfo::exists(settings)) return settings;
    const QFileInfo program(programFile);
    // Only the last suffix is dropped: "tool.v2.exe" gives "tool.v2.ini".
    const QString old = program.dir().filePath(program.completeBaseName() + QStringLiteral(".ini"));
    if (!QFileInfo(old).isFile()) return settings;
    const Result<QByteArray> bytes = ReadWholeFile(old, kMaxOldSettingsBytes);
    // An old file that cannot be taken over leaves the defaults, as a first start has.
    if (!bytes) return settings;
    if (!QDir().mkpath(userConfigFolder)) return settings;
    // A failed copy is only logged. While no file exists at the new path, the next call tries
    // again.
    const Status copied = WriteFileAtomically(settings, *bytes);
    if (!copied)
        qWarning("plakorin: earlier settings not taken over: %s", qPrintable(copied.message()));
    return settings;
}

} // namespace plk
