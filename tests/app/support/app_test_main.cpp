// Editor test main: a widget application on the offscreen platform, styled
// as the editor is.
#include "app/focus_frame_style.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plk::InstallFocusFrameStyle(); // as the editor's main does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
