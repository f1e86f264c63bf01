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
#include <memory>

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
Status WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& writer);

// A file written piece by piece in the same way: the pieces go to the
// temporary file (a device or pipe gets them only at Commit), and the file
// appears under its name at Commit, complete. Destroyed uncommitted, it
// leaves nothing behind and the old file as it was.
class StreamedFile {
public:
    // Creates the temporary file; the same failures as WriteFileAtomically.
    static Result<std::unique_ptr<StreamedFile>> Create(const QString& fileName);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Buffered; a failure is kept and reported by Commit.
    void Write(const QByteArray& bytes);
    // Writes what is left and puts the file in place; once only.
    Status Commit();
    const QString& FileName() const { return fileName_; }

private:
    explicit StreamedFile(const QString& fileName);
    void Flush();

    static constexpr qsizetype kBufferSize = 1 << 16;
    struct Parts;
    std::unique_ptr<Parts> parts_;
    QString fileName_;
    QByteArray buffer_;
    int fd_ = -1;
    int error_ = 0;
};

// Deletes a file; false when it could not be deleted (or was not there).
bool RemoveFile(const QString& fileName);

// Reads a whole file (at most maxBytes of it). Only regular files are read:
// a pipe or a device gives "File access denied" without waiting or reading.
Result<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes);

// Opens a regular file for reading, with the failures of ReadWholeFile; the
// caller closes the descriptor.
Result<int> OpenRegularFile(const QString& fileName);

// Same, but a file longer than maxBytes is refused with kFileTooLarge before
// any of it is read.
inline const QString kFileTooLarge = QStringLiteral("the file is too large");
Result<QByteArray> ReadWholeFileNoLargerThan(const QString& fileName, qint64 maxBytes);

// Reads the regular file open at fd, at most maxBytes of it (a longer one
// refused with kFileTooLarge when refuseLarger), and closes fd.
Result<QByteArray> ReadOpenFile(int fd, qint64 maxBytes, bool refuseLarger);

} // namespace plk
