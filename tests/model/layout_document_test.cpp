/*
 * Checks that layout sets pass through the JSON document form and back without loss, and that
 * faulty documents and assignments are refused with exact messages. RoundTrips is the shared core:
 * it writes a set, parses the text, compares the result with what AsDocumentKeepsIt predicts, then
 * writes again and compares the texts. Layout files, absurd records and generated extremes go
 * through it. Later tests pin the form of the text, defaults, paths relative to the document's
 * folder, the choice of format by file name, and edits through SetLayoutField. Records are mostly
 * compared as serialized bytes, so bytes after a text count too.
 */
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_fields.h"
#include "model/layout_file.h"
#include "platform/colors.h"
#include "platform/safe_file.h"
#include "support/absurd_records.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace plk {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// The ends of the 32-bit range are legal values for integers and colours; the refusal cases
// further down use the numbers one step outside it.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// What a document keeps of a record: a length byte beyond the capacity reads
// as the capacity, and a boolean byte as 0 or 1; every other byte stays.
TButtonLayout AsDocumentKeepsIt(TButtonLayout l) {
    for (const LayoutField& f : LayoutFields()) {
        // Reading the field as a boolean and storing it again turns a byte such as 0xC8 into 1,
        // which is all that true or false in the document can carry.
        if (f.Kind == FieldKind::Bool) SetFieldBool(l, f, FieldBool(l, f));
        if (f.Kind == FieldKind::Text || f.Kind == FieldKind::Path) {
            auto* p = reinterpret_cast<uint8_t*>(&l) + f.Offset;
            // The first byte of a text field is its length. With a capacity of 75, a stored 200
            // becomes 75 and a stored 12 stays 12; the characters themselves are not touched.
            p[0] = uint8_t(std::min<int>(p[0], f.Capacity));
        }
    }
    // The record came in by value, so the caller's copy still holds the raw bytes.
    return l;
}

// The three records are normalized separately and must stay in the order Default, Over, Down,
// since the braces fill the members by position.
TLayoutSet AsDocumentKeepsIt(const TLayoutSet& s) {
    return {AsDocumentKeepsIt(s.Default), AsDocumentKeepsIt(s.Over), AsDocumentKeepsIt(s.Down)};
}

::testing::AssertionResult RoundTrips(const TLayoutSet& set, const QString& folder = {}) {
    // The same folder goes to the writer and the parser: paths made relative to it on the way out
    // can only be made absolute again with the same one.
    const QByteArray json = LayoutDocumentJson(set, folder);
    const Result<TLayoutSet> back = ParseLayoutDocument(json, folder);
    if (!back)
        return ::testing::AssertionFailure() << back.message().toStdString() << "\n"
                                             << json.toStdString();
    // The parsed set is held against the normalized input, not the raw one, because oversized
    // lengths and odd boolean bytes cannot survive. Comparing serialized bytes also catches a
    // change in the bytes behind a text, which comparing field values would miss.
    if (SerializeLayoutFile(*back) != SerializeLayoutFile(AsDocumentKeepsIt(set)))
        return ::testing::AssertionFailure() << "records differ after\n" << json.toStdString();
    // Writing the parsed set again must give the identical text. This shows that the document form
    // is stable, so opening and saving a document without edits leaves no differences in it.
    if (LayoutDocumentJson(*back, folder) != json)
        return ::testing::AssertionFailure() << "second document differs";
    return ::testing::AssertionSuccess();
}

