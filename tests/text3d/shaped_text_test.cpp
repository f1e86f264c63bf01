// Text in any language: shaping, direction and fallback checked against
// HarfBuzz's own hb-shape as an independent judge, each script's glyph drawn
// by the engine against the same glyph drawn directly, the spacing between
// glyphs, characters no font has, and every effect on every glyph.
#include "support/project_fonts.h"
#include "text3d/glyph_effects.h"
#include "text3d/shaped_cells.h"
#include "text3d/shaped_text.h"
#include "text3d/text_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace plk {
namespace {

// Offsets of the three channels inside a layer pixel of 3 bytes. The face of the pixel in column x
// is read at 3 * x + kFace, so at 3 * x + 2.
enum { kShadow = 0, kWall = 1, kFace = 2 };

// At 96 dots per inch, 24 * 96 / 72 = 32. The hb-shape calls pass a literal 32 and the fallback
// test expects a pixel size of 32, so a change here has to be made there as well.
constexpr int kPoints = 24; // 32 pixels

TFont FontOf(const QString& family, int points = kPoints) {
    TFont f;
    f.Name = family;
    f.SetSize(points);
    return f;
}

// One row of the table that both parameterised tests run over. Text is shaped in Family, and the
// same text goes to hb-shape with the font file that FontFileOf picks.
struct Script {
    const char* Name;
    const char* Text; // UTF-8
    // Compared exactly, case included, with the family name of every shaped glyph, so a fallback
    // to another font fails the row.
    const char* Family;
    // The font file hb-shape reads: the package's, or empty for DejaVu Sans.
    const test::ScriptFont* Package;
};

// Name becomes the suffix of the test's name, so it has to be unique and made of ASCII letters,
// digits or underscores. The rows cover plain left-to-right scripts, joined and right-to-left
// ones, reordered clusters, stacked marks and characters beyond 16 bits.
const Script kScripts[] = {
    {"Cyrillic", "Привет", "DejaVu Sans", nullptr},
    {"Greek", "Καλημέρα", "DejaVu Sans", nullptr},
    {"Chinese", "你好世界", "WenQuanYi Micro Hei", &test::kChineseJapaneseFont},
    {"Japanese", "こんにちは世界", "WenQuanYi Micro Hei", &test::kChineseJapaneseFont},
    {"ArabicJoined", "سلام عليكم", "DejaVu Sans", nullptr},
    {"HebrewWord", "שלום", "DejaVu Sans", nullptr},
    {"DevanagariCluster", "क्षि नमस्ते", "Lohit Devanagari", &test::kDevanagariFont},
    {"LatinCombiningMarks", "x\u0301q\u0323o\u0308\u0304", "DejaVu Sans", nullptr},
    {"Emoji", "\U0001F600\U0001F60E", "DejaVu Sans", nullptr},
};

// The file must hold the same face that Family selects. Glyph indices are numbers private to one
// font, so comparing them across two fonts would mean nothing.
QString FontFileOf(const Script& s) {
    return s.Package ? QLatin1String(s.Package->File) : test::DejaVuSansFile();
}

// Skips (with the package to install) when a script's font is missing.
#define SKIP_WITHOUT_FONT(script)                                                                  \
    if ((script).Package && !QFileInfo::exists(QLatin1String((script).Package->File)))             \
    GTEST_SKIP() << "install " << (script).Package->Package << " (scripts/install-deps)"

// A glyph placed by hb-shape, in the units of TShapedGlyph. Index is the glyph's number in the
// font file, not a character code.
struct HbGlyph {
    quint32 Index;
    double X; // pixels from the run's left
    double Y; // pixels below the baseline
};

// hb-shape's glyphs for `text` in `file` at `pixels`, in 1/64 pixels as
// the rasteriser measures; empty with `why` set when it cannot run.
std::vector<HbGlyph> HbShape(const QString& file, int faceIndex, const QString& text, int pixels,
                             std::string* why) {
    // A machine without the tool gets an empty result and a reason instead of a failure; the
    // callers turn that into a skipped test.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("hb-shape"));
    if (tool.isEmpty()) {
        *why = "hb-shape is missing: install libharfbuzz-bin (scripts/install-deps)";
        return {};
    }
    QProcess p;
    // The arguments go as a list with no shell between, so spaces and right-to-left text arrive
    // unchanged as one argument. A font size of 32 * 64 = 2048 makes one output unit equal to 1/64
    // pixel.
    p.start(tool,
            {file, QStringLiteral("--face-index=%1").arg(faceIndex),
             QStringLiteral("--font-size=%1").arg(pixels * 64), QStringLiteral("--no-glyph-names"),
             QStringLiteral("--output-format=json"), QStringLiteral("--text=") + text});
    // waitForFinished also returns false when the process could not start or is still running
    // after 30 seconds, so these cases end here along with a non-zero exit code.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *why = "hb-shape failed: " + p.readAllStandardError().toStdString();
        return {};
    }
    // Output that is not a JSON array becomes an empty array here, and so ends in the "no glyphs"
    // reason below.
    const QJsonArray glyphs = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    std::vector<HbGlyph> out;
    // The sum of the advances so far, in 1/64 pixels. It stays unrounded until each position is
    // divided by 64, so no error builds up along the line.
    double pen = 0;
    // dx and dy shift this one glyph and leave the pen alone, which is how a mark sits on its
    // letter. With a first advance of 1280 and a second dx of -64, the second glyph lands at (1280
    // - 64) / 64 = 19 pixels. HarfBuzz counts dy upwards, hence the minus sign.
    for (const QJsonValue& v : glyphs) {
        const QJsonObject g = v.toObject();
        out.push_back({quint32(g[QStringLiteral("g")].toInt()),
                       (pen + g[QStringLiteral("dx")].toDouble()) / 64.0,
                       -g[QStringLiteral("dy")].toDouble() / 64.0});
        // Added after the glyph is stored, because the advance moves the next glyph and not this
        // one.
        pen += g[QStringLiteral("ax")].toDouble();
    }
    if (out.empty()) *why = "hb-shape gave no glyphs";
    return out;
}

