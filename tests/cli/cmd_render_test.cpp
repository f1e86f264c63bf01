// plakorin-cli render: the button of a layout file as the editor shows it.
#include "cli/cli.h"
#include "cli_runner.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/escaped_text.h"
#include "platform/imaging/image_encoders.h"
#include "render/composer.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;
using test::RunToolProcess;

// The buttons the editor shows after opening `layouts`, without pictures.
TDisplayImages Shown(const TLayoutSet& layouts, const TButtonPictures& pictures = {}) {
    const TLayoutSet opened = OpenedAsEditorShowsIt(layouts);
    ButtonComposer composer;
    TDisplayImages images;
    EXPECT_TRUE(composer.RenderAll(opened, SharedShapeOf(opened.Default), pictures, images));
    return images;
}

QImage Rgb(const QImage& i) {
    return i.convertToFormat(QImage::Format_RGB32);
}

class CliRender : public ::testing::Test {
protected:
    QString Write(const TLayoutSet& layouts) {
        const QString path = dir.filePath(QStringLiteral("layout.PL4"));
        EXPECT_TRUE(WriteLayoutFile(path, layouts));
        return path;
    }
    // A caption file of one line.
    QString Captions() {
        const QString path = dir.filePath(QStringLiteral("captions.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Home\n");
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CliRender, WritesEachDefaultButtonAsTheEditorShowsIt) {
    const QString layout = Write(DefaultLayoutSet());
    const TDisplayImages expected = Shown(DefaultLayoutSet());
    const char* states[] = {"default", "over", "down"};
    for (int s = 1; s <= 3; ++s) {
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(states[s - 1]));
        const CliRun r = RunTool({"render", layout, "--state", states[s - 1], "-o", png});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage got(png);
        ASSERT_FALSE(got.isNull());
        EXPECT_EQ(Rgb(got), Rgb(expected.ForState(s).Image())) << states[s - 1];
    }
    // The state defaults to Default; other formats follow the extension.
    const QString bmp = dir.filePath(QStringLiteral("button.bmp"));
    ASSERT_EQ(RunTool({"render", layout, "-o", bmp}).code, 0);
    EXPECT_EQ(Rgb(QImage(bmp)), Rgb(expected.Image1.Image()));
}

TEST_F(CliRender, TheDefaultRecordPassesThroughTheControls) {
    TLayoutSet layouts = DefaultLayoutSet();
    layouts.Default.Width = 5000; // the width control holds at most 900
    layouts.Default.Height = 3;   // and at least 10
    layouts.Default.Shape = 7;    // no shape selected: no body
    const QString png = dir.filePath(QStringLiteral("b.png"));
    ASSERT_EQ(RunTool({"render", Write(layouts), "--state", "over", "-o", png}).code, 0);
    const QImage got(png);
    EXPECT_EQ(got.width(), 900);
    EXPECT_EQ(got.height(), 10);
    EXPECT_EQ(Rgb(got), Rgb(Shown(layouts).Image2.Image()));
    EXPECT_EQ(QColor(got.pixel(450, 5)), QColor(Qt::white));
}

// GIF pictures go through Qt's image plugin, which the tool finds only when
// it asks for it: the plugin folders are out of sight while it starts. So
// the tool runs as its own process here.
TEST_F(CliRender, PicturesAreLoadedAndAnUnreadableOneIsReported) {
    QImage pic(3, 2, QImage::Format_RGB32);
    pic.fill(Qt::red);
    pic.setPixel(0, 1, qRgb(255, 255, 0)); // bottom-left: the transparent colour
    pic.setPixel(2, 0, qRgb(255, 255, 0));
    for (const char* format : {"png", "gif"}) {
        SCOPED_TRACE(format);
        const QString picPath = dir.filePath(QStringLiteral("pic.") + QLatin1String(format));
        if (qstrcmp(format, "gif") == 0) { // Qt reads GIF but does not write it
            QFile f(picPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*EncodeGif(pic));
        } else {
            ASSERT_TRUE(pic.save(picPath, format));
        }
        TLayoutSet layouts = DefaultLayoutSet();
        layouts.Default.ImageFile.Assign(picPath);
        layouts.Default.ImageX = 120; // clear of the text line at the top left
        layouts.Default.ImageY = 32;
        layouts.Over.ImageFile.Assign(dir.filePath(QStringLiteral("missing.png")));
        layouts.Down.ImageFile.Assign(QStringLiteral("x")); // one character: no picture
        const QString layout = Write(layouts);

        const QString png = dir.filePath(QStringLiteral("d.png"));
        const CliRun r = RunToolProcess({"render", layout, "-o", png});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("missing.png"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(picPath)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("\"x\"")));
        const QImage got(png);
        EXPECT_EQ(QColor(got.pixel(120, 32)), QColor(Qt::red));
        EXPECT_EQ(QColor(got.pixel(122, 32)), QColor(Qt::blue)); // transparent: the body shows
        EXPECT_EQ(QColor(got.pixel(120, 33)), QColor(Qt::blue));

        const QString over = dir.filePath(QStringLiteral("o.png"));
        ASSERT_EQ(RunToolProcess({"render", layout, "--state", "over", "-o", over}).code, 0);
        EXPECT_EQ(Rgb(QImage(over)), Rgb(Shown(layouts).Image2.Image()));
    }
}

