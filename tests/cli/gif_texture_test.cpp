// A GIF letter texture in a batch drawn on several threads, by the tool as
// a script runs it (Qt's plugin folders kept out of sight): the texture of
// line 2, which the layout leaves empty and the captions fill, is read first
// by the threads themselves, and the buttons come out as with the same
// texture as a BMP. Under ThreadSanitizer (./test --tsan) this also shows
// that the readers share nothing unguarded.
#include "cli_runner.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/imaging/image_encoders.h"
#include "platform/imaging/image_writer.h"
#include "platform/imaging/picture_reader.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli::test {
namespace {

QImage TexturePicture() {
    QImage picture(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 30, 40) : qRgb(20, 160, 220));
    return picture;
}

// The folder's buttons by name, as pictures.
std::map<QString, QImage> Buttons(const QString& folder) {
    std::map<QString, QImage> buttons;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const auto picture = LoadPicture(folder + QLatin1Char('/') + name);
        if (picture) buttons[name] = *picture;
    }
    return buttons;
}

TEST(GifTexture, ABatchOnManyThreadsDrawsItAsTheSameBmp) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(QLatin1String(name), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    const QString captions = dir.filePath(QStringLiteral("captions.txt"));
    QByteArray lines;
    for (int i = 0; i < 16; ++i)
        lines += "Page{}" + QByteArray::number(i) + '\n';
    ASSERT_TRUE(plk::test::WriteFileBytes(captions, lines));
    const auto gif = EncodeGif(TexturePicture());
    ASSERT_TRUE(gif);
    ASSERT_TRUE(plk::test::WriteFileBytes(dir.filePath(QStringLiteral("t.gif")), *gif));
    ASSERT_TRUE(
        SaveImageAs(ImageFormat::Bmp, dir.filePath(QStringLiteral("t.bmp")), TexturePicture()));

    std::map<QString, std::map<QString, QImage>> made;
    for (const QString& kind : {QStringLiteral("gif"), QStringLiteral("bmp")}) {
        TLayoutSet layouts = DefaultLayoutSet();
        for (int s : {bstDefault, bstOver, bstDown}) {
            TButtonLayout& l = layouts.ForState(s);
            l.Text2BackgroundFile = dir.filePath(QStringLiteral("t.") + kind);
            l.Text2Effect.FontSize = 30;
            l.Text2Top = 12;
        }
        const QString layout = dir.filePath(kind + QStringLiteral(".PL4"));
        ASSERT_TRUE(WriteLayoutFile(layout, layouts));
        const QString out = dir.filePath(kind);
        ASSERT_TRUE(QDir().mkdir(out));
        const CliRun r = RunToolProcess(
            {"export-multiple", layout, "--captions", captions, "--folder", out, "--type", "png"},
            env);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        made[kind] = Buttons(out);
    }
    ASSERT_EQ(made["gif"].size(), 16u);
    ASSERT_EQ(made["bmp"].size(), made["gif"].size());
    for (const auto& [name, button] : made["gif"])
        EXPECT_TRUE(button == made["bmp"][name]) << name.toStdString();
}

} // namespace
} // namespace plk::cli::test