// Holds no state; it exists to carry the parameter. Nine rows and two tests give eighteen cases.
class Scripts : public ::testing::TestWithParam<Script> {};

TEST_P(Scripts, GlyphsAndPositionsAreThoseOfHbShape) {
    const Script& s = GetParam();
    // The macro expands to GTEST_SKIP, which returns from the enclosing function, so it has to
    // stand in the test body itself and not in a helper.
    SKIP_WITHOUT_FONT(s);
    const QString text = QString::fromUtf8(s.Text);
    const TShapedText shaped = ShapeText(FontOf(QLatin1String(s.Family)), text);
    std::string why;
    const std::vector<HbGlyph> judge =
        HbShape(FontFileOf(s), s.Package ? s.Package->FaceIndex : 0, text, 32, &why);
    // Without a judge there is nothing to compare with, so the test is skipped with the reason
    // HbShape gave.
    if (judge.empty()) GTEST_SKIP() << why;
    EXPECT_TRUE(shaped.MissingCharacters.isEmpty());
    // An assertion that stops the test, since the loop below indexes both lists by the judge's
    // size.
    ASSERT_EQ(shaped.Glyphs.size(), judge.size());
    // Both runs start at the left edge; compared in visual order.
    const double x0 = shaped.Glyphs.front().X, hx0 = judge.front().X;
    for (size_t i = 0; i < judge.size(); ++i) {
        const TShapedGlyph& g = shaped.Glyphs[i];
        EXPECT_EQ(g.Font.familyName(), QLatin1String(s.Family)) << i;
        EXPECT_EQ(g.Index, judge[i].Index) << "glyph " << i;
        // The tolerance is two of hb-shape's 1/64 pixel units, enough for rounding but far too
        // small to hide a wrong advance or a misplaced mark.
        EXPECT_NEAR(g.X - x0, judge[i].X - hx0, 1.0 / 32) << "glyph " << i;
        // Compared without an offset, unlike X: both values are measured from the baseline.
        EXPECT_NEAR(g.Y, judge[i].Y, 1.0 / 32) << "glyph " << i;
    }
}

