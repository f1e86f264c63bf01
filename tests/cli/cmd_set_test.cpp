// plakorin-cli set, and layouts of either format in every command.
#include "cli/cli.h"
#include "cli_runner.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_fields.h"
#include "model/layout_file.h"
#include "platform/colors.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using plk::test::ReadFileBytes;
using test::CliRun;
using test::RunTool;

// Bytes after a text carry no meaning; `set` clears them, the record's own
// assignment keeps them.
TLayoutSet WithoutLeftovers(TLayoutSet s) {
    // Of all the kinds of field, Text and Path are the ones cleared here. The set comes in by
    // value, so the caller's own copy keeps its leftover bytes.
    for (TButtonLayout* l : {&s.Default, &s.Over, &s.Down})
        for (const LayoutField& f : LayoutFields())
            if (f.Kind == FieldKind::Text || f.Kind == FieldKind::Path)
                std::memset(FieldLeftoverData(*l, f), 0, FieldLeftover(*l, f).size());
    return s;
}

// Each test gets a fresh temporary folder that goes away with the fixture. Path only builds a name
// inside it and creates nothing, so a test can also name files that must not exist.
class CliSet : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(CliSet, ChangesTheNamedFieldsInEitherFormat) {
    struct Case {
        QStringList assignments;
        std::function<void(TLayoutSet&)> expect;
    };
    // A relative ImageFile is taken from the folder of the layout, so pics/a.png given to a layout
    // in the test folder is expected back as this full path. The picture itself is never made: set
    // does not need it to exist.
    const QString pics = Path("pics/a.png");
    // Each case pairs assignments with the same change made directly on the record. Together they
    // cover the star for all three states, a field given twice where the last value wins (20, then
    // 22), an enumeration by name or by number (Ellipse is 2), and characters beyond ASCII.
    const Case cases[] = {
        {{"default.Text1=Buy"}, [](TLayoutSet& s) { s.Default.Text1 = QStringLiteral("Buy"); }},
        {{"*.Width=180"},
         [](TLayoutSet& s) { s.Default.Width = s.Over.Width = s.Down.Width = 180; }},
        {{"over.Text1Effect.FontSize=20", "over.Text1Effect.FontSize=22"},
         [](TLayoutSet& s) { s.Over.Text1Effect.FontSize = 22; }},
        {{"down.Shape=Ellipse", "down.GradientType=7"},
         [](TLayoutSet& s) { s.Down.Shape = 2, s.Down.GradientType = 7; }},
        {{"over.BackgroundColor=#ff8000", "default.OutlineColor=clBtnFace"},
         [](TLayoutSet& s) {
             // The document's hexadecimal order is red, green, blue: ff, 80, 00 become 255, 128,
             // 0. System colours are accepted by name.
             s.Over.BackgroundColor = RGB(255, 128, 0), s.Default.OutlineColor = clBtnFace;
         }},
        {{"default.Text2=a=b", "default.UseShadow=false"},
         [](TLayoutSet& s) {
             // Only the first equals sign separates field from value, so default.Text2=a=b stores
             // the text a=b.
             s.Default.Text2 = QStringLiteral("a=b"), s.Default.UseShadow = false;
         }},
        {{QStringLiteral("default.Text1=Caf\u00e9 \u20ac")},
         [](TLayoutSet& s) { s.Default.Text1 = QStringLiteral("Caf\u00e9 \u20ac"); }},
        {{"down.ImageFile=pics/a.png"}, [&](TLayoutSet& s) { s.Down.ImageFile = pics; }},
    };
    for (const char* name : {"l.plk", "l.PL4"}) {
        for (const Case& c : cases) {
            const QString file = Path(name);
            // The file is written anew for every case, otherwise the changes of earlier cases
            // would still be in it and the comparison with a changed default set would fail.
            ASSERT_TRUE(WriteAnyLayout(file, DefaultLayoutSet()));
            const CliRun r = RunTool(QStringList{"set", file} + c.assignments);
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty() && r.err.isEmpty());
            // The expectation starts from the same defaults as the file, so a field that set
            // touched by mistake shows up as a difference too.
            TLayoutSet expected = DefaultLayoutSet();
            c.expect(expected);
            const auto read = ReadAnyLayout(file);
            ASSERT_TRUE(read.ok());
            // Comparing the serialised bytes covers every field of the record at once. Both sides
            // are cleaned first: writing Buy over a longer text leaves old bytes behind in the
            // expected record, while set has cleared them in the file.
            EXPECT_EQ(SerializeLayoutFile(WithoutLeftovers(*read)),
                      SerializeLayoutFile(WithoutLeftovers(expected)))
                << name << " " << c.assignments.join(' ').toStdString();
        }
    }
    // A document changes in the one line of the field set.
    const QString doc = Path("one.plk");
    ASSERT_EQ(RunTool({"new", doc}).code, 0);
    const QList<QByteArray> before = ReadFileBytes(doc).split('\n');
    ASSERT_EQ(RunTool({"set", doc, "over.Text1=Sale"}).code, 0);
    const QList<QByteArray> after = ReadFileBytes(doc).split('\n');
    // The loop below indexes both lists with the same number, so a differing line count has to
    // stop the test here.
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (int i = 0; i < before.size(); ++i)
        changed += before[i] != after[i];
    EXPECT_EQ(changed, 1);
}

