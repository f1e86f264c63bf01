#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace plk::test {

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Writes bytes to a file, replacing it; false on failure.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

} // namespace plk::test
