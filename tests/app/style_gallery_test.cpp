// New from Style: the gallery lists every style drawn in its three states,
// and choosing one starts a new untitled layout holding that style.
#include "app/save_style_dialog.h"
#include "app/style_gallery_dialog.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include "app/clickable_widgets.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace plk::test {
namespace {

// Tests the way from a stored style to an open layout and back: the gallery's list and pictures,
// its preview background, New from Style and Save as Style. The gallery is first tried as a dialog
// of its own on the styles read from the source folder, then through the editor with its dialogs
// answered in advance. Fields and pixels are compared with what reading the style and drawing it
// directly gives. The preview background is shared by the gallery and the main window, and the
// tests follow it through the INI file into the next run.
const QString kStylesFolder = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles");

std::vector<TLayoutStyle> BuiltIn() {
    // A failed read is reported here and gives an empty list, so callers do not dereference an
    // absent result.
    const auto styles = ReadStyleIndex(kStylesFolder);
    EXPECT_TRUE(styles) << styles.message().toStdString();
    return styles ? *styles : std::vector<TLayoutStyle>{};
}

// A row's text is the name, a line break and the description. Matching the break as well keeps
// "Pill" from finding "Pill Green". Returns -1 when no row has the name.
int RowOf(const QListWidget& list, const QString& name) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().startsWith(name + QLatin1Char('\n'))) return row;
    return -1;
}

// Each row's picture holds the three buttons the composer draws, side by
// side: the Mouse Over one is found in it where it should be.
TEST(StyleGallery, ShowsEveryStyleWithItsThreeStatesDrawnByTheEngine) {
    const std::vector<TLayoutStyle> styles = BuiltIn();
    TfrmStyleGallery gallery(styles);
    gallery.SetBackground({PreviewBackground::Light, {}});
    ASSERT_EQ(gallery.StyleList->count(), int(styles.size()));
    ButtonComposer composer;
    for (size_t i = 0; i < styles.size(); ++i) {
        const QListWidgetItem* item = gallery.StyleList->item(int(i));
        EXPECT_EQ(item->text(), styles[i].Name + QLatin1Char('\n') + styles[i].Description);
        // Asking for the list's own icon size keeps the picture unscaled, which the pixel position
        // worked out below depends on.
        const QImage shown = item->icon().pixmap(gallery.StyleList->iconSize()).toImage();
        const TLayoutSet layouts = *ReadStyle(styles[i]);
        ASSERT_FALSE(shown.isNull());
        TDisplayImages images;
        ASSERT_TRUE(composer.RenderAll(layouts, SharedShapeOf(layouts.Default), {}, images));
        // The middle of the Over button (8 px margin, 12 px between buttons).
        const int w = layouts.Default.Width, h = layouts.Default.Height;
        // For a button of 150 by 45 this is x = 8 + 150 + 12 + 75 = 245 and y = 8 + 22 = 30.
        const QPoint middle(8 + w + 12 + w / 2, 8 + h / 2);
        // The mask drops the alpha byte, leaving red, green and blue to compare.
        EXPECT_EQ(shown.pixel(middle) & 0xFFFFFF,
                  images.Image2.Image().pixel(w / 2, h / 2) & 0xFFFFFF)
            << styles[i].Name.toStdString();
    }
}

TEST(StyleGallery, TheBackgroundShowsThroughTheTransparentCorners) {
    const std::vector<TLayoutStyle> styles = BuiltIn();
    TfrmStyleGallery gallery(styles);
    const int pill = RowOf(*gallery.StyleList, QStringLiteral("Pill Green"));
    // Fatal, because item(-1) gives a null pointer and the lambda below would follow it.
    ASSERT_GE(pill, 0);
    // Fetches the icon anew on each call, since a change of background replaces the pictures. With
    // the 8 px margin, (9, 9) lies just inside the Default button's rectangle, where a pill shape
    // leaves its corner transparent.
    const auto corner = [&] {
        return gallery.StyleList->item(pill)
                   ->icon()
                   .pixmap(gallery.StyleList->iconSize())
                   .toImage()
                   .pixel(9, 9) &
               0xFFFFFF;
    };
    // As the user picks them from the box.
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Dark));
    EXPECT_EQ(corner(), 0x111827u);
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // tests emit the signal themselves.
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Light));
    EXPECT_EQ(corner(), 0xFFFFFFu);
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Checkerboard));
    EXPECT_EQ(corner(), 0xCCCCCCu) << "the grey square of the checkerboard";
    // A colour of the user's; cancelling the colour dialog keeps the last one.
    std::optional<QColor> answer = QColor(0x12, 0x34, 0x56);
    // Takes the place of the colour dialog. It holds answer by reference, so changing the variable
    // later changes what the next pick returns.
    gallery.PickColour = [&](const QColor&) { return answer; };
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Colour));
    EXPECT_EQ(corner(), 0x123456u);
    // An empty answer stands for a cancelled colour dialog.
    answer.reset();
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Light));
    emit gallery.BackgroundBox->activated(int(PreviewBackground::Colour));
    EXPECT_EQ(corner(), 0xFFFFFFu);
    // After the cancel the box has to name Light again, the background still drawn, and not
    // Colour.
    EXPECT_EQ(gallery.BackgroundBox->currentIndex(), int(PreviewBackground::Light));
}

