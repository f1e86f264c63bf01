// plakorin-icon-writer: writes the program icon as PNG files for installing,
// "<folder>/<size>x<size>/apps/<name>.png" at every installed size, so the
// installed icons are the ones the editor draws for its own windows.
#include "app_icons.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plakorin-icon-writer <folder> <icon name>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : plk::kProgramIconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !plk::DrawProgramIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "plakorin-icon-writer: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