// Started as scripts start it (no platform chosen in the environment), the
// tool draws on a window-less platform of its own choosing: its text must
// come out exactly as the editor's, whatever the face, style and effect.
// Three buttons whose two lines use the three core fonts, each site and
// shadow style, gradients, and characters beyond ASCII.
TLayoutSet VariedTextLayouts() {
    TLayoutSet layouts = DefaultLayoutSet();
    struct Face {
        const char* name;
        int size;
        bool bold, italic;
        int site, shadow, gradient;
    };
    const Face faces[] = {{"Times New Roman", 20, false, true, 0, 2, 1},
                          {"Courier New", 14, true, false, 2, 1, 0},
                          {"Arial", 27, true, true, 1, 2, 1}};
    for (int s : {bstDefault, bstOver, bstDown}) {
        const Face& f = faces[s - 1];
        TButtonLayout& L = layouts.ForState(s);
        L.Text2 = QStringLiteral("Wg\xe9\xdf 0.5");
        L.Text2Top = 22;
        for (TTextEffectSettings* e : {&L.Text1Effect, &L.Text2Effect}) {
            e->FontName = QString::fromLatin1(f.name);
            e->FontSize = f.size;
            e->Bold = f.bold;
            e->Italic = f.italic;
            e->Site = f.site;
            e->ShadowStyle = f.shadow;
            e->UseGradient = f.gradient != 0;
            e->Altitude = 4;
            e->BorderHeight = 2;
        }
    }
    return layouts;
}

TEST_F(CliRender, TextDrawsAsTheEditorsOnTheToolsOwnPlatform) {
    const TLayoutSet layouts = VariedTextLayouts();
    const QString layout = Write(layouts);
    const TDisplayImages expected = Shown(layouts);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const char* states[] = {"default", "over", "down"};
    for (int s = 1; s <= 3; ++s) {
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(states[s - 1]));
        const CliRun r =
            RunToolProcess({"render", layout, "--state", states[s - 1], "-o", png}, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        EXPECT_EQ(Rgb(QImage(png)), Rgb(expected.ForState(s).Image())) << states[s - 1];
    }
}

// The environment of a tool run with its glyph cache and its user
// configuration in `root`; glibc's loader lists what the run loads, so
// that a run that started fonts shows by its platform plugin.
QProcessEnvironment GlyphCacheRun(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    return env;
}

bool StartedFonts(const CliRun& r) {
    return r.err.contains(QStringLiteral("/platforms/libq"));
}

