/*
 * Keeps the published JSON schema and the program's own reader and writer in agreement. The first
 * test walks the program's field list and looks each field up in the schema. The second writes
 * documents into a good and a bad folder, requires the program to refuse the bad ones itself, and
 * then lets a Python script judge both folders by the schema. A field or rule that is changed on
 * one side only therefore fails here.
 */
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_fields.h"
#include "model/layout_file.h"
#include "support/absurd_records.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace plk {
namespace {

const QString kSchema = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/plakorin-layout.schema.json");

// Text that is not valid JSON gives an empty object instead of an error; the caller's check that
// the state has properties catches that.
QJsonObject SchemaObject() {
    return QJsonDocument::fromJson(test::ReadFileBytes(kSchema)).object();
}

// The schema lists the same fields as the program, each with its kind.
TEST(LayoutDocumentSchema, NamesEveryFieldOfTheRecordWithItsKind) {
    const QJsonObject defs = SchemaObject()["$defs"].toObject();
    const QJsonObject state = defs["state"].toObject()["properties"].toObject();
    const QJsonObject effect = defs["textEffect"].toObject()["properties"].toObject();
    ASSERT_FALSE(state.isEmpty());
    int listed = 0;
    for (const LayoutField& f : LayoutFields()) {
        // A field with a group belongs to a text effect and is looked up there. A name missing
        // from the schema gives an empty reference, which then matches none of the expected ones,
        // so it fails without a check of its own.
        const QJsonObject entry = (f.Group ? effect : state)[QLatin1String(f.Name)].toObject();
        const QString ref = entry["$ref"].toString();
        switch (f.Kind) {
        case FieldKind::Int:
            EXPECT_EQ(ref, "#/$defs/int32") << f.Name;
            break;
        case FieldKind::Color:
            EXPECT_EQ(ref, "#/$defs/color") << f.Name;
            break;
        case FieldKind::Bool:
            EXPECT_EQ(ref, "#/$defs/boolean") << f.Name;
            break;
        case FieldKind::Path:
            EXPECT_EQ(ref, "#/$defs/path") << f.Name;
            break;
        case FieldKind::Text: {
            // The text lines hold any characters; the other texts only Windows-1252's.
            const bool line =
                !f.Group && (qstrcmp(f.Name, "Text1") == 0 || qstrcmp(f.Name, "Text2") == 0);
            EXPECT_EQ(ref, line ? QStringLiteral("#/$defs/line")
                                : QStringLiteral("#/$defs/text%1").arg(f.Capacity))
                << f.Name;
            break;
        }
        case FieldKind::Choice: {
            // "#/$defs/" is 8 characters long, so what remains is the name of the definition. Its
            // first alternative lists the choice names.
            const QJsonArray names =
                defs[ref.mid(8)].toObject()["anyOf"].toArray()[0].toObject()["enum"].toArray();
            // The counts are compared first because the loop uses one index for both lists. The
            // names must also be in the same order.
            ASSERT_EQ(size_t(names.size()), f.Choices.size()) << f.Name;
            for (size_t i = 0; i < f.Choices.size(); ++i)
                EXPECT_EQ(names[qsizetype(i)].toString(), f.Choices[i]);
            break;
        }
        }
        ++listed;
    }
    // The groups, UnusedBytes and the record's own fields; the effect's 17
    // and the font file only a document keeps.
    EXPECT_EQ(state.size(), 28 + 2 + 1);
    EXPECT_EQ(effect.size(), 17 + 1);
    EXPECT_EQ(effect["FontFile"].toObject()["$ref"].toString(), "#/$defs/fontFile");
    // The list has the 28 fields of the record once and the 17 of the effect once for each of the
    // two lines: 28 + 34 = 62. Together with the sizes above, this catches a field that only the
    // schema has.
    EXPECT_EQ(listed, 62);
}

// The assertion leaves only this helper when a write fails. The test goes on, already marked as
// failed.
void WriteDocument(const QString& folder, const QString& name, const QByteArray& json) {
    ASSERT_TRUE(
        test::WriteFileBytes(folder + QLatin1Char('/') + name + QStringLiteral(".plk"), json));
}

TEST(LayoutDocumentSchema, ARealValidatorAcceptsWrittenDocumentsAndRefusesBadOnes) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good"), bad = dir.filePath("bad");
    ASSERT_TRUE(QDir().mkpath(good) && QDir().mkpath(bad));