// The engine's cell of a glyph with no effect, on black in white, against
// the glyph drawn straight with QPainter at the same size: the same pixels.
TEST_P(Scripts, AGlyphIsDrawnAsTheRasteriserDrawsIt) {
    const Script& s = GetParam();
    SKIP_WITHOUT_FONT(s);
    const TFont font = FontOf(QLatin1String(s.Family));
    const TShapedText shaped = ShapeText(font, QString::fromUtf8(s.Text));
    // A joined or clustered form where there is one: the widest glyph.
    const auto widest = std::max_element(
        shaped.Glyphs.begin(), shaped.Glyphs.end(), [](const auto& a, const auto& b) {
            // Width of the ink from the font's own outline, not the advance, so a combining mark
            // with no advance still has a width here.
            return a.Font.boundingRect(a.Index).width() < b.Font.boundingRect(b.Index).width();
        });
    // max_element returns end() for an empty list, and the iterator is dereferenced below.
    ASSERT_NE(widest, shaped.Glyphs.end());
    TShapedText one;
    // The glyph is drawn alone, so no neighbour's ink can enter the comparison. Its X is set to 0
    // because it may have stood far along the line; its Y is kept and is applied to the direct
    // drawing too.
    one.Glyphs = {*widest};
    one.Glyphs.front().X = 0;

    TFont3D flat;
    // No altitude, no wall and no shadow leave the face alone to be painted, which is what a plain
    // glyph run can be compared with.
    flat.SetAltitude(0);
    flat.Border().SetHeight(0);
    flat.Shadow().SetStyle(sfssNone);
    // White on black makes a pixel's red value follow the glyph's coverage, which the ink and
    // difference loops below rely on.
    flat.SetFrontColor(clWhite);
    TBitmap drawn(200, 100);
    drawn.Canvas().Font = font;
    // The same black as the canvas fill, so a background painted behind the text adds no ink.
    drawn.Canvas().Brush.Color = clBlack;
    drawn.Canvas().Brush.Style = TBrushStyle::bsSolid;
    drawn.Image().fill(Qt::black);
    TextEngine engine;
    engine.TextOut3D(drawn.Canvas(), 30, 20, one, flat);

    QImage direct(200, 100, QImage::Format_RGB32);
    direct.fill(Qt::black);
    {
        QPainter p(&direct);
        p.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(widest->Font);
        run.setGlyphIndexes({widest->Index});
        // Rounding keeps the baseline on a whole pixel: a Y of -0.4 still gives 50. A fractional
        // baseline could spread the edges over other rows and change the pixels compared.
        run.setPositions({QPointF(40, 50 + std::round(widest->Y))});
        p.drawGlyphRun(QPointF(), run);
    }
    // Where each lands is the shaping's business (checked against hb-shape);
    // here the ink itself, cut to where it is.
    const auto ink = [](const QImage& img) {
        // An empty QRect united with a pixel becomes that pixel's rectangle, so the box starts at
        // the first lit pixel and grows to enclose the rest. Cropping to it removes the different
        // starting points, (30, 20) and (40, 50).
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qRed(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
        return img.copy(r);
    };
    const QImage a = ink(drawn.Image().convertToFormat(QImage::Format_RGB32));
    const QImage b = ink(direct);
    ASSERT_GT(b.width() * b.height(), 20);
    // Must hold before the loops, which read b at coordinates taken from a.
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    // Each unequal pixel adds 1, so a failure reports how many pixels differ and not just that
    // some do.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += qRed(a.pixel(x, y)) != qRed(b.pixel(x, y));
    EXPECT_EQ(differ, 0);
}

// The last argument turns a row into its Name, so a failure reads as Greek or Emoji and not as a
// row number.
INSTANTIATE_TEST_SUITE_P(Text, Scripts, ::testing::ValuesIn(kScripts),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(ShapedText, ArabicLettersTakeTheirJoinedForms) {
    const TFont font = FontOf(QStringLiteral("DejaVu Sans"));
    // Four letters, seen, lam, alef and meem, listed from left to right as glyphs: meem, the
    // lam-alef ligature, seen. That is why back() is the first letter of the word.
    const TShapedText word = ShapeText(font, QStringLiteral("سلام"));
    const TShapedText alone = ShapeText(font, QStringLiteral("س"));
    ASSERT_EQ(word.Glyphs.size(), 3u); // lam and alef make one ligature
    ASSERT_EQ(alone.Glyphs.size(), 1u);
    // Right to left: the seen starts the word at the right, in its initial form.
    EXPECT_NE(word.Glyphs.back().Index, alone.Glyphs.front().Index);
    // Confirms that the last glyph in the list is also the one placed further right, so list order
    // and visual order agree.
    EXPECT_GT(word.Glyphs.back().X, word.Glyphs.front().X);
}

TEST(ShapedText, HebrewRunsRightToLeftWithItsDigitsLeftToRight) {
    const TFont font = FontOf(QStringLiteral("DejaVu Sans"));
    const TShapedText line = ShapeText(font, QStringLiteral("שלום 123"));
    const TShapedText word = ShapeText(font, QStringLiteral("שלום"));
    const TShapedText digits = ShapeText(font, QStringLiteral("123"));
    std::string why;
    // The word is judged alone because hb-shape shapes a single run in one direction and does not
    // split mixed text. The digits are checked against ShapeText's own result instead.
    const std::vector<HbGlyph> judge =
        HbShape(test::DejaVuSansFile(), 0, QStringLiteral("שלום"), 32, &why);
    if (judge.empty()) GTEST_SKIP() << why;
    // Three digits, one space and four letters. The fixed indices below, 0 to 2 for the digits and
    // 4 to 7 for the word, depend on this count.
    ASSERT_EQ(line.Glyphs.size(), 8u);
    // From the left: 1, 2, 3, the space, then the word from its last letter.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line.Glyphs[size_t(i)].Index, digits.Glyphs[size_t(i)].Index);
    for (size_t i = 0; i < judge.size(); ++i) {
        const TShapedGlyph& g = line.Glyphs[4 + i];
        EXPECT_EQ(g.Index, judge[i].Index) << i;
        // Glyph 4 is the leftmost of the word, so measuring from it removes the width of the
        // digits and the space, which the judge never saw.
        EXPECT_NEAR(g.X - line.Glyphs[4].X, judge[i].X, 1.0 / 32) << i;
        EXPECT_EQ(g.Index, word.Glyphs[i].Index);
    }
}

TEST(ShapedText, HebrewInsideLatinKeepsTheLatinAroundIt) {
    const TFont font = FontOf(QStringLiteral("DejaVu Sans"));
    const TShapedText line = ShapeText(font, QStringLiteral("ab שלום 12 cd"));
    // Shapes a piece by itself and returns its glyph indices from left to right. Pieces can then
    // be joined in visual order to build the expected line.
    const auto ids = [&](const QString& text) {
        std::vector<quint32> v;
        for (const TShapedGlyph& g : ShapeText(font, text).Glyphs)
            v.push_back(g.Index);
        return v;
    };
    // From the left: "ab ", then the right-to-left run "שלום 12" shown as
    // "12 םולש", then " cd".
    std::vector<quint32> expected = ids(QStringLiteral("ab "));
    // The digits follow Hebrew, so they belong to the right-to-left run and show at its left,
    // while 1 still comes before 2. The Hebrew piece is already reversed by its own shaping, so
    // the pieces are simply appended: 3 + 2 + 1 + 4 + 3 = 13 glyphs.
    for (const QString& part : {QStringLiteral("12"), QStringLiteral(" "), QStringLiteral("שלום"),
                                QStringLiteral(" cd")}) {
        const std::vector<quint32> p = ids(part);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    std::vector<quint32> got;
    for (const TShapedGlyph& g : line.Glyphs)
        got.push_back(g.Index);
    EXPECT_EQ(got, expected);
    // Equal indices prove the order of the list; rising X values prove that the glyphs are also
    // placed in that order.
    for (size_t i = 1; i < line.Glyphs.size(); ++i)
        EXPECT_GT(line.Glyphs[i].X, line.Glyphs[i - 1].X) << i;
}

// The family fontconfig gives `family` for a text holding `c`.
QString FontconfigChoice(const char* family, char32_t c) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, FcChar32(c));
    // The pattern keeps its own reference to the set, so chars is still released separately at the
    // end.
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    // Both substitutions have to come before the match: the first applies the configured rules,
    // such as aliases for a family that is not installed, and the second fills in properties left
    // unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString name;
    FcChar8* got = nullptr;
    // The string belongs to the matched pattern, so it is copied into the QString before that
    // pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch)
        name = QString::fromUtf8(reinterpret_cast<const char*>(got));
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return name;
}

TEST(ShapedText, ACharacterTheFontLacksComesFromTheFontFontconfigChooses) {
    if (!QFileInfo::exists(QLatin1String(test::kChineseJapaneseFont.File)))
        GTEST_SKIP() << "install " << test::kChineseJapaneseFont.Package;
    const TShapedText line = ShapeText(FontOf(QStringLiteral("Arial")), QStringLiteral("Ab中文"));
    ASSERT_EQ(line.Glyphs.size(), 4u);
    // Arial is expected to resolve to its substitute for the letters, while the two ideographs
    // come from a further font in the same line.
    EXPECT_EQ(line.Glyphs[0].Font.familyName().toLower(), QStringLiteral("liberation sans"));
    for (size_t i : {size_t(2), size_t(3)}) {
        const TShapedGlyph& g = line.Glyphs[i];
        EXPECT_TRUE(g.Font.supportsCharacter(QChar(i == 2 ? 0x4E2D : 0x6587)));
        // Both ideographs are held to the choice made for the first, U+4E2D, so the two must share
        // one family.
        EXPECT_EQ(g.Font.familyName().toLower(), FontconfigChoice("Arial", 0x4E2D).toLower());
        // Index 0 is a font's missing-glyph box, so the right family alone would not prove that
        // the character was found.
        EXPECT_NE(g.Index, 0u);
        // At the line's size.
        EXPECT_EQ(g.Font.pixelSize(), 32);
    }
    EXPECT_TRUE(line.MissingCharacters.isEmpty());
}

// Linear A: no font of the tests has it.
constexpr char32_t kNoFontHasIt = 0x10600;

// Lists the installed fonts whose character set includes c. Unlike a font match, which returns the
// nearest font even if it lacks the character, a list can be empty.
bool AnyFontHas(char32_t c) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, FcChar32(c));
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    // Names the properties to return for each font. Just the number of fonts is used, so one
    // property is enough; the null ends the argument list.
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, os);
    const bool any = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(os);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return any;
}

