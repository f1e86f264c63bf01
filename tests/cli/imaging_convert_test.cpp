// plakorin-cli convert IN OUT.
#include "cli/cli.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

// Runs the convert command through RunCli with string streams in place of the console, and hands
// back the exit code with both texts. The tests feed it a small known picture, then check the
// written files, the exact error lines and the exit codes: 0 for success, 1 for a file that fails,
// 2 for wrong usage.
struct ConvertRun {
    int code;
    QString out, err;
};

ConvertRun Convert(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    Io io{o, e};
    const int code = RunCli(QStringList{"convert"} + args, io);
    o.flush();
    e.flush();
    return {code, out, err};
}

// All 15 pixels differ, for example (4, 2) is red 160, green 200, blue 15, so a flipped or shifted
// result shows. So few colours fit a GIF palette exactly, and the odd width exercises row padding.
QImage Picture() {
    QImage img(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixel(x, y, qRgb(40 * x, 100 * y, 7 + x * y));
    return img;
}

TEST(CliConvert, RewritesByTheOutputExtension) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.bmp");
    ASSERT_TRUE(SaveImage(in, Picture()));
    // "TGA" is in capitals to check that the extension is matched without regard to case.
    for (const char* ext : {"pcx", "png", "TGA", "gif", "tiff", "dib"}) {
        const QString out = dir.filePath(QStringLiteral("out.") + ext);
        const ConvertRun r = Convert({in, out});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        const auto back = LoadPicture(out);
        ASSERT_TRUE(back) << back.message().toStdString();
        EXPECT_EQ(*back, Picture()) << ext;
        // The pixels alone could match under a wrong format; equal bytes show that the command
        // used the encoder chosen by the output name.
        EXPECT_EQ(test::ReadFileBytes(out), *EncodeImage(*FormatForFileName(out), Picture()))
            << ext;
    }
}

TEST(CliConvert, FailuresPrintOneLineNamingTheFile) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    ASSERT_TRUE(SaveImage(in, Picture()));

    const QString missing = dir.filePath("missing.jpg");
    ConvertRun r = Convert({missing, dir.filePath("out.png")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, missing + ": " + CannotLoadPictureMessage(missing, "File not found") + "\n");

    // The input is readable here, so the failure can only come from the output name.
    const QString unknown = dir.filePath("out.heic");
    r = Convert({in, unknown});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, unknown + ": " + NoFormatForFileMessage(unknown) + "\n");
    EXPECT_FALSE(QFile::exists(unknown));

    const QString noFolder = dir.filePath("none/out.png");
    r = Convert({in, noFolder});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, noFolder + ": Cannot create file " + noFolder + "\n");

    const QString damaged = dir.filePath("damaged.pcx");
    // Four bytes are too few for a picture. The reader's reason is left open below; only the
    // prefix and the single line are fixed.
    ASSERT_TRUE(test::WriteFileBytes(damaged, QByteArray("\x0A\x05\x01\x08", 4)));
    r = Convert({damaged, dir.filePath("out.png")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.count('\n'), 1);
    EXPECT_TRUE(r.err.startsWith(damaged + ": Cannot load picture " + damaged + ": "));
    // Checks all the failures above at once: neither out.png nor any partial output may be left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"damaged.pcx", "in.png"}));
}

TEST(CliConvert, Usage) {
    // Exactly two file names are required, so none, one and three are refused, as is an unknown
    // option.
    EXPECT_EQ(Convert({}).code, 2);
    EXPECT_EQ(Convert({"only-one.png"}).code, 2);
    EXPECT_EQ(Convert({"a.png", "b.png", "c.png"}).code, 2);
    EXPECT_EQ(Convert({"-x", "b.png"}).code, 2);
    const ConvertRun help = Convert({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: plakorin-cli convert [OPTIONS] IN OUT"));
    EXPECT_TRUE(help.out.contains("--webp-lossy"));
}

} // namespace
} // namespace plk::cli
