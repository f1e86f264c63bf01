#include "caption_file.h"

#include "platform/ansi_text.h"
#include "platform/safe_file.h"

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace plk::cli {

namespace {

QString TooLargeMessage() {
    return QStringLiteral("The caption list is larger than %1 bytes").arg(CaptionFile::kMaxBytes);
}

// Reads up to `size` bytes; the count, 0 at the end, -1 on a failure.
ssize_t ReadSome(int fd, char* into, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

} // namespace

// The lines of a descriptor's bytes, as CaptionLines cuts a text: at CR LF,
// LF or CR; an empty last line does not count.
class CaptionFile::Lines {
public:
    explicit Lines(int fd) : fd_(fd) {}

    // The next line's bytes, without its line break (into `line` unless
    // null); false at the end.
    bool Next(QByteArray* line) {
        for (;;) {
            const char* bytes = buffer_.constData();
            const qsizetype size = buffer_.size();
            qsizetype end = pos_;
            while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
                ++end;
            // A CR at the end of the bytes read may be the start of CR LF.
            const bool brokenPair = end + 1 == size && bytes[end] == '\r' && !atEnd_;
            if (end < size && !brokenPair) {
                if (line) *line = buffer_.mid(pos_, end - pos_);
                pos_ = end + 1;
                if (bytes[end] == '\r' && pos_ < size && bytes[pos_] == '\n') ++pos_;
                return true;
            }
            if (atEnd_) {
                if (pos_ >= size) return false;
                if (line) *line = buffer_.mid(pos_);
                pos_ = size;
                return true;
            }
            Refill();
        }
    }

    qint64 BytesRead() const { return read_; }
    bool Failed() const { return failed_; }
    // Sees every byte read, in order.
    std::function<void(const char*, qsizetype)> Watch;

private:
    void Refill() {
        buffer_.remove(0, pos_);
        pos_ = 0;
        const qsizetype kept = buffer_.size();
        buffer_.resize(kept + kChunk);
        const ssize_t n = ReadSome(fd_, buffer_.data() + kept, kChunk);
        buffer_.resize(kept + std::max<ssize_t>(n, 0));
        if (n <= 0) {
            atEnd_ = true;
            failed_ = n < 0;
            return;
        }
        read_ += n;
        if (Watch) Watch(buffer_.constData() + kept, n);
    }

    static constexpr qsizetype kChunk = 1 << 16;
    int fd_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qint64 read_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

CaptionFile::CaptionFile() = default;

CaptionFile::~CaptionFile() {
    if (fd_ >= 0) ::close(fd_);
}

Result<std::unique_ptr<CaptionFile>> CaptionFile::Open(const QString& name) {
    std::unique_ptr<CaptionFile> file(new CaptionFile);
    if (name == QLatin1String("-")) {
        // A pipe cannot be read twice: its bytes go to a file first.
        std::FILE* spool = std::tmpfile();
        if (!spool) return Error{QStringLiteral("Cannot read standard input")};
        file->fd_ = ::dup(::fileno(spool));
        std::fclose(spool);
        if (file->fd_ < 0) return Error{QStringLiteral("Cannot read standard input")};
        char chunk[1 << 16];
        qint64 total = 0;
        for (ssize_t n; (n = ReadSome(STDIN_FILENO, chunk, sizeof chunk)) != 0;) {
            if (n < 0) return Error{QStringLiteral("Cannot read standard input")};
            total += n;
            if (total > kMaxBytes) return Error{TooLargeMessage()};
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(file->fd_, chunk + done, size_t(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return Error{kDiskFull};
                done += w;
            }
        }
    } else {
        const auto opened = OpenRegularFile(name);
        if (!opened) return Error{opened.message()};
        file->fd_ = *opened;
        struct stat st {};
        if (::fstat(file->fd_, &st) == 0 && st.st_size > kMaxBytes) return Error{TooLargeMessage()};
    }
    if (::lseek(file->fd_, 0, SEEK_SET) != 0) return Error{kFileAccessDenied};

    // The first reading: the lines' count, and whether all of it is UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    Lines counting(file->fd_);
    counting.Watch = [&utf8](const char* bytes, qsizetype size) {
        if (!utf8.hasError()) (void)QString(utf8(QByteArrayView(bytes, size)));
    };
    while (counting.Next(nullptr)) {
        ++file->count_;
        if (counting.BytesRead() > kMaxBytes) return Error{TooLargeMessage()};
    }
    if (counting.BytesRead() > kMaxBytes) return Error{TooLargeMessage()};
    if (counting.Failed()) return Error{kFileAccessDenied};
    file->utf8_ = !utf8.hasError();
    // A text of nothing but a byte-order mark holds no line, as "" holds none.
    if (file->count_ == 1 && file->utf8_ && counting.BytesRead() <= 6) {
        if (::lseek(file->fd_, 0, SEEK_SET) != 0) return Error{kFileAccessDenied};
        Lines again(file->fd_);
        QByteArray only;
        again.Next(&only);
        QString text = QStringDecoder(QStringDecoder::Utf8)(only);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        if (text.isEmpty() && again.BytesRead() == only.size()) file->count_ = 0;
    }

    if (::lseek(file->fd_, 0, SEEK_SET) != 0) return Error{kFileAccessDenied};
    file->lines_ = std::make_unique<Lines>(file->fd_);
    return file;
}

Status CaptionFile::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return Error{kFileAccessDenied};
    lines_ = std::make_unique<Lines>(fd_);
    decoder_ = QStringDecoder(QStringDecoder::Utf8);
    first_ = true;
    taken_ = 0;
    failure_ = Status::Ok();
    return Status::Ok();
}

bool CaptionFile::Next(QString& line) {
    if (taken_ >= count_) return false;
    ++taken_;
    QByteArray bytes;
    if (!lines_->Next(&bytes)) {
        if (lines_->Failed()) failure_ = Error{kFileAccessDenied};
        return false;
    }
    // Line breaks are never part of a UTF-8 sequence, so one decoder fed
    // line after line gives what it gives for the whole text at once.
    line = utf8_ ? QString(decoder_(bytes))
                 : AnsiToQString(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (first_ && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
    first_ = false;
    return true;
}

} // namespace plk::cli