TEST(ShapedText, ACharacterNoFontHasIsTheMissingGlyphBoxAndIsNamed) {
    // The test rests on no font having this character; a machine with such a font would draw a
    // real glyph in place of the box.
    if (AnyFontHas(kNoFontHasIt)) GTEST_SKIP() << "a font here has U+10600";
    // U+10600 lies beyond 16 bits and takes two QChars, so it is built from UCS-4. The string ends
    // in a zero-width joiner and a right-to-left mark, which must not be reported as missing.
    const QString text =
        QStringLiteral("a") + QString::fromUcs4(&kNoFontHasIt, 1) + QStringLiteral("b\u200D\u200F");
    const TShapedText line = ShapeText(FontOf(QStringLiteral("DejaVu Sans")), text);
    // Joiners and direction marks need no glyph: not missing.
    EXPECT_EQ(line.MissingCharacters, QString::fromUcs4(&kNoFontHasIt, 1));
    const auto box = std::find_if(line.Glyphs.begin(), line.Glyphs.end(),
                                  [](const TShapedGlyph& g) { return g.Index == 0; });
    ASSERT_NE(box, line.Glyphs.end());
    EXPECT_EQ(box->Font.familyName(), QStringLiteral("DejaVu Sans")); // the line font's box
    EXPECT_FALSE(box->Font.boundingRect(0).isEmpty());                // the box has ink

    // Drawn: the box shows between a and b.
    TBitmap canvas(200, 60);
    canvas.Image().fill(Qt::white);
    canvas.Canvas().Font = FontOf(QStringLiteral("DejaVu Sans"));
    canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
    TFont3D effect;
    TextEngine engine;
    engine.TextOut3D(canvas.Canvas(), 0, 0, line, effect);
    // The pen positions give the columns to search, so the spacing passed here has to agree with
    // the one the engine drew with; otherwise the columns would cover part of a neighbour.
    const TShapedPlacement at = PlaceShapedGlyphs(line, 2);
    const int from = int(at.Pen[size_t(box - line.Glyphs.begin())]);
    int face = 0;
    // Counts pixels in the box's columns whose face value is above 128, about half strength, so
    // faint edges do not add to the total.
    for (int y = 0; y < engine.TextBox().Height; ++y)
        for (int x = from; x < from + int(box->Advance); ++x)
            face += engine.GlyphLayer()->Row(y)[3 * x + kFace] > 128;
    EXPECT_GT(face, 20);
}

