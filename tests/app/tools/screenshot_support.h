#pragma once
// Taking pictures of windows under a real (virtual) display, for the
// screenshot tools.
#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace plk::test {

// Lets the window system catch up: mapping, layout, painting.
inline void SettleForScreenshot() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// The window as the screen shows it (its own rendering where the screen
// cannot be read), saved to `file`; says which file it wrote.
inline bool Shoot(QWidget& window, const QString& file) {
    SettleForScreenshot();
    QPixmap shot = window.screen()->grabWindow(window.winId());
    if (shot.isNull() || shot.width() < 10) shot = window.grab();
    const bool saved = shot.save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

} // namespace plk::test
