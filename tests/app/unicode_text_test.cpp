// Text in any language where it is typed in the editor: the two text boxes,
// the Font Settings dialog's button text and Multiple Export's captions; kept
// by the layout (LineText), undone and redone, and never lost to a .PL4.
#include "app/font_name_box.h"
#include "app/font_settings_form.h"
#include "app/multi_export_dialog.h"
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plk::test {
namespace {

using UnicodeTextTest = EditorTest;

struct Script {
    const char* name;
    const char* text; // UTF-8
};

// One text per script a caption is typed in, none of them Windows-1252.
const Script kScripts[] = {
    {"Cyrillic", "Купить сейчас"}, {"Greek", "Αγορά τώρα"},          {"Arabic", "اشترِ الآن"},
    {"Hebrew", "קנה עכשיו 24"},    {"Chinese", "立即购买"},          {"Japanese", "今すぐ購入"},
    {"Devanagari", "अभी ख़रीदें"},    {"Emoji", "Go \xF0\x9F\x9B\x92"},
};

TEST_F(UnicodeTextTest, TextTypedInEitherBoxIsKeptInEveryState) {
    Start();
    for (int state : {bstDefault, bstOver, bstDown}) {
        Select(state);
        for (const Script& s : kScripts) {
            const QString text = QString::fromUtf8(s.text);
            C().Text1->setText(QString());
            C().Text1->insert(text); // as typed or pasted
            C().Text2->setText(QString());
            C().Text2->insert(text);
            EXPECT_EQ(LineText(Form().Layouts, state, 1), text) << s.name << " " << state;
            EXPECT_EQ(LineText(Form().Layouts, state, 2), text) << s.name << " " << state;
            // The record keeps what the code page has, '?' for the rest.
            EXPECT_TRUE(Form().Layouts.ForState(state).Text1.ToQString().contains('?')) << s.name;
        }
    }
    EXPECT_TRUE(Form().LayoutModified);
    // Leaving a state and coming back shows its texts again.
    Select(bstDefault);
    EXPECT_EQ(C().Text1->text(), QString::fromUtf8(kScripts[std::size(kScripts) - 1].text));
    EXPECT_EQ(LineText(Form().Layouts, bstOver, 1),
              QString::fromUtf8(kScripts[std::size(kScripts) - 1].text));
}

TEST_F(UnicodeTextTest, UndoAndRedoBringTheTextBack) {
    Start();
    const QString arabic = QString::fromUtf8("اشترِ الآن");
    const QString chinese = QString::fromUtf8("立即购买");
    C().Text1->setText(arabic);
    C().Text2->setText(chinese);
    ASSERT_EQ(LineText(Form().Layouts, bstDefault, 2), chinese);
    Form().Undo1Click();
    EXPECT_EQ(C().Text2->text(), QString());
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 2), QString());
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 1), arabic);
    Form().Undo1Click();
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Default"));
    EXPECT_TRUE(Form().Layouts.Extras.Empty());
    EXPECT_FALSE(Form().LayoutModified);
    Form().Redo1Click();
    Form().Redo1Click();
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 1), arabic);
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 2), chinese);
    EXPECT_EQ(C().Text2->text(), chinese);
    EXPECT_TRUE(Form().LayoutModified);
}

TEST_F(UnicodeTextTest, ReplacingOnlyTheTextOutsideTheCodePageIsAChange) {
    // Two texts the record keeps alike ("??") differ only beside it.
    Start();
    C().Text1->setText(QString::fromUtf8("立即"));
    Form().Undo1Click();
    C().Text1->setText(QString::fromUtf8("购买"));
    EXPECT_TRUE(C().Undo1->isEnabled());
    Form().Undo1Click();
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Default"));
}

TEST_F(UnicodeTextTest, TheFontSettingsDialogTakesTextInAnyLanguage) {
    Start();
    const QString hebrew = QString::fromUtf8("קנה עכשיו 24");
    dialogs.ModalSteps.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TfrmFontSettings&>(d);
        EXPECT_EQ(f.Controls().Edit1->text(), QString()); // line 2 starts empty
        f.Controls().Edit1->setText(QString());
        f.Controls().Edit1->insert(hebrew);
        f.Controls().Edit1->insert(QString(80, QLatin1Char('x'))); // too long: refused
    });
    dialogs.ModalResults.push_back(QDialog::Accepted);
    C().ButtonText2->click();
    EXPECT_EQ(C().Text2->text(), hebrew);
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 2), hebrew);

    // Opened again, the dialog shows the whole text.
    dialogs.ModalSteps.push_back([&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TfrmFontSettings&>(d).Controls().Edit1->text(), hebrew);
    });
    dialogs.ModalResults.push_back(QDialog::Rejected);
    C().ButtonText2->click();
    EXPECT_EQ(LineText(Form().Layouts, bstDefault, 2), hebrew);
}