TEST(ShapedPlacement, SpacingFollowsEveryGlyphButJoinedLettersAndMarks) {
    const TFont font = FontOf(QStringLiteral("DejaVu Sans"));
    // Latin with marks: each mark moves with its letter.
    const TShapedText marks = ShapeText(font, QStringLiteral("x\u0301q"));
    ASSERT_EQ(marks.Glyphs.size(), 3u);
    // The same line is placed with spacing 0 and 5, and the tests look at the differences, so the
    // font's own advances cancel out.
    const TShapedPlacement p0 = PlaceShapedGlyphs(marks, 0);
    const TShapedPlacement p5 = PlaceShapedGlyphs(marks, 5);
    EXPECT_EQ(p5.Pen[0] - p0.Pen[0], 0);
    EXPECT_EQ(p5.Pen[1] - p0.Pen[1], 0); // the accent stays on the x
    EXPECT_EQ(p5.Pen[2] - p0.Pen[2], 5); // q after the x and its spacing
    // Three glyphs but two spacings, one after the x with its accent and one after the q: 2 * 5 =
    // 10.
    EXPECT_NEAR(p5.Width - p0.Width, 10, 1e-9);

    // Arabic: no spacing inside a word, spacing after it.
    const TShapedText arabic = ShapeText(font, QStringLiteral("سلام عليكم"));
    const TShapedPlacement a0 = PlaceShapedGlyphs(arabic, 0);
    const TShapedPlacement a5 = PlaceShapedGlyphs(arabic, 5);
    int moved = 0;
    // The largest shift belongs to the rightmost word. From the left, the first word stays, the
    // space moves by 5 and the second word by 10.
    for (size_t i = 0; i < arabic.Glyphs.size(); ++i)
        moved = std::max<int>(moved, int(a5.Pen[i] - a0.Pen[i]));
    EXPECT_EQ(moved, 10); // the words and the space between them
    // The width also counts the spacing after the last word, so it grows by 3 * 5 = 15 while no
    // glyph moves by more than 10.
    EXPECT_NEAR(a5.Width - a0.Width, 15, 1e-9);
}

