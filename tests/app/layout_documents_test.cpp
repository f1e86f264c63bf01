// Layout documents (.plk) in the editor: Open, Save, Save As, Open Recent
// and drag and drop take them as they take .PL4 files.
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace plk::test {
namespace {

using LayoutDocumentsTest = EditorTest;

TEST_F(LayoutDocumentsTest, OpensEditsAndSavesADocumentWithItsRelativePicture) {
    // The folders have to exist before the picture is written into them.
    ASSERT_TRUE(QDir().mkpath(TempPath("site/pics")));
    WritePictureFile(TempPath("site/pics/p.png"), 12, 10, Qt::red, Qt::white);
    const QString doc = TempPath("site/shop.plk");
    ASSERT_TRUE(WriteFileBytes(doc, R"({"format": "plakorin-layout", "version": 1,
        "default": {"Text1": "Caf\u00e9", "Width": 120, "ImageFile": "pics/p.png"}})"));
    Start();
    // The answer is queued before the action that asks for it. The 1 is the chosen filter entry,
    // counted from 0: the .PL4 entry is 0 and the document entry 1.
    dialogs.AnswerFile(doc, 1);
    C().OpenLayout1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    EXPECT_EQ(dialogs.FileRequests[0].Filter,
              QStringLiteral("Plakorin File (*.PL4)|*.PL4|Plakorin Document (*.plk)|*.plk"));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(C().btnWidth->value(), 120);
    ASSERT_NE(Form().Picture(bstDefault), nullptr);
    // The width of 12 matches the file written above, so the relative path was resolved and the
    // picture really loaded.
    EXPECT_EQ(Form().Picture(bstDefault)->Width(), 12);
    EXPECT_EQ(Form().CurrentFileName(), doc);

    // Save writes the document again, as a document, its picture still relative.
    C().Text1->setText(QStringLiteral("Sale"));
    C().btnHeight->SetValue(50);
    // The file name from Open is still known, so Save has no need to ask; the one request counted
    // next is that of Open.
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.FileRequests.size(), 1u); // no dialog
    const QByteArray saved = ReadFileBytes(doc);
    EXPECT_TRUE(saved.startsWith("{\n  \"format\": \"plakorin-layout\",\n"));
    EXPECT_TRUE(saved.contains("\"Text1\": \"Sale\""));
    EXPECT_TRUE(saved.contains("\"ImageFile\": \"pics/p.png\""));
    const auto read = ReadAnyLayout(doc);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    // Both layouts are turned into .PL4 bytes, which compares all that this format holds in one
    // step, not just the fields named here.
    EXPECT_EQ(SerializeLayoutFile(*read), SerializeLayoutFile(Form().Layouts));
    EXPECT_EQ(read->Default.Height, 50);
}

TEST_F(LayoutDocumentsTest, SaveAsWritesTheFormatOfTheChosenEntryOrTypedExtension) {
    Start();
    C().Text1->setText(QStringLiteral("Both"));
    dialogs.AnswerFile(TempPath("typed"), 1); // the document entry, no extension typed
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    // The name had no extension, so the chosen entry supplied it: entry 1 turns "typed" into
    // "typed.plk".
    EXPECT_EQ(Form().CurrentFileName(), TempPath("typed.plk"));
    EXPECT_EQ(ReadAnyLayout(TempPath("typed.plk"))->Default.Text1.ToQString(),
              QStringLiteral("Both"));
    EXPECT_TRUE(ReadFileBytes(TempPath("typed.plk")).startsWith("{"));

    // Save As opens on the entry of the open file's format.
    dialogs.AnswerFile(TempPath("typed"), 0);
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    // The request records the entry the dialog opened on, not the answer. The open file is
    // typed.plk, so it is 1 although the answer then picks 0.
    EXPECT_EQ(dialogs.FileRequests.back().FilterIndex, 1);
    EXPECT_EQ(Form().CurrentFileName(), TempPath("typed.PL4"));
    EXPECT_EQ(ReadFileBytes(TempPath("typed.PL4")), SerializeLayoutFile(Form().Layouts));
    // The document and the .PL4 file hold the same layout.
    EXPECT_EQ(SerializeLayoutFile(*ReadAnyLayout(TempPath("typed.plk"))),
              SerializeLayoutFile(*ReadAnyLayout(TempPath("typed.PL4"))));

    dialogs.AnswerFile(TempPath("named.plk"), 0); // a typed extension picks the format
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    // The answer names entry 0, the .PL4 format, yet the file starts as a document: a typed
    // extension outranks the entry.
    EXPECT_TRUE(ReadFileBytes(TempPath("named.plk")).startsWith("{"));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(LayoutDocumentsTest, ABadDocumentIsReportedAndLeavesTheOpenLayout) {
    const QString bad = TempPath("bad.plk");
    // The value is a string where a number belongs; the expected message names the state, the
    // field and the value found.
    ASSERT_TRUE(WriteFileBytes(
        bad, R"({"format": "plakorin-layout", "version": 1, "over": {"Width": "wide"}})"));
    Start();
    // An edit that no file contains, so a load that replaced even this field before failing would
    // show.
    C().Text1->setText(QStringLiteral("Kept"));
    EXPECT_FALSE(Form().OpenLayoutFile(bad));
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(dialogs.Errors[0], QStringLiteral("over.Width: \"wide\" is not an integer"));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(Form().CurrentFileName().isEmpty());
}

TEST_F(LayoutDocumentsTest, ADroppedOrRecentDocumentOpens) {
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QStringLiteral("Dropped");
    // The extension is in capitals to show that the format is recognised whatever the case.
    const QString doc = TempPath("dropped.PLK");
    ASSERT_TRUE(WriteLayoutDocument(doc, set));
    Start();
    Form().show();
    Settle();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(doc)});
    // A drop position is in the coordinates of the widget that gets the event, so the panel's
    // centre is mapped to the form.
    const QPoint at = C().Panel1->mapTo(&Form(), C().Panel1->rect().center());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // QWidget declares event() protected while QObject has it public; calling through the base
    // still runs the form's own override.
    static_cast<QObject&>(Form()).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Form().CurrentFileName(), doc);
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Dropped"));

    // This failed open reports an error, so the list is cleared next; the check at the end then
    // sees only errors from the recent file.
    ASSERT_TRUE(Form().OpenLayoutFile(TempPath("other.PL4")) == false); // not there: reported
    dialogs.Errors.clear();
    // The edit makes the layout differ from its file, so opening another asks about saving, and
    // the queued No answers that. It also shows that the file is read again: without that the text
    // would stay "Changed".
    C().Text1->setText(QStringLiteral("Changed"));
    dialogs.YesNoCancel.push_back(QuestionAnswer::No); // do not save
    // The menu is never popped up here, so the signal is sent by hand to have its items brought up
    // to date before they are read.
    emit C().OpenRecent1->aboutToShow();
    const QList<QAction*> items = C().OpenRecent1->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.first()->text().endsWith(QStringLiteral("dropped.PLK")));
    items.first()->trigger();
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Dropped"));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

} // namespace
} // namespace plk::test
