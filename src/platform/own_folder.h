#pragma once
// A folder of the program's own making (a cache) reached through a
// descriptor held open on it: every name is looked up in that folder and
// never through a link, so that nothing planted there (a link to one of the
// user's files, a pipe) can turn a write, a read or a deletion towards
// another file or make the program wait. Only a folder the user alone can
// change is opened at all: a folder others may write to could be changed
// under any check made of it. Names are the system's bytes as
// native_path.h decodes them.
#include "result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <sys/stat.h>

namespace plk {

class OwnFolder {
public:
    OwnFolder() = default;
    ~OwnFolder();
    OwnFolder(OwnFolder&& other) noexcept;
    OwnFolder& operator=(OwnFolder&& other) noexcept;
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    // Opens the folder `path`; with `create`, makes it (and the folders above
    // it) when missing, readable by the user alone. Refused with a message:
    // a link at its last part, anything but a folder, a folder of another
    // user, or one that others may write to.
    static Result<OwnFolder> Open(const QString& path, bool create);
    // The same for the folder `name` inside this one.
    Result<OwnFolder> OpenChild(const QString& name, bool create) const;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const QString& Path() const { return path_; }
    // Path() + "/" + name, for messages.
    QString PathOf(const QString& name) const;

    // The entry `name` itself (a link is not followed); nothing when missing.
    std::optional<struct stat> Entry(const QString& name) const;
    // The folder's own state.
    std::optional<struct stat> Self() const;
    // The names of its entries, sorted, "." and ".." left out.
    QStringList Names() const;

    // A regular file's bytes; one longer than maxBytes gives kFileTooLarge.
    // A link, a pipe, a device or a folder at the name gives
    // kFileAccessDenied without waiting; a missing one kFileNotFound.
    Result<QByteArray> Read(const QString& name, qint64 maxBytes) const;
    // Writes a new file, readable by the user alone, under a temporary name
    // and renames it over `name`: whatever was at the name (a link, a pipe)
    // is replaced, never written through. Errors as WriteFileAtomically
    // words them.
    Status Write(const QString& name, const QByteArray& bytes) const;
    // Deletes the entry `name` (a link itself, never what it names); false
    // when it could not be deleted or was not there.
    bool Remove(const QString& name) const;
    // Deletes the empty folder `name`.
    bool RemoveFolder(const QString& name) const;
    // Sets the modification time of the regular file `name` to now.
    bool Touch(const QString& name) const;

private:
    OwnFolder(int fd, QString path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    QString path_;
};

// An exclusive lock on the file `name` of a folder, for the life of the
// object, shared with every process and thread that locks the same name.
// The system drops the lock of a process that dies, so no lock is ever
// left behind; the lock file goes when the lock is released. Waits at most
// `wait` for another holder, and never for a pipe or a link at the name
// (then nothing is locked).
class FolderLock {
public:
    FolderLock(const OwnFolder& folder, const QString& name, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Locked() const { return fd_ >= 0; }
    // No lock could be made because nobody may write to the folder: then no
    // one can change what it holds either.
    bool FolderReadOnly() const { return readOnly_; }

private:
    int folder_;
    QByteArray name_;
    int fd_ = -1;
    bool readOnly_ = false;
};

} // namespace plk