TEST(ShapedText, TheCharacterMarginWidensEachChineseGlyphButNoJoin) {
    if (!QFileInfo::exists(QLatin1String(test::kChineseJapaneseFont.File)))
        GTEST_SKIP() << "install " << test::kChineseJapaneseFont.Package;
    TextEngine engine;
    const TFont font = FontOf(QStringLiteral("DejaVu Sans"));
    // Held by value, so the later Shape call for the Arabic word cannot change it. DejaVu Sans is
    // the line's font, and the Chinese glyphs come from the fallback.
    const TShapedText chinese = engine.Shape(font, QStringLiteral("你好世界"));
    TFont3D effect;
    const int plain = engine.TextWidth3D(font, chinese, effect);
    effect.SetCharacterMargin(3);
    // Four separate glyphs take the margin once each, 12 pixels in all. The joined Arabic word
    // below counts as one unit and grows by 3.
    EXPECT_EQ(engine.TextWidth3D(font, chinese, effect), plain + 4 * 3);
    const TShapedText arabic = engine.Shape(font, QStringLiteral("سلام"));
    // Back to 0 first, since the effect still carries the margin of 3 from the Chinese
    // measurement.
    effect.SetCharacterMargin(0);
    const int word = engine.TextWidth3D(font, arabic, effect);
    effect.SetCharacterMargin(3);
    EXPECT_EQ(engine.TextWidth3D(font, arabic, effect), word + 3);
}