TEST(PreviewBackgroundText, ReadsBackWhatItWritesAndNothingElse) {
    for (const TPreviewBackground& b :
         {TPreviewBackground{PreviewBackground::Checkerboard, {}},
          TPreviewBackground{PreviewBackground::Light, {}},
          TPreviewBackground{PreviewBackground::Dark, {}},
          TPreviewBackground{PreviewBackground::Colour, QColor(0xab, 0xcd, 0xef)}})
        EXPECT_EQ(PreviewBackgroundFromText(PreviewBackgroundText(b)), b)
            << PreviewBackgroundText(b).toStdString();
    // Fixes the written form itself, six lower-case digits, which the round trip above would not
    // reveal.
    EXPECT_EQ(PreviewBackgroundText({PreviewBackground::Colour, QColor(0xab, 0xcd, 0xef)}),
              QStringLiteral("#abcdef"));
    // QColor would accept "red", "#abc" and "#abcdefab", so this reader has to be stricter than
    // QColor. Unusable text gives the checkerboard. "Light " is the exception in the list: its
    // trailing space is ignored and it reads as Light.
    for (const char* bad : {"", "red", "#abc", "#abcdefab", "#ghijkl", "Light "})
        EXPECT_EQ(PreviewBackgroundFromText(QLatin1String(bad)).Kind,
                  QLatin1String(bad) == QLatin1String("Light ") ? PreviewBackground::Light
                                                                : PreviewBackground::Checkerboard)
            << bad;
}

