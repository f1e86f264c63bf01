// plakorin-cli with text in any language: the buttons drawn as the editor
// draws them, and warnings (exit 0) for characters no font has and for
// font files that cannot be read.
#include "cli_runner.h"
#include "export/multi_export.h"
#include "model/control_binding.h"
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "render/composer.h"
#include "support/project_fonts.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;
using test::RunToolProcess;

const char32_t kLinearA = 0x10600; // no font of the tests has it

class CliShapedText : public ::testing::Test {
protected:
    QString Write(const TLayoutSet& layouts) {
        const QString path = dir.filePath(QStringLiteral("layout.plk"));
        EXPECT_TRUE(WriteLayoutDocument(path, layouts));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CliShapedText, RenderDrawsArabicAsTheEditorDoes) {
    TLayoutSet layouts = DefaultLayoutSet();
    SetLineText(layouts, bstDefault, 1, QStringLiteral("مرحبا"));
    const QString png = dir.filePath(QStringLiteral("ar.png"));
    const CliRun r = RunTool({"render", Write(layouts), "-o", png});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const TLayoutSet opened = OpenedAsEditorShowsIt(layouts);
    ButtonComposer composer;
    TDisplayImages images;
    ASSERT_TRUE(composer.RenderAll(opened, SharedShapeOf(opened.Default), {}, images));
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32),
              images.Image1.Image().convertToFormat(QImage::Format_RGB32));
}

// The files of shaped cells below `cache`, each with its bytes and time.
QMap<QString, QString> ShapedCellFiles(const QString& cache) {
    QMap<QString, QString> files;
    QDirIterator it(cache, {QStringLiteral("S-*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = QString::fromLatin1(plk::test::ReadFileBytes(path).toHex()) + u' ' +
                      QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    }
    return files;
}

// A second run takes the cells of Chinese and Arabic lines from the cache
// folder (their files are read, not written again) and draws the same
// button; a damaged file is drawn afresh and written again.
TEST_F(CliShapedText, ShapedCellsAreKeptInTheCacheFolderBetweenRuns) {
    if (!QFile::exists(QLatin1String(plk::test::kChineseJapaneseFont.File)))
        GTEST_SKIP() << "install " << plk::test::kChineseJapaneseFont.Package;
    // Runs of the tool of their own, as scripts run it: in this process
    // each run loads more libraries, and the folder is chosen by them.
    const QString cache = dir.filePath(QStringLiteral("cache"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    TLayoutSet layouts = DefaultLayoutSet();
    SetLineText(layouts, bstDefault, 1, QStringLiteral("欢迎光临"));
    SetLineText(layouts, bstDefault, 2, QStringLiteral("مرحبا"));
    const QString layout = Write(layouts);
    const auto render = [&](const char* name) {
        const QString png = dir.filePath(QLatin1String(name));
        const CliRun r = RunToolProcess({"render", layout, "-o", png}, env);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    };
    const QImage cold = render("cold.png");
    const QMap<QString, QString> written = ShapedCellFiles(cache);
    ASSERT_GE(written.size(), 4); // a pair for each face at least
    const QImage warm = render("warm.png");
    EXPECT_EQ(warm, cold);
    EXPECT_EQ(ShapedCellFiles(cache), written);

    const QString data = written.firstKey(); // a .Dat sorts before its .Hdr
    ASSERT_TRUE(data.endsWith(QLatin1String(".Dat")));
    ASSERT_TRUE(plk::test::WriteFileBytes(data, "damaged"));
    EXPECT_EQ(render("again.png"), cold);
    EXPECT_EQ(ShapedCellFiles(cache).value(data).section(u' ', 0, 0),
              written.value(data).section(u' ', 0, 0));
}

TEST_F(CliShapedText, ACharacterNoFontHasIsAWarningNotAFailure) {
    TLayoutSet layouts = DefaultLayoutSet();
    SetLineText(layouts, bstOver, 1, QStringLiteral("Go") + QString::fromUcs4(&kLinearA, 1));
    const CliRun r =
        RunTool({"render", Write(layouts), "-o", dir.filePath(QStringLiteral("b.png"))});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("warning: the Mouse Over button's first text has characters no installed "
                       "font has: ") +
        QString::fromUcs4(&kLinearA, 1) + QStringLiteral(" (U+10600), drawn as empty boxes")))
        << r.err.toStdString();
}

// DejaVu Sans has Arabic upright and in bold, but not in its oblique
// faces: a bold italic line (the new layout's Mouse Down) takes its Arabic
// from the bold face rather than drawing empty boxes.
TEST_F(CliShapedText, ABoldItalicLineTakesArabicFromAFaceOfAnotherStyle) {
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    const QString fonts = dir.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    for (const char* name : {"DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"}) {
        const QString from = dejaVu + QLatin1Char('/') + QLatin1String(name);
        if (!QFile::exists(from)) GTEST_SKIP() << "needs fonts-dejavu-core";
        ASSERT_TRUE(QFile::copy(from, fonts + QLatin1Char('/') + QLatin1String(name)));
    }
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><dir>%2</dir>"
                           "<cachedir>%3</cachedir><alias binding=\"same\"><family>Arial</family>"
                           "<prefer><family>Liberation Sans</family></prefer></alias>"
                           "</fontconfig>\n")
                .arg(QStringLiteral(PLAKORIN_SOURCE_DIR "/tests/data/fonts"), fonts,
                     dir.filePath("cache"))
                .toUtf8());
    f.close();
    TLayoutSet layouts = DefaultLayoutSet();
    ASSERT_TRUE(layouts.Down.Text1Effect.Bold && layouts.Down.Text1Effect.Italic);
    for (int state : {bstDefault, bstOver, bstDown})
        SetLineText(layouts, state, 1, QStringLiteral("Buy بِسْمِ now"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    const CliRun r = RunToolProcess(
        {"render", Write(layouts), "--state", "down", "-o", dir.filePath(QStringLiteral("d.png"))},
        env);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("no installed font has"))) << r.err.toStdString();
}