// Every glyph of a Chinese and an Arabic line gets its face, its wall and
// its shadow, with each site and shadow style.
TEST(ShapedText, EveryEffectReachesEveryGlyph) {
    if (!QFileInfo::exists(QLatin1String(test::kChineseJapaneseFont.File)))
        GTEST_SKIP() << "install " << test::kChineseJapaneseFont.Package;
    for (const char* text : {"你好世界", "سلام عليكم"}) {
        for (const TSmoothFontSite site : {sfpFlying, sfpRaised, sfpLowered}) {
            for (const TSmoothFontShadowStyle shadow : {sfssSharp, sfssDiffuse}) {
                SCOPED_TRACE(std::string(text) + " site " + std::to_string(int(site)) + " shadow " +
                             std::to_string(int(shadow)));
                // A new engine for each of the twelve combinations, so no layer or cell from the
                // previous one can supply the ink that is counted.
                TextEngine engine;
                TBitmap canvas(400, 80);
                canvas.Image().fill(Qt::white);
                canvas.Canvas().Font = FontOf(QStringLiteral("DejaVu Sans"));
                canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
                TFont3D effect;
                effect.SetSite(site);
                effect.Shadow().SetStyle(shadow);
                // The wall height and the altitude are both above zero, to give the wall and the
                // shadow pixels of their own beside the face.
                effect.Border().SetHeight(3);
                effect.SetAltitude(4);
                const TShapedText& line =
                    engine.Shape(canvas.Canvas().Font, QString::fromUtf8(text));
                engine.TextOut3D(canvas.Canvas(), 0, 0, line, effect);
                const TShapedPlacement at = PlaceShapedGlyphs(line, 2);
                const TFastBMP& layer = *engine.GlyphLayer();
                for (size_t i = 0; i < line.Glyphs.size(); ++i) {
                    if (line.Glyphs[i].Font.boundingRect(line.Glyphs[i].Index).isEmpty())
                        continue; // the space
                    int counts[3] = {0, 0, 0};
                    // The glyph's columns run from its pen position for the length of its advance.
                    // They are clamped to the layer below, since a pen can be negative and the
                    // last advance can pass the right edge.
                    const int from = int(at.Pen[i]);
                    const int to = from + int(line.Glyphs[i].Advance);
                    for (int y = 0; y < engine.TextBox().Height; ++y)
                        for (int x = std::max(from, 0); x < std::min(to, layer.Width()); ++x)
                            for (int k = 0; k < 3; ++k)
                                counts[k] += layer.Row(y)[3 * x + k] != 0;
                    EXPECT_GT(counts[kFace], 10) << "glyph " << i;
                    EXPECT_GT(counts[kWall], 5) << "glyph " << i;
                    // A lowered glyph is held to the face and wall counts alone.
                    if (site != sfpLowered) {
                        EXPECT_GT(counts[kShadow], 5) << "glyph " << i;
                    }
                }
            }
        }
    }
}

