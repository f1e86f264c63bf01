// Text lines in any language: the real text of a line drawn (not the '?'
// the record keeps for it), font files, characters no font has, and lines
// of Windows-1252 text drawn as they always were.
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "platform/font_files.h"
#include "render/composer.h"
#include "render/text_lines.h"
#include "support/project_fonts.h"
#include "support/test_support.h"
#include "text3d/shaped_text.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

// A system font that the tests' font configuration does not know: only a
// font file can bring it.
const QString kMonoFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

TLayoutSet Wide() {
    TLayoutSet layouts = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        layouts.ForState(s).Width = 300;
        layouts.ForState(s).Height = 60;
    }
    return layouts;
}

QImage Drawn(const TLayoutSet& layouts, int state = bstDefault) {
    ButtonComposer composer;
    TDisplayImages images;
    EXPECT_TRUE(composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images));
    return images.ForState(state).Image().convertToFormat(QImage::Format_RGB32);
}

TEST(ShapedLines, TheLineDrawsItsRealTextNotTheRecordsQuestionMarks) {
    TLayoutSet layouts = Wide();
    SetLineText(layouts, bstOver, 1, QStringLiteral("Привет"));
    ASSERT_EQ(layouts.Over.Text1.ToQString(), QStringLiteral("??????"));
    TLayoutSet asked = layouts;
    asked.Extras = {}; // what was drawn before: the record's text
    const QImage real = Drawn(layouts, bstOver);
    EXPECT_NE(real, Drawn(asked, bstOver));
    // The other states' lines stay as they were.
    EXPECT_EQ(Drawn(layouts, bstDefault), Drawn(asked, bstDefault));

    // And it is that text: as the engine draws the shaped line itself.
    TBitmap expected(300, 60);
    ButtonComposer alone;
    ASSERT_TRUE(alone.DrawButton(expected, layouts.Over, SharedShapeOf(layouts.Default), nullptr,
                                 ShapeEdges::Hard, &layouts.Extras.Over));
    EXPECT_EQ(real, expected.Image().convertToFormat(QImage::Format_RGB32));
}

TEST(ShapedLines, LinesOfWindows1252TextDrawAsWithoutExtras) {
    TLayoutSet layouts = Wide();
    layouts.Default.Text2 = QStringLiteral("Zwei");
    const QImage before = Drawn(layouts);
    // Line 2 names a font file that cannot be read; line 1 is untouched.
    layouts.Extras.Default.Line2.FontFile = QStringLiteral("/nonexistent/font.ttf");
    TLayoutSet onlyLine1 = layouts;
    onlyLine1.Default.Text2 = QString();
    TLayoutSet plainLine1 = Wide();
    EXPECT_EQ(Drawn(onlyLine1), Drawn(plainLine1));
    layouts.Extras = {};
    EXPECT_EQ(Drawn(layouts), before);
}

TEST(ShapedLines, AFontFileDrawsTheLineAndAMissingOneWarnsAndFallsBack) {
    if (!QFileInfo::exists(kMonoFile)) GTEST_SKIP() << "needs fonts-dejavu-core";
    TLayoutSet layouts = Wide();
    const QImage family = Drawn(layouts);
    layouts.Extras.Default.Line1.FontFile = kMonoFile;
    EXPECT_TRUE(UnreadableFontFiles(layouts).empty());
    const QImage file = Drawn(layouts);
    EXPECT_NE(file, family);
    const Result<QString> registered = FontFileFamily(kMonoFile);
    ASSERT_TRUE(registered) << registered.message().toStdString();
    EXPECT_EQ(*registered, QStringLiteral("DejaVu Sans Mono"));

    // Gone: named, and the line drawn in its family, shaped as with a file.
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("Brand.woff2"));
    layouts.Extras.Default.Line1.FontFile = gone;
    const std::vector<TUnreadableTexture> unreadable = UnreadableFontFiles(layouts);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].FileName, gone);
    EXPECT_EQ(unreadable[0].Message,
              QStringLiteral("Cannot read font file %1: the file does not exist").arg(gone));
    TLayoutSet sameText = Wide();
    sameText.Extras.Default.Line1.Text = QStringLiteral("Default");
    EXPECT_EQ(Drawn(layouts), Drawn(sameText));

    // Not a font.
    const QString bad = dir.filePath(QStringLiteral("bad.ttf"));
    ASSERT_TRUE(test::WriteFileBytes(bad, QByteArray(4000, 'x')));
    layouts.Extras.Default.Line1.FontFile = bad;
    ASSERT_EQ(UnreadableFontFiles(layouts).size(), 1u);
    EXPECT_EQ(
        UnreadableFontFiles(layouts)[0].Message,
        QStringLiteral("Cannot read font file %1: it holds no font that can be drawn").arg(bad));
}

TEST(ShapedLines, AWoff2FontFileDrawsAsItsTrueTypeFile) {
    if (!QFileInfo::exists(kMonoFile)) GTEST_SKIP() << "needs fonts-dejavu-core";
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("woff2_compress"));
    if (tool.isEmpty()) GTEST_SKIP() << "woff2_compress is missing: install woff2";
    QTemporaryDir dir;
    const QString ttf = dir.filePath(QStringLiteral("Mono.ttf"));
    ASSERT_TRUE(QFile::copy(kMonoFile, ttf));
    ASSERT_EQ(QProcess::execute(tool, {ttf}), 0);
    const QString woff2 = dir.filePath(QStringLiteral("Mono.woff2"));
    ASSERT_TRUE(QFileInfo::exists(woff2));
    TLayoutSet layouts = Wide();
    layouts.Extras.Default.Line1.FontFile = ttf;
    const QImage fromTtf = Drawn(layouts);
    layouts.Extras.Default.Line1.FontFile = woff2;
    EXPECT_TRUE(UnreadableFontFiles(layouts).empty());
    EXPECT_EQ(Drawn(layouts), fromTtf);
    // Its glyphs are the file's own, not those of the family it shares.
    const Result<TFontFile> file = LoadFontFile(woff2);
    ASSERT_TRUE(file) << file.message().toStdString();
    TFont font;
    font.Name = file->Family;
    const TShapedText shaped = ShapeText(font, QStringLiteral("Mono"), file->Data);
    ASSERT_EQ(shaped.Glyphs.size(), 4u);
    for (const TShapedGlyph& g : shaped.Glyphs)
        EXPECT_TRUE(g.FontIdentity.startsWith(QStringLiteral("file|")));
}

TEST(ShapedLines, CharactersNoFontHasAreNamedPerLine) {
    TLayoutSet layouts = Wide();
    const char32_t linearA = 0x10600;
    SetLineText(layouts, bstDown, 1, QStringLiteral("A") + QString::fromUcs4(&linearA, 1));
    SetLineText(layouts, bstOver, 1, QStringLiteral("Ωμέγα"));
    layouts.Default.Text2 = QStringLiteral("x"); // a Windows-1252 line is never shaped
    const std::vector<TMissingCharacters> missing = MissingCharacters(layouts);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].State, bstDown);
    EXPECT_EQ(missing[0].Line, 1);
    EXPECT_EQ(missing[0].Message,
              QStringLiteral("the Mouse Down button's first text has characters no installed "
                             "font has: ") +
                  QString::fromUcs4(&linearA, 1) +
                  QStringLiteral(" (U+10600), drawn as empty boxes"));
    // The box is drawn: the button differs from one without the character.
    TLayoutSet without = layouts;
    SetLineText(without, bstDown, 1, QStringLiteral("A"));
    EXPECT_NE(Drawn(layouts, bstDown), Drawn(without, bstDown));
}

} // namespace
} // namespace plk
