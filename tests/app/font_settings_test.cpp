// The text effect dialog: filling it from a line, storing on OK, leaving
// everything alone on Cancel, its font list, texture and live preview.
#include "app/app_constants.h"
#include "app/color_box.h"
#include "app/font_name_box.h"
#include "app/font_settings_form.h"
#include "app/spin_edit.h"
#include "platform/ansi_text.h"
#include "platform/imaging/picture_reader.h"
#include "support/app_fixture.h"
#include "support/test_support.h"
#include "text3d/text_engine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBox>
#include <functional>

namespace plk::test {
namespace {

using FontSettingsTest = EditorTest;

// Each step handed to Configure passes through here, so the tests work with the form's own
// accessors instead of a plain QDialog. If some other dialog came up, its object name is in the
// message.
TfrmFontSettings& AsFontSettings(QDialog& dialog) {
    auto* form = dynamic_cast<TfrmFontSettings*>(&dialog);
    EXPECT_NE(form, nullptr) << dialog.objectName().toStdString();
    return *form;
}

// Picks a colour the way the user does: the entry is activated.
void PickColor(ColorBox* box, TColor color) {
    // The search starts at entry 1, so entry 0 is never picked, even when its data equals the
    // wanted colour.
    for (int i = 1; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == color) {
            box->setCurrentIndex(i);
            // Qt emits activated only for a choice made by the user; setCurrentIndex alone does
            // not send it. A handler connected to that signal would not run without this line.
            emit box->activated(i);
            return;
        }
    }
    ADD_FAILURE() << "no entry for colour " << color;
}

// A texture file of horizontal stripes of two colours, 4 rows each.
QString WriteStripes(const QString& fileName, QColor a, QColor b) {
    // Rows 0 to 3 get the first colour and rows 4 to 7 the second, so a face drawn with the
    // texture can be told from one drawn in a single colour.
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, y < 4 ? a : b);
    // The format is named, so the result does not depend on the file's extension. This has to be
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // a QString.
    EXPECT_TRUE(image.save(fileName, "BMP"));
    return fileName;
}

// Returns the picture the main form currently holds for the state and draws nothing itself. After
// writing to a layout field directly, a test has to call RenderCurrentButton before the change can
// be seen here. The QImage is returned by value, so an earlier result can be kept and compared
// later.
QImage ShownButton(TfrmMain& form, int state) {
    return form.DisplayImages().ForState(state).Image();
}

// The new layout's Default line 1 as the text engine takes it.
void DefaultLine1Style(TFont& font, TFont3D& f3d) {
    // Both preview tests start from these values and compare pixels, so they must match what a new
    // layout holds. If a default changes there, the same value has to change here.
    font.Name = QStringLiteral("Arial");
    font.SetSize(16);
    f3d.SetFrontColor(clBlue);
    f3d.Border().SetColor(clGreen);
    f3d.Border().SetHeight(1);
    f3d.SetAltitude(3);
    f3d.SetSite(sfpFlying);
    // The gradient colours are set, but the gradient is not switched on. The case that uses it
    // calls SetActive(true) itself.
    f3d.Gradient().SetBeginColor(clBlue);
    f3d.Gradient().SetEndColor(clGreen);
    f3d.Shadow().SetStyle(sfssNone);
    f3d.SetViewDirection(130);
    // The dialog's shadow darkness reaches the engine as the shadow's colour value: a darkness of
    // 120 in the dialog is expected as SetColor(120).
    f3d.Shadow().SetColor(30);
}

// Opens the dialog of line 1 or 2 through its "Configure F/X" button; `act`
// runs while it is up, then it closes with `result`.
void Configure(ScriptedDialogs& dialogs, const MainFormControls& c, int line,
               std::function<void(TfrmFontSettings&)> act, int result) {
    // The step and the result are queued before the click, because the dialog runs inside the
    // click and has closed again when it returns. That is also why the steps may capture a test's
    // locals by reference, and why the tests can check what those steps recorded right after this
    // call. The function itself is captured by copy, so the queued step does not depend on the
    // parameter.
    dialogs.ModalSteps.push_back([act](QDialog& d) { act(AsFontSettings(d)); });
    dialogs.ModalResults.push_back(result);
    (line == 1 ? c.ButtonText1 : c.ButtonText2)->click();
}

