#include "safe_file.h"

#include "native_path.h"
#include "temporary_files.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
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
    explicit DescriptorWriter(int fd) : fd_(fd) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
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
        value = quint64(::getpid()) << 32 ^ quint64(::time(nullptr)) ^
                reinterpret_cast<quintptr>(&value);
    return value;
}

bool FolderExists(const QByteArray& path) {
    struct stat st {};
    return ::stat(FolderOf(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Where a whole-file write goes, once the name has been looked at.
struct Target {
    QByteArray path;      // links resolved, so that the file they name is replaced
    bool exists = false;  // a regular file is there, to be replaced
    bool special = false; // a device or pipe, written in place
    mode_t mode = 0;
};

Result<Target> TargetOf(const QString& fileName) {
    if (fileName.isEmpty()) return Error{CannotCreateFileMessage(fileName)};
    Target t;
    t.path = EncodeNativePath(fileName);
    // A link is followed so that the file it names is replaced, not the link.
    struct stat st {};
    if (::stat(t.path.constData(), &st) != 0) return t;
    if (S_ISDIR(st.st_mode)) return Error{CannotCreateFileMessage(fileName)};
    if (!S_ISREG(st.st_mode)) {
        t.special = true;
        return t;
    }
    // A file the user may not change is not replaced behind its back.
    if (::access(t.path.constData(), W_OK) != 0) return Error{WriteFailureText(fileName, errno)};
    t.exists = true;
    t.mode = st.st_mode & 07777;
    if (char* real = ::realpath(t.path.constData(), nullptr)) {
        t.path = real;
        std::free(real);
    }
    return t;
}

// The temporary file of a write: created listed (temporary_files.h), so
// that a signal ending the process removes it; removed again unless kept.
class TemporaryFile {
public:
    // Creates it beside `target`; false with errno set when it cannot be.
    bool Create(const QString& fileName, const Target& target) {
        int err = EEXIST;
        for (int attempt = 0; attempt < 64; ++attempt) {
            path_ = TemporaryNameBeside(target.path);
            listed_.emplace(path_);
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                pending_ = true;
                break;
            }
            err = errno;
            listed_.reset();
            if (err != EEXIST) break;
        }
        if (fd_ < 0) {
            failure_ = FolderExists(target.path) ? WriteFailureText(fileName, err)
                                                 : CannotCreateFileMessage(fileName);
            return false;
        }
        // The new file keeps the old one's permissions, as an edit in place would.
        if (target.exists) ::fchmod(fd_, target.mode);
        return true;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) Close(fd_);
        if (pending_) ::unlink(path_.constData());
    }
    int Descriptor() const { return fd_; }
    const QString& Failure() const { return failure_; }

    // Ends the write: 0, or the errno of the first failure (the file then removed).
    int Finish(const Target& target, int err) {
        // Replacing a file, the new bytes must be on the disk before the old
        // ones go, so that not even a crash can leave neither: a late failure
        // (a network file system) shows here too. A new name has nothing to
        // lose and skips the wait, which would otherwise dominate a batch of
        // thousands of buttons; its write and close errors are still checked.
        if (err == 0 && target.exists && ::fsync(fd_) != 0 && errno != EINVAL) err = errno;
        const int closeErr = Close(fd_);
        fd_ = -1;
        if (err == 0) err = closeErr;
        if (err == 0 && ::rename(path_.constData(), target.path.constData()) != 0) err = errno;
        if (err != 0) ::unlink(path_.constData());
        pending_ = false;
        listed_.reset();
        return err;
    }

private:
    // A name that no one else can have opened: it carries a random part, and
    // O_EXCL refuses one that exists.
    static QByteArray TemporaryNameBeside(const QByteArray& path) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : path.left(slash + 1);
        // Shortened so that a name near the system's limit still leaves room
        // for the random part.
        const QByteArray base = path.mid(slash + 1).left(200);
        return folder + '.' + base + '.' + QByteArray::number(RandomNumber(), 36) + ".tmp";
    }

    QByteArray path_;
    std::optional<ListedTemporaryFile> listed_;
    int fd_ = -1;
    bool pending_ = false; // created, neither renamed nor removed yet
    QString failure_;
};

} // namespace