// Values a record can hold but no dialog offers: drawn within the same
// bounds as a Windows-1252 line's, never outside the layers.
TEST(ShapedText, AbsurdEffectsAndSizesStayBounded) {
    struct Case {
        int Height;
        double Altitude;
        double Wall;
        int Margin;
    };
    // Each row pushes a different input: the font height, the altitude and wall, a negative
    // margin, a positive margin, and large sizes combined. With a margin of 2000000000, two glyphs
    // already add up to 4000000000, beyond the 2147483647 a 32-bit int can hold.
    const Case cases[] = {{-4096, 3, 1, 0},
                          {-24, 2e9, 2e9, 0},
                          {-24, -2e9, 5, -2000000000},
                          {-24, 3, 1, 2000000000},
                          {-300, 600, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        TextEngine engine;
        TBitmap canvas(900, 900);
        TFont font = FontOf(QStringLiteral("DejaVu Sans"));
        font.SetHeight(c.Height);
        canvas.Canvas().Font = font;
        canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
        TFont3D effect;
        effect.SetSite(sfpRaised);
        effect.Shadow().SetStyle(sfssDiffuse);
        effect.SetAltitude(c.Altitude);
        effect.Border().SetHeight(c.Wall);
        effect.SetCharacterMargin(c.Margin);
        // Joined Arabic, Greek and a Latin letter with a mark, so the limits are met by
        // right-to-left, left-to-right and clustered glyphs in one line.
        const TShapedText& line = engine.Shape(font, QStringLiteral("سلام Ωx́"));
        // Starts left of the canvas, so drawing also has to cope with a negative position.
        engine.TextOut3D(canvas.Canvas(), -100, 200, line, effect);
        (void)engine.TextWidth3D(font, line, effect);
        // The bounds are checked on what the engine reports after drawing: the largest cell it
        // painted and the width of the text box.
        EXPECT_LE(engine.LargestCellPainted(), GlyphLimits::kMaxWorkPixels);
        EXPECT_LE(int64_t(engine.TextBox().Width), TextEngine::kMaxBoxWidth);
    }
}

TEST(ShapedText, ShapedCellsAreRenderedOnceAndNeverWrittenToDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TextEngine engine;
    // Turns on the disk cache of the character-set cells. No folder is set for shaped cells, so
    // this checks that they do not reach the disk through the other cache.
    engine.Cache().Settings().UseDiskCache = true;
    engine.Cache().Settings().DiskCacheDirectory = dir.filePath(QStringLiteral("cache"));
    TBitmap canvas(300, 60);
    canvas.Canvas().Font = FontOf(QStringLiteral("DejaVu Sans"));
    canvas.Canvas().Brush.Style = TBrushStyle::bsClear;
    TFont3D effect;
    const TShapedText& line = engine.Shape(canvas.Canvas().Font, QStringLiteral("Привет мир"));
    engine.TextOut3D(canvas.Canvas(), 0, 0, line, effect);
    const int64_t once = engine.ShapedCells().Rendered();
    // Ten characters less the two repeats.
    EXPECT_EQ(once, 8); // и and р twice, the space once: no repeats
    engine.TextOut3D(canvas.Canvas(), 0, 0, line, effect);
    effect.SetFrontColor(clRed); // colours are not part of the cells
    engine.TextOut3D(canvas.Canvas(), 0, 0, line, effect);
    EXPECT_EQ(engine.ShapedCells().Rendered(), once);
    // Asks for a save of each slot in use, counting from 1 to the first unused one, so the cache
    // has had its chance to write before the folder is inspected.
    for (int slot = 1; engine.SlotUsed(slot); ++slot)
        (void)engine.Cache().SaveCharSet(slot);
    // Passes both when the folder was never created and when it exists without files.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("cache"))).exists() &&
                 !QDir(dir.filePath(QStringLiteral("cache"))).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace plk
