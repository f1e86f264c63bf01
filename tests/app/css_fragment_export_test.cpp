// The CSS page's sprite and fragment choices of the Multiple Export dialog.
#include "app/multi_export_dialog.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plk::test {
namespace {

using CssChoicesTest = EditorTest;

// The two boxes are followed through every kind of page. Being checked and being in force are
// separate: a box keeps its tick while disabled, but Settings reports it as off.
TEST_F(CssChoicesTest, SpriteAndFragmentAreChoicesOfTheCssPageOnly) {
    Start();
    bool seen = false;
    // The action runs inside the trigger call further down, when the dialog opens. Capturing by
    // reference is fine, as the locals are still alive then.
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        seen = true;
        EXPECT_EQ(d.SpriteBox->text(), "Sprit&es (One Image per Button)");
        EXPECT_EQ(d.FragmentBox->text(), "St&yle Sheet and Snippet for a Site");
        EXPECT_FALSE(d.SpriteBox->isChecked());
        EXPECT_FALSE(d.FragmentBox->isChecked());
        const auto enabled = [&](bool on) {
            EXPECT_EQ(d.SpriteBox->isEnabled(), on);
            EXPECT_EQ(d.FragmentBox->isEnabled(), on);
        };
        enabled(false); // "Buttons Only"
        d.ComboBox2->setCurrentIndex(1);
        enabled(false); // the table page
        d.CssPageBox->click();
        enabled(true);
        d.SpriteBox->click();
        d.FragmentBox->click();
        TMultiExportSettings s = d.Settings();
        EXPECT_TRUE(s.Sprite);
        EXPECT_TRUE(s.Fragment);
        // SettingsProblem returns a text only if something is amiss, and that text is printed when
        // the check fails.
        EXPECT_FALSE(SettingsProblem(s)) << SettingsProblem(s).value_or("").toStdString();
        d.ComboBox2->setCurrentIndex(0); // no page: both rest and count for nothing
        enabled(false);
        EXPECT_FALSE(d.Settings().Sprite);
        EXPECT_FALSE(d.Settings().Fragment);
        // The CSS box was never unticked, so going back to an entry with a page is enough to
        // enable both choices again.
        d.ComboBox2->setCurrentIndex(2);
        enabled(true);
        d.CssPageBox->click(); // the table page again: kept checked, not used
        enabled(false);
        EXPECT_TRUE(d.SpriteBox->isChecked());
        s = d.Settings();
        EXPECT_FALSE(s.Sprite);
        EXPECT_FALSE(s.Fragment);
        EXPECT_FALSE(SettingsProblem(s));
        d.Button2->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    // The checks above count only if the dialog really opened. Without this line the test would
    // pass with none of them run.
    EXPECT_TRUE(seen);
}

TEST_F(CssChoicesTest, MultipleExportWritesSpritesAndTheFragment) {
    Start();
    ASSERT_TRUE(QDir(TempPath("")).mkdir("out"));
    const QString out = TempPath("out");
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        // Two lines of text make two buttons, hence the sprites numbered 0 and 1.
        d.Memo1->setPlainText("Buy{}Now\nHome");
        d.FolderEdit->setText(out);
        d.ComboBox1->setCurrentIndex(3); // PNG
        d.ComboBox2->setCurrentIndex(2);
        d.CssPageBox->click();
        d.SpriteBox->click();
        d.FragmentBox->click();
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    // The list must match completely, so separate images per state would fail the test. By name
    // the hyphen sorts before the dot, and the dot before letters.
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              QStringList({"PL-snippet.html", "PL.css", "PLsprite0.png", "PLsprite1.png"}));
    // One sprite holds the three states of a button one above the other: 3 times 45 gives the
    // height of 135, at the plain width of 150.
    EXPECT_EQ(QImage(out + "/PLsprite1.png").size(), QSize(150, 135));
    EXPECT_TRUE(ReadFileBytes(out + "/PL-snippet.html").contains("class=\"sprite1\""));
}

} // namespace
} // namespace plk::test
