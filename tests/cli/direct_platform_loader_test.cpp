// The tool loads the window-less platform it is asked for itself, whether
// QT_QPA_PLATFORM gives options after a colon or none.
#include "cli_runner.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"

#include <QImage>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunToolProcess;

// With Qt's plugin messages on, Qt names every platform plugin it reads
// ("looking at .../platforms/libqxcb.so"): loaded directly, it reads none.
// A plugin path of the user's own makes the tool leave the loading to Qt,
// which draws the same button.
TEST(DirectPlatformLoader, LoadsTheWindowLessPlatformWithOrWithoutOptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = dir.filePath(QStringLiteral("layout.PL4"));
    ASSERT_TRUE(WriteLayoutFile(layout, DefaultLayoutSet()));
    const QString readByQt = QStringLiteral("/platforms/libq");
    int run = 0;
    const auto render = [&](const QString& platform, bool qtLoads) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        env.remove(QStringLiteral("QT_PLUGIN_PATH"));
        if (qtLoads)
            env.insert(QStringLiteral("QT_PLUGIN_PATH"),
                       QLibraryInfo::path(QLibraryInfo::PluginsPath));
        // A cache of its own each time, so that every run starts fonts.
        const QString root = dir.filePath(QStringLiteral("run%1").arg(++run));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        const QString png = root + QStringLiteral(".png");
        const CliRun r = RunToolProcess({"render", layout, "-o", png}, env);
        EXPECT_EQ(r.code, 0) << platform.toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.err.contains(readByQt), qtLoads) << platform.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    };
    for (const char* platform : {"offscreen", "minimal", "minimal:enable_fonts"}) {
        const QImage direct = render(QLatin1String(platform), false);
        EXPECT_FALSE(direct.isNull()) << platform;
        EXPECT_EQ(direct, render(QLatin1String(platform), true)) << platform;
    }
}

} // namespace
} // namespace plk::cli
