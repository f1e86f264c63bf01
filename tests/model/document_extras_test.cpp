/*
 * Follows the data that a layout set keeps beside its fixed-size records: line texts outside
 * Windows-1252, font file paths and the smooth edges setting. The tests put such data in through
 * SetLineText and SetLayoutField, read it back with LineText, and carry it through the JSON
 * document, which keeps it, and the .PL4 file, which refuses it. Throughout, the record holds a
 * readable substitute for the text, and an extra exists only while the record alone would lose
 * something.
 */
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

const QString kRussian = QStringLiteral("Привет, мир");

// The extras are spread over the three states and both lines, so a test can tell whether each is
// attributed to the right button. The texts go in through SetLineText, which also leaves the
// question-mark copies in the records.
TLayoutSet WithEveryExtra() {
    TLayoutSet set = DefaultLayoutSet();
    SetLineText(set, bstOver, 1, kRussian);
    SetLineText(set, bstDown, 2, QStringLiteral("שלום 42"));
    set.Extras.Default.Line2.FontFile = QStringLiteral("/docs/fonts/Brand.woff2");
    set.Extras.SmoothEdges = true;
    return set;
}

TEST(DocumentExtras, ATextOutsideWindows1252IsKeptBesideARecordCopyOfQuestionMarks) {
    TLayoutSet set = DefaultLayoutSet();
    SetLineText(set, bstOver, 1, QStringLiteral("Café ok"));
    EXPECT_TRUE(set.Extras.Empty()); // the record holds it whole
    EXPECT_EQ(set.Over.Text1.ToQString(), QStringLiteral("Café ok"));

    SetLineText(set, bstOver, 1, QStringLiteral("Да 1"));
    EXPECT_EQ(LineText(set, bstOver, 1), QStringLiteral("Да 1"));
    EXPECT_EQ(set.Over.Text1.ToQString(), QStringLiteral("?? 1"));
    // A state without an extra of its own falls back to its record, and the text set on Over does
    // not show up there.
    EXPECT_EQ(LineText(set, bstDefault, 1), set.Default.Text1.ToQString());

    // Back to a text the record holds: nothing is left beside it.
    SetLineText(set, bstOver, 1, QStringLiteral("Yes"));
    // If the Cyrillic text were not removed when the new one is set, it would hide "Yes" from
    // LineText.
    EXPECT_TRUE(set.Extras.Empty());
    EXPECT_EQ(LineText(set, bstOver, 1), QStringLiteral("Yes"));
}

TEST(DocumentExtras, ALineIsCutAfter75CharactersNeverInsideAPair) {
    TLayoutSet set = DefaultLayoutSet();
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // An emoji is one character but two UTF-16 units. The input has 76 characters in 78 units, and
    // the 75 kept take 76 units; cutting at 75 units would leave half of the first emoji.
    SetLineText(set, bstDefault, 2, QString(74, QLatin1Char('a')) + emoji + emoji);
    const QString kept = LineText(set, bstDefault, 2);
    EXPECT_EQ(kept, QString(74, QLatin1Char('a')) + emoji);
    EXPECT_EQ(set.Default.Text2.Size(), 75); // the record's copy is cut to its field
}

TEST(DocumentExtras, ADocumentKeepsEveryExtraAndPathsRelativeToItsFolder) {
    const TLayoutSet set = WithEveryExtra();
    // The folder passed here is the one the document is saved in, and paths beneath it are written
    // relative to it: "/docs/fonts/Brand.woff2" becomes "fonts/Brand.woff2".
    const QByteArray json = LayoutDocumentJson(set, QStringLiteral("/docs"));
    EXPECT_TRUE(json.contains("\"version\": 2")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"SmoothEdges\": true"));
    EXPECT_TRUE(json.contains("\"FontFile\": \"fonts/Brand.woff2\""));
    EXPECT_TRUE(json.contains(kRussian.toUtf8()));

    const Result<TLayoutSet> back = ParseLayoutDocument(json, QStringLiteral("/docs"));
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_TRUE(SameLayouts(*back, set));
    // Moved with its folder, the font file goes along.
    const Result<TLayoutSet> moved = ParseLayoutDocument(json, QStringLiteral("/elsewhere"));
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved->Extras.Default.Line2.FontFile, QStringLiteral("/elsewhere/fonts/Brand.woff2"));
}

