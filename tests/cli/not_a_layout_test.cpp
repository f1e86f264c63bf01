// Every command that reads a layout refuses a file that cannot be one, by
// name, and writes nothing.
#include "cli_runner.h"
#include "platform/imaging/image_writer.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace plk::cli::test {
namespace {

// The seed is fixed and the standard defines mt19937's sequence, so every run and both tests get
// the same 5000 bytes. A failure can therefore be repeated.
QByteArray RandomBytes(int size) {
    std::mt19937 rng(2024);
    QByteArray bytes(size, '\0');
    // Each byte keeps the low eight bits of one 32-bit draw.
    for (auto& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// A well-formed file of another format: unlike the noise, its bytes make sense, just not as a
// layout.
QByteArray BmpPicture() {
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(qRgb(200, 180, 40));
    return *EncodeImage(ImageFormat::Bmp, picture);
}

TEST(NotALayout, EveryCommandRefusesItByNameAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // Kept apart from the layout and the captions, which lie in `dir` itself, so that anything
    // found in it was written by a command.
    ASSERT_TRUE(QDir().mkdir(out));
    const QString captions = dir.filePath(QStringLiteral("captions.txt"));
    // Usable captions leave the layout as the only input to refuse.
    ASSERT_TRUE(plk::test::WriteFileBytes(captions, "Home\nShop\n"));

    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {{"5000 random bytes", RandomBytes(5000)}, {"a BMP picture", BmpPicture()}};
    for (const auto& f : files) {
        const QString layout = dir.filePath(QStringLiteral("noise.PL4"));
        ASSERT_TRUE(plk::test::WriteFileBytes(layout, f.bytes));
        // The path comes twice, as the prefix and again in the message: "x.PL4: x.PL4 is not a
        // Plakorin layout".
        const QString expected =
            layout + QStringLiteral(": ") + layout + QStringLiteral(" is not a Plakorin layout\n");
        const QStringList commands[] = {
            {"info", layout},
            {"render", layout, "-o", out + "/b.png"},
            {"render", layout, "-o", out + "/b.bmp", "--state", "down", "--scale", "2"},
            {"export-multiple", layout, "--captions", captions, "--folder", out},
            {"export-animated", layout, "-o", out + "/a.gif"},
        };
        for (const QStringList& args : commands) {
            SCOPED_TRACE(std::string(f.what) + ": " + args.join(' ').toStdString());
            const CliRun r = RunTool(args);
            EXPECT_EQ(r.code, 1);
            // The whole error text is compared, so an added warning fails the test too.
            EXPECT_EQ(r.err, expected);
            EXPECT_TRUE(r.out.isEmpty());
            // Checked after each command and never emptied, so the first trace to fail here names
            // the command that left a file.
            EXPECT_TRUE(QDir(out).isEmpty()) << QDir(out).entryList().join(' ').toStdString();
        }
    }
}

// The tool as a script runs it: the process exits non-zero.
TEST(NotALayout, RenderAsAProcessFails) {
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("random.PL4"));
    ASSERT_TRUE(plk::test::WriteFileBytes(layout, RandomBytes(5000)));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The process keeps its caches and settings in the temporary folder, away from those of the
    // user running the tests.
    for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(QLatin1String(name), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString image = dir.filePath(QStringLiteral("b.png"));
    const CliRun r = RunToolProcess({"render", layout, "-o", image}, env);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, layout + ": " + layout + " is not a Plakorin layout\n");
    EXPECT_FALSE(QFile::exists(image));
}

} // namespace
} // namespace plk::cli::test