TEST(LayoutDocument, EveryLayoutFileOfTheTestsRoundTrips) {
    int files = 0;
    // The search starts from the source tree, not the working directory, and descends into
    // subfolders, so a new sample layout is picked up without a change here.
    QDirIterator it(QStringLiteral(PLAKORIN_SOURCE_DIR "/tests"), {QStringLiteral("*.PL4")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const auto read = ReadLayoutFile(path);
        ASSERT_TRUE(read.ok()) << path.toStdString();
        EXPECT_TRUE(RoundTrips(*read)) << path.toStdString();
        ++files;
    }
    // Without this floor the loop would pass with nothing tested if the folder were missing or the
    // name filter matched no file.
    EXPECT_GE(files, 6);
    for (const test::AbsurdRecord& r : test::AbsurdRecords())
        EXPECT_TRUE(RoundTrips(test::AbsurdLayouts(r)));
}

TEST(LayoutDocument, AFileThisProgramWritesComesBackByteForByte) {
    // Texts shortened in place leave their old bytes behind, as the editor does.
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QStringLiteral("Buy");
    set.Over.Text1Effect.FontName = QStringLiteral("DejaVu");
    // The long name is stored first only so that the short one leaves its tail in the field. Those
    // leftover bytes have to travel through the document for the final byte comparison to hold.
    set.Down.ImageFile = QStringLiteral("/pictures/a-long-name.png");
    set.Down.ImageFile = QStringLiteral("/p.png");
    QTemporaryDir dir;
    const QString pl4 = dir.filePath("a.PL4"), plk = dir.filePath("a.plk"),
                  back = dir.filePath("b.PL4");
    ASSERT_TRUE(WriteLayoutFile(pl4, set));
    // The set goes from a.PL4 to a.plk to b.PL4. Reading the first file again, rather than using
    // the set in memory, puts both formats in the chain.
    ASSERT_TRUE(WriteLayoutDocument(plk, *ReadLayoutFile(pl4)));
    ASSERT_TRUE(WriteLayoutFile(back, *ReadAnyLayout(plk)));
    EXPECT_EQ(ReadFileBytes(back), ReadFileBytes(pl4));
}

// Every field at its extremes, in every state, with random bytes after the texts.
TEST(LayoutDocument, GeneratedRecordsAtTheExtremesRoundTrip) {
    // The seed is fixed, so a failing round number points to the same records on the next run.
    std::mt19937 random(28);
    // Byte values 0 to 255 in order, so an index into this string equals the byte found there.
    std::string every1252;
    for (int b = 0; b < 256; ++b)
        every1252 += char(b);
    // The two ends, a neighbour of the lower one, and the values around zero, where sign handling
    // would go wrong.
    const int32_t ints[] = {kMin, kMin + 1, -1, 0, 1, kMax};
    // Mixes the forms a colour can take in the text: 0xFFFFFF is the largest value that fits six
    // hexadecimal digits and 0x1000000 the first that does not, beside named colours and plain
    // negative numbers.
    const int32_t colors[] = {kMin,      -1,        0,        0xFFFFFF,        0x1000000, clNone,
                              clDefault, clBtnFace, clInfoBk, SystemColor(25), kMax};
    for (int round = 0; round < 40; ++round) {
        TLayoutSet set;
        // The whole record is filled with noise before the fields are set. The second loop
        // overwrites the numbers, booleans and used text bytes, so the noise that remains lies
        // behind the texts, as leftovers the document has to keep.
        for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down}) {
            auto* bytes = reinterpret_cast<uint8_t*>(l);
            for (size_t i = 0; i < sizeof *l; ++i)
                bytes[i] = uint8_t(random());
        }
        for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down}) {
            for (const LayoutField& f : LayoutFields()) {
                // One draw per field, taken whatever its kind, serves as list index, boolean, text
                // length and starting character.
                const unsigned pick = random();
                switch (f.Kind) {
                case FieldKind::Int:
                    SetFieldInt(*l, f, ints[pick % std::size(ints)]);
                    break;
                case FieldKind::Color:
                    SetFieldInt(*l, f, colors[pick % std::size(colors)]);
                    break;
                case FieldKind::Choice:
                    // The range runs from one below the first choice to one above the last. With
                    // three names the draw is 0 to 4 and the stored value -1 to 3, so numbers
                    // without a name are covered too.
                    SetFieldInt(*l, f, int32_t(pick % (f.Choices.size() + 2)) - 1);
                    break;
                case FieldKind::Bool:
                    SetFieldBool(*l, f, pick % 2);
                    break;
                case FieldKind::Text:
                case FieldKind::Path: {
                    // Full, empty or partly filled with any of the 256 bytes.
                    const int length = round % 3 == 0 ? f.Capacity : int(pick % (f.Capacity + 1u));
                    auto* p = reinterpret_cast<uint8_t*>(l) + f.Offset;
                    p[0] = uint8_t(length);
                    // Steps of 7 share no factor with 256, so neighbouring characters differ and a
                    // text of up to 256 characters never repeats a byte. Starting at 250, the
                    // bytes are 250, 1, 8 and so on.
                    for (int i = 0; i < length; ++i)
                        p[1 + i] = uint8_t(every1252[(pick + i * 7u) % 256]);
                    break;
                }
                }
            }
        }
        // The first pass gives no folder, so the random paths are taken as they are. The set is
        // changed for the second pass only after this.
        ASSERT_TRUE(RoundTrips(set)) << "round " << round;
        // Beside a document, the record's paths are absolute, and some lie beneath its folder.
        const std::string_view folder = "/some/folder/";
        // Counts the paths of at least two characters over all three records; its parity decides
        // which of them are placed beneath the folder.
        int n = 0;
        for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down})
            for (const LayoutField& f : LayoutFields()) {
                auto* p = reinterpret_cast<uint8_t*>(l) + f.Offset;
                // The kind is tested first because the byte at this offset is a length only in
                // text fields. Paths of zero or one character are left alone, as they need no
                // folder.
                if (f.Kind != FieldKind::Path || p[0] < 2) continue;
                // Odd-numbered paths get the 13 characters of the folder written over their start,
                // provided at least one character remains behind it. The others, and odd ones that
                // are too short, only get a leading slash. The lengths do not change.
                if (++n % 2 && p[0] > folder.size())
                    std::memcpy(p + 1, folder.data(), folder.size());
                else
                    p[1] = '/';
            }
        ASSERT_TRUE(RoundTrips(set, QStringLiteral("/some/folder"))) << "round " << round;
        // Only rounds 0, 3, 6 and so on are judged, since there the paths are full and the
        // odd-numbered ones do lie beneath the folder. Fewer occurrences of the folder than paths
        // means that some were written relative. In other rounds the remainder alone makes the
        // condition true.
        EXPECT_TRUE(round % 3 || LayoutDocumentJson(set, "/some/folder").count("/some/folder/") < n)
            << round;
    }
}

