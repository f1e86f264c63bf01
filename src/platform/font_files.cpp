/*
 * Reads font files, registers them with Qt's font database and keeps the outcome in a table keyed
 * by the path as given. LoadFontFile looks the path up and calls Register only when there is no
 * entry or the file's time or size has changed; FontFileFamily goes through it too. Refusals are
 * stored like successes, so a bad file is not tried again until its time or size changes.
 */
#include "font_files.h"

#include "tfont.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <mutex>

namespace plk {

namespace {

struct Registered {
    QDateTime Modified;
    qint64 Size = -1;
    QString Family; // empty: the file was refused
    QByteArray Data;
    QString Message;
};

std::mutex registryMutex;
QHash<QString, Registered>& Registry() {
    static QHash<QString, Registered> registry;
    return registry;
}

Registered Register(const QString& path, const QFileInfo& info) {
    Registered r{info.lastModified(), info.size(), {}, {}, {}};
    const auto refuse = [&](const QString& why) {
        r.Message = QStringLiteral("Cannot read font file %1: %2").arg(path, why);
        return r;
    };
    if (!info.exists()) return refuse(QStringLiteral("the file does not exist"));
    if (!info.isFile()) return refuse(QStringLiteral("it is not a file"));
    if (info.size() > kMaxFontFileBytes) return refuse(QStringLiteral("the file is too large"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    // One byte more than the limit is asked for, so a file that grew after the size check is
    // refused rather than cut short at 64 MB.
    const QByteArray data = file.read(kMaxFontFileBytes + 1);
    if (data.isEmpty() || data.size() > kMaxFontFileBytes)
        return refuse(QStringLiteral("the file cannot be read whole"));
    // The font database exists only with the GUI application, which the
    // first font made brings up.
    (void)TFont().ToQFont();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return refuse(QStringLiteral("it holds no font that can be drawn"));
    r.Family = families.front();
    r.Data = data;
    return r;
}

} // namespace

Result<TFontFile> LoadFontFile(const QString& path) {
    const QFileInfo info(path);
    // Held through Register as well, so two threads asking for the same new path cannot both add
    // it to the font database.
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(path);
    if (it == Registry().end() || it->Modified != info.lastModified() || it->Size != info.size())
        it = Registry().insert(path, Register(path, info));
    if (it->Family.isEmpty()) return Error{it->Message};
    return TFontFile{it->Family, it->Data};
}

Result<QString> FontFileFamily(const QString& path) {
    Result<TFontFile> f = LoadFontFile(path);
    if (!f) return Error{f.message()};
    return f->Family;
}

} // namespace plk
