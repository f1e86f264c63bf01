// plakorin: the editor. Opens the layout file named on the command line.
#include "app_constants.h"
#include "app_icons.h"
#include "focus_frame_style.h"
#include "help_file.h"
#include "main_form.h"
#include "model/layout_styles.h"
#include "platform/native_path.h"
#include "qt_user_dialogs.h"
#include "window_settings.h"

#include <QApplication>
#include <QStandardPaths>
#include <csignal>

int main(int argc, char** argv) {
    // Past a file size limit, a write fails and the save reports "Disk full",
    // instead of the signal killing the program half way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(
        QStringLiteral("Plakorin")); // names the configuration folder
    QApplication::setWindowIcon(plk::MakeProgramIcon());
    plk::InstallFocusFrameStyle();

    const QString program = QCoreApplication::applicationFilePath();
    plk::QtUserDialogs dialogs;
    plk::MainFormOptions options;
    options.Dialogs = &dialogs;
    options.SettingsFile = plk::PrepareSettingsFile(
        program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    options.HelpFile = plk::HelpFileNameFor(program);
    options.StylesFolder = plk::BuiltInStylesFolderFor(program);
    options.UserStylesFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/styles");

    plk::TfrmMain form(options);
    dialogs.SetParent(&form);
    form.show();
    // The name as the system gave its bytes (Qt's own list replaces bytes that are not UTF-8).
    for (int i = 1; i < argc; ++i) {
        const QString arg = plk::DecodeNativePath(QByteArray(argv[i]));
        if (arg.startsWith(QLatin1Char('-'))) continue;
        form.OpenLayoutFile(arg);
        break;
    }
    return app.exec();
}