TEST_F(FontSettingsTest, CancelAfterChangingEveryControlLeavesLayoutAndButtonUnchanged) {
    const QString texture = WriteStripes(TempPath("stripes.bmp"), Qt::red, Qt::yellow);
    Start();
    // A full copy rather than a reference, so it keeps the old values whatever the dialog does to
    // the form's layouts.
    const TLayoutSet before = Form().Layouts;
    const QImage shownBefore = ShownButton(Form(), bstDefault);
    QImage previewAtOpen, previewChanged;
    // Queued now, used up later by the click on Button1 inside the dialog.
    dialogs.AnswerFile(texture);

    Configure(
        dialogs, C(), 1,
        [&](TfrmFontSettings& d) {
            const FontSettingsControls& f = d.Controls();
            // Taken before the first control is touched, as the base for the check that the
            // preview moved at all.
            previewAtOpen = d.PreviewImage();
            PickColor(f.FontColor, clRed);
            // Picks an entry that is sure to differ from the current one: 0 becomes 1, anything
            // else becomes 0.
            f.FontName->setCurrentIndex(f.FontName->currentIndex() == 0 ? 1 : 0);
            f.FontSize->setValue(30);
            // Toggling changes the box whatever state it opened in, where setting a fixed value
            // might change nothing.
            f.Bold->toggle();
            f.Italic->toggle();
            f.CharacterMargin->setValue(3);
            PickColor(f.BorderColor, clYellow);
            f.BorderHeight->setValue(4);
            f.Altitude->setValue(6);
            f.Site->setCurrentIndex(2);
            f.UseGradient->toggle();
            PickColor(f.GradientColor1, clWhite);
            PickColor(f.GradientColor2, clMaroon);
            f.GradientStyle->setCurrentIndex(1);
            f.ShadowStyle->setCurrentIndex(2);
            f.ShadowDarkness->setValue(200);
            f.ViewDirection->setValue(45);
            f.Button1->click(); // Load Image
            f.Edit1->setText(QStringLiteral("Changed"));
            previewChanged = d.PreviewImage();
        },
        QDialog::Rejected);

    // Without this the test would also pass if the controls had no effect, since nothing would
    // then need undoing on Cancel.
    EXPECT_FALSE(SameImage(previewChanged, previewAtOpen)) << "the preview follows the controls";
    // Shows that Load Image really asked for a file; an unused answer would mean the texture was
    // never part of the test.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    // All three states are compared, not just the one being edited, so a write to the wrong state
    // shows up as well.
    for (int state : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(FieldLines(Form().Layouts.ForState(state)), FieldLines(before.ForState(state)))
            << state;
    EXPECT_TRUE(SameBytes(Form().Layouts.Default, before.Default));
    EXPECT_FALSE(Form().LayoutModified);
    // The main window's own controls must not pick up values from the cancelled dialog either:
    // "Changed" was typed there as the text and 30 set as the size.
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Default"));
    EXPECT_EQ(C().FontSizeValue->Value(), 16);
    EXPECT_TRUE(SameImage(ShownButton(Form(), bstDefault), shownBefore));
}

TEST_F(FontSettingsTest, OkWithSize50Leaves46InTheBoxAndTheLayout) {
    Start();
    // The dialog's size box goes up to 50, so 50 is a valid entry there. The limit of 46 shows
    // only after OK, in the main window's box and in the layout, and both must end at the same
    // number.
    Configure(
        dialogs, C(), 1, [](TfrmFontSettings& d) { d.Controls().FontSize->setValue(50); },
        QDialog::Accepted);
    EXPECT_EQ(C().FontSizeValue->Value(), 46);
    EXPECT_EQ(int(Form().DefaultLayout().Text1Effect.FontSize), 46);
    EXPECT_TRUE(Form().LayoutModified);
}

TEST_F(FontSettingsTest, TypedTextBecomesTheLinesText) {
    struct Case {
        int line;
        const char* typed;
        const char* stored;
    };
    // The box shows what was typed; line 2 is stored without leading and
    // trailing blanks, as everywhere else.
    const Case cases[] = {{1, " Buy now", " Buy now"}, {2, "  Sale  ", "Sale"}};
    Start();
    // Both cases run on the same layout, one after the other, and each checks only the box and the
    // field of its own line.
    for (const Case& c : cases) {
        Configure(
            dialogs, C(), c.line,
            [&](TfrmFontSettings& d) { d.Controls().Edit1->setText(QString::fromLatin1(c.typed)); },
            QDialog::Accepted);
        const TButtonLayout& L = Form().DefaultLayout();
        EXPECT_EQ((c.line == 1 ? C().Text1 : C().Text2)->text(), QString::fromLatin1(c.typed))
            << c.line;
        EXPECT_EQ((c.line == 1 ? L.Text1 : L.Text2).ToQString(), QString::fromLatin1(c.stored))
            << c.line;
    }
}

TEST_F(FontSettingsTest, Line2OfMouseDownIsReadAndWrittenOnlyThere) {
    const QString texture1 = WriteStripes(TempPath("one.bmp"), Qt::red, Qt::yellow);
    const QString texture2 = WriteStripes(TempPath("two.bmp"), Qt::blue, Qt::green);
    Start();
    // The state is selected before the dialog opens, so that the dialog works on the mouse-down
    // layout and not on the default one.
    Select(bstDown);
    TButtonLayout& down = Form().DownLayout();
    down.Text1BackgroundFile = texture1;
    down.Text2BackgroundFile = texture2;
    down.Text2Effect.FontName = QStringLiteral("DejaVu Serif");
    down.Text2Effect.ShadowDarkness = 77;
    down.Text2Effect.Site = 1;
    down.Text2Effect.CharacterMargin = 5;
    C().Text2->setText(QStringLiteral("Second"));
    // Copied after the setup above, so that the only differences left to find are those made by
    // the dialog.
    const TLayoutSet before = Form().Layouts;

    TEffectControls shown;
    QString label;
    Configure(
        dialogs, C(), 2,
        [&](TfrmFontSettings& d) {
            // What the dialog shows is recorded before the controls are changed, and checked once
            // it has closed.
            shown = d.ShownInControls();
            label = d.TextureFile();
            EXPECT_EQ(d.ButtonText(), QStringLiteral("Second"));
            d.Controls().ViewDirection->setValue(200);
            d.Controls().Bold->setChecked(true);
        },
        QDialog::Accepted);

    EXPECT_EQ(label, texture2);
    EXPECT_EQ(shown.FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(shown.ShadowDarkness, 77);
    EXPECT_EQ(shown.Site, 1);
    EXPECT_EQ(shown.CharacterMargin, 5);

    TTextEffectSettings expected = before.Down.Text2Effect;
    expected.ViewDirection = 200;
    expected.Bold = true;
    TButtonLayout expectedDown = before.Down;
    expectedDown.Text2Effect = expected;
    EXPECT_EQ(FieldLines(Form().DownLayout()), FieldLines(expectedDown));
    EXPECT_EQ(FieldLines(Form().DefaultLayout()), FieldLines(before.Default));
    EXPECT_EQ(FieldLines(Form().OverLayout()), FieldLines(before.Over));
}

TEST_F(FontSettingsTest, ClearImageThenOkLeavesNoTexture) {
    const QString texture = WriteStripes(TempPath("stripes.bmp"), Qt::red, Qt::yellow);
    Start();
    // Taken while there is no texture yet; the button has to return to exactly this picture at the
    // end.
    const QImage plain = ShownButton(Form(), bstDefault);
    Form().DefaultLayout().Text1BackgroundFile = texture;
    // The texture was written straight into the layout, past the controls, so the button has to be
    // redrawn by hand.
    Form().RenderCurrentButton();
    // If the texture made no visible difference, the final comparison with the plain picture would
    // prove nothing, so the test stops here.
    ASSERT_FALSE(SameImage(ShownButton(Form(), bstDefault), plain))
        << "the texture shows on the button";

    Configure(
        dialogs, C(), 1,
        [&](TfrmFontSettings& d) {
            EXPECT_EQ(d.TextureFile(), texture);
            EXPECT_FALSE(d.Controls().Image2->pixmap().isNull());
            d.Controls().Button2->click();
            EXPECT_TRUE(d.Controls().Image2->pixmap().isNull());
            // Clearing has to reach the font used for the preview too, not only the thumbnail and
            // the stored file name, and it has to do so before OK.
            EXPECT_TRUE(d.PreviewFont3D().Bitmap().Empty());
        },
        QDialog::Accepted);

    EXPECT_TRUE(Form().DefaultLayout().Text1BackgroundFile.Empty());
    EXPECT_TRUE(SameImage(ShownButton(Form(), bstDefault), plain))
        << "drawn with its face colour again";
}

TEST_F(FontSettingsTest, ShadowListFollowsTheDialogsOrderNotTheEnumerations) {
    // The layout stores the position in the list, while the engine takes the enumerator. Item 2,
    // for example, must be previewed as sfssDiffuse and stored as 2. The two are checked apart,
    // because a cast from one to the other would be right only if their orders agreed.
    const struct {
        int item;
        TSmoothFontShadowStyle style;
    } cases[] = {{0, sfssNone}, {1, sfssSharp}, {2, sfssDiffuse}};
    Start();
    for (const auto& c : cases) {
        TSmoothFontShadowStyle previewed = sfssNone;
        Configure(
            dialogs, C(), 1,
            [&](TfrmFontSettings& d) {
                d.Controls().ShadowStyle->setCurrentIndex(c.item);
                // Read while the dialog is open, since the preview font belongs to the form.
                previewed = d.PreviewFont3D().Shadow().Style();
            },
            QDialog::Accepted);
        EXPECT_EQ(previewed, c.style) << c.item;
        EXPECT_EQ(int(Form().DefaultLayout().Text1Effect.ShadowStyle), c.item);
    }
}

// The preview against the engine drawing the same look set directly, without
// the mapping: every setting of the dialog has to reach the right property.
TEST_F(FontSettingsTest, PreviewIsPixelEqualToTheEngineDrawingTheSameSettings) {
    const QString textureFile = WriteStripes(TempPath("stripes.bmp"), Qt::red, Qt::yellow);
    struct Case {
        const char* name;
        std::function<void(const FontSettingsControls&)> set;
        std::function<void(TFont&, TFont3D&)> expect;
    };
    const Case cases[] = {
        {"raised, diffuse shadow",
         [](const FontSettingsControls& f) {
             f.Site->setCurrentIndex(2);
             f.ShadowStyle->setCurrentIndex(2);
             f.ShadowDarkness->setValue(120);
             f.Altitude->setValue(4);
             f.BorderHeight->setValue(2);
             PickColor(f.BorderColor, clMaroon);
             f.Bold->setChecked(true);
         },
         [](TFont& font, TFont3D& f3d) {
             font.Style = fsBold;
             // List entry 2 of Site is "Raised"; entry 1, used by the next case, is "Lowered".
             f3d.SetSite(sfpRaised);
             f3d.Shadow().SetStyle(sfssDiffuse);
             f3d.Shadow().SetColor(120);
             f3d.SetAltitude(4);
             f3d.Border().SetHeight(2);
             f3d.Border().SetColor(clMaroon);
         }},
        {"\"Vertical\" gradient, lowered, italic, wider",
         [](const FontSettingsControls& f) {
             f.UseGradient->setChecked(true);
             PickColor(f.GradientColor1, clYellow);
             PickColor(f.GradientColor2, clRed);
             f.GradientStyle->setCurrentIndex(1);
             f.Site->setCurrentIndex(1);
             f.Italic->setChecked(true);
             f.CharacterMargin->setValue(3);
             f.ViewDirection->setValue(300);
         },
         [](TFont& font, TFont3D& f3d) {
             font.Style = fsItalic;
             f3d.Gradient().SetActive(true);
             f3d.Gradient().SetBeginColor(clYellow);
             f3d.Gradient().SetEndColor(clRed);
             // Entry 1 of the list reads "Vertical", yet the engine's kind for it is
             // sfgkHorizontal. The dialog and the engine name the direction differently, so
             // matching them by name would turn the gradient.
             f3d.Gradient().SetKind(sfgkHorizontal);
             f3d.SetSite(sfpLowered);
             f3d.SetCharacterMargin(3);
             f3d.SetViewDirection(300);
         }},
        {"textured face, sharp shadow",
         [&](const FontSettingsControls& f) {
             // The file answer has to be queued before the click that asks for it.
             dialogs.AnswerFile(textureFile);
             f.Button1->click();
             f.ShadowStyle->setCurrentIndex(1);
             f.FontSize->setValue(40);
         },
         [&](TFont& font, TFont3D& f3d) {
             font.SetSize(40);
             f3d.Bitmap() = TBitmap(*LoadPicture(textureFile));
             f3d.Shadow().SetStyle(sfssSharp);
         }},
    };
    Start();
    for (const Case& c : cases) {
        QImage preview;
        // Closed with Rejected, so the layout keeps its defaults and the next case starts from the
        // same look.
        Configure(
            dialogs, C(), 1,
            [&](TfrmFontSettings& d) {
                // The same text has to be drawn by the engine below, or the two pictures could not
                // be equal.
                d.Controls().Edit1->setText(QStringLiteral("Wavy Ag"));
                c.set(d.Controls());
                preview = d.PreviewImage();
            },
            QDialog::Rejected);

        // The Default layout's line 1, then the case's changes.
        TFont font;
        TFont3D f3d;
        DefaultLine1Style(font, f3d);
        c.expect(font, f3d);

        TextEngine engine;
        TBitmap expected(TfrmFontSettings::kPreviewSize.width(),
                         TfrmFontSettings::kPreviewSize.height());
        TCanvas& canvas = expected.Canvas();
        canvas.Font = font;
        canvas.Brush.Color = clBtnFace;
        // The background is filled first and the brush cleared afterwards: a clear brush would
        // paint no background, and a solid one could leave a box behind the letters.
        canvas.FillRect(TRect64{0, 0, expected.Width(), expected.Height()});
        canvas.Brush.Style = TBrushStyle::bsClear;
        const int w = engine.TextWidth3D(canvas, "Wavy Ag", f3d);
        const int h = engine.TextHeight3D(canvas, "Wavy Ag", f3d);
        // Width and text width are halved separately, and the rounding matters in a comparison by
        // pixels. With a width of 100 and a text of 51 this gives 50 - 25 = 25, while (100 - 51) /
        // 2 would give 24.
        engine.TextOut3D(canvas, expected.Width() / 2 - w / 2, expected.Height() / 2 - h / 2,
                         "Wavy Ag", f3d, 0);
        EXPECT_TRUE(SameImage(preview, expected.Image())) << c.name;
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

// Text beyond Windows-1252 shows in the preview as the buttons draw it,
// shaped, not as the question marks a record would keep.
TEST_F(FontSettingsTest, ThePreviewShowsTextInAnyLanguageShaped) {
    const QString arabic = QStringLiteral("مرحبا 42");
    Start();
    QImage shaped, questionMarks;
    Configure(
        dialogs, C(), 1,
        [&](TfrmFontSettings& d) {
            d.Controls().Edit1->setText(arabic);
            shaped = d.PreviewImage();
            d.Controls().Edit1->setText(QString::fromLatin1(QStringToAnsi(arabic).c_str()));
            questionMarks = d.PreviewImage();
        },
        QDialog::Rejected);
    // Guards against both texts being drawn alike, for instance as the same empty boxes, in which
    // case the test would say nothing about the letters.
    EXPECT_FALSE(SameImage(shaped, questionMarks));

    TFont font;
    TFont3D f3d;
    DefaultLine1Style(font, f3d);
    TextEngine engine;
    TBitmap expected(TfrmFontSettings::kPreviewSize.width(),
                     TfrmFontSettings::kPreviewSize.height());
    TCanvas& canvas = expected.Canvas();
    canvas.Font = font;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(TRect64{0, 0, expected.Width(), expected.Height()});
    canvas.Brush.Style = TBrushStyle::bsClear;
    // The line is shaped from the full Unicode string, and the same shaped line is then measured
    // and drawn. The narrow strings used in the test above could not carry these letters.
    const TShapedText& line = engine.Shape(font, arabic);
    const int w = engine.TextWidth3D(font, line, f3d);
    const int h = engine.TextHeight3D(font, line, f3d);
    engine.TextOut3D(canvas, expected.Width() / 2 - w / 2, expected.Height() / 2 - h / 2, line, f3d,
                     0);
    EXPECT_TRUE(SameImage(shaped, expected.Image()));
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

TEST_F(FontSettingsTest, StoredFontNamesStayListedUnderTheirOwnName) {
    const QStringList installed = InstalledScalableFamilies();
    // The second case expects this family to be found as installed, so without it the test is
    // skipped rather than failed.
    if (!installed.contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "needs Liberation Sans, the stand-in for Arial";
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"Arial", "Arial"},                     // drawn with its metric twin
        {"liberation sans", "Liberation Sans"}, // installed: letter case ignored
        {"Plakorin Missing Face", "Plakorin Missing Face (not installed)"},
        {"", ""}, // no name: nothing selected
    };
    Start();
    for (const Case& c : cases) {
        // Written straight to the layout, so the dialog meets names that could not be picked from
        // its list.
        Form().DefaultLayout().Text1Effect.FontName = QString::fromLatin1(c.stored);
        QString shownText, selected;
        int entries = 0;
        Configure(
            dialogs, C(), 1,
            [&](TfrmFontSettings& d) {
                shownText = d.Controls().FontName->currentText();
                selected = d.Controls().FontName->SelectedName();
                entries = d.Controls().FontName->count();
            },
            QDialog::Accepted);
        EXPECT_EQ(shownText, QString::fromLatin1(c.shown)) << c.stored;
        // A name that is not installed gets an entry of its own; an empty one does not. With 10
        // families, a missing face gives 10 + 1 + 2 = 13 entries, while an installed or empty name
        // gives 12.
        const bool listed = installed.contains(QString::fromLatin1(c.stored), Qt::CaseInsensitive);
        // The families, then a separator and "Font file…".
        EXPECT_EQ(entries, installed.size() + (listed || !*c.stored ? 0 : 1) + 2) << c.stored;
        // Kept on OK, under the name it is listed by.
        EXPECT_EQ(Form().DefaultLayout().Text1Effect.FontName.ToQString(), selected) << c.stored;
        // Letter case may change, as "liberation sans" comes back as "Liberation Sans", but
        // nothing else may. In particular the " (not installed)" shown in the list must not become
        // part of the stored name.
        EXPECT_EQ(selected.compare(QString::fromLatin1(c.stored), Qt::CaseInsensitive), 0)
            << c.stored;
    }
}

TEST_F(FontSettingsTest, UnreadableTextureIsReportedOnceAndThePreviewKeepsItsLastGoodImage) {
    const QString good = WriteStripes(TempPath("good.bmp"), Qt::red, Qt::yellow);
    const QString bad = TempPath("bad.bmp");
    // The file starts with the two letters that mark a BMP, but plain text follows, so it can only
    // be found unreadable by trying to decode it.
    ASSERT_TRUE(WriteFileBytes(bad, "BM this is no bitmap"));
    Start();
    // The answers are used in the order they are queued: the first click gets the good file, the
    // second the bad one.
    dialogs.AnswerFile(good);
    dialogs.AnswerFile(bad);
    Configure(
        dialogs, C(), 1,
        [&](TfrmFontSettings& d) {
            d.Controls().Button1->click();
            const QImage textured = d.PreviewImage();
            d.Controls().Button1->click(); // the unreadable one
            // A failed load must leave the file name, the preview and the thumbnail as they were.
            // If the name alone changed, OK would store a file that cannot be read.
            EXPECT_EQ(d.TextureFile(), good);
            EXPECT_TRUE(SameImage(d.PreviewImage(), textured));
            EXPECT_FALSE(d.Controls().Image2->pixmap().isNull());
        },
        QDialog::Accepted);
    // ASSERT, because the next check reads the first entry of the list.
    ASSERT_EQ(dialogs.Errors.size(), 1);
    // Only the start of the message is compared, with the second argument left empty, so a reason
    // may follow it.
    EXPECT_TRUE(dialogs.Errors[0].startsWith(CannotLoadPictureMessage(bad, {})))
        << dialogs.Errors[0].toStdString();
    EXPECT_EQ(Form().DefaultLayout().Text1BackgroundFile.ToQString(), good);

    // A stored texture gone missing: one message while the dialog is used,
    // and the preview shows the line without it, as the button draws it.
    dialogs.Errors.clear();
    Select(bstOver);
    // Changes three controls in a row, each of which can redraw the preview, so a message given on
    // every redraw would be counted more than once. Closing with Rejected lets both calls start
    // from the same settings, which also makes the Bold toggle end in the same state each time.
    auto previewAfterChanges = [&] {
        QImage preview;
        Configure(
            dialogs, C(), 1,
            [&](TfrmFontSettings& d) {
                d.Controls().FontSize->setValue(20);
                d.Controls().Bold->toggle();
                d.Controls().Edit1->setText(QStringLiteral("x"));
                preview = d.PreviewImage();
            },
            QDialog::Rejected);
        return preview;
    };
    // Taken before the missing file is set, with the same control changes, so the texture is the
    // only difference between the two previews.
    const QImage untextured = previewAfterChanges();
    Form().Layouts.Over.Text1BackgroundFile = TempPath("gone.bmp");
    const QImage missing = previewAfterChanges();
    EXPECT_EQ(dialogs.Errors.filter(QStringLiteral("gone.bmp")).size(), 1)
        << dialogs.Errors.join('\n').toStdString();
    // Two null images could count as the same, so the comparison needs a real picture first.
    ASSERT_FALSE(untextured.isNull());
    EXPECT_TRUE(SameImage(missing, untextured));
}

TEST_F(FontSettingsTest, TextureDialogOffersBitmapsFirstAndHelpShowsTheTextTopic) {
    Start();
    // Cancelling is enough here: the request is recorded with its filter and extension whether or
    // not a file is chosen.
    dialogs.CancelFile();
    Configure(
        dialogs, C(), 2,
        [](TfrmFontSettings& d) {
            d.Controls().Button1->click();
            d.Controls().Button3->click();
        },
        QDialog::Rejected);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Filter, kTextureOpenFilter);
    // The index counts from 0, so this is the first entry of the filter, in line with the default
    // extension "bmp".
    EXPECT_EQ(dialogs.FileRequests[0].FilterIndex, 0);
    EXPECT_EQ(dialogs.FileRequests[0].DefaultExtension, QStringLiteral("bmp"));
    EXPECT_EQ(dialogs.HelpShown, QStringList{HelpPath() + QStringLiteral("#") + kHelpTopicText});
}

TEST_F(FontSettingsTest, ControlsCarryTheirLabelsHintsAndRanges) {
    Start();
    Configure(
        dialogs, C(), 1,
        [](TfrmFontSettings& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Text Settings \u2013 Default, line 1"));
            const QToolBox* bar = d.Controls().GroupBar;
            // A failing ASSERT leaves only this step, not the whole test. It stands before the
            // loop because the group names are read by index.
            ASSERT_EQ(bar->count(), 4);
            EXPECT_EQ(bar->currentIndex(), 0);
            const char* const groups[] = {"General", "Gradient", "Shadow", "Font Image Background"};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(bar->itemText(i), QString::fromLatin1(groups[i]));

            // Each row is looked up by the control's object name, so renaming a control in the
            // form breaks this table. The zeros in the range columns are placeholders and are not
            // compared for controls that are not spin edits.
            const struct {
                const char* name;
                const char* hint;
                const char* label; // of the row; "" for none
                int min, max;      // spin edits only
            } rows[] = {
                {"FontColor", "Select Font Color", "Font &Color:", 0, 0},
                {"FontName", "Select Font Name", "Font &Name:", 0, 0},
                {"FontSize", "Select Font Size", "Font &Size:", 6, 50},
                {"Bold", "Bold Font", "", 0, 0},
                {"Italic", "Italic Font", "", 0, 0},
                {"CharacterMargin", "Change Character Margin", "Character &Margin:", 0, 10},
                {"BorderColor", "Change Border Color", "Bo&rder Color:", 0, 0},
                {"BorderHeight", "Change Border Height", "Bor&der Height:", 0, 10},
                {"Altitude", "Change Font Altitude", "&Altitude:", 0, 10},
                {"Site", "Change Style", "St&yle:", 0, 0},
                {"UseGradient", "Use Gradient", "", 0, 0},
                {"GradientColor1", "Change Gradient Start Color", "&Color 1:", 0, 0},
                {"GradientColor2", "Change Gradient End Color", "C&olor 2:", 0, 0},
                {"GradientStyle", "Change Gradient Type", "Gradient &Kind:", 0, 0},
                {"ShadowStyle", "Change Shadow Style", "Shadow &Style:", 0, 0},
                {"ShadowDarkness", "Change Shadow Darkness", "Shadow &Darkness:", 1, 255},
                {"ViewDirection", "Change Shadow Direction", "&View Direction:", 1, 360},
                {"Button1", "Load New Image", "", 0, 0},
                {"Button2", "Clear Current Image", "", 0, 0},
            };
            // The texts of all the labels in the dialog are gathered once. A row's label is then
            // only looked up in this list, with its & for the shortcut key, so the check does not
            // tell whether it stands beside its control.
            QStringList labels;
            for (const QLabel* l : d.findChildren<QLabel*>())
                labels << l->text();
            for (const auto& r : rows) {
                const QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(r.name));
                ASSERT_NE(w, nullptr) << r.name;
                EXPECT_EQ(w->toolTip(), QString::fromLatin1(r.hint)) << r.name;
                if (*r.label) {
                    EXPECT_TRUE(labels.contains(QString::fromLatin1(r.label))) << r.label;
                }
                // The cast decides whether the range is checked: it gives null for colour boxes,
                // lists, check boxes and buttons.
                if (const auto* spin = qobject_cast<const SpinEdit*>(w)) {
                    EXPECT_EQ(spin->minimum(), r.min) << r.name;
                    EXPECT_EQ(spin->maximum(), r.max) << r.name;
                }
            }
            EXPECT_TRUE(labels.contains(QStringLiteral("Button &Text:")));
            const struct {
                QComboBox* list;
                QStringList items;
            } lists[] = {
                {d.Controls().Site, {"Flying", "Lowered", "Raised"}},
                {d.Controls().GradientStyle, {"Horizontal", "Vertical"}},
                {d.Controls().ShadowStyle, {"None", "Sharp", "Diffuse"}},
            };
            // The order matters as much as the names, because the other tests choose by position:
            // Site 2 is "Raised", GradientStyle 1 "Vertical" and ShadowStyle 2 "Diffuse".
            for (const auto& l : lists) {
                QStringList items;
                for (int i = 0; i < l.list->count(); ++i)
                    items << l.list->itemText(i);
                EXPECT_EQ(items, l.items);
            }
            EXPECT_EQ(d.Controls().Button3->text(), QStringLiteral("&Help"));
            EXPECT_EQ(d.Controls().Button4->text(), QStringLiteral("Cancel"));
            EXPECT_EQ(d.Controls().Button5->text(), QStringLiteral("OK"));
            // The preview's size must be exact, since the pixel tests draw their expected picture
            // at kPreviewSize. The dialog itself has only a lower limit and may be larger.
            EXPECT_EQ(d.Controls().Image1->size(), TfrmFontSettings::kPreviewSize);
            EXPECT_GE(d.width(), 515);
            EXPECT_GE(d.height(), 319);
        },
        QDialog::Rejected);
}

} // namespace
} // namespace plk::test
