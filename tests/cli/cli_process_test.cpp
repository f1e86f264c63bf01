// The real plakorin-cli binary, for what only a separate process shows: a
// write cut off by the file size limit, and file names given as raw bytes.
#include "support/child_process.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace plk {
namespace {

using namespace test;

// Runs the tool with these argument bytes; stdout and stderr go to the report.
ChildOutcome RunCliProcess(const std::vector<QByteArray>& args,
                           rlim_t fileSizeLimit = RLIM_INFINITY, bool ignoreFileSizeSignal = true) {
    std::vector<QByteArray> all{QByteArrayLiteral(PLAKORIN_CLI_BINARY)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return RunInChild({fileSizeLimit, 60, ignoreFileSizeSignal}, [&](int report) {
        dup2(report, STDOUT_FILENO);
        dup2(report, STDERR_FILENO);
        execv(argv[0], argv.data());
        return 127;
    });
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

struct LimitCase {
    const char* name;
    const char* target;
    rlim_t limit;
    std::vector<QByteArray> (*args)(const QString& dir, const QString& target);
};

const LimitCase kLimitCases[] = {
    {"new_layout", "old.PL4", 2048,
     [](const QString&, const QString& t) {
         return std::vector<QByteArray>{"new", Native(t)};
     }},
    {"convert_to_large_bmp", "out.bmp", 64 << 10,
     [](const QString& d, const QString& t) {
         return std::vector<QByteArray>{"convert", Native(d + QStringLiteral("/in.png")),
                                        Native(t)};
     }},
    {"convert_to_jpeg", "out.jpg", 8 << 10,
     [](const QString& d, const QString& t) {
         return std::vector<QByteArray>{"convert", Native(d + QStringLiteral("/in.png")),
                                        Native(t)};
     }},
};

class CliFileSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CliFileSizeLimit, FailsWithDiskFullAndKeepsTheOldFile) {
    const LimitCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(300, 200, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate());
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("in.png"))));
    const QString target = dir.filePath(QString::fromLatin1(c.target));
    const QByteArray old = QByteArray("old bytes that must survive\n").repeated(10);
    ASSERT_TRUE(WriteFileBytes(target, old));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    // Whether or not the caller ignores the signal the limit raises: the
    // tool must not be killed half way, leaving its temporary file behind.
    for (const bool ignoreSignal : {true, false}) {
        const ChildOutcome run = RunCliProcess(c.args(dir.path(), target), c.limit, ignoreSignal);
        EXPECT_TRUE(run.exited) << "killed by signal " << -run.code;
        EXPECT_EQ(run.code, 1) << run.report.constData();
        EXPECT_TRUE(run.report.contains("Disk full")) << run.report.constData();
        EXPECT_EQ(ReadFileBytes(target), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, CliFileSizeLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CliFileNames, BytesThatAreNotUtf8NameTheFileGiven) {
    QTemporaryDir dir;
    const QByteArray folder = Native(dir.path()) + '/';
    const QByteArray created = folder + "bad\xFF.PL4";
    const ChildOutcome made = RunCliProcess({"new", created});
    EXPECT_EQ(made.code, 0) << made.report.constData();
    struct stat st {};
    EXPECT_EQ(stat(created.constData(), &st), 0) << "the layout went under another name";

    // An existing file of such a name is found and read.
    const ChildOutcome read = RunCliProcess({"info", created});
    EXPECT_EQ(read.code, 0) << read.report.constData();
    unlink(created.constData()); // the temporary folder's clean-up cannot name it
}

} // namespace
} // namespace plk
