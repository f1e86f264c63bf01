#pragma once
// The kernel's high-water mark of this process's resident memory (VmHWM),
// reset through /proc/self/clear_refs so that a figure is one run's own peak
// (the process's baseline included).
#include <QByteArray>
#include <QFile>
#include <QString>

namespace plk::bench {

inline void ResetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// VmHWM in megabytes; 0 where the system does not tell.
inline double PeakMemoryMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace plk::bench
