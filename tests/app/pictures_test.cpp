// The button pictures: load, move, clear, and the picture dialog.
#include "app/button_save_dialog.h"
#include "app/spin_edit.h"
#include "render/composer.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace plk::test {
namespace {

using PicturesTest = EditorTest;

// What the composer draws for the form's records and pictures now.
QImage Expected(TfrmMain& form, int state) {
    ButtonComposer composer;
    TDisplayImages images;
    const TButtonPictures pictures{form.Picture(1), form.Picture(2), form.Picture(3)};
    // Size, shape and rounding come from the default record whatever the state, because the three
    // states share them.
    const auto& d = form.DefaultLayout();
    // EXPECT rather than ASSERT, since gtest allows a fatal check only in a function returning
    // void.
    EXPECT_TRUE(composer
                    .RenderButton(state, form.Layouts,
                                  TSharedShape{d.Width, d.Height, d.Shape, d.RoundedValue},
                                  pictures, images)
                    .ok());
    // Returned by value, so the pixels outlive the local `images`.
    return images.ForState(state).Image();
}

TEST_F(PicturesTest, LoadMoveAndClearAPicture) {
    const QString file = WritePictureFile(TempPath("red.png"), 10, 6, Qt::red, Qt::white);
    Start();
    Select(bstOver);
    // Away from the text, which is drawn over the picture.
    C().ImageTop->SetValue(100);
    C().ImageLeft->SetValue(30);
    // Moving the picture has marked the layout as changed, so the flag is cleared to see what
    // loading alone does.
    Form().LayoutModified = false;
    dialogs.AnswerFile(file);
    C().Button2->click();

    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Filter, kPictureOpenFilter);
    EXPECT_EQ(C().Label26->text(), file);
    EXPECT_EQ(Form().OverLayout().ImageFile.ToQString(), file);
    // Stops the test here on a null pointer, which the lines below would follow.
    ASSERT_NE(Form().Picture(bstOver), nullptr);
    EXPECT_EQ(Form().Picture(bstDefault), nullptr);
    EXPECT_TRUE(Form().Picture(bstOver)->Transparent);
    EXPECT_EQ(Form().Picture(bstOver)->TransparentColor, clWhite); // its bottom-left pixel
    EXPECT_TRUE(Form().LayoutModified);
    // Index 1 belongs to the over state, as these arrays count from 0. isVisibleTo asks about the
    // box alone, whether or not its window is on screen.
    EXPECT_TRUE(C().PictureBoxes[1]->isVisibleTo(C().PictureBoxes[1]->parentWidget()));
    EXPECT_FALSE(C().PictureImages[1]->pixmap().isNull());

    const QImage& shown = Form().DisplayImages().Image2.Image();
    EXPECT_TRUE(SameImage(shown, Expected(Form(), bstOver)));
    // The point (105, 32) lies inside the picture placed at (100, 30).
    EXPECT_EQ(QColor(shown.pixel(105, 32)), QColor(Qt::red));

    // "Left:" moves it across, "Top:" down.
    C().ImageTop->SetValue(120);
    C().ImageLeft->SetValue(5);
    EXPECT_EQ(Form().OverLayout().ImageX, 120);
    EXPECT_EQ(Form().OverLayout().ImageY, 5);
    // The picture now starts at (120, 5), so (125, 7) is inside it, while (105, 32) from before
    // must have gone back to the button's own drawing.
    EXPECT_EQ(QColor(Form().DisplayImages().Image2.Image().pixel(125, 7)), QColor(Qt::red));
    EXPECT_NE(QColor(Form().DisplayImages().Image2.Image().pixel(105, 32)), QColor(Qt::red));
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), Expected(Form(), bstOver)));

    // Other states keep their own picture holders.
    Select(bstDefault);
    EXPECT_TRUE(C().Label26->text().isEmpty());
    Select(bstOver);
    EXPECT_EQ(C().Label26->text(), file);

    Form().LayoutModified = false;
    // Button4 clears the picture of the selected state: the holder, the file name in the record,
    // the label and the preview all have to go together.
    C().Button4->click();
    EXPECT_EQ(Form().Picture(bstOver), nullptr);
    EXPECT_TRUE(C().Label26->text().isEmpty());
    EXPECT_TRUE(Form().OverLayout().ImageFile.Empty());
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_TRUE(C().PictureImages[1]->pixmap().isNull());
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), Expected(Form(), bstOver)));
}

TEST_F(PicturesTest, CancelOrAFileThatIsNoPictureChangesNothing) {
    Start();
    // A copy of the whole record, compared byte by byte at the end, so a change in any field would
    // be seen.
    const TButtonLayout before = Form().DefaultLayout();
    dialogs.CancelFile();
    C().Button2->click();
    EXPECT_FALSE(Form().LayoutModified);

    // The name ends in .png but the content is plain text, so the file has to be refused for what
    // it holds.
    const QString text = TempPath("not-a-picture.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    // Closing writes out the buffered bytes before the editor opens the file.
    f.close();
    dialogs.AnswerFile(text);
    C().Button2->click();
    // Exactly one error for two attempts: the cancelled file dialog is silent, the unreadable file
    // is reported.
    EXPECT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(Form().Picture(bstDefault), nullptr);
    EXPECT_TRUE(C().Label26->text().isEmpty());
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before));
    EXPECT_FALSE(Form().LayoutModified);
}

TEST_F(PicturesTest, CopyingALayoutCarriesItsPicture) {
    const QString file = WritePictureFile(TempPath("p.png"), 6, 6, Qt::yellow, Qt::black);
    Start();
    dialogs.AnswerFile(file);
    C().Button2->click();
    // The copy goes into the selected state, so Down has to be chosen before the action is
    // triggered.
    Select(bstDown);
    C().CopyDefaultLayout1->trigger();
    ASSERT_NE(Form().Picture(bstDown), nullptr);
    EXPECT_EQ(Form().Picture(bstDown)->Image(), Form().Picture(bstDefault)->Image());
    EXPECT_EQ(C().Label26->text(), file);
    // Image3 shows the down state and Image1 the default one. Once record and picture are both
    // copied, the two must be drawn alike.
    EXPECT_TRUE(
        SameImage(Form().DisplayImages().Image3.Image(), Form().DisplayImages().Image1.Image()));
}

} // namespace
} // namespace plk::test
