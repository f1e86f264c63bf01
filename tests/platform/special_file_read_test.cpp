// Pictures, textures and layouts are read only from regular files: a pipe
// must not hang the reader, a device must not be read without end.
#include "model/layout_file.h"
#include "platform/imaging/picture_reader.h"
#include "platform/safe_file.h"
#include "support/child_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace plk {
namespace {

using namespace test;

struct ReaderCase {
    const char* name;
    std::function<QString(const QString&)> read; // the error message, empty on success
};

const ReaderCase kReaders[] = {
    {"picture", [](const QString& f) { return LoadPicture(f).message(); }},
    {"texture", [](const QString& f) { return LoadPictureBitmap(f).message(); }},
    {"layout", [](const QString& f) { return ReadLayoutFile(f).message(); }},
};

class SpecialFileRead : public ::testing::TestWithParam<ReaderCase> {};

// In a child, so that a reader that waits for the pipe's writer is ended
// by the alarm instead of hanging the test run.
ChildOutcome ReadInChild(const ReaderCase& c, const QString& file) {
    return RunInChild({RLIM_INFINITY, 10}, [&](int report) {
        const QString message = c.read(file);
        WriteReport(report, message.toUtf8());
        return message.isEmpty() ? 0 : 1;
    });
}

TEST_P(SpecialFileRead, PipeWithoutWriterIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ChildOutcome outcome = ReadInChild(GetParam(), fifo);
    ASSERT_TRUE(outcome.exited) << "the reader hung on a pipe";
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.report.contains(kFileAccessDenied.toUtf8())) << outcome.report.constData();
}

TEST_P(SpecialFileRead, EndlessDeviceIsRefusedUnread) {
    const ChildOutcome outcome = ReadInChild(GetParam(), QStringLiteral("/dev/zero"));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.report.contains(kFileAccessDenied.toUtf8())) << outcome.report.constData();
}

INSTANTIATE_TEST_SUITE_P(Readers, SpecialFileRead, ::testing::ValuesIn(kReaders),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SpecialFileRead, OversizedPictureIsRefusedBeforeReading) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("huge.bmp"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(1) << 40)); // sparse: nothing is stored
    f.close();
    const auto picture = LoadPicture(name);
    EXPECT_EQ(picture.message(), CannotLoadPictureMessage(name, kFileTooLarge));
}

} // namespace
} // namespace plk
