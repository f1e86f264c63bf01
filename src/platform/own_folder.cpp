/*
 * Works inside a folder through an open descriptor instead of its path, so later operations reach
 * the same folder even if the path is renamed or replaced. A folder is accepted only after its
 * descriptor has been checked for type, owner and write permissions. Files are then read,
 * replaced, listed and removed by name relative to that descriptor. The lock is a file in such a
 * folder, held with flock and deleted on release, which is why taking it includes a check that the
 * file still bears its name.
 */
#include "own_folder.h"

#include "native_path.h"
#include "safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <thread>
#include <unistd.h>

namespace plk {

namespace {

// O_NOFOLLOW refuses a link as the last part of the path only; links further up are still
// followed.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString RefusedFolderMessage(const QString& path, const char* why) {
    return QStringLiteral("Cannot use the folder %1: %2").arg(path, QLatin1String(why));
}

// Checks what the descriptor names; closes it and fails when it is not a
// folder the user alone can change.
Result<int> Checked(int fd, const QString& path) {
    // Takes over the descriptor: it is either returned to the caller or closed here. Testing the
    // descriptor and not the path means that the folder checked is the very one used afterwards.
    struct stat st {};
    const char* why = nullptr;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
        why = "it is not a folder";
    else if (st.st_uid != ::geteuid())
        why = "it belongs to another user";
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        why = "other users may write to it";
    if (!why) return fd;
    ::close(fd);
    return Error{RefusedFolderMessage(path, why)};
}

Result<int> OpenedAt(int parent, const QString& path, const QByteArray& name, bool create) {
    int fd = ::openat(parent, name.constData(), kFolderFlags);
    if (fd < 0 && errno == ENOENT && create) {
        // EEXIST means that someone else made the folder since the first attempt. The second open
        // and the checks then decide whether it will do.
        if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST)
            return Error{RefusedFolderMessage(path, "it cannot be made")};
        fd = ::openat(parent, name.constData(), kFolderFlags);
    }
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP || err == ENOTDIR)
            return Error{RefusedFolderMessage(path, "it is a link or not a folder")};
        return Error{RefusedFolderMessage(path, err == ENOENT ? "it does not exist"
                                                              : "it cannot be opened")};
    }
    return Checked(fd, path);
}

quint64 RandomNumber() {
    quint64 value = 0;
    // With GRND_NONBLOCK the call fails instead of waiting for the system's random pool. The
    // process id, time and a stack address then stand in; a repeated number costs only another
    // attempt, since Write creates its file with O_EXCL.
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != sizeof value)
        value = quint64(::getpid()) << 32 ^ quint64(::time(nullptr)) ^
                reinterpret_cast<quintptr>(&value);
    return value;
}

// Returns 0 or an errno value. One write may take only part of the bytes, so the loop goes on from
// where it stopped.
int WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is reported as a full disk; repeating it could loop forever.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