TEST_F(CliSet, AnUnknownFieldOrABadValueLeavesTheFileUntouched) {
    const QString file = Path("keep.plk");
    ASSERT_EQ(RunTool({"new", file}).code, 0);
    // The bytes are kept from before the first run; every case below is compared with them, so a
    // change made by any one case is noticed.
    const QByteArray original = ReadFileBytes(file);
    const char* fieldHelp =
        ": a field is STATE.NAME, with STATE default, over, down or * (all three) and NAME "
        "as in the document, such as default.Text1 or over.Text1Effect.FontSize, or SmoothEdges";
    // Each message is the whole first line of the error output after the command's prefix. Where
    // two assignments are given, the first is good and the second bad, which shows that nothing is
    // written unless all of them can be applied.
    const std::pair<QStringList, QString> cases[] = {
        {{"default.Widht=3"}, QStringLiteral("unknown field \"default.Widht\"") + fieldHelp},
        {{"Width=3"}, QStringLiteral("unknown field \"Width\"") + fieldHelp},
        {{"default.Width=180", "over.Width=wide"}, "over.Width: \"wide\" is not an integer"},
        {{"*.Shape=Oval"},
         "*.Shape: \"Oval\" is not one of Rectangle, RoundedRectangle, Ellipse (or their numbers 0 "
         "to 2)"},
        {{"down.FormatTag=toolong"}, "down.FormatTag: \"toolong\" has 7 characters, at most 4 fit"},
        {{QStringLiteral("default.Text1Effect.FontName=\u0100")},
         QStringLiteral(
             "default.Text1Effect.FontName: \"\u0100\" holds \"\u0100\" (U+0100), which "
             "a layout cannot store: text is limited to the characters of Windows-1252")},
        {{"default.Text1"}, "\"default.Text1\" is not FIELD=VALUE"},
        {{"=3"}, "\"=3\" is not FIELD=VALUE"},
        {{}, "nothing to do: give FIELD=VALUE or -o OUT"},
    };
    for (const auto& [assignments, message] : cases) {
        // Each case runs once in place and once with an output file. The case without assignments
        // never gets -o, because set with only -o is a valid conversion and would succeed.
        for (const bool toOut : {false, true}) {
            const QString out = Path("out.PL4");
            const CliRun r =
                RunTool(QStringList{"set", file} + assignments +
                        (toOut && !assignments.isEmpty() ? QStringList{"-o", out} : QStringList{}));
            EXPECT_EQ(r.code, kExitUsage) << assignments.join(' ').toStdString();
            // Only the first line is compared exactly; the usage text that follows is checked by
            // its opening line alone.
            EXPECT_EQ(r.err.section('\n', 0, 0).toStdString(),
                      ("plakorin-cli set: " + message).toStdString());
            EXPECT_TRUE(
                r.err.contains("Usage: plakorin-cli set [OPTIONS] LAYOUT [FIELD=VALUE...]"));
            EXPECT_EQ(ReadFileBytes(file), original);
            EXPECT_FALSE(QFile::exists(out));
        }
    }
    // A layout that cannot be read is a failure, not a usage error.
    const CliRun missing = RunTool({"set", Path("none.plk"), "default.Width=3"});
    // The assignment itself is valid here, so the exit code can only come from the file that is
    // not there.
    EXPECT_EQ(missing.code, kExitFailure);
    EXPECT_EQ(missing.err, Path("none.plk") + ": File not found\n");
}

TEST_F(CliSet, AFileThatIsNoWholeLayoutIsNeverChangedInPlace) {
    const QString longer = Path("photo.jpg");
    // A complete .PL4 layout of 3780 bytes followed by 1000 more gives the 4780 bytes named in the
    // message. Saving in place would lose the tail of a file that merely begins like a layout.
    QByteArray bytes = SerializeLayoutFile(DefaultLayoutSet()) + QByteArray(1000, 'J');
    ASSERT_TRUE(plk::test::WriteFileBytes(longer, bytes));
    const CliRun r = RunTool({"set", longer, "default.Text1=Oops"});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err.toStdString(),
              (longer + ": not changed: a .PL4 layout file is 3780 bytes long and this file is "
                        "4780; write the result elsewhere with -o OUT\n")
                  .toStdString());
    EXPECT_EQ(ReadFileBytes(longer), bytes);
    // Written elsewhere, it is read as the layout it starts with.
    ASSERT_EQ(RunTool({"set", longer, "default.Text1=Fine", "-o", Path("fine.plk")}).code, 0);
    // The layout is read back from a document, so this covers both the assignment and the
    // conversion on the way out.
    EXPECT_EQ(ReadAnyLayout(Path("fine.plk"))->Default.Text1.ToQString(), QStringLiteral("Fine"));
}

