// The editor's exports at 2 or 3 times the size, and the CSS page choice of
// the Multiple Export dialog.
#include "app/anim_export_dialog.h"
#include "app/color_box.h"
#include "app/multi_export_dialog.h"
#include "export/css_page.h"
#include "render/scaled_layout.h"
#include "support/animation_decoding.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace plk::test {
namespace {

// Checks what the editor's export commands write at enlarged sizes, and how the Multiple Export
// dialog combines its CSS page box with its script controls. The tests drive the running editor:
// they queue an answer for the coming dialog, trigger the menu item, then read back the file that
// was written. Expected pictures come from drawing the open layouts again at the wanted scale, so
// the comparison follows whatever the test has edited. The colour helper gives the states
// different fills, so that a picture of the wrong state cannot pass for the right one.
class ScaledExportTest : public EditorTest {
protected:
    // Three different buttons: Over yellow, Down red.
    void StartWithThreeColours() {
        // The colour box edits the state being shown, so the matching Select must come before each
        // colour change. ColorChanged is emitted by hand to stand for the user's choice. The
        // helper ends on Default, which keeps its own fill.
        Start();
        Select(bstOver);
        C().Fill1->SetSelected(clYellow);
        emit C().Fill1->ColorChanged();
        Select(bstDown);
        C().Fill1->SetSelected(clRed);
        emit C().Fill1->ColorChanged();
        Select(bstDefault);
    }
    // The open document's buttons drawn at `scale`.
    TDisplayImages Scaled(int scale) {
        // Draws from the layouts as they are at the time of the call, with the common shape taken
        // from the Default layout. EXPECT is used because ASSERT cannot return from a function
        // that yields a value.
        ButtonComposer composer;
        TDisplayImages images;
        EXPECT_TRUE(RenderAllScaled(composer, Form().Layouts, SharedShapeOf(Form().Layouts.Default),
                                    {}, scale, images));
        return images;
    }
};

TEST_F(ScaledExportTest, SingleExportDrawsTheButtonAtTheScaleChosenInTheMenu) {
    StartWithThreeColours();
    EXPECT_EQ(C().ExportScale1->title(), "Export Scale");
    EXPECT_TRUE(C().ExportScale1x->isChecked());
    // Taken before a scale is chosen. It serves twice: as the 1x file's expected content, and as
    // proof at the end that exporting left the display alone.
    const QImage shown = Form().DisplayImages().Image2.Image();
    struct Case {
        QAction* item;
        int scale;
    };
    // 1x comes last on purpose: it shows that the scale can be brought back down after 2x and 3x,
    // and that the file then equals the picture first shown.
    for (const Case& c :
         {Case{C().ExportScale2x, 2}, Case{C().ExportScale3x, 3}, Case{C().ExportScale1x, 1}}) {
        c.item->trigger();
        const QString name = TempPath(QStringLiteral("over%1.png").arg(c.scale));
        dialogs.AnswerFile(name, 3);
        C().ExportOverButton1->trigger();
        const QImage written(name);
        // The base button is 150 by 45, so 2x must give 300 by 90 and 3x must give 450 by 135.
        EXPECT_EQ(written.size(), QSize(150 * c.scale, 45 * c.scale));
        EXPECT_TRUE(SameImage(written, Scaled(c.scale).Image2.Image())) << c.scale;
        if (c.scale == 1) {
            EXPECT_TRUE(SameImage(written, shown));
        }
    }
    // The display images stay as drawn.
    EXPECT_EQ(Form().DisplayImages().Image2.Image(), shown);
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

TEST_F(ScaledExportTest, AnimatedExportDrawsItsFramesAtTheChosenScale) {
    StartWithThreeColours();
    // The action is queued before the menu item is triggered, because the modal dialog opens and
    // closes within that trigger.
    dialogs.ModalActions.push_back([](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmAnimExport&>(dialog);
        EXPECT_EQ(d.ScaleBox->currentText(), "1x");
        EXPECT_EQ(d.ScaleBox->count(), 3);
        // Index 1 is the second of the three entries, the 2x one, which is why the frames are
        // later compared with Scaled(2).
        d.ScaleBox->setCurrentIndex(1);
        d.CheckBox2->click(); // Default and Down
        d.Button1->click();
        return d.result();
    });
    const QString name = TempPath("anim.webp");
    dialogs.AnswerFile(name, kAnimationFilterWebP);
    C().ExportAnimated1->trigger();
    const DecodedWebp webp = DecodeWebpAnimation(ReadFileBytes(name));
    ASSERT_TRUE(webp.ok);
    // A fatal check, since the lines below index both frames.
    ASSERT_EQ(webp.frames.size(), 2u);
    const TDisplayImages expected = Scaled(2);
    EXPECT_TRUE(SameImage(webp.frames[0].image, expected.Image1.Image()));
    // The second frame is compared with Image3, not Image2: with Over left out, Down directly
    // follows Default.
    EXPECT_TRUE(SameImage(webp.frames[1].image, expected.Image3.Image()));
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

TEST_F(ScaledExportTest, TheCssPageBoxStandsInForTheScriptControls) {
    Start();
    // The checks below sit inside a queued action, so this flag proves that the dialog really
    // opened and they ran.
    bool seen = false;
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        seen = true;
        EXPECT_EQ(d.CssPageBox->text(), "C&SS Page (HTML5, No Script)");
        EXPECT_FALSE(d.CssPageBox->isEnabled()); // "Buttons Only"
        EXPECT_EQ(d.ScaleLabel->text(), "Image Sc&ale:");
        EXPECT_EQ(d.ScaleBox->currentText(), "1x");
        // Ticked before a page is chosen. The tick has to outlast the CSS page's spell of
        // disabling it, as the OverDown script at the end shows.
        d.CheckBox1->setChecked(true);
        d.ComboBox2->setCurrentIndex(1);
        EXPECT_TRUE(d.CssPageBox->isEnabled());
        EXPECT_TRUE(d.RadioButton2->isEnabled());
        d.CssPageBox->click();
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        EXPECT_FALSE(d.RadioButton1->isEnabled());
        EXPECT_FALSE(d.RadioButton2->isEnabled());
        d.ComboBox2->setCurrentIndex(2); // another layout keeps the script controls resting
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        TMultiExportSettings s = d.Settings();
        // CheckBox1 is still ticked here but disabled, so the script must come out as None, while
        // the Over and Down images are still wanted.
        EXPECT_EQ(s.Page, TPageStyle::Css);
        EXPECT_EQ(s.Script, TScriptMode::None);
        EXPECT_EQ(s.Images, TStateImages::OverDown);
        d.ComboBox2->setCurrentIndex(0); // no page: the box counts for nothing
        EXPECT_FALSE(d.CssPageBox->isEnabled());
        EXPECT_EQ(d.Settings().Page, TPageStyle::Table);
        d.ComboBox2->setCurrentIndex(1);
        // This click can turn the box off only if it kept its tick while "Buttons Only" had it
        // disabled.
        d.CssPageBox->click(); // off again: the script controls come back
        EXPECT_TRUE(d.CheckBox1->isEnabled());
        EXPECT_TRUE(d.RadioButton2->isEnabled());
        EXPECT_EQ(d.Settings().Script, TScriptMode::OverDown);
        d.Button2->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(ScaledExportTest, MultipleExportWritesTheCssPageAndTheHighDensityImages) {
    Start();
    // The target folder is made first, so the export is given one that exists.
    ASSERT_TRUE(QDir(TempPath("")).mkdir("out"));
    const QString out = TempPath("out");
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        // Two lines make two buttons. The braces are CSS syntax, so this caption also tests that
        // the page copes with them.
        d.Memo1->setPlainText("Buy{}Now\nHome");
        d.FolderEdit->setText(out);
        d.ComboBox1->setCurrentIndex(3); // PNG
        d.ComboBox2->setCurrentIndex(1);
        d.CssPageBox->click();
        d.ScaleBox->setCurrentIndex(1);
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    // Two buttons in three states, each at 1x and at 2x: 2 * 3 * 2 = 12 files.
    EXPECT_EQ(QDir(out).entryList({"*.png"}, QDir::Files).size(), 12);
    // The page is told the unscaled 150 by 45 together with the scale of 2, so the layout size
    // stays that of the 1x images.
    EXPECT_EQ(ReadFileBytes(out + "/PL.html"), CssPageBytes({"Buy{}Now", "Home"}, "PL", ".png", 150,
                                                            45, THtmlOrientation::Horizontal, 2));
    EXPECT_EQ(QImage(out + "/PLover1@2x.png").size(), QSize(300, 90));
}

} // namespace
} // namespace plk::test
