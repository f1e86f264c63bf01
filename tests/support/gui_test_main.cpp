// Test main: an offscreen GUI application, since fonts and text need one.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/project_fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The command-line tool keeps glyphs in the user's cache folder: the
    // tests (and the tools they start) use one of their own, gone after.
    // The fonts' configuration lives beside it.
    QTemporaryDir cache;
    if (!cache.isValid()) return 2;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString fonts = cache.filePath(QStringLiteral("project-fonts"));
    if (!QDir().mkpath(fonts) || !plk::test::UseProjectFonts(fonts)) return 2;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