Status WriteFileAtomically(const QString& fileName, const std::function<bool(QIODevice&)>& writer) {
    const auto target = TargetOf(fileName);
    if (!target) return Error{target.message()};
    if (target->special) return WriteInPlace(fileName, target->path, writer);

    TemporaryFile temp;
    if (!temp.Create(fileName, *target)) return Error{temp.Failure()};
    const int err = temp.Finish(*target, WriteAll(temp.Descriptor(), writer));
    if (err != 0) return Error{WriteFailureText(fileName, err)};
    return Status::Ok();
}

Status WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    return WriteFileAtomically(fileName,
                               [&bytes](QIODevice& d) { return d.write(bytes) == bytes.size(); });
}

struct StreamedFile::Parts {
    Target target;
    TemporaryFile temp;
    // A device or pipe gets the bytes only when the whole file is made, so
    // the spool is an unnamed file that vanishes with the process.
    FILE* spool = nullptr;
    ~Parts() {
        if (spool) std::fclose(spool);
    }
};

StreamedFile::StreamedFile(const QString& fileName) : fileName_(fileName) {}
StreamedFile::~StreamedFile() = default;

Result<std::unique_ptr<StreamedFile>> StreamedFile::Create(const QString& fileName) {
    auto target = TargetOf(fileName);
    if (!target) return Error{target.message()};
    std::unique_ptr<StreamedFile> file(new StreamedFile(fileName));
    file->parts_ = std::make_unique<Parts>();
    Parts& p = *file->parts_;
    p.target = *target;
    if (p.target.special) {
        p.spool = std::tmpfile();
        if (!p.spool) return Error{WriteFailureText(fileName, errno)};
        file->fd_ = ::fileno(p.spool);
    } else {
        if (!p.temp.Create(fileName, p.target)) return Error{p.temp.Failure()};
        file->fd_ = p.temp.Descriptor();
    }
    file->buffer_.reserve(kBufferSize);
    return file;
}

void StreamedFile::Write(const QByteArray& bytes) {
    if (error_ != 0) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) Flush();
}

void StreamedFile::Flush() {
    if (error_ != 0 || buffer_.isEmpty()) return;
    for (qsizetype done = 0; done < buffer_.size();) {
        const ssize_t n = ::write(fd_, buffer_.constData() + done, size_t(buffer_.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    buffer_.clear();
}

Status StreamedFile::Commit() {
    Flush();
    Parts& p = *parts_;
    if (p.target.special) {
        if (error_ != 0) return Error{WriteFailureText(fileName_, error_)};
        std::rewind(p.spool);
        return WriteInPlace(fileName_, p.target.path, [&p](QIODevice& d) {
            char chunk[1 << 16];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p.spool)) > 0;)
                if (d.write(chunk, qint64(n)) != qint64(n)) return false;
            return std::ferror(p.spool) == 0;
        });
    }
    fd_ = -1;
    const int err = p.temp.Finish(p.target, error_);
    if (err != 0) return Error{WriteFailureText(fileName_, err)};
    return Status::Ok();
}

bool RemoveFile(const QString& fileName) {
    return ::unlink(EncodeNativePath(fileName).constData()) == 0;
}

Result<int> OpenRegularFile(const QString& fileName) {
    const QByteArray path = EncodeNativePath(fileName);
    // Opened without waiting, so that a pipe with no writer cannot hang the
    // read; only regular files are read at all, so a pipe or a device such as
    // /dev/zero is refused before a byte of it is taken.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return Error{err == EACCES || err == EPERM || err == EISDIR ? kFileAccessDenied
                                                                    : kFileNotFound};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{kFileAccessDenied};
    }
    return fd;
}

namespace {

Result<QByteArray> ReadRegularFile(const QString& fileName, qint64 maxBytes, bool refuseLarger) {
    const auto opened = OpenRegularFile(fileName);
    if (!opened) return Error{opened.message()};
    return ReadOpenFile(*opened, maxBytes, refuseLarger);
}

} // namespace

Result<QByteArray> ReadOpenFile(int fd, qint64 maxBytes, bool refuseLarger) {
    struct stat st {};
    ::fstat(fd, &st);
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

Result<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    return ReadRegularFile(fileName, maxBytes, false);
}

Result<QByteArray> ReadWholeFileNoLargerThan(const QString& fileName, qint64 maxBytes) {
    return ReadRegularFile(fileName, maxBytes, true);
}

} // namespace plk
