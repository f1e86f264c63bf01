// A process ended by SIGTERM, SIGINT or SIGHUP while it writes a file
// leaves no temporary file behind, and still ends by that signal. The
// writes run in a child process that sends itself the signal halfway.
#include "platform/safe_file.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace plk {
namespace {

using namespace test;

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

struct SignalCase {
    const char* name;
    int sig;
    bool streamed; // StreamedFile, else WriteFileAtomically
};

class EndedBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndedBySignal, LeavesNoTemporaryFile) {
    const SignalCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("PL.html"));
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    const ChildOutcome outcome = RunInChild({}, [&](int) {
        signal(c.sig, SIG_DFL);
        // A file finished before the signal stays.
        if (!WriteFileAtomically(kept, QByteArray("done"))) return 2;
        if (c.streamed) {
            auto file = StreamedFile::Create(page);
            if (!file) return 2;
            (*file)->Write(QByteArray(200000, 'x')); // past its buffer: on the disk
            raise(c.sig);
            return 3; // not reached
        }
        (void)WriteFileAtomically(page, [&](QIODevice& d) { // the signal ends it
            d.write(QByteArray(1000, 'x'));
            raise(c.sig);
            return true;
        });
        return 3;
    });
    EXPECT_FALSE(outcome.exited) << "the process outlived the signal (code " << outcome.code << ")";
    EXPECT_EQ(outcome.code, -c.sig);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("kept.png")});
}

const SignalCase kSignalCases[] = {
    {"term_streamed", SIGTERM, true}, {"int_streamed", SIGINT, true},
    {"hup_streamed", SIGHUP, true},   {"term_whole", SIGTERM, false},
    {"int_whole", SIGINT, false},     {"hup_whole", SIGHUP, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::ValuesIn(kSignalCases),
                         [](const auto& param) { return std::string(param.param.name); });

// nohup ignores SIGHUP: the process goes on, and so does its file.
TEST(EndedBySignal, AnIgnoredSignalIsLeftIgnored) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("PL.html"));
    const ChildOutcome outcome = RunInChild({}, [&](int) {
        signal(SIGHUP, SIG_IGN);
        auto file = StreamedFile::Create(page);
        if (!file) return 2;
        (*file)->Write(QByteArray("<HTML>"));
        raise(SIGHUP);
        return (*file)->Commit() ? 0 : 1;
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(ReadFileBytes(page), QByteArray("<HTML>"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("PL.html")});
}

// The streamed file appears only at Commit; given up, it leaves nothing
// and the old file as it was.
TEST(StreamedFile, AppearsWholeAtCommitOnly) {
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("PL.html"));
    ASSERT_TRUE(WriteFileBytes(page, "old"));
    {
        auto file = StreamedFile::Create(page);
        ASSERT_TRUE(file);
        (*file)->Write(QByteArray(100000, 'a'));
        EXPECT_EQ(ReadFileBytes(page), QByteArray("old"));
        EXPECT_EQ(FilesIn(dir.path()).size(), 2); // the page and its temporary file
    }
    EXPECT_EQ(ReadFileBytes(page), QByteArray("old"));
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("PL.html")});

    auto file = StreamedFile::Create(page);
    ASSERT_TRUE(file);
    for (int i = 0; i < 1000; ++i)
        (*file)->Write(QByteArray(100, char('a' + i % 26)));
    ASSERT_TRUE((*file)->Commit());
    QByteArray expected;
    for (int i = 0; i < 1000; ++i)
        expected += QByteArray(100, char('a' + i % 26));
    EXPECT_EQ(ReadFileBytes(page), expected);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("PL.html")});
}

TEST(StreamedFile, FullDeviceSaysDiskFull) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    auto file = StreamedFile::Create(QStringLiteral("/dev/full"));
    ASSERT_TRUE(file);
    (*file)->Write(QByteArray(10, 'x'));
    EXPECT_EQ((*file)->Commit().message(), kDiskFull);
}

} // namespace
} // namespace plk