TEST_F(CliSet, ConvertsBothWaysWithoutLosingAByte) {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QStringLiteral("Buy"); // leaves "ault" behind, as the editor does
    set.Over.Text1Effect.Site = 7;
    // The picture lies below the folder that holds all three layouts. The document can therefore
    // store it as pics/p.png, and turning it back into a full path for b.PL4 gives the same bytes
    // as in a.PL4.
    set.Down.ImageFile = Path("pics/p.png");
    const QString pl4 = Path("a.PL4"), plk = Path("a.plk"), back = Path("b.PL4");
    ASSERT_TRUE(WriteLayoutFile(pl4, set));
    ASSERT_EQ(RunTool({"set", pl4, "-o", plk}).code, 0);
    EXPECT_TRUE(ReadFileBytes(plk).contains("\"ImageFile\": \"pics/p.png\""));
    ASSERT_EQ(RunTool({"set", plk, "-o", back}).code, 0);
    // Leftover bytes are deliberately not cleared for this comparison: a conversion without
    // assignments has to carry them through the document and back.
    EXPECT_EQ(ReadFileBytes(back), ReadFileBytes(pl4));
    // info shows a .PL4 file and a document alike.
    const CliRun fromPl4 = RunTool({"info", pl4}), fromPlk = RunTool({"info", plk});
    EXPECT_EQ(fromPl4.code, 0);
    // The output of info for a .PL4 file is the very text that set writes when converting it,
    // including the relative picture path, as both files share a folder.
    EXPECT_EQ(fromPl4.out.toUtf8(), ReadFileBytes(plk));
    EXPECT_EQ(fromPlk.out, fromPl4.out);
}

TEST_F(CliSet, ABadDocumentIsReportedByEveryCommand) {
    const QString bad = Path("bad.plk");
    ASSERT_TRUE(
        plk::test::WriteFileBytes(bad, "{\n  \"format\": \"plakorin-layout\",\n  \"version\": 1,\n"
                                       "  \"default\": {\"Width\": 1e3.5}\n}\n"));
    const QString message = bad + ": line 4, column 28: unterminated object\n";
    EXPECT_EQ(RunTool({"info", bad}).err.toStdString(), message.toStdString());
    EXPECT_EQ(RunTool({"render", bad, "-o", Path("x.png")}).err.toStdString(),
              message.toStdString());
    // The assignment is valid, so the error has to come from reading the document, before any
    // change is tried.
    EXPECT_EQ(RunTool({"set", bad, "default.Width=3"}).err.toStdString(), message.toStdString());
    const QString newer = Path("newer.plk");
    ASSERT_TRUE(plk::test::WriteFileBytes(newer, R"({"format": "plakorin-layout", "version": 3})"));
    const CliRun r = RunTool({"render", newer, "-o", Path("x.png")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err,
              newer +
                  ": the document has version 3, newer than this program reads (2): open it with a "
                  "newer Plakorin\n");
    // Neither this render nor the one of the malformed document above may leave a picture behind.
    EXPECT_FALSE(QFile::exists(Path("x.png")));
}

TEST_F(CliSet, ADocumentsPicturesAreFoundFromAnyWorkingFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("site/pics"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("elsewhere"));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    // The bottom left pixel of the 20 by 20 picture is made black so that the green is not the
    // transparent colour; otherwise the pixel checked below would show the button instead.
    picture.setPixelColor(0, 19, Qt::black); // the corner names the picture's transparent colour
    ASSERT_TRUE(picture.save(Path("site/pics/p.png")));
    const QString doc = Path("site/shop.plk");
    ASSERT_EQ(RunTool({"new", doc}).code, 0);
    ASSERT_EQ(RunTool({"set", doc, "*.ImageFile=pics/p.png", "*.ImageX=5", "*.ImageY=5"}).code, 0);
    EXPECT_TRUE(ReadFileBytes(doc).contains("\"ImageFile\": \"pics/p.png\""));

    // The working folder belongs to the whole process. It is put back before the results are
    // asserted, because a failed ASSERT leaves the test at once and later tests would run in a
    // folder that is being deleted.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("elsewhere")));
    // The layout and the output are both given relative to the working folder, while pics/p.png
    // exists only below the document's folder. Looking it up from elsewhere would find nothing.
    const CliRun render =
        RunTool({"render", "../site/shop.plk", "--state", "over", "-o", "over.png"});
    const CliRun animated = RunTool({"export-animated", "../site/shop.plk", "-o", "a.gif"});
    QDir::setCurrent(old);
    ASSERT_EQ(render.code, 0) << render.err.toStdString();
    EXPECT_TRUE(render.err.isEmpty()) << render.err.toStdString();
    // The picture is placed at 5,5 and is 20 pixels wide and high, so it covers 5 to 24 both ways.
    // Pixel 10,10 of the button is pixel 5,5 of the picture, well inside the green.
    EXPECT_EQ(QImage(Path("elsewhere/over.png")).pixelColor(10, 10), QColor(10, 200, 30));
    EXPECT_EQ(animated.code, 0) << animated.err.toStdString();
    EXPECT_TRUE(animated.err.isEmpty()) << animated.err.toStdString();
}

} // namespace
} // namespace plk::cli
