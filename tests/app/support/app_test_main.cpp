// Editor test main: a widget application on the offscreen platform, styled
// as the editor is and drawing with the project's own fonts.
#include "app/focus_frame_style.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/project_fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir fonts;
    if (!fonts.isValid() || !plk::test::UseProjectFonts(fonts.path())) return 2;
    QApplication app(argc, argv);
    plk::InstallFocusFrameStyle(); // as the editor's main does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
