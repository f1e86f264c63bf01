#include "cli.h"
#include "platform/native_path.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    // Text and fonts need a GUI application; the tool never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (scripts, CI) Qt warns about the missing runtime folder on
    // stderr, which scripts read for our one-line errors: give it a private one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/plakorin-runtime-%1").arg(getuid());
        if (QDir().mkpath(dir) &&
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
    // Past a file size limit, a write fails and the save reports "Disk full",
    // instead of the signal killing the program half way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    QGuiApplication app(argc, argv); // takes out the options meant for Qt itself
    // Qt's own list of arguments replaces bytes that are not UTF-8, which would
    // name a different file: take them as the bytes the system gave.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << plk::DecodeNativePath(QByteArray(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    plk::cli::Io io{out, err};
    return plk::cli::RunCli(args, io);
}
