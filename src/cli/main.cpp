#include "cli.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Text and fonts need a GUI application; the tool never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    plk::cli::Io io{out, err};
    return plk::cli::RunCli(args, io);
}
