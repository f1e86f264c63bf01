#include "cli.h"
#include "direct_platform_loader.h"
#include "font_start.h"
#include "platform/native_path.h"

#include <QGuiApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Text and fonts need a GUI application; the tool never opens a window.
    // The minimal platform with its fonts on draws as the offscreen one does
    // (the same font database) and starts faster: it brings none of the
    // OpenGL and X11 integration the offscreen one sets up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    // The tool runs no event loop: Qt's plain dispatcher starts faster than GLib's.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    // Without a session (scripts, CI) Qt warns about the missing runtime folder on
    // stderr, which scripts read for our one-line errors: give it a private one.
    // Plain system calls: Qt's file classes would cost a millisecond here.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const char* tmp = std::getenv("TMPDIR");
        const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/plakorin-runtime-" +
                                std::to_string(getuid());
        // Ours alone: made if missing, and never a link or another user's.
        struct stat st {};
        if ((mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) && lstat(dir.c_str(), &st) == 0 &&
            S_ISDIR(st.st_mode) && st.st_uid == getuid() && chmod(dir.c_str(), 0700) == 0)
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    // Past a file size limit, a write fails and the save reports "Disk full",
    // instead of the signal killing the program half way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    // Qt's own list of arguments replaces bytes that are not UTF-8, which would
    // name a different file: take them as the bytes the system gave.
    const auto arguments = [&argc, argv] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << plk::DecodeNativePath(QByteArray(argv[i]));
        return list;
    };
    // Only commands that draw text pay for starting a GUI application, and
    // those that can wait start it only if a glyph must be drawn afresh.
    std::unique_ptr<QCoreApplication> app;
    const auto startGui = [&app, &argc, argv] {
        plk::cli::LoadPlatformDirectly();
        app = std::make_unique<QGuiApplication>(argc, argv);
    };
    switch (plk::cli::FontStartFor(arguments())) {
    case plk::cli::FontStart::None:
        app = std::make_unique<QCoreApplication>(argc, argv);
        break;
    case plk::cli::FontStart::AtStart:
        startGui();
        break;
    case plk::cli::FontStart::OnFirstFont:
        plk::cli::StartFontsOnFirstFont(startGui);
        break;
    }
    // An application made by now takes out the options meant for Qt itself.
    const QStringList args = arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    plk::cli::Io io{out, err, isatty(STDERR_FILENO) == 1};
    const int status = plk::cli::RunCli(args, io);
    // Every file is written, closed and renamed by now, and nothing is left
    // to save: leave without tearing down the font database and the loaded
    // libraries, which would take a good part of a short run.
    out.flush();
    err.flush();
    std::fflush(nullptr);
    _exit(status);
}