TEST_F(UnicodeTextTest, MultipleExportWritesTheCaptionsWholeOnThePage) {
    ASSERT_TRUE(QDir(TempPath("")).mkdir("out"));
    Start();
    QStringList captions;
    for (const Script& s : kScripts)
        captions << QString::fromUtf8(s.text);
    dialogs.ModalActions.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmMultiExport&>(d);
        dialog.Memo1->setPlainText(captions.join('\n'));
        dialog.FolderEdit->setText(TempPath("out"));
        dialog.Edit1->setText(QStringLiteral("PL"));
        dialog.ComboBox1->setCurrentIndex(3); // PNG
        dialog.ComboBox2->setCurrentIndex(1); // a page of one row
        dialog.CssPageBox->click();
        // A tag of the wrong shape is pointed out and the dialog stays.
        dialog.LanguageEdit->setText(QStringLiteral("Hebrew!"));
        dialog.Button1->click();
        EXPECT_EQ(dialog.result(), 0);
        dialog.LanguageEdit->setText(QStringLiteral("he"));
        dialog.Button1->click();
        return dialog.result();
    });
    Form().ExportMultiple1Click();
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(dialogs.Errors[0],
              "\"Hebrew!\" is not a language tag, such as en, de-CH, ar or zh-Hant.");
    QFile page(TempPath("out/PL.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains("<html lang=\"he\" dir=\"rtl\">")) << html.toStdString();
    for (const QString& caption : captions)
        EXPECT_TRUE(html.contains(QStringLiteral("alt=\"%1\"").arg(caption.toHtmlEscaped())))
            << caption.toStdString();
    EXPECT_TRUE(QFile::exists(TempPath("out/PLdefault7.png")));
    // The batch drew from copies: the document is as it was.
    EXPECT_TRUE(Form().Layouts.Extras.Empty());
    EXPECT_FALSE(Form().LayoutModified);
}

// "Font file…" in the Font Settings dialog's font list: picks a font file
// for the line, kept beside the record and undone as one step.
class FontFileTest : public EditorTest {
protected:
    // Chooses "Font file…" as a user does, the file dialog answered first.
    static void ChooseFontFileEntry(TfrmFontSettings& d) {
        FontNameBox* box = d.Controls().FontName;
        const int entry = box->findText(FontNameBox::FontFileItemText());
        ASSERT_GE(entry, 0);
        box->setCurrentIndex(entry);
        emit box->activated(entry);
    }
    QString FontCopy() {
        QDir(TempPath("")).mkpath("site/fonts");
        const QString copy = TempPath("site/fonts/Brand.ttf");
        QFile::copy(QStringLiteral(PLAKORIN_SOURCE_DIR "/tests/data/fonts/DejaVuSans.ttf"), copy);
        return copy;
    }
    const TLineExtras& Line1() { return Form().Layouts.Extras.Default.Line1; }
};

TEST_F(FontFileTest, AChosenFontFileIsShownKeptAndUndone) {
    const QString font = FontCopy();
    Start();
    const QString family = Form().DefaultLayout().Text1Effect.FontName.ToQString();
    dialogs.ModalSteps.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TfrmFontSettings&>(d);
        dialogs.AnswerFile(font);
        ChooseFontFileEntry(f);
        EXPECT_EQ(f.Controls().FontName->currentText(), QStringLiteral("Brand.ttf"));
        EXPECT_EQ(f.FontFile(), font);
        EXPECT_EQ(f.Controls().FontName->SelectedName(), family); // what it falls back to
    });
    dialogs.ModalResults.push_back(QDialog::Accepted);
    C().ButtonText1->click();
    EXPECT_EQ(Line1().FontFile, font);
    EXPECT_EQ(Form().DefaultLayout().Text1Effect.FontName.ToQString(), family);
    EXPECT_TRUE(Form().LayoutModified);

    // Opened again it shows the file; choosing a family clears it.
    dialogs.ModalSteps.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TfrmFontSettings&>(d);
        EXPECT_EQ(f.Controls().FontName->currentText(), QStringLiteral("Brand.ttf"));
        f.Controls().FontName->SelectName(QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(f.FontFile(), QString());
    });
    dialogs.ModalResults.push_back(QDialog::Accepted);
    C().ButtonText1->click();
    EXPECT_EQ(Line1().FontFile, QString());
    Form().Undo1Click();
    EXPECT_EQ(Line1().FontFile, font);
    Form().Undo1Click();
    EXPECT_EQ(Line1().FontFile, QString());
    EXPECT_FALSE(Form().LayoutModified);
    Form().Redo1Click();
    EXPECT_EQ(Line1().FontFile, font);

    // Kept in a document relative to it.
    dialogs.AnswerFile(TempPath("site/shop.plk"));
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    EXPECT_TRUE(
        ReadFileBytes(TempPath("site/shop.plk")).contains("\"FontFile\": \"fonts/Brand.ttf\""));
    EXPECT_EQ(ReadAnyLayout(TempPath("site/shop.plk"))->Extras.Default.Line1.FontFile, font);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(FontFileTest, CancelOrAFileThatIsNoFontKeepsTheEarlierChoice) {
    const QString font = FontCopy();
    const QString notAFont = TempPath("site/fonts/notes.ttf");
    ASSERT_TRUE(WriteFileBytes(notAFont, "not a font at all"));
    Start();
    dialogs.ModalSteps.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TfrmFontSettings&>(d);
        const QString shown = f.Controls().FontName->currentText();
        dialogs.CancelFile();
        ChooseFontFileEntry(f);
        EXPECT_EQ(f.Controls().FontName->currentText(), shown);
        dialogs.AnswerFile(font);
        ChooseFontFileEntry(f);
        dialogs.AnswerFile(notAFont);
        ChooseFontFileEntry(f);
        EXPECT_EQ(f.Controls().FontName->currentText(), QStringLiteral("Brand.ttf"));
        EXPECT_EQ(f.FontFile(), font);
    });
    dialogs.ModalResults.push_back(QDialog::Rejected);
    C().ButtonText1->click();
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors[0].contains(QStringLiteral("is not a font file")))
        << dialogs.Errors[0].toStdString();
    // Cancel keeps nothing of it.
    EXPECT_EQ(Line1().FontFile, QString());
    EXPECT_FALSE(Form().LayoutModified);
}