OwnFolder::~OwnFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
OwnFolder::OwnFolder(OwnFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept {
    // Moving an object onto itself would otherwise close the descriptor it is to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

Result<OwnFolder> OwnFolder::Open(const QString& path, bool create) {
    // The folders above are the user's choice and may be links; the last
    // part is the program's own.
    const QString shown = path.isEmpty() ? QStringLiteral(".") : path;
    // Cleaning drops a trailing slash, so that "a/b/" splits into the parent "a" and the name "b".
    // A bare "b" has the parent ".", and "/b" has "/".
    QString clean = QDir::cleanPath(shown);
    const qsizetype slash = clean.lastIndexOf(u'/');
    const QString parentPath = slash < 0    ? QStringLiteral(".")
                               : slash == 0 ? QStringLiteral("/")
                                            : clean.left(slash);
    const QString name = slash < 0 ? clean : clean.mid(slash + 1);
    // The outcome of mkpath is not looked at, because a parent that is still missing makes the
    // open below fail.
    if (create && !QFileInfo(parentPath).isDir()) QDir().mkpath(parentPath);
    const int parent = ::open(EncodeNativePath(parentPath).constData(), kFolderFlags & ~O_NOFOLLOW);
    if (parent < 0)
        return Error{RefusedFolderMessage(shown, "the folder above it cannot be opened")};
    const Result<int> fd = name == QLatin1String(".") || name == QLatin1String("..") ||
                                   name == QLatin1String("/") || name.isEmpty()
                               ? Checked(::dup(parent), shown)
                               : OpenedAt(parent, shown, EncodeNativePath(name), create);
    ::close(parent);
    if (!fd) return Error{fd.message()};
    return OwnFolder(*fd, shown);
}

Result<OwnFolder> OwnFolder::OpenChild(const QString& name, bool create) const {
    const QString path = PathOf(name);
    // A slash or a dot name could lead out of this folder, and O_NOFOLLOW would not prevent it.
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return Error{RefusedFolderMessage(path, "it is not a folder")};
    const Result<int> fd = OpenedAt(fd_, path, EncodeNativePath(name), create);
    if (!fd) return Error{fd.message()};
    return OwnFolder(*fd, path);
}

QString OwnFolder::PathOf(const QString& name) const {
    return path_ + u'/' + name;
}

// Describes a link itself, not its target. Any failure gives nullopt, not just a missing entry.
std::optional<struct stat> OwnFolder::Entry(const QString& name) const {
    struct stat st {};
    if (::fstatat(fd_, EncodeNativePath(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return st;
}

std::optional<struct stat> OwnFolder::Self() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return st;
}

QStringList OwnFolder::Names() const {
    QStringList names;
    // Opened anew instead of duplicated: a duplicate would share its read position with fd_, and a
    // second listing would start where the first ended. Once fdopendir succeeds, closedir closes
    // this descriptor.
    const int fd = ::openat(fd_, ".", kFolderFlags);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") names << DecodeNativePath(name);
    }
    ::closedir(dir);
    // readdir gives no particular order. An empty list may also mean that the folder could not be
    // read.
    names.sort();
    return names;
}

Result<QByteArray> OwnFolder::Read(const QString& name, qint64 maxBytes) const {
    // O_NONBLOCK keeps the open from waiting on a named pipe without a writer; the test below then
    // refuses anything but a regular file.
    const int fd = ::openat(fd_, EncodeNativePath(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Error{errno == ENOENT ? kFileNotFound : kFileAccessDenied};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{kFileAccessDenied};
    }
    return ReadOpenFile(fd, maxBytes, true);
}

// The bytes go to a temporary file in the same folder, which is then renamed over the target. A
// reader opening the name finds the old content or the whole new one, never a part.
Status OwnFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString shown = PathOf(name);
    const QByteArray target = EncodeNativePath(name);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        // Cutting the name to 200 bytes leaves room for the rest: with at most 13 digits the whole
        // is 219 bytes, below the usual limit of 255.
        temp = '.' + target.left(200) + '.' + QByteArray::number(RandomNumber(), 36) + ".tmp";
        fd = ::openat(fd_, temp.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        // Only a name already taken is worth another number; other errors would come back.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Error{WriteFailureMessage(shown, errno)};
    int err = WriteAll(fd, bytes);
    // After a failed close the descriptor is gone all the same.
    if (::close(fd) != 0 && errno != EINTR && err == 0) err = errno;
    if (err == 0 && ::renameat(fd_, temp.constData(), fd_, target.constData()) != 0) err = errno;
    if (err != 0) {
        ::unlinkat(fd_, temp.constData(), 0);
        return Error{WriteFailureMessage(shown, err)};
    }
    return Status::Ok();
}

bool OwnFolder::Remove(const QString& name) const {
    return ::unlinkat(fd_, EncodeNativePath(name).constData(), 0) == 0;
}

// Succeeds only for an empty folder.
bool OwnFolder::RemoveFolder(const QString& name) const {
    return ::unlinkat(fd_, EncodeNativePath(name).constData(), AT_REMOVEDIR) == 0;
}

bool OwnFolder::Touch(const QString& name) const {
    const std::optional<struct stat> st = Entry(name);
    if (!st || !S_ISREG(st->st_mode)) return false;
    // The null times set both access and modification time to now.
    return ::utimensat(fd_, EncodeNativePath(name).constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

// The folder's descriptor is used again by the destructor, so it must stay open as long as the
// lock exists.
FolderLock::FolderLock(const OwnFolder& folder, const QString& name, std::chrono::milliseconds wait)
    : folder_(folder.Descriptor()), name_(EncodeNativePath(name)) {
    // The deadline is tested after each attempt, so even a wait of zero tries once. The pauses run
    // 1, 2, 4, 8, 16 and then 20 ms, and the last may overrun the deadline slightly.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Short pauses: a holder keeps a lock for milliseconds.
    for (int pause = 1;; pause = std::min(pause * 2, 20)) {
        const int fd =
            ::openat(folder_, name_.constData(),
                     O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0) {
            // Tells a folder that cannot be written from other reasons for failing.
            readOnly_ = ::faccessat(folder_, ".", W_OK, AT_EACCESS) != 0;
            return;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A holder before us deletes the file as it lets go: only the
            // file still under the name is the lock.
            struct stat now {};
            // Suppose B has opened the file while A holds it, A deletes it, and C makes and locks
            // a new one. B now gets the lock on the deleted file; without comparing device and
            // inode, both B and C would go on as holders.
            if (::fstatat(folder_, name_.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                now.st_dev == held.st_dev && now.st_ino == held.st_ino) {
                fd_ = fd;
                return;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}

FolderLock::~FolderLock() {
    // The file is deleted while still locked. Closing first would let another process take the
    // lock and then lose its file to this deletion.
    if (fd_ < 0) return;
    ::unlinkat(folder_, name_.constData(), 0);
    ::close(fd_);
}

} // namespace plk