TEST(LayoutDocument, IsWrittenInRecordOrderWithTwoSpacesAndAFinalNewline) {
    const QByteArray json = LayoutDocumentJson(DefaultLayoutSet());
    // The opening is compared as literal text, which fixes the order of the keys, the indentation
    // and the nesting of a group at once.
    EXPECT_TRUE(json.startsWith(
        "{\n  \"format\": \"plakorin-layout\",\n  \"version\": 1,\n  \"default\": {\n"
        "    \"Text1Effect\": {\n      \"FontName\": \"Arial\",\n      \"FontSize\": 16,\n"));
    EXPECT_TRUE(json.endsWith("    \"Text2BackgroundFile\": \"\"\n  }\n}\n"));
    EXPECT_TRUE(json.contains("\n    \"Shape\": \"Rectangle\",\n"));
    EXPECT_TRUE(json.contains("\n    \"BackgroundColor\": \"#0000ff\",\n")); // clBlue
    // The states must follow the order of the records, so that two documents can be compared line
    // by line.
    EXPECT_LT(json.indexOf("\"default\""), json.indexOf("\"over\""));
    EXPECT_LT(json.indexOf("\"over\""), json.indexOf("\"down\""));
    EXPECT_FALSE(json.contains('\t'));
}

TEST(LayoutDocument, ChangingOneFieldChangesOneLine) {
    const TLayoutSet base = DefaultLayoutSet();
    // The unchanged document is split once and serves as the reference for each field in turn.
    const QList<QByteArray> before = LayoutDocumentJson(base).split('\n');
    for (const LayoutField& f : LayoutFields()) {
        // Starting from a fresh copy each time keeps the changes from adding up; otherwise the
        // second field would already show two differing lines.
        TLayoutSet changed = base;
        switch (f.Kind) {
        case FieldKind::Int:
        case FieldKind::Color:
        case FieldKind::Choice:
            // One more than the default is certain to differ, and a choice that thereby leaves its
            // named range is simply written as a number.
            SetFieldInt(changed.Over, f, FieldInt(changed.Over, f) + 1);
            break;
        case FieldKind::Bool:
            SetFieldBool(changed.Over, f, !FieldBool(changed.Over, f));
            break;
        case FieldKind::Text:
        case FieldKind::Path:
            SetFieldText(changed.Over, f, QStringLiteral("ab"));
            // Shortening a text leaves the end of the old one behind it, and leftovers that are
            // not zero get an entry of their own under UnusedBytes. Clearing them keeps the change
            // to a single line.
            std::memset(FieldLeftoverData(changed.Over, f), 0,
                        FieldLeftover(changed.Over, f).size());
            break;
        }
        const QList<QByteArray> after = LayoutDocumentJson(changed).split('\n');
        // Equal line counts come first, because the loop below pairs lines by index. An added or
        // lost line would shift all that follow and could run past the end.
        ASSERT_EQ(after.size(), before.size()) << f.Key().toStdString();
        int differing = 0;
        for (int i = 0; i < before.size(); ++i)
            differing += before[i] != after[i];
        EXPECT_EQ(differing, 1) << f.Key().toStdString();
    }
}