// Saving into a .PL4 file a layout it cannot keep asks, naming what would
// be lost, and offers the .plk document of the same name instead.
class UnicodeSaveTest : public EditorTest {
protected:
    // An opened .PL4 file whose Default text is then typed in Arabic.
    void OpenAndType() {
        pl4 = TempPath("shop.PL4");
        ASSERT_TRUE(WriteLayoutFile(pl4, DefaultLayoutSet()).ok());
        before = ReadFileBytes(pl4);
        Start();
        ASSERT_TRUE(Form().OpenLayoutFile(pl4));
        C().Text1->setText(arabic);
    }
    // The question asked, which must name the text and the .plk file.
    void ExpectAsked(const QString& document) {
        const QStringList asked = dialogs.Log.filter(QStringLiteral("ask: Save Layout"));
        ASSERT_EQ(asked.size(), 1) << dialogs.Log.join('\n').toStdString();
        EXPECT_TRUE(asked[0].contains(arabic)) << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(QDir::toNativeSeparators(document)))
            << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("Windows-1252"))) << asked[0].toStdString();
    }

    const QString arabic = QString::fromUtf8("اشترِ الآن");
    QString pl4;
    QByteArray before;
};

TEST_F(UnicodeSaveTest, SaveIntoAnOpenedPl4DeclinedLeavesTheFileUntouched) {
    OpenAndType();
    dialogs.YesNo.push_back(false);
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Cancelled);
    ExpectAsked(TempPath("shop.plk"));
    EXPECT_EQ(ReadFileBytes(pl4), before);
    EXPECT_FALSE(QFile::exists(TempPath("shop.plk")));
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().CurrentFileName(), pl4);
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(UnicodeSaveTest, SaveIntoAnOpenedPl4AcceptedWritesThePlkWithTheText) {
    OpenAndType();
    dialogs.YesNo.push_back(true);
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    ExpectAsked(TempPath("shop.plk"));
    EXPECT_EQ(ReadFileBytes(pl4), before);
    const auto read = ReadAnyLayout(TempPath("shop.plk"));
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(LineText(*read, bstDefault, 1), arabic);
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_EQ(Form().CurrentFileName(), TempPath("shop.plk"));
    // The document is now the file: Save asks no more.
    C().Text2->setText(QString::fromUtf8("立即购买"));
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("ask: Save Layout")).size(), 1);
    EXPECT_EQ(LineText(*ReadAnyLayout(TempPath("shop.plk")), bstDefault, 2),
              QString::fromUtf8("立即购买"));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(UnicodeSaveTest, SaveAsWithThePl4EntryAsksToo) {
    Start();
    C().Text1->setText(arabic);
    const QString replaced = TempPath("menu.plk");
    ASSERT_TRUE(WriteFileBytes(replaced, "old"));
    for (const bool yes : {false, true}) {
        dialogs.AnswerFile(TempPath("menu"), 0); // the .PL4 entry
        dialogs.YesNo.push_back(yes);
        EXPECT_EQ(Form().SaveLayoutAs1Click(), yes ? SaveOutcome::Saved : SaveOutcome::Cancelled);
        EXPECT_FALSE(QFile::exists(TempPath("menu.PL4")));
        EXPECT_TRUE(dialogs.Log.last().contains(QStringLiteral("replacing")) || yes)
            << dialogs.Log.last().toStdString();
    }
    EXPECT_EQ(LineText(*ReadAnyLayout(replaced), bstDefault, 1), arabic);
    EXPECT_EQ(Form().CurrentFileName(), replaced);
    // A layout the .PL4 file keeps whole is written there without a question.
    C().Text1->setText(QStringLiteral("Plain"));
    dialogs.AnswerFile(TempPath("plain"), 0);
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Saved);
    EXPECT_EQ(ReadFileBytes(TempPath("plain.PL4")), SerializeLayoutFile(Form().Layouts));
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("ask: Save Layout")).size(), 2);
}

} // namespace
} // namespace plk::test
