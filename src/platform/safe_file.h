#pragma once
// Writing a whole file so that a failure never leaves a half-written file
// under the final name nor destroys the file that was there: the bytes go to
// a temporary file in the same folder, which is renamed over the target only
// once everything is written, every write checked on the way. Special files
// (devices, pipes) are written directly. Names are the system's bytes as
// native_path.h decodes them.
#include "result.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace plk {

// Texts of the framework's input/output errors, shown as they are.
inline const QString kFileNotFound = QStringLiteral("File not found");
inline const QString kFileAccessDenied = QStringLiteral("File access denied");
inline const QString kDiskFull = QStringLiteral("Disk full");
inline const QString kReadBeyondEnd = QStringLiteral("Read beyond end of file");
// "Cannot create file %s" with the file name.
QString CannotCreateFileMessage(const QString& fileName);
// The message of a write to `fileName` that failed with the system's `err`.
QString WriteFailureMessage(const QString& fileName, int err);

// Writes `bytes` to `fileName` as described above.
Status WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// Same, with a writer that streams into the device; it returns false on failure.
Status WriteFileAtomically(const QString& fileName,
                           const std::function<bool(QIODevice&)>& writer);

// Deletes a file; false when it could not be deleted (or was not there).
bool RemoveFile(const QString& fileName);

// Reads a whole file (at most maxBytes of it). Only regular files are read:
// a pipe or a device gives "File access denied" without waiting or reading.
Result<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes);

// Same, but a file longer than maxBytes is refused with kFileTooLarge before
// any of it is read.
inline const QString kFileTooLarge = QStringLiteral("the file is too large");
Result<QByteArray> ReadWholeFileNoLargerThan(const QString& fileName, qint64 maxBytes);

} // namespace plk
