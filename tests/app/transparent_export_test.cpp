// Transparent corners and WebP in the editor's three exports.
#include "app/anim_export_dialog.h"
#include "app/clickable_widgets.h"
#include "app/color_box.h"
#include "app/multi_export_dialog.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "support/animation_decoding.h"
#include "support/app_fixture.h"
#include "support/composited.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace plk::test {
namespace {

using TransparentExportTest = EditorTest;

// PNG and WebP use the same number as the filter entry given to AnswerFile and as the row of
// ComboBox1 in Multiple Export, so both lists must keep these positions. A new format put in front
// of one would make these tests export another format.
constexpr int kJpegEntry = 0, kPngEntry = 3, kWebpEntry = 7;

// The editor showing elliptic buttons.
void ShowEllipses(const MainFormControls& c) {
    // QComboBox sends activated only for a choice made by the user, so setCurrentIndex alone would
    // not pass for one. The index is set first and the signal emitted after it, so that a slot
    // reading the box finds the new value.
    c.ShapeValue->setCurrentIndex(2);
    emit c.ShapeValue->activated(2);
}

// The shown buttons with their alpha, from the same buttons drawn again
// over the contrast keys.
QImage Corners(TfrmMain& form, int state) {
    // The composer outlives the corner source, which is a temporary used up within the return
    // statement. The layouts and display images are read at the time of the call, so call this
    // after the last edit that the expected picture should show.
    ButtonComposer composer;
    return ScaledCornerSource(composer, form.Layouts, SharedShapeOf(form.Layouts.Default), {}, 1)
        .ButtonOf(form.DisplayImages(), state);
}

// The expected file is encoded afresh from Corners and compared byte for byte, so the test covers
// pixels, alpha and writer options together. It relies on the encoder giving equal bytes for equal
// input.
TEST_F(TransparentExportTest, SingleExportWritesTheCornersOfTheShownButton) {
    Start();
    ShowEllipses(C());
    EXPECT_FALSE(C().TransparentCorners1->isChecked()); // off at start
    C().TransparentCorners1->trigger();
    const QString png = TempPath("over.png");
    dialogs.AnswerFile(png, kPngEntry);
    C().ExportOverButton1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    const QImage expected = Corners(Form(), bstOver);
    EXPECT_EQ(ReadFileBytes(png), *EncodeImage(ImageFormat::Png, expected, {true, false}));
    // These two pixels check the expectation itself: the corner lies outside the ellipse and must
    // have alpha 0, the centre lies inside and must have 255. Without them the byte comparison
    // would also hold if both pictures were opaque.
    EXPECT_EQ(qAlpha(expected.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(expected.pixel(expected.width() / 2, expected.height() / 2)), 255);

    // Off again: the opaque file of before.
    C().TransparentCorners1->trigger();
    // The same path is used again, so the comparison below holds only if this second export
    // replaced the transparent file.
    dialogs.AnswerFile(png, kPngEntry);
    C().ExportOverButton1->trigger();
    EXPECT_EQ(ReadFileBytes(png),
              *EncodeImage(ImageFormat::Png, Form().DisplayImages().Image2.Image()));
}

// While Transparent Corners is ticked, the window's buttons are shown over
// the preview page with each pixel's alpha, also after a change that redraws
// only the shown state: a text reaching past the shape leaves no light
// fringe on the dark page.
TEST_F(TransparentExportTest, TheShownButtonsFadeIntoThePreviewPage) {
    Start();
    ShowEllipses(C());
    C().TransparentCorners1->setChecked(true);
    C().PreviewDark1->trigger();
    C().Text1->setText(QStringLiteral("Download the brochure"));
    // Both sides are brought to RGB32 before they are compared, since a pixmap may hand back its
    // image in another format.
    const QImage shown = C().Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected =
        plk::test::Composited(Corners(Form(), bstDefault), qRgb(0x11, 0x18, 0x27));
    // Qt's painter blends with its own rounding: a level or two.
    EXPECT_LE(plk::test::LargestDifference(shown, expected), 2);
    // Without the alpha, the light edges of the text would be far off.
    const QImage opaque =
        Form().DisplayImages().Image1.Image().convertToFormat(QImage::Format_RGB32);
    // This shows that the tolerance of 2 means something: a window that painted the opaque picture
    // would miss by more than 100 levels and could not slip through the check above.
    EXPECT_GT(plk::test::LargestDifference(opaque, expected), 100);
}

// The shape is left as it starts, so the refusal depends on the ticked option and the chosen
// format, not on whether the button has visible corners. Comparing the whole error list also
// proves that the message comes once.
TEST_F(TransparentExportTest, SingleExportRefusesFormatsWithoutTransparency) {
    Start();
    C().TransparentCorners1->trigger();
    const QString jpg = TempPath("default.jpg");
    dialogs.AnswerFile(jpg, kJpegEntry);
    C().ExportDefaultButton1->trigger();
    EXPECT_EQ(dialogs.Errors, QStringList{NoTransparencyMessage(ImageFormat::Jpeg)});
    EXPECT_FALSE(QFile::exists(jpg));
}

TEST_F(TransparentExportTest, SingleExportWritesWebpLosslessOrLossy) {
    Start();
    // A gradient: flat colours compress no better lossy, and lossless is kept.
    C().GradientDirection->setCurrentIndex(3);
    emit C().GradientDirection->activated(3);
    const QString exact = TempPath("a.webp"), lossy = TempPath("b.webp");
    dialogs.AnswerFile(exact, kWebpEntry);
    C().ExportDefaultButton1->trigger();
    // The only change between the two exports is this switch, so any difference between the files
    // comes from it.
    C().LossyWebp1->trigger();
    dialogs.AnswerFile(lossy, kWebpEntry);
    C().ExportDefaultButton1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    const QImage shown = Form().DisplayImages().Image1.Image();
    EXPECT_EQ(ReadFileBytes(exact), *EncodeImage(ImageFormat::Webp, shown));
    // The second writer option asks for lossy WebP; the first, transparency, stays off as in the
    // menu.
    EXPECT_EQ(ReadFileBytes(lossy), *EncodeImage(ImageFormat::Webp, shown, {false, true}));
    EXPECT_NE(ReadFileBytes(lossy), ReadFileBytes(exact));
    EXPECT_LT(ReadFileBytes(lossy).size(), ReadFileBytes(exact).size());
}

// The dialog is built on its own, without the main window, and Settings is read again after each
// change of the boxes.
TEST_F(TransparentExportTest, MultipleExportDialogPassesTheOptions) {
    TfrmMultiExport f(dialogs, TempPath(""), {});
    EXPECT_EQ(f.TransparentBox->text(), "T&ransparent Corners");
    EXPECT_FALSE(f.TransparentBox->isChecked());
    EXPECT_FALSE(f.WebpLossyBox->isEnabled()); // JPEG chosen
    EXPECT_FALSE(f.Settings().TransparentCorners);
    // Setting the index is enough here: the lossy box follows it without an activated signal.
    f.ComboBox1->setCurrentIndex(kWebpEntry);
    EXPECT_TRUE(f.WebpLossyBox->isEnabled());
    // This click has to come while WebP is chosen, because click does nothing on a disabled
    // button.
    f.WebpLossyBox->click();
    f.TransparentBox->click();
    const TMultiExportSettings s = f.Settings();
    EXPECT_TRUE(s.TransparentCorners);
    EXPECT_TRUE(s.WebpLossy);
    EXPECT_EQ(s.Type().Format, ImageFormat::Webp);
    f.ComboBox1->setCurrentIndex(kPngEntry);
    EXPECT_FALSE(f.WebpLossyBox->isEnabled());
}

// Both dialogs that write GIF with transparent corners choose its matte:
// "Default" (each button's transparent colour) or a colour of the box.
TEST_F(TransparentExportTest, ExportDialogsChooseTheGifMatte) {
    TfrmMultiExport multi(dialogs, TempPath(""), {});
    TfrmAnimExport anim(dialogs, {});
    // The controls are looked up by object name, so both dialogs must keep the names MatteBox and
    // MatteLabel.
    for (QWidget* dialog : {static_cast<QWidget*>(&multi), static_cast<QWidget*>(&anim)}) {
        auto* box = dialog->findChild<ColorBox*>("MatteBox");
        auto* label = dialog->findChild<QLabel*>("MatteLabel");
        ASSERT_TRUE(box && label);
        EXPECT_EQ(label->text(), "GIF &Matte:");
        EXPECT_EQ(label->buddy(), box);
        EXPECT_EQ(box->Selected(), clDefault);
    }
    // clDefault becomes an empty matte, not a colour. clNavy then has to arrive as red 0, green 0,
    // blue 128; with red and blue swapped it would be a dark red.
    EXPECT_FALSE(multi.Settings().Matte);
    multi.MatteBox->SetSelected(clNavy);
    EXPECT_EQ(multi.Settings().Matte, std::optional<QRgb>(qRgb(0, 0, 0x80)));
    EXPECT_EQ(multi.Settings().WriteOptions().Matte, qRgb(0, 0, 0x80));
}

// The animated GIF's soft edges go over the matte chosen in the dialog.
TEST_F(TransparentExportTest, AnimatedGifTakesTheMatteOfTheDialog) {
    Start();
    ShowEllipses(C());
    // The action is queued before the menu item is triggered, because it runs while the dialog is
    // open. It returns the result that Button1 left in the dialog, so a refused click is not
    // turned into an acceptance.
    dialogs.ModalActions.push_back([](QDialog& d) -> int {
        auto& f = dynamic_cast<TfrmAnimExport&>(d);
        f.TransparentBox->click();
        f.MatteBox->SetSelected(clBlack);
        f.Button1->click();
        return f.result();
    });
    const QString gif = TempPath("anim.gif");
    dialogs.AnswerFile(gif, 0);
    C().ExportAnimated1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    ButtonComposer composer;
    TCornerSource corners =
        ScaledCornerSource(composer, Form().Layouts, SharedShapeOf(Form().Layouts.Default), {}, 1);
    const auto onWhite = EncodeAnimatedButtons(Form().DisplayImages(), AnimationChoice{},
                                               AnimationFormat::Gif, &corners);
    // The first encoding used the matte the source was built with; only this field changes before
    // the second.
    corners.Matte = qRgb(0, 0, 0);
    const auto onBlack = EncodeAnimatedButtons(Form().DisplayImages(), AnimationChoice{},
                                               AnimationFormat::Gif, &corners);
    ASSERT_TRUE(onWhite && onBlack);
    // If the matte made no difference to the bytes, the comparison with the exported file would
    // pass whatever colour the dialog handed on.
    EXPECT_NE(*onWhite, *onBlack);
    EXPECT_EQ(ReadFileBytes(gif), *onBlack);
}

TEST_F(TransparentExportTest, MultipleExportRefusesBmpWithTransparentCorners) {
    Start();
    // The action returns Accepted without pressing Button1, so checks tied to that button are
    // passed over and the export still has to refuse BMP, row 2 of the list.
    dialogs.ModalActions.push_back([&](QDialog& d) -> int {
        auto& f = dynamic_cast<TfrmMultiExport&>(d);
        f.Memo1->setPlainText("One");
        f.FolderEdit->setText(QDir::toNativeSeparators(TempPath("")));
        f.ComboBox1->setCurrentIndex(2);
        f.TransparentBox->click();
        return QDialog::Accepted;
    });
    C().ExportMultiple1->trigger();
    EXPECT_EQ(dialogs.Errors, QStringList{NoTransparencyMessage(ImageFormat::Bmp)});
    EXPECT_TRUE(QDir(TempPath("")).entryList({"*.bmp"}, QDir::Files).isEmpty());
}

TEST_F(TransparentExportTest, AnimatedExportKeepsTheCornersOfEveryFrame) {
    Start();
    ShowEllipses(C());
    dialogs.ModalActions.push_back([](QDialog& d) -> int {
        auto& f = dynamic_cast<TfrmAnimExport&>(d);
        EXPECT_EQ(f.TransparentBox->text(), "&Transparent Corners");
        f.TransparentBox->click();
        f.Button1->click();
        return f.result();
    });
    const QString webp = TempPath("anim.webp");
    dialogs.AnswerFile(webp, kAnimationFilterWebP);
    C().ExportAnimated1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    const DecodedWebp decoded = DecodeWebpAnimation(ReadFileBytes(webp));
    ASSERT_TRUE(decoded.ok);
    // The count is asserted before the frames are indexed below. They are expected in the order
    // Default, Over, Down.
    ASSERT_EQ(decoded.frames.size(), 3u);
    const int states[] = {bstDefault, bstOver, bstDown};
    // Each frame is compared with the corners of its own state, and only in alpha, pixel by pixel.
    // The first mismatch ends the test, which keeps one fault from printing thousands of lines.
    for (size_t i = 0; i < 3; ++i) {
        const QImage expected = Corners(Form(), states[i]);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(qAlpha(decoded.frames[i].argb.pixel(x, y)), qAlpha(expected.pixel(x, y)))
                    << i << " at " << x << "," << y;
    }
}

TEST_F(TransparentExportTest, AnimatedExportWritesLossyWebpWhenAsked) {
    Start();
    dialogs.ModalActions.push_back([](QDialog& d) -> int {
        auto& f = dynamic_cast<TfrmAnimExport&>(d);
        EXPECT_EQ(f.WebpLossyBox->text(), "&Lossy WebP (near-lossless)");
        f.WebpLossyBox->click();
        f.Button1->click();
        return f.result();
    });
    const QString webp = TempPath("lossy.webp");
    dialogs.AnswerFile(webp, kAnimationFilterWebP);
    C().ExportAnimated1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    const AnimationChoice all;
    // The null pointer means no corner source, and the final true asks for lossy.
    EXPECT_EQ(ReadFileBytes(webp), *EncodeAnimatedButtons(Form().DisplayImages(), all,
                                                          AnimationFormat::WebP, nullptr, true));
    // The same call without the lossy flag must give other bytes, or the check above would also
    // pass with the flag ignored.
    EXPECT_NE(ReadFileBytes(webp),
              *EncodeAnimatedButtons(Form().DisplayImages(), all, AnimationFormat::WebP));
}

} // namespace
} // namespace plk::test
