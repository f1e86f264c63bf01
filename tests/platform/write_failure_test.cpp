// A write that fails part way (file size limit, full disk) must say so and
// leave the file that was there byte for byte, with no temporary file
// beside it. The failures are real: the writes run in a child process under
// RLIMIT_FSIZE, or go to /dev/full.
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/imaging/image_writer.h"
#include "platform/safe_file.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace plk {
namespace {

using namespace test;

// The fixed seed gives the same pixels on every call. Random pixels hardly compress, so a PNG or
// JPEG of them stays above the limits in the cases below.
QImage Noise(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, random.generate() | 0xFF000000u);
    return img;
}

// A page-sized text streamed in many small writes, as a page writer does.
Status WriteLargeText(const QString& path) {
    return WriteFileAtomically(path, [](QIODevice& d) {
        const QByteArray line = QByteArray(99, 'p') + '\n';
        // 20000 lines of 100 bytes make 2,000,000 bytes, twenty times the limit of 100000, so the
        // failure comes in the middle of the stream. The first short write ends the loop.
        for (int i = 0; i < 20000; ++i)
            if (d.write(line) != line.size()) return false;
        return true;
    });
}

// The same through a file streamed piece by piece, as a batch's page is.
Status WriteStreamedText(const QString& path) {
    auto file = StreamedFile::Create(path);
    if (!file) return Error{file.message()};
    const QByteArray line = QByteArray(99, 'p') + '\n';
    // Nothing is checked inside the loop, so a failure part way can reach the caller only through
    // the Status of Commit.
    for (int i = 0; i < 20000; ++i)
        (*file)->Write(line);
    return (*file)->Commit();
}

struct WriteCase {
    const char* name;
    const char* file;
    rlim_t limit; // below the size of what the writer produces
    std::function<Status(const QString&)> write;
};

// A new case needs a limit its writer surely exceeds: 20 x 20 pixels at three bytes make 1200
// bytes of BMP against 1024, and 900 x 900 make 2,430,000 against 1,048,576.
const WriteCase kWriteCases[] = {
    {"layout", "old.PL4", 2048,
     [](const QString& p) { return WriteLayoutFile(p, DefaultLayoutSet()); }},
    {"small_png", "small.png", 300, [](const QString& p) { return SaveImage(p, Noise(16, 16)); }},
    {"small_bmp", "small.bmp", 1024, [](const QString& p) { return SaveImage(p, Noise(20, 20)); }},
    {"large_bmp", "large.bmp", 1 << 20,
     [](const QString& p) { return SaveImage(p, Noise(900, 900)); }},
    {"large_jpeg", "large.jpg", 64 << 10,
     [](const QString& p) { return SaveImage(p, Noise(900, 900)); }},
    {"large_streamed_page", "page.html", 100000, WriteLargeText},
    {"streamed_file", "page.html", 100000, WriteStreamedText},
    {"small_bytes", "settings.ini", 10,
     [](const QString& p) { return WriteFileAtomically(p, QByteArray(100, 'i')); }},
};

// Carries the parameter for the TEST_P below. The plain TESTs share the name but not the fixture,
// as the instantiated suite runs under Writers/WriteFailure.
class WriteFailure : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteFailure, KeepsTheOldFileAndSaysDiskFull) {
    const WriteCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    const QByteArray old = QByteArray("the old file, which must survive\n").repeated(8);
    ASSERT_TRUE(WriteFileBytes(path, old));

    // The limit holds in the child alone, so this process can still read the folder and write
    // again afterwards. The exit code tells failure from success, and the message travels through
    // the report.
    const ChildOutcome outcome = RunInChild({c.limit}, [&](int report) {
        const Status s = c.write(path);
        WriteReport(report, s.message().toUtf8());
        return s ? 0 : 1;
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 1) << "the failed write was reported as success";
    EXPECT_EQ(outcome.report, QByteArray("Disk full"));
    EXPECT_EQ(ReadFileBytes(path), old);
    // Hidden is asked for as well, or a leftover temporary file whose name starts with a dot would
    // go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(c.file)});

    // Without the limit the same writer replaces the file and leaves nothing else.
    ASSERT_TRUE(c.write(path).ok());
    // Proves that the limit really was below the output, so the failure above came from a write
    // cut short.
    EXPECT_GT(ReadFileBytes(path).size(), qsizetype(c.limit));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(c.file)});
}

// GoogleTest builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writers, WriteFailure, ::testing::ValuesIn(kWriteCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WriteFailure, FullDeviceSaysDiskFull) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // This device opens normally and fails its writes with ENOSPC, so no child process or limit is
    // needed here.
    EXPECT_EQ(WriteFileAtomically(QStringLiteral("/dev/full"), QByteArray(10, 'x')).message(),
              kDiskFull);
    EXPECT_EQ(WriteLargeText(QStringLiteral("/dev/full")).message(), kDiskFull);
    EXPECT_EQ(WriteStreamedText(QStringLiteral("/dev/full")).message(), kDiskFull);
    EXPECT_EQ(WriteLayoutFile(QStringLiteral("/dev/full"), DefaultLayoutSet()).message(),
              kDiskFull);
}

TEST(WriteFailure, PipeWithoutReaderIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.PL4"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader opens it. The child keeps such a
    // wait out of this process.
    const ChildOutcome outcome = RunInChild(
        {RLIM_INFINITY, 5}, [&](int) { return WriteLayoutFile(fifo, DefaultLayoutSet()) ? 0 : 1; });
    EXPECT_TRUE(outcome.exited) << "writing to a pipe nobody reads hung";
    EXPECT_EQ(outcome.code, 1);
}

TEST(WriteFailure, ReadOnlyFileIsNotReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.PL4"));
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // The folder is open to all, so only the file's own mode can refuse.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    // Replacing a file by renaming another over it needs write permission on the folder only, so
    // the writer has to respect the mode of the file itself.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    const ChildOutcome outcome = RunInChild({}, [&](int report) {
        // Only the child gives up root. Code 3 keeps a failed setuid apart from the refused write,
        // which returns 1.
        if (geteuid() == 0 && setuid(65534) != 0) return 3; // root would be let through
        const Status s = WriteLayoutFile(path, DefaultLayoutSet());
        WriteReport(report, s.message().toUtf8());
        return s ? 0 : 1;
    });
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.report, kFileAccessDenied.toUtf8());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("locked.PL4")});
}

TEST(WriteFailure, NameAtTheSystemsLengthLimitIsWritten) {
    QTemporaryDir dir;
    // 251 letters and the 4 of the extension make 255, the usual longest file name on Linux. A
    // temporary name made by adding to it would be too long.
    const QString path = dir.filePath(QString(251, u'n') + QStringLiteral(".PL4"));
    ASSERT_TRUE(WriteLayoutFile(path, DefaultLayoutSet()).ok());
    EXPECT_EQ(ReadFileBytes(path).size(), kLayoutFileSize);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(WriteFailure, ReplacedFileKeepsItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.PL4"));
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(chmod(native.constData(), 0640), 0);
    ASSERT_TRUE(WriteLayoutFile(path, DefaultLayoutSet()).ok());
    struct stat st {};
    ASSERT_EQ(stat(native.constData(), &st), 0);
    // 0640 differs from the 0644 a new file gets under the usual umask, so lost permissions show.
    // The mask drops the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
} // namespace plk