    // Counts the documents and names their files at the same time; the total is compared with the
    // script's report at the end.
    int n = 0;
    const auto keep = [&](const TLayoutSet& set) {
        WriteDocument(good, QString::number(++n), LayoutDocumentJson(set, QStringLiteral("/docs")));
    };
    keep(DefaultLayoutSet());
    QDirIterator it(QStringLiteral(PLAKORIN_SOURCE_DIR "/tests"), {QStringLiteral("*.PL4")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        keep(*ReadLayoutFile(it.next()));
    for (const test::AbsurdRecord& r : test::AbsurdRecords())
        keep(test::AbsurdLayouts(r));
    // A fixed seed gives the same records on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 10; ++i) {
        TLayoutSet set;
        for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down}) {
            auto* bytes = reinterpret_cast<uint8_t*>(l);
            // The random bytes give string lengths beyond their capacity, flags other than 0 and
            // 1, and numbers outside their lists. The writer must still produce a document that
            // the schema accepts.
            for (size_t b = 0; b < sizeof *l; ++b)
                bytes[b] = uint8_t(random());
        }
        keep(set);
    }
    // A document a person writes, with names, numbers and left-out fields.
    WriteDocument(good, "extras",
                  R"({"format": "plakorin-layout", "version": 2, "SmoothEdges": true,
        "over": {"Text1": "\u041f\u0440\u0438\u0432\u0435\u0442 \u05e9\u05dc\u05d5\u05dd",
                 "Text2Effect": {"FontFile": "fonts/Brand.woff2"}}})");
    // Counts the document just written. The "hand" document that follows is not counted here,
    // which is why the final check expects n + 1.
    ++n;
    WriteDocument(good, "hand", R"({"format": "plakorin-layout", "version": 1,
        "over": {"Shape": 1, "BackgroundColor": "clRed", "Text1": "Caf\u00e9", "ImageFile": "pics/a.png",
                 "Text1Effect": {"Site": "Raised"}}})");

    const char* refused[] = {
        R"({"version": 1})",
        R"({"format": "plakorin-layout", "version": 3})",
        R"({"format": "plakorin-layout", "version": 1, "hover": {}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Widht": 3}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Width": "wide"}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Width": 2147483648}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Shape": "Oval"}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"BackgroundColor": "#12345"}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"UseShadow": 1}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"StateTag": "12345"}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Text1Effect": {"FontName": "\u0100"}}})",
        R"({"format": "plakorin-layout", "version": 2, "SmoothEdges": 1})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"Text1Effect": {"Size": 3}}})",
        R"({"format": "plakorin-layout", "version": 1, "default": {"UnusedBytes": {"Width": "00"}}})",
    };
    int r = 0;
    for (const char* json : refused) {
        // Checking the program's own verdict first separates the two sides: if this passes and the
        // script fails, the schema is the one that is too lenient.
        ASSERT_FALSE(ParseLayoutDocument(json).ok()) << json; // the program refuses it too
        WriteDocument(bad, QString::number(++r), json);
    }

    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(PLAKORIN_SOURCE_DIR "/tests/model/validate_layout_documents.py"),
                  kSchema, good, bad});
    // Two minutes are allowed, since Qt waits only 30 seconds by default. The wait also fails when
    // python3 cannot be started.
    ASSERT_TRUE(python.waitForFinished(120000));
    const QString out =
        QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    EXPECT_EQ(python.exitCode(), 0) << out.toStdString();
    // The exit code alone would not show that the script had looked at each file, so the counts
    // are compared as well. With the fourteen documents above it has to report 14 refused.
    EXPECT_TRUE(out.contains(QStringLiteral("%1 valid, %2 refused, 0 failures").arg(n + 1).arg(r)))
        << out.toStdString();
}

} // namespace
} // namespace plk