// The higher version number is used only when there is something that needs it, so a plain layout
// is written without any of the newer fields.
TEST(DocumentExtras, ADocumentWithoutExtrasStaysVersion1) {
    const QByteArray json = LayoutDocumentJson(DefaultLayoutSet());
    EXPECT_TRUE(json.contains("\"version\": 1"));
    EXPECT_FALSE(json.contains("SmoothEdges"));
    EXPECT_FALSE(json.contains("FontFile"));
}

TEST(DocumentExtras, ALayoutFileIsRefusedWithWhatItWouldLose) {
    QTemporaryDir dir;
    const QString pl4 = dir.filePath("b.PL4");
    // The extension selects the format, and this one has room for the records alone. The message
    // lists the losses by state in the order Default, Over, Down, with the setting of the whole
    // layout last.
    const Status s = WriteAnyLayout(pl4, WithEveryExtra());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(),
              QStringLiteral("A .PL4 layout file cannot keep the Default button's second text's "
                             "font file \"/docs/fonts/Brand.woff2\"; the Mouse Over button's "
                             "first text \"%1\" (characters outside Windows-1252); the Mouse "
                             "Down button's second text \"שלום 42\" (characters outside "
                             "Windows-1252); the Smooth Edges setting: save the layout as a .plk "
                             "layout document instead")
                  .arg(kRussian));
    // The refusal comes before anything is written, so no partial file is left. The next line
    // shows that the same path works once there is nothing to lose.
    EXPECT_FALSE(QFile::exists(pl4));
    EXPECT_TRUE(WriteAnyLayout(pl4, DefaultLayoutSet()).ok());
}

TEST(DocumentExtras, SetChangesTextsFontFilesAndSmoothEdges) {
    TLayoutSet set = DefaultLayoutSet();
    // The star addresses the three states at once.
    ASSERT_TRUE(SetLayoutField(set, QStringLiteral("*.Text1"), kRussian).ok());
    for (int state : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(LineText(set, state, 1), kRussian);
    // The last argument is the folder against which a relative path is resolved, so the set holds
    // the full path.
    ASSERT_TRUE(SetLayoutField(set, QStringLiteral("over.Text2Effect.FontFile"),
                               QStringLiteral("fonts/Brand.woff2"), QStringLiteral("/docs"))
                    .ok());
    EXPECT_EQ(set.Extras.Over.Line2.FontFile, QStringLiteral("/docs/fonts/Brand.woff2"));
    ASSERT_TRUE(SetLayoutField(set, QStringLiteral("SmoothEdges"), QStringLiteral("true")).ok());
    EXPECT_TRUE(set.Extras.SmoothEdges);

    const TLayoutSet before = set;
    // One character too many is an error here, whereas SetLineText silently cuts to 75. The text
    // is also outside Windows-1252, so this limit applies to the extra text and not just to the
    // record's field.
    const Status tooLong =
        SetLayoutField(set, QStringLiteral("down.Text2"), QString(76, QChar(0x042F)));
    ASSERT_FALSE(tooLong.ok());
    EXPECT_TRUE(tooLong.message().endsWith(QStringLiteral("has 76 characters, at most 75 fit")))
        << tooLong.message().toStdString();
    const Status notBool =
        SetLayoutField(set, QStringLiteral("SmoothEdges"), QStringLiteral("yes"));
    EXPECT_EQ(notBool.message(), QStringLiteral("SmoothEdges: \"yes\" is not true or false"));
    EXPECT_TRUE(SameLayouts(set, before)); // nothing changes on failure
}

} // namespace
} // namespace plk
