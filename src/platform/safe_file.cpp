#include "safe_file.h"

#include "native_path.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plk {

QString CannotCreateFileMessage(const QString& fileName) {
    return QStringLiteral("Cannot create file %1").arg(fileName);
}

QString WriteFailureMessage(const QString& fileName, int err) {
    // A file size limit stops a write as surely as a full disk does.
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) return kDiskFull;
    if (err == EACCES || err == EPERM || err == EROFS) return kFileAccessDenied;
    return CannotCreateFileMessage(fileName);
}

namespace {

QString WriteFailureText(const QString& fileName, int err) {
    return WriteFailureMessage(fileName, err);
}

// Writes straight to a descriptor, every call checked: the first failure is
// kept with its errno and every later write fails too, so nothing is lost
// in a buffer that would only be flushed (and found wanting) at the end.
class DescriptorWriter : public QIODevice {
public:
    explicit DescriptorWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int FirstError() const { return error_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_ != 0) return -1;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd_, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : ENOSPC;
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    int fd_;
    int error_ = 0;
};

// Runs the writer over the descriptor; the errno of the first failure, or 0.
int WriteAll(int fd, const std::function<bool(QIODevice&)>& writer) {
    DescriptorWriter device(fd);
    errno = 0;
    const bool ok = writer(device);
    if (device.FirstError() != 0) return device.FirstError();
    if (!ok) return errno != 0 ? errno : EIO;
    return 0;
}

int Close(int fd) {
    // After a failed close the descriptor is gone all the same; retrying could close another.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// Devices and pipes cannot be replaced by a rename; they are written in place.
// A pipe without a reader is refused at once instead of waiting for one.
Status WriteInPlace(const QString& fileName, const QByteArray& path,
                    const std::function<bool(QIODevice&)>& writer) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Error{WriteFailureText(fileName, errno)};
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int err = WriteAll(fd, writer);
    const int closeErr = Close(fd);
    if (err == 0) err = closeErr;
    if (err != 0) return Error{WriteFailureText(fileName, err)};
    return Status::Ok();
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

quint64 RandomNumber() {
    quint64 value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != sizeof value)
        value = quint64(::getpid()) << 32 ^ quint64(::time(nullptr)) ^ reinterpret_cast<quintptr>(&value);
    return value;
}

// A new file beside `path` that no one else can have opened: the name
// carries a random part and O_EXCL refuses one that exists.
int CreateTemporaryBeside(const QByteArray& path, QByteArray& tempPath) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : path.left(slash + 1);
    // Shortened so that a name near the system's limit still leaves room
    // for the random part.
    const QByteArray base = path.mid(slash + 1).left(200);
    for (int attempt = 0; attempt < 64; ++attempt) {
        tempPath = folder + '.' + base + '.' +
                   QByteArray::number(RandomNumber(), 36) + ".tmp";
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool FolderExists(const QByteArray& path) {
    struct stat st {};
    return ::stat(FolderOf(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

Status WriteFileAtomically(const QString& fileName,
                           const std::function<bool(QIODevice&)>& writer) {
    if (fileName.isEmpty()) return Error{CannotCreateFileMessage(fileName)};
    QByteArray path = EncodeNativePath(fileName);

    // A link is followed so that the file it names is replaced, not the link.
    struct stat st {};
    bool exists = ::stat(path.constData(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode)) return Error{CannotCreateFileMessage(fileName)};
        if (!S_ISREG(st.st_mode)) return WriteInPlace(fileName, path, writer);
        // A file the user may not change is not replaced behind its back.
        if (::access(path.constData(), W_OK) != 0) return Error{WriteFailureText(fileName, errno)};
        if (char* real = ::realpath(path.constData(), nullptr)) {
            path = real;
            std::free(real);
        }
    }

    QByteArray tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0) {
        const int err = errno;
        if (!FolderExists(path)) return Error{CannotCreateFileMessage(fileName)};
        return Error{WriteFailureText(fileName, err)};
    }
    // The new file keeps the old one's permissions, as an edit in place would.
    if (exists) ::fchmod(fd, st.st_mode & 07777);

    int err = WriteAll(fd, writer);
    // Replacing a file, the new bytes must be on the disk before the old ones
    // go, so that not even a crash can leave neither: a late failure (a
    // network file system) shows here too. A new name has nothing to lose and
    // skips the wait, which would otherwise dominate a batch of thousands of
    // buttons; its write and close errors are still checked.
    if (err == 0 && exists && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    const int closeErr = Close(fd);
    if (err == 0) err = closeErr;
    if (err == 0 && ::rename(tempPath.constData(), path.constData()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tempPath.constData());
        return Error{WriteFailureText(fileName, err)};
    }
    return Status::Ok();
}

Status WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    return WriteFileAtomically(fileName, [&bytes](QIODevice& d) {
        return d.write(bytes) == bytes.size();
    });
}

bool RemoveFile(const QString& fileName) {
    return ::unlink(EncodeNativePath(fileName).constData()) == 0;
}

namespace {

Result<QByteArray> ReadRegularFile(const QString& fileName, qint64 maxBytes, bool refuseLarger) {
    const QByteArray path = EncodeNativePath(fileName);
    // Opened without waiting, so that a pipe with no writer cannot hang the
    // read; only regular files are read at all, so a pipe or a device such as
    // /dev/zero is refused before a byte of it is taken.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return Error{err == EACCES || err == EPERM || err == EISDIR ? kFileAccessDenied : kFileNotFound};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{kFileAccessDenied};
    }
    if (refuseLarger && st.st_size > maxBytes) {
        ::close(fd);
        return Error{kFileTooLarge};
    }
    const qint64 wanted = std::min<qint64>(maxBytes, st.st_size);
    QByteArray data;
    data.resize(wanted);
    qint64 done = 0;
    int err = 0;
    while (done < wanted) {
        const ssize_t n = ::read(fd, data.data() + done, size_t(wanted - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    if (err != 0) return Error{kFileAccessDenied};
    data.truncate(done); // a file that shrank while being read
    return data;
}

} // namespace

Result<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    return ReadRegularFile(fileName, maxBytes, false);
}

Result<QByteArray> ReadWholeFileNoLargerThan(const QString& fileName, qint64 maxBytes) {
    return ReadRegularFile(fileName, maxBytes, true);
}

} // namespace plk