TEST(StyleGallery, AStyleThatCannotBeReadIsListedButCannotBeChosen) {
    std::vector<TLayoutStyle> styles = BuiltIn();
    // Put in front, so the unreadable style takes row 0 and the gallery has to skip it when
    // choosing its first selection.
    styles.insert(styles.begin(), TLayoutStyle{QStringLiteral("Lost"), QStringLiteral("Gone."),
                                               QStringLiteral("/nonexistent/lost.plk")});
    TfrmStyleGallery gallery(styles);
    const QListWidgetItem* lost = gallery.StyleList->item(0);
    // Without this flag Qt does not let the user select the row.
    EXPECT_FALSE(lost->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(lost->toolTip().contains(QStringLiteral("Lost"))) << lost->toolTip().toStdString();
    // The first readable style is the one offered.
    EXPECT_EQ(gallery.StyleList->currentRow(), 1);
    // Fatal, because the next line follows the pointer, which is null when no style is chosen.
    ASSERT_NE(gallery.ChosenStyle(), nullptr);
    // Row 1 must still be styles[1]: the unreadable style keeps its row, so rows and list
    // positions stay in step.
    EXPECT_EQ(gallery.ChosenStyle()->Name, styles[1].Name);
}

class NewFromStyle : public EditorTest {};

TEST_F(NewFromStyle, IsInTheFileMenuWithCtrlShiftN) {
    Start();
    EXPECT_EQ(C().NewFromStyle1->text(), QStringLiteral("New from S&tyle\u2026"));
    EXPECT_EQ(C().NewFromStyle1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
}

TEST_F(NewFromStyle, ChoosingAStyleStartsAnUntitledLayoutFromIt) {
    Start();
    const std::vector<TLayoutStyle> styles = BuiltIn();
    // Refers into the vector above, which therefore has to live as long as the reference is used.
    const TLayoutStyle& neon = *FindStyle(styles, QStringLiteral("Neon Glow"));
    // Acts for the user once the gallery opens: picks the row by name and presses OK. The result
    // is read after the click, as that is what sets it.
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        gallery.StyleList->setCurrentRow(RowOf(*gallery.StyleList, QStringLiteral("Neon Glow")));
        gallery.Buttons->button(QDialogButtonBox::Ok)->click();
        return gallery.result();
    });
    // The keys as the user presses them, to the shown and active window.
    Form().show();
    Form().activateWindow();
    // Activation arrives as an event, and Qt matches the shortcut for the active window, so it
    // must be handled before the keys are sent.
    Settle();
    QTest::keyClick(&Form(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // The layout was not modified, so no save question may come up.
    EXPECT_FALSE(dialogs.AnyUnanswered()) << dialogs.Log.join(QLatin1Char('\n')).toStdString();
    const TLayoutSet wanted = *ReadStyle(neon);
    for (int state : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(FieldLines(Form().Layouts.ForState(state)).join(QLatin1Char('\n')).toStdString(),
                  FieldLines(wanted.ForState(state)).join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(C().Text1->text(), wanted.Default.Text1.ToQString());
    EXPECT_FALSE(Form().LayoutModified);
    // The style's own file name must not be taken over, or a later Save could write over the
    // style.
    EXPECT_TRUE(Form().CurrentFileName().isEmpty());
    // Drawn: the Default button shows the style's body.
    const TButtonLayout& d = wanted.Default;
    // Six pixels in from the right edge at half height, (144, 22) for a button of 150 by 45. The
    // point is chosen to hit the body colour.
    EXPECT_EQ(Form().DisplayImages().Image1.Pixel(d.Width - 6, d.Height / 2),
              TColor(d.BackgroundColor));
}

TEST_F(NewFromStyle, AskedToSaveOnlyOnceAStyleIsChosenAndCancelKeepsTheLayout) {
    Start();
    C().Text1->setText(QStringLiteral("Mine"));
    // A precondition: for an unmodified layout there would be no save question to test.
    ASSERT_TRUE(Form().LayoutModified);
    // The gallery closed without a style: nothing asked, nothing changed.
    dialogs.ModalResults.push_back(QDialog::Rejected);
    C().NewFromStyle1->trigger();
    // Closing the gallery replaces nothing, so the question must wait until a style has really
    // been chosen.
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("ask")).size(), 0);
    // A style chosen, then Cancel at the save question: the layout stays.
    dialogs.ModalResults.push_back(QDialog::Accepted);
    dialogs.YesNoCancel.push_back(QuestionAnswer::Cancel);
    C().NewFromStyle1->trigger();
    // The log goes on growing through the test, so a count of 1 means that this was the first time
    // the question came up.
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("ask: New Layout")).size(), 1);
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Mine"));
    EXPECT_TRUE(Form().LayoutModified);
    // No: the style replaces it.
    dialogs.ModalResults.push_back(QDialog::Accepted);
    // No gives up the edit "Mine" and lets the style replace the layout.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    C().NewFromStyle1->trigger();
    // The gallery offers the first style unless another is picked.
    EXPECT_EQ(
        FieldLines(Form().DefaultLayout()).join(QLatin1Char('\n')).toStdString(),
        FieldLines(ReadStyle(BuiltIn().front())->Default).join(QLatin1Char('\n')).toStdString());
    // The new layout starts unmodified, although the one it replaced had unsaved changes.
    EXPECT_FALSE(Form().LayoutModified);
}

