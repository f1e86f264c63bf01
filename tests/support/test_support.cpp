/*
 * Moves whole files between disk and byte arrays in binary mode, without translating line endings.
 */
#include "test_support.h"

#include <QFile>

namespace plk::test {

QByteArray ReadFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure too.
    return f.write(bytes) == bytes.size();
}

} // namespace plk::test
