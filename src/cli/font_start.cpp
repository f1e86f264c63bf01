#include "font_start.h"

#include "platform/tfont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <atomic>
#include <mutex>

namespace plk::cli {

namespace {

std::mutex startMutex;
std::function<void()> starter;
// Set once a GUI application is known to exist, so that the fonts made
// after the first pass without taking the lock.
std::atomic<bool> ready{false};

bool GuiApplicationExists() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont StartingFirst(const QString& family) {
    if (!ready.load(std::memory_order_acquire)) {
        const std::lock_guard lock(startMutex);
        if (!GuiApplicationExists() && starter) {
            const std::function<void()> start = std::move(starter);
            starter = nullptr;
            start();
        }
        ready.store(GuiApplicationExists(), std::memory_order_release);
    }
    return QFont(family);
}

} // namespace

void StartFontsOnFirstFont(std::function<void()> start) {
    {
        const std::lock_guard lock(startMutex);
        starter = std::move(start);
    }
    SetFontSource(&StartingFirst);
}

} // namespace plk::cli