TEST_F(NewFromStyle, TheGalleryBackgroundIsKeptInTheIniFile) {
    Start();
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        EXPECT_EQ(gallery.Background().Kind, PreviewBackground::Checkerboard) << "the first time";
        emit gallery.BackgroundBox->activated(int(PreviewBackground::Colour));
        // The gallery is closed without a style, which shows that the background is kept
        // independently of the choice.
        return int(QDialog::Rejected);
    });
    // Answers the colour dialog that the action above opens, so it has to be queued before the
    // menu item is triggered.
    dialogs.Colors.push_back(QColor(0x20, 0x40, 0x60));
    C().NewFromStyle1->trigger();
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // Checked before the restart: the background is in the file as soon as the gallery has closed,
    // not first at exit. The colour (0x20, 0x40, 0x60) is written as #204060.
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(IniPath()))
                    .contains(QStringLiteral("PreviewBackground=#204060")));
    // The new window cannot know the colour from memory, so what the gallery shows next has to
    // come from the INI file.
    Restart();
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        // The extra parentheses keep the preprocessor from splitting the braced value at its
        // commas.
        EXPECT_EQ(gallery.Background(),
                  (TPreviewBackground{PreviewBackground::Colour, QColor(0x20, 0x40, 0x60)}));
        EXPECT_EQ(gallery.BackgroundBox->currentIndex(), int(PreviewBackground::Colour));
        return int(QDialog::Rejected);
    });
    C().NewFromStyle1->trigger();
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// With Transparent Corners ticked, the window's buttons show their corners
// on the preview background; the background is the gallery's, kept between runs.
TEST_F(NewFromStyle, TheButtonsShowTheirCornersOnThePreviewBackground) {
    Start();
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        gallery.StyleList->setCurrentRow(RowOf(*gallery.StyleList, QStringLiteral("Pill Green")));
        gallery.Buttons->button(QDialogButtonBox::Ok)->click();
        return gallery.result();
    });
    C().NewFromStyle1->trigger();
    // Reads the pixmap of the label itself, because the background belongs to what the window
    // shows and not to the button's own picture.
    const auto corner = [&] { return C().Image1->pixmap().toImage().pixel(0, 0) & 0xFFFFFF; };
    EXPECT_EQ(corner(), 0xFFFFFFu) << "as drawn: the transparent colour";
    // No background has been chosen yet, so the starting one, the checkerboard, appears in the
    // corner.
    C().TransparentCorners1->setChecked(true);
    EXPECT_EQ(corner(), 0xCCCCCCu) << "the checkerboard";
    C().PreviewDark1->trigger();
    EXPECT_EQ(corner(), 0x111827u);
    EXPECT_TRUE(C().PreviewDark1->isChecked());
    // Cancelling the colour dialog keeps the dark page.
    C().PreviewColour1->trigger();
    EXPECT_EQ(corner(), 0x111827u);
    // The menu's tick has to return to Dark too, not stay on the colour entry that was triggered.
    EXPECT_TRUE(C().PreviewDark1->isChecked());
    Restart();
    EXPECT_TRUE(C().PreviewDark1->isChecked());
    dialogs.ModalActions.push_back([](QDialog& d) {
        // Dark was chosen in the window's menu, and the gallery must open with it: both use the
        // one stored setting.
        EXPECT_EQ(dynamic_cast<TfrmStyleGallery&>(d).Background().Kind, PreviewBackground::Dark);
        return int(QDialog::Rejected);
    });
    C().NewFromStyle1->trigger();
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(NewFromStyle, StylesThatCannotBeReadAreReportedAndTheLayoutStays) {
    // Names a folder that has not been created, so reading the styles fails.
    SetStylesFolder(TempPath(QStringLiteral("no-styles")));
    Start();
    C().Text1->setText(QStringLiteral("Mine"));
    C().NewFromStyle1->trigger();
    // Fatal, because front() needs an entry. No gallery answer is queued, as the error is expected
    // in place of the gallery.
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors.front().contains(QStringLiteral("no-styles")));
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Mine"));
}

} // namespace
} // namespace plk::test

namespace plk::test {
namespace {

// Fixture for styles saved by the user. Its helper goes through the real menu item and dialog, and
// the tests then read the folder of user styles directly, so what the dialog claims and what is on
// disk are checked separately.
class SaveAsStyle : public EditorTest {
protected:
    // Save as Style with the name and description typed in its dialog.
    void SaveStyle(const QString& name, const QString& description) {
        // Name and description are captured by copy, so the queued action does not depend on the
        // caller's strings.
        dialogs.ModalActions.push_back([=](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmSaveStyle&>(d);
            // OK is disabled until a name is typed, and Qt ignores click() on a disabled button.
            // The name must therefore be filled in before the click below.
            EXPECT_FALSE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled())
                << "no name yet";
            dialog.NameEdit->setText(name);
            dialog.DescriptionEdit->setText(description);
            dialog.Buttons->button(QDialogButtonBox::Ok)->click();
            return dialog.result();
        });
        C().SaveAsStyle1->trigger();
    }
    QString UserFolder() const { return TempPath(QStringLiteral("user-styles")); }
};

TEST_F(SaveAsStyle, AUserStyleComesBackThroughTheGalleryAndCanBeRemoved) {
    Start();
    C().Text1->setText(QStringLiteral("Mine"));
    Select(bstOver);
    C().Text1->setText(QStringLiteral("Mine over"));
    // A copy made before the new layout replaces the open one. It is what the style has to bring
    // back, in its three states.
    const TLayoutSet saved = Form().Layouts;
    SaveStyle(QStringLiteral("My Shop"), QStringLiteral("Red and round."));
    ASSERT_TRUE(dialogs.AllAnswersUsed());
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ReadUserStyles(UserFolder())->size(), 1u);