TEST_F(CliRender, AWarmGlyphCacheDrawsTheSameButtonsWithoutStartingFonts) {
    const TLayoutSet layouts = VariedTextLayouts();
    const QString layout = Write(layouts);
    const TDisplayImages expected = Shown(layouts);
    const QProcessEnvironment env = GlyphCacheRun(dir.path());
    // Drawing Mouse Down draws the states before it too: every glyph.
    CliRun r =
        RunToolProcess({"render", layout, "--state", "down", "-o", dir.filePath("cold.png")}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(StartedFonts(r));
    const char* states[] = {"default", "over", "down"};
    for (int s = 1; s <= 3; ++s) {
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(states[s - 1]));
        r = RunToolProcess({"render", layout, "--state", states[s - 1], "-o", png}, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(StartedFonts(r)) << states[s - 1];
        EXPECT_EQ(Rgb(QImage(png)), Rgb(expected.ForState(s).Image())) << states[s - 1];
    }
    // An animation draws from the same folder, and writes the bytes of a run
    // without it.
    const QString warmGif = dir.filePath(QStringLiteral("warm.gif"));
    const QString coldGif = dir.filePath(QStringLiteral("cold.gif"));
    r = RunToolProcess({"export-animated", layout, "-o", warmGif}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(StartedFonts(r));
    r = RunToolProcess({"export-animated", layout, "-o", coldGif},
                       GlyphCacheRun(dir.filePath(QStringLiteral("elsewhere"))));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(StartedFonts(r));
    EXPECT_EQ(plk::test::ReadFileBytes(warmGif), plk::test::ReadFileBytes(coldGif));
    EXPECT_FALSE(plk::test::ReadFileBytes(warmGif).isEmpty());
}

// After any of these, the next run draws afresh (and draws the same); the
// one after it trusts the cache again.
TEST_F(CliRender, AGlyphCacheIsNotTrustedAfterAChange) {
    const TLayoutSet layouts = VariedTextLayouts();
    const QString layout = Write(layouts);
    const QImage expected = Rgb(Shown(layouts).ForState(bstOver).Image());
    struct Change {
        const char* what;
        std::function<bool(const QString& root)> make;
    };
    const auto everyRecord = [](const QString& root, const QByteArray& bytes) {
        bool any = false;
        QDirIterator it(root + QStringLiteral("/cache"), {QStringLiteral("fonts.record")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            any = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  f.write(bytes) == bytes.size();
        }
        return any;
    };
    const Change changes[] = {
        {"the user's font configuration folder made",
         [](const QString& root) {
             return QDir(root).mkpath(QStringLiteral("config/fontconfig"));
         }},
        {"the record damaged", [&](const QString& root) { return everyRecord(root, "damaged\n"); }},
        {"the record gone", [&](const QString& root) { return everyRecord(root, QByteArray()); }},
    };
    for (const Change& change : changes) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QProcessEnvironment env = GlyphCacheRun(root.path());
        const QString png = root.filePath(QStringLiteral("over.png"));
        const QStringList args{"render", layout, "--state", "over", "-o", png};
        ASSERT_EQ(RunToolProcess(args, env).code, 0);
        ASSERT_FALSE(StartedFonts(RunToolProcess(args, env))) << change.what;
        ASSERT_TRUE(change.make(root.path())) << change.what;
        CliRun r = RunToolProcess(args, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(StartedFonts(r)) << change.what;
        EXPECT_EQ(Rgb(QImage(png)), expected) << change.what;
        EXPECT_FALSE(StartedFonts(RunToolProcess(args, env))) << change.what;
        EXPECT_EQ(Rgb(QImage(png)), expected) << change.what;
    }
}

// Glyph files damaged without changing their size are a miss: the run
// draws the same pixels as without them and writes the pair again, so the
// run after it takes its glyphs from the folder once more.
TEST_F(CliRender, DamagedGlyphFilesOfTheRightSizeAreRedrawnAndRewritten) {
    const TLayoutSet layouts = VariedTextLayouts();
    const QString layout = Write(layouts);
    const QImage expected = Rgb(Shown(layouts).ForState(bstDown).Image());
    struct Damage {
        const char* what;
        std::function<void(QByteArray&)> apply;
    };
    const Damage damages[] = {
        {"zeroed", [](QByteArray& d) { d.fill('\0'); }},
        {"one bit flipped", [](QByteArray& d) { d[d.size() / 2] = char(d[d.size() / 2] ^ 0x20); }},
    };
    for (const Damage& damage : damages) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QProcessEnvironment env = GlyphCacheRun(root.path());
        const QString png = root.filePath(QStringLiteral("down.png"));
        const QStringList args{"render", layout, "--state", "down", "-o", png};
        ASSERT_EQ(RunToolProcess(args, env).code, 0) << damage.what;
        int damaged = 0;
        QDirIterator it(root.filePath(QStringLiteral("cache")), {QStringLiteral("*.Dat")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QByteArray bytes = plk::test::ReadFileBytes(file);
            if (bytes.isEmpty()) continue;
            damage.apply(bytes);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size());
            ++damaged;
        }
        ASSERT_GT(damaged, 0) << damage.what;
        CliRun r = RunToolProcess(args, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(StartedFonts(r)) << damage.what;
        EXPECT_EQ(Rgb(QImage(png)), expected) << damage.what;
        r = RunToolProcess(args, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_FALSE(StartedFonts(r)) << damage.what;
        EXPECT_EQ(Rgb(QImage(png)), expected) << damage.what;
    }
}

// A font file rewritten in place under its own name changes no folder, yet
// draws other glyphs: the next run must draw afresh, as a run without the
// cache does, and trust the cache again after.
TEST_F(CliRender, AFontFileRewrittenInPlaceIsNotTakenFromTheCache) {
    const QString shipped = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
    const QByteArray sans = plk::test::ReadFileBytes(shipped + "LiberationSans-Regular.ttf");
    const QByteArray serif = plk::test::ReadFileBytes(shipped + "LiberationSerif-Regular.ttf");
    if (sans.isEmpty() || serif.isEmpty()) GTEST_SKIP() << "the Liberation fonts are not installed";
    const QString layout = Write(VariedTextLayouts());
    // A font configuration of the one file every line is then drawn with.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString fonts = root.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    const QString face = fonts + QStringLiteral("/Face.ttf");
    ASSERT_TRUE(plk::test::WriteFileBytes(face, sans));
    // The configuration's folder is recorded too: it is kept apart from the
    // images, which change the folder they are written to.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("etc"))));
    const QString conf = root.filePath(QStringLiteral("etc/fonts.conf"));
    ASSERT_TRUE(plk::test::WriteFileBytes(
        conf, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + QFile::encodeName(fonts) +
                  "</dir>\n  <cachedir>" + QFile::encodeName(root.filePath("fccache")) +
                  "</cachedir>\n</fontconfig>\n"));
    const auto environment = [&](const QString& cacheRoot) {
        QProcessEnvironment env = GlyphCacheRun(cacheRoot);
        env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        return env;
    };
    const QProcessEnvironment env = environment(root.filePath(QStringLiteral("user")));
    const auto render = [&](const QProcessEnvironment& e, const QString& png) {
        const CliRun r = RunToolProcess({"render", layout, "--state", "down", "-o", png}, e);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return StartedFonts(r);
    };
    const QString before = root.filePath(QStringLiteral("before.png"));
    const QString after = root.filePath(QStringLiteral("after.png"));
    const QString fresh = root.filePath(QStringLiteral("fresh.png"));
    EXPECT_TRUE(render(env, before));
    ASSERT_FALSE(render(env, before));

    QFile rewritten(face);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
                rewritten.write(serif) == serif.size());
    rewritten.close();
    EXPECT_TRUE(render(env, after));
    EXPECT_TRUE(render(environment(root.filePath(QStringLiteral("other"))), fresh));
    ASSERT_NE(Rgb(QImage(fresh)), Rgb(QImage(before))) << "the rewrite changed nothing drawn";
    EXPECT_EQ(Rgb(QImage(after)), Rgb(QImage(fresh)));
    EXPECT_FALSE(render(env, after));
    EXPECT_EQ(Rgb(QImage(after)), Rgb(QImage(fresh)));
}

// A cache folder that cannot be made or written only costs the time.
TEST_F(CliRender, AnUnusableGlyphCacheFolderDrawsAllTheSame) {
    const TLayoutSet layouts = VariedTextLayouts();
    const QString layout = Write(layouts);
    const QImage expected = Rgb(Shown(layouts).ForState(bstDefault).Image());
    QFile blocker(dir.filePath(QStringLiteral("cache")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
    blocker.close();
    const QProcessEnvironment env = GlyphCacheRun(dir.path());
    const QString png = dir.filePath(QStringLiteral("out.png"));
    for (int run = 0; run < 2; ++run) {
        const CliRun r = RunToolProcess({"render", layout, "-o", png}, env);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(StartedFonts(r));
        EXPECT_EQ(Rgb(QImage(png)), expected);
    }
}

// Without a session the tool gives Qt a runtime folder of its own, so
// nothing but our messages reaches standard error; a link planted where
// that folder goes is neither followed nor used.
TEST_F(CliRender, WithoutASessionTheRuntimeFolderIsPrivate) {
    const QString layout = Write(DefaultLayoutSet());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    const QString runtime = tmp.filePath(QStringLiteral("plakorin-runtime-%1").arg(getuid()));
    const QString png = dir.filePath(QStringLiteral("b.png"));

    CliRun r = RunToolProcess({"render", layout, "-o", png}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                           QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFileInfo(runtime).permissions(), ownerOnly);

    ASSERT_TRUE(QDir(runtime).removeRecursively());
    const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                      QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(elsewhere, open));
    ASSERT_TRUE(QFile::link(elsewhere, runtime));
    r = RunToolProcess({"render", layout, "-o", png}, env);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(elsewhere).permissions(), open) << "the link was followed";
}

// A text texture that cannot be read does not stop a command that draws:
// the image is written with the line untextured, and the file is named once
// on standard error with its control characters escaped.
TEST_F(CliRender, AnUnreadableTextureIsAWarningOnceAndTheImageIsWritten) {
    const QString gone = dir.filePath(QStringLiteral("moved\x1b[31m.bmp"));
    TLayoutSet layouts = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown})
        layouts.ForState(s).Text1BackgroundFile = gone;
    const QString layout = Write(layouts);
    const QString escaped = EscapeControlCharacters(gone);
    struct Case {
        QStringList args;
        QString written;
    };
    const Case cases[] = {
        {{"render", layout, "-o", dir.filePath("r.png")}, dir.filePath("r.png")},
        {{"export-animated", layout, "-o", dir.filePath("a.gif")}, dir.filePath("a.gif")},
        {{"export-multiple", layout, "--captions", Captions(), "--folder", dir.filePath("m"),
          "--type", "png"},
         dir.filePath("m/PLdefault0.png")},
    };
    ASSERT_TRUE(QDir().mkpath(dir.filePath("m")));
    for (const Case& c : cases) {
        const CliRun r = RunTool(c.args);
        const std::string what = c.args.first().toStdString();
        EXPECT_EQ(r.code, 0) << what << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count(escaped), 1) << what << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("warning"))) << what;
        EXPECT_FALSE(r.err.contains(QChar(0x1b))) << what;
        EXPECT_TRUE(QFileInfo(c.written).isFile()) << what;
    }
    EXPECT_EQ(Rgb(QImage(dir.filePath("r.png"))), Rgb(Shown(DefaultLayoutSet()).Image1.Image()));
}

TEST_F(CliRender, BadArgumentsAndFilesAreReported) {
    const QString layout = Write(DefaultLayoutSet());
    const QString png = dir.filePath(QStringLiteral("x.png"));
    EXPECT_EQ(RunTool({"render", layout}).code, kExitUsage);
    EXPECT_EQ(RunTool({"render", "-o", png}).code, kExitUsage);
    EXPECT_EQ(RunTool({"render", layout, "--state", "hover", "-o", png}).code, kExitUsage);
    EXPECT_EQ(RunTool({"render", layout, layout, "-o", png}).code, kExitUsage);
    EXPECT_EQ(RunTool({"render", layout, "-o"}).code, kExitUsage);

    const QString shortFile = dir.filePath(QStringLiteral("short.PL4"));
    QFile f(shortFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, '\0'));
    f.close();
    const CliRun r = RunTool({"render", shortFile, "-o", png});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Read beyond end of file"))) << r.err.toStdString();

    const CliRun ext = RunTool({"render", layout, "-o", dir.filePath(QStringLiteral("x.unknown"))});
    EXPECT_EQ(ext.code, kExitFailure);
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
} // namespace plk::cli