TEST(LayoutDocument, MissingFieldsTakeTheDefaultsOfANewLayout) {
    // Only one state is given, and its nested group holds a single field. The defaults must
    // therefore fill in at three levels: whole states, fields of a state and fields of a group.
    const auto read = ParseLayoutDocument(R"({"format": "plakorin-layout", "version": 1,
        "over": {"Width": 180, "Text1Effect": {"FontSize": 20}}})");
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    TLayoutSet expected = DefaultLayoutSet();
    expected.Over.Width = 180;
    expected.Over.Text1Effect.FontSize = 20;
    EXPECT_EQ(SerializeLayoutFile(*read), SerializeLayoutFile(expected));
}

TEST(LayoutDocument, ReadsNamesNumbersAndUnicodeText) {
    const auto read =
        ParseLayoutDocument(QString::fromUtf8(R"({"format": "plakorin-layout", "version": 1,
        "default": {"Shape": 2, "GradientType": "Neo", "BackgroundColor": "clBtnFace",
                    "ShadowColor": "#A0b0C0", "OutlineColor": "clRed", "GradientColor": -5,
                    "Text1": "Caf\u00e9 \u20ac\u0153", "Text2": "tab\tend",
                    "Text1Effect": {"Site": "Raised", "ShadowStyle": 7, "GradientStyle": "Vertical"}}})")
                                .toUtf8());
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    const TButtonLayout& l = read->Default;
    // Choices are accepted as a number or as a name: 2 is taken directly, while \"Neo\" is looked
    // up and gives 13.
    EXPECT_EQ(l.Shape, 2);
    EXPECT_EQ(l.GradientType, 13);
    EXPECT_EQ(l.BackgroundColor, clBtnFace);
    // Hexadecimal digits may mix upper and lower case, and the pairs stand for red, green and blue
    // in that order.
    EXPECT_EQ(l.ShadowColor, RGB(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(l.OutlineColor, clRed);
    EXPECT_EQ(l.GradientColor, -5);
    // The record holds Windows-1252, one byte per character: the e with acute is E9, the euro sign
    // 80 and the oe ligature 9C. The text has five JSON escapes or letters more than a plain byte
    // copy would explain, so it is decoded first and then converted.
    EXPECT_EQ(l.Text1.Bytes(), std::string_view("Caf\xe9 \x80\x9c"));
    EXPECT_EQ(l.Text2.ToQString(), QStringLiteral("tab\tend"));
    EXPECT_EQ(l.Text1Effect.Site, 2);
    // Style 7 has no name, yet as a number it is read and, further down, written back as 7, so
    // values unknown to the table are not lost.
    EXPECT_EQ(l.Text1Effect.ShadowStyle, 7);
    EXPECT_EQ(l.Text1Effect.GradientStyle, 1);
    // Written back as UTF-8, the tab escaped.
    const QByteArray json = LayoutDocumentJson(*read);
    EXPECT_TRUE(json.contains(QStringLiteral("\"Text1\": \"Caf\u00e9 \u20ac\u0153\"").toUtf8()));
    EXPECT_TRUE(json.contains("\"Text2\": \"tab\\tend\""));
    EXPECT_TRUE(json.contains("\"ShadowStyle\": 7"));
    EXPECT_TRUE(json.contains("\"BackgroundColor\": \"clBtnFace\""));
}

TEST(LayoutDocument, BadDocumentsAreRefusedWithWhatIsWrong) {
    // Wraps the fields of one state in an otherwise valid document. The text before them is 56
    // characters long, so they start at column 57; that is how the second \"Width\" of the
    // duplicate case comes to stand at column 84.
    const auto doc = [](const char* state) {
        return QByteArray(R"({"format": "plakorin-layout", "version": 1, "default": {)") + state +
               "}}";
    };
    struct Case {
        QByteArray json;
        const char* message;
    };
    // The expected messages also fix the order of the checks. The document with version 3 contains
    // an unknown field too, but must be refused for its version, since a newer version may well
    // have fields this one lacks.
    const Case cases[] = {
        {"{\n  \"format\": \"plakorin-layout\",\n  \"version\": 1\n  \"over\": {}\n}\n",
         "line 4, column 4: unterminated object"},
        {"{\"format\": \"plakorin-layout\", \"text\": \"caf\xc3\xa9 \n",
         "line 2, column 1: unterminated string"},
        {"", "line 1, column 1: illegal value"},
        {"[1, 2]", "not a layout document: the text is no JSON object"},
        {R"({"version": 1})", "not a layout document: \"format\": \"plakorin-layout\" is missing"},
        {R"({"format": "plakorin-layoot", "version": 1})",
         "format: \"plakorin-layoot\" is not \"plakorin-layout\""},
        {R"({"format": "plakorin-layout"})", "\"version\" is missing"},
        {R"({"format": "plakorin-layout", "version": "1"})", "version: \"1\" is not an integer"},
        {R"({"format": "plakorin-layout", "version": 0})", "version: 0 is out of range (1 to 2)"},
        {R"({"format": "plakorin-layout", "version": 3, "default": {"Wobble": 1}})",
         "the document has version 3, newer than this program reads (2): open it with a newer "
         "Plakorin"},
        {R"({"format": "plakorin-layout", "version": 1, "hover": {}})", "unknown field \"hover\""},
        {R"({"format": "plakorin-layout", "version": 1, "down": 3})", "down: 3 is not an object"},
        {doc(R"("Widht": 3)"), "unknown field \"default.Widht\""},
        {doc(R"("Text1Effect.FontSize": 3)"), "unknown field \"default.Text1Effect.FontSize\""},
        {doc(R"("Text1Effect": {"Size": 3})"), "unknown field \"default.Text1Effect.Size\""},
        {doc(R"("Text1Effect": [])"), "default.Text1Effect: an array is not an object"},
        {doc(R"("Width": "wide")"), "default.Width: \"wide\" is not an integer"},
        {doc(R"("Width": 1.5)"), "default.Width: 1.5 is not an integer"},
        {doc(R"("Width": 2147483648)"),
         "default.Width: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {doc(R"("Height": -2147483649)"),
         "default.Height: -2147483649 is out of range (-2147483648 to 2147483647)"},
        {doc(R"("UseShadow": 1)"), "default.UseShadow: 1 is not true or false"},
        {doc(R"("Shape": "Oval")"), "default.Shape: \"Oval\" is not one of Rectangle, "
                                    "RoundedRectangle, Ellipse (or their numbers 0 to 2)"},
        {doc(R"("Text1Effect": {"ShadowStyle": null})"),
         "default.Text1Effect.ShadowStyle: null is not one of None, Sharp, Diffuse (or their "
         "numbers 0 to 2)"},
        {doc(R"("BackgroundColor": "#12345")"),
         "default.BackgroundColor: \"#12345\" is not a colour (\"#rrggbb\", a colour name such as "
         "\"clBtnFace\" "
         "or \"clNone\", or an integer from -2147483648 to 2147483647)"},
        {doc(R"("ShadowColor": 4294967295)"),
         "default.ShadowColor: 4294967295 is out of range (-2147483648 to 2147483647)"},
        {doc(R"("Text1": 12)"), "default.Text1: 12 is not a string"},
        {doc(R"("StateTag": "abcde")"),
         "default.StateTag: \"abcde\" has 5 characters, at most 4 fit"},
        // A text line holds any characters; a font's name still only those of Windows-1252.
        {doc("\"Text2Effect\": {\"FontName\": \"\xc4\x80x\"}"),
         "default.Text2Effect.FontName: \"\xc4\x80x\" holds \"\xc4\x80\" (U+0100), which a layout "
         "cannot store: text is limited to the characters of Windows-1252"},
        {doc(R"("UnusedBytes": {"Width": "00"})"),
         "unknown field \"default.UnusedBytes.Width\": only text fields keep unused bytes"},
        {doc(R"("UnusedBytes": {"FormatTag": "0g"})"),
         "default.UnusedBytes.FormatTag: \"0g\" is not a string of hexadecimal byte pairs"},
        // A field given twice would leave one of its values unread.
        {doc(R"("Width": 100, "Height": 9, "Width": 200)"),
         "line 1, column 84: the field \"default.Width\" is given twice"},
        {"{\"format\": \"plakorin-layout\",\n \"version\": 1,\n \"over\": {\"Text1Effect\": "
         "{\"Bold\": true, "
         "\"B\\u006fld\": false}}}",
         "line 3, column 41: the field \"over.Text1Effect.Bold\" is given twice"},
        {R"({"format": "plakorin-layout", "version": 1, "version": 1})",
         "line 1, column 45: the field \"version\" is given twice"},
        {doc(R"("UnusedBytes": {"FormatTag": "010203"})"),
         "default.UnusedBytes.FormatTag: \"010203\" holds 3 bytes, at most 2 fit after the text"},
    };
    for (const Case& c : cases) {
        const auto read = ParseLayoutDocument(c.json);
        ASSERT_FALSE(read.ok()) << c.json.toStdString();
        // Messages are compared in full, including the path of the field, because that path is
        // what leads a user to the faulty place.
        EXPECT_EQ(read.message().toStdString(), c.message) << c.json.toStdString();
    }
    // One character more than the 75 that fit. The message still reports the full count of 76, but
    // quotes only the first 57 characters and an ellipsis.
    const QByteArray tooLong = doc(("\"Text1\": \"" + std::string(76, 'x') + "\"").c_str());
    EXPECT_EQ(ParseLayoutDocument(tooLong).message(),
              QStringLiteral("default.Text1: \"%1...\" has 76 characters, at most 75 fit")
                  .arg(QString(57, 'x')));
}

TEST(LayoutDocument, PathsBeneathTheFolderAreRelativeAndFollowTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("one/pics"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("two"));
    TLayoutSet set = DefaultLayoutSet();
    // This picture lies beneath the folder the document will be written to, so its name can be
    // shortened to the part after that folder.
    set.Default.ImageFile = dir.filePath("one/pics/a.png");
    set.Over.Text1BackgroundFile = QStringLiteral("/elsewhere/t.bmp");
    set.Down.Text2BackgroundFile = QStringLiteral("x");         // one character: no picture, kept
    // Drive letters and double backslashes mark a full path as well. Taken for relative names,
    // these two would come back with the document's folder in front.
    set.Over.ImageFile = QStringLiteral("C:\\Pictures\\b.bmp"); // made on Windows
    set.Over.Text2BackgroundFile = QStringLiteral("\\\\server\\share\\t.bmp");
    const QString first = dir.filePath("one/l.plk");
    ASSERT_TRUE(WriteLayoutDocument(first, set));
    const QByteArray json = ReadFileBytes(first);
    EXPECT_TRUE(json.contains("\"ImageFile\": \"pics/a.png\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"Text1BackgroundFile\": \"/elsewhere/t.bmp\""));
    EXPECT_TRUE(json.contains("\"Text2BackgroundFile\": \"x\""));

    // Moved with its pictures, it finds them in the new place.
    ASSERT_TRUE(QFile::rename(first, dir.filePath("two/l.plk")));
    const auto read = ReadAnyLayout(dir.filePath("two/l.plk"));
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    // The relative name is now joined to the new folder, while the absolute, one-character and
    // Windows paths below come back unchanged.
    EXPECT_EQ(read->Default.ImageFile.ToQString(), dir.filePath("two/pics/a.png"));
    EXPECT_EQ(read->Over.Text1BackgroundFile.ToQString(), QStringLiteral("/elsewhere/t.bmp"));
    EXPECT_EQ(read->Down.Text2BackgroundFile.ToQString(), QStringLiteral("x"));
    EXPECT_EQ(read->Over.ImageFile.ToQString(), QStringLiteral("C:\\Pictures\\b.bmp"));
    EXPECT_EQ(read->Over.Text2BackgroundFile.ToQString(),
              QStringLiteral("\\\\server\\share\\t.bmp"));

    // A relative path whose full name the record cannot hold is refused.
    const QString deep = dir.filePath(QString(200, 'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString name = deep + "/l.plk";
    // The text is put together by hand, as no record could hold the full path from which the
    // writer would derive this relative one.
    ASSERT_TRUE(WriteFileBytes(name, R"({"format": "plakorin-layout", "version": 1,
        "down": {"ImageFile": ")" + QByteArray(70, 'p') +
                                         R"("}})"));
    // The name as it would stand in the record; the message must give it whole, with its length,
    // beside the shortened relative one.
    const QString resolved = deep + "/" + QString(70, 'p');
    EXPECT_EQ(
        ReadAnyLayout(name).message().toStdString(),
        QStringLiteral(
            "down.ImageFile: \"%1...\" names \"%2\", which has %3 characters, at most 255 fit")
            .arg(QString(57, 'p'), resolved)
            .arg(resolved.size())
            .toStdString());
}

TEST(LayoutDocument, FilesAreReadAndWrittenByTheirName) {
    QTemporaryDir dir;
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Width = 321;
    for (const char* name : {"a.plk", "b.PLK", "c.PL4", "d.pl4"}) {
        const QString path = dir.filePath(name);
        ASSERT_TRUE(WriteAnyLayout(path, set)) << name;
        // The first two bytes tell the formats apart on disk, independently of the reader.
        const bool isDocument = ReadFileBytes(path).startsWith("{\n");
        EXPECT_EQ(isDocument, IsLayoutDocumentName(path)) << name;
        EXPECT_EQ(ReadAnyLayout(path)->Default.Width, 321) << name;
    }
    EXPECT_EQ(ReadAnyLayout(dir.filePath("none.plk")).message(), QStringLiteral("File not found"));
    const QString big = dir.filePath("big.plk");
    // Two mebibytes of blanks. The size must be refused before any parsing, otherwise the message
    // would be a syntax error.
    ASSERT_TRUE(WriteFileBytes(big, QByteArray(2 << 20, ' ')));
    EXPECT_EQ(ReadAnyLayout(big).message(), kFileTooLarge);
    // A failed write leaves the old document.
    const QString kept = dir.filePath("kept.plk");
    ASSERT_TRUE(WriteAnyLayout(kept, set));
    EXPECT_FALSE(WriteLayoutDocument(dir.filePath("missing/x.plk"), set).ok());
    EXPECT_EQ(ReadAnyLayout(kept)->Default.Width, 321);
}

TEST(LayoutDocument, SetChangesTheNamedFieldsOnly) {
    struct Case {
        const char* field;
        QString value;
        // Makes the same edit directly on the records, so the result of SetLayoutField is checked
        // against plain assignments.
        std::function<void(TLayoutSet&)> expect;
    };
    const Case cases[] = {
        // The old text's last bytes are cleared.
        {"default.Text1", "Buy",
         [](TLayoutSet& s) {
             s.Default.Text1 = QStringLiteral("Buy");
             // Assignment alone would leave the bytes \"Buyault\" with a length of 3.
             // SetLayoutField clears what follows the new text, so the expected record has to be
             // cleared by hand.
             std::memset(s.Default.Text1.Chars + 3, 0, 4); // "ault" of "Default"
         }},
        {"*.Width", "180",
         [](TLayoutSet& s) { s.Default.Width = s.Over.Width = s.Down.Width = 180; }},
        {"over.Text1Effect.FontSize", "20",
         [](TLayoutSet& s) { s.Over.Text1Effect.FontSize = 20; }},
        {"down.Shape", "Ellipse", [](TLayoutSet& s) { s.Down.Shape = 2; }},
        {"down.Shape", "1", [](TLayoutSet& s) { s.Down.Shape = 1; }},
        {"over.BackgroundColor", "#102030",
         [](TLayoutSet& s) { s.Over.BackgroundColor = RGB(0x10, 0x20, 0x30); }},
        {"over.BackgroundColor", "clBtnFace",
         [](TLayoutSet& s) { s.Over.BackgroundColor = clBtnFace; }},
        {"default.UseShadow", "false", [](TLayoutSet& s) { s.Default.UseShadow = false; }},
        {"default.Text2", "42", [](TLayoutSet& s) { s.Default.Text2 = QStringLiteral("42"); }},
        {"default.Text2", "", [](TLayoutSet& s) { s.Default.Text2 = QString(); }},
        {"*.Text2Effect.Site", "Lowered",
         [](TLayoutSet& s) {
             s.Default.Text2Effect.Site = s.Over.Text2Effect.Site = s.Down.Text2Effect.Site = 1;
         }},
        {"default.ImageFile", "pics/a.png",
         [](TLayoutSet& s) { s.Default.ImageFile = QStringLiteral("/docs/pics/a.png"); }},
        {"default.ImageFile", "/abs/a.png",
         [](TLayoutSet& s) { s.Default.ImageFile = QStringLiteral("/abs/a.png"); }},
    };
    for (const Case& c : cases) {
        // Both sets start from the same defaults and are compared whole, so a change to a field
        // that was not named would show up.
        TLayoutSet set = DefaultLayoutSet(), expected = DefaultLayoutSet();
        c.expect(expected);
        // The folder is used for relative picture names only: pics/a.png is stored as
        // /docs/pics/a.png, and /abs/a.png stays as given.
        const Status s =
            SetLayoutField(set, QString::fromLatin1(c.field), c.value, QStringLiteral("/docs"));
        ASSERT_TRUE(s.ok()) << c.field << ": " << s.message().toStdString();
        EXPECT_EQ(SerializeLayoutFile(set), SerializeLayoutFile(expected))
            << c.field << "=" << c.value.toStdString();
    }

    const QString unknown =
        QStringLiteral(": a field is STATE.NAME, with STATE default, over, down or * (all three) "
                       "and NAME as in the "
                       "document, such as default.Text1 or over.Text1Effect.FontSize, or "
                       "SmoothEdges");
    const std::pair<const char*, QString> bad[][1] = {
        {{"Width=10", "unknown field \"Width\"" + unknown}},
        {{"hover.Width=10", "unknown field \"hover.Width\"" + unknown}},
        {{"over.Widht=10", "unknown field \"over.Widht\"" + unknown}},
        {{"over.UnusedBytes=00", "unknown field \"over.UnusedBytes\"" + unknown}},
        {{"*.Width=wide", "*.Width: \"wide\" is not an integer"}},
        {{"over.Width=99999999999",
          "over.Width: 99999999999 is out of range (-2147483648 to 2147483647)"}},
        {{"down.UseOutline=yes", "down.UseOutline: \"yes\" is not true or false"}},
        {{"down.StateTag=12345", "down.StateTag: \"12345\" has 5 characters, at most 4 fit"}},
    };
    for (const auto& [b] : bad) {
        const QString assignment = QString::fromLatin1(b.first);
        // Splits at the first equals sign, so \"*.Width=wide\" gives the field \"*.Width\" and the
        // value \"wide\".
        const qsizetype eq = assignment.indexOf('=');
        TLayoutSet set = DefaultLayoutSet();
        const Status s = SetLayoutField(set, assignment.left(eq), assignment.mid(eq + 1));
        EXPECT_EQ(s.message(), b.second) << b.first;
        // A refused assignment must leave the set as it was, also with the star, where none of the
        // three states may have been changed.
        EXPECT_EQ(SerializeLayoutFile(set), SerializeLayoutFile(DefaultLayoutSet())) << b.first;
    }
}

} // namespace
} // namespace plk