    // A fresh layout, then the style from the gallery.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    // The No queued above is needed because saving a style does not count as saving the layout:
    // the edits are still unsaved.
    C().NewLayout1->trigger();
    // Makes sure that the saved text is gone, so finding it again later can be credited to the
    // gallery.
    ASSERT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("Default"));
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        // The gallery opens with its first row selected, a built-in style, so Remove starts out
        // disabled.
        EXPECT_FALSE(gallery.RemoveButton->isEnabled()) << "a built-in style cannot be removed";
        const int row = RowOf(*gallery.StyleList, QStringLiteral("My Shop"));
        EXPECT_EQ(row, gallery.StyleList->count() - 1) << "the user's styles come last";
        EXPECT_TRUE(gallery.StyleList->item(row)->text().endsWith(
            QStringLiteral("Red and round. (your style)")));
        // Selecting the user's own style is what enables Remove.
        gallery.StyleList->setCurrentRow(row);
        EXPECT_TRUE(gallery.RemoveButton->isEnabled());
        gallery.Buttons->button(QDialogButtonBox::Ok)->click();
        return gallery.result();
    });
    C().NewFromStyle1->trigger();
    ASSERT_TRUE(dialogs.AllAnswersUsed());
    // Over was edited as well as Default, so a style that stored just the state on show would fail
    // here.
    for (int state : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(FieldLines(Form().Layouts.ForState(state)).join(QLatin1Char('\n')).toStdString(),
                  FieldLines(saved.ForState(state)).join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(Form().CurrentFileName().isEmpty());

    // Removed from the gallery, after a question: gone from the list and the folder.
    dialogs.YesNo.push_back(false);
    dialogs.YesNo.push_back(true);
    // The two answers queued above are used in order: No for the first click on Remove, Yes for
    // the second.
    dialogs.ModalActions.push_back([](QDialog& d) {
        auto& gallery = dynamic_cast<TfrmStyleGallery&>(d);
        const int count = gallery.StyleList->count();
        gallery.StyleList->setCurrentRow(RowOf(*gallery.StyleList, QStringLiteral("My Shop")));
        gallery.RemoveButton->click(); // No: it stays
        EXPECT_EQ(gallery.StyleList->count(), count);
        gallery.RemoveButton->click(); // Yes
        EXPECT_EQ(gallery.StyleList->count(), count - 1);
        EXPECT_EQ(RowOf(*gallery.StyleList, QStringLiteral("My Shop")), -1);
        // The gallery is left without choosing a style, and the removal must hold all the same.
        return int(QDialog::Rejected);
    });
    C().NewFromStyle1->trigger();
    ASSERT_TRUE(dialogs.AllAnswersUsed());
    // The list in the gallery was checked inside the action. This checks that the style has left
    // the folder as well.
    EXPECT_TRUE(ReadUserStyles(UserFolder())->empty());
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("Remove your style \"My Shop\"?")).size(), 2);
}

TEST_F(SaveAsStyle, AStyleOfTheSameNameIsReplacedOnlyWhenTheUserSaysSo) {
    Start();
    C().Text1->setText(QStringLiteral("First"));
    SaveStyle(QStringLiteral("Mine"), {});
    C().Text1->setText(QStringLiteral("Second"));
    dialogs.YesNo.push_back(false);
    // Written in lower case on purpose: names that differ just in case count as the same style and
    // bring up the question.
    SaveStyle(QStringLiteral("mine"), {});
    auto own = ReadUserStyles(UserFolder());
    ASSERT_EQ(own->size(), 1u);
    // After the No the file must still hold the first text, not the second one now in the editor.
    EXPECT_EQ(ReadStyle(own->front())->Default.Text1.ToQString(), QStringLiteral("First"));
    dialogs.YesNo.push_back(true);
    SaveStyle(QStringLiteral("mine"), {});
    // The folder is read again, because the earlier result is a snapshot from before the
    // replacement.
    own = ReadUserStyles(UserFolder());
    // Still one style: replacing must not leave "Mine" and "mine" side by side.
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(ReadStyle(own->front())->Default.Text1.ToQString(), QStringLiteral("Second"));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    // One question for each of the two later saves. The first save met no style of that name and
    // asked nothing.
    EXPECT_EQ(dialogs.Log.filter(QStringLiteral("Replace it?")).size(), 2);
}

} // namespace
} // namespace plk::test