TEST_F(CliShapedText, AFontFileThatCannotBeReadIsAWarning) {
    TLayoutSet layouts = DefaultLayoutSet();
    const QString gone = dir.filePath(QStringLiteral("Brand.ttf"));
    layouts.Extras.Default.Line1.FontFile = gone;
    const CliRun r =
        RunTool({"render", Write(layouts), "-o", dir.filePath(QStringLiteral("c.png"))});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("warning: Cannot read font file %1: the file does "
                                              "not exist; its text line is drawn in its font "
                                              "family")
                                   .arg(gone)))
        << r.err.toStdString();
}

TEST_F(CliShapedText, EachCaptionWithCharactersNoFontHasIsNamed) {
    TLayoutSet typed = DefaultLayoutSet();
    TypeCaption(typed, bstDefault, QStringLiteral("Ж"));
    ASSERT_EQ(LineText(typed, bstDefault, 1), QStringLiteral("Ж")); // a caption keeps its text
    const QString captions = dir.filePath(QStringLiteral("captions.txt"));
    QFile f(captions);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        (QStringLiteral("Home\nA") + QString::fromUcs4(&kLinearA, 1) + QStringLiteral("\nЖурнал\n"))
            .toUtf8());
    f.close();
    const CliRun r = RunTool({"export-multiple", Write(DefaultLayoutSet()), "--captions", captions,
                              "--folder", dir.path()});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("warning: caption 2 has characters no installed "
                                              "font has: ") +
                               QString::fromUcs4(&kLinearA, 1) + QStringLiteral(" (U+10600)")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("caption 1 ")));
    EXPECT_FALSE(r.err.contains(QStringLiteral("caption 3 ")));
}

} // namespace
} // namespace plk::cli
