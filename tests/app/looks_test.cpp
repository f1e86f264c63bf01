// What the editor shows: colour lists whose entries fit, a long picture path
// cut in the middle, a picture's transparent colour left out of its preview,
// and dialog titles that name the state and line they edit.
#include "app/color_box.h"
#include "app/font_settings_form.h"
#include "app/path_label.h"
#include "support/app_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolBox>
#include <QToolTip>

namespace plk::test {
namespace {

using LooksTest = EditorTest;

// One round can post further events, such as the layout and repaint after a resize, so a few are
// run before anything is measured or grabbed.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Every entry of every colour box below `window` fits its open list: none is
// cut to "Cus…". An entry drawn in the list as it opens looks the same as in
// a list far wider than it (its right edge aside).
void ExpectColourListsFit(QWidget* window, const QString& where) {
    const QList<ColorBox*> boxes = window->findChildren<ColorBox*>();
    EXPECT_FALSE(boxes.isEmpty()) << where.toStdString();
    for (ColorBox* box : boxes) {
        // The list has to be open and settled before it is grabbed, since its rows get their place
        // and width only then.
        box->showPopup();
        Settle();
        QAbstractItemView* list = box->view();
        QWidget* popup = list->window();
        // Taken before the popup is widened, as the comparison is limited to what the user first
        // saw.
        const int openWidth = popup->width();
        QList<QImage> asOpened;
        for (int row = 0; row < box->count(); ++row)
            asOpened
                << list->viewport()->grab(list->visualRect(list->model()->index(row, 0))).toImage();
        // With 200 pixels more, an entry that was cut has room for its whole text and its image
        // changes; one that fitted stays the same.
        popup->resize(popup->width() + 200, popup->height());
        Settle();
        for (int row = 0; row < box->count(); ++row) {
            const QImage wide =
                list->viewport()->grab(list->visualRect(list->model()->index(row, 0))).toImage();
            // Twelve pixels are left off at the right, where the row's end moves with the width.
            // For a popup 100 wide and a row image 98 wide, the first 86 columns are compared.
            const QRect left(0, 0, std::min(openWidth, asOpened[row].width()) - 12,
                             asOpened[row].height());
            EXPECT_EQ(asOpened[row].copy(left), wide.copy(left))
                << where.toStdString() << ": " << box->objectName().toStdString() << " cuts "
                << box->itemText(row).toStdString();
        }
        box->hidePopup();
        Settle();
    }
}

TEST_F(LooksTest, ColourListsShowEveryEntryWhole) {
    Start();
    Form().show();
    for (int page : {0, 1}) { // the pages with colour boxes
        C().OptionBar->setCurrentIndex(page);
        // Only pages with colour boxes may be passed, since the helper counts a page without any
        // as a failure.
        ExpectColourListsFit(C().OptionBar->widget(page), C().OptionBar->itemText(page));
    }
    bool shown = false;
    // Queued before the click that opens the dialog. The dialog is shown first, because a popup
    // needs its box on screen.
    dialogs.ModalActions.push_back([&](QDialog& d) {
        shown = true;
        d.show();
        QToolBox* bar = static_cast<TfrmFontSettings&>(d).Controls().GroupBar;
        for (int page = 0; page < bar->count(); ++page) {
            bar->setCurrentIndex(page);
            // Groups without a colour box are skipped here, or the helper would fail them.
            if (!bar->widget(page)->findChildren<ColorBox*>().isEmpty())
                ExpectColourListsFit(bar->widget(page), bar->itemText(page));
        }
        return int(QDialog::Rejected);
    });
    C().ButtonText1->click();
    EXPECT_TRUE(shown);
}

TEST_F(LooksTest, ALongPicturePathIsCutInTheMiddleWithTheWholePathAsToolTip) {
    QString folder = TempPath("");
    // Four long folder names make the path too wide for the label, which is what forces the cut.
    for (int i = 0; i < 4; ++i)
        folder += QStringLiteral("/a rather long folder name %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file =
        WritePictureFile(folder + QStringLiteral("/button face.png"), 8, 8, Qt::red, Qt::white);
    Start();
    Form().show();
    C().OptionBar->setCurrentIndex(3);
    // The label needs its page open and its layout done, so that it has its real width when the
    // path is set.
    Settle();
    dialogs.AnswerFile(file);
    C().Button2->click();
    auto* label = qobject_cast<PathLabel*>(C().Label26);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), file); // what the layout keeps
    // text() stays the whole path while ShownText() is the shortened form on screen. The checks
    // below want the ellipsis, the end of the file name and the first three characters, so the cut
    // lies between them.
    const QString shown = label->ShownText();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("face.png"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(file.left(3))) << shown.toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());

    // The tool tip event is sent directly instead of waiting for the mouse to rest on the label.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(label, &tip);
    EXPECT_EQ(QToolTip::text(), file);
    // A tool tip belongs to the application, not the label, so it is put away before the next
    // test.
    QToolTip::hideText();
}

TEST_F(LooksTest, APicturesTransparentColourIsLeftOutOfItsPreview) {
    // Black at the bottom-left corner: black is the colour the button leaves out.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Pixels 0 to 4 of the bottom row turn black and the rest stays red. The format has no alpha,
    // so transparency in the preview cannot come from the image itself.
    for (int x = 0; x < 5; ++x)
        image.setPixelColor(x, 9, Qt::black);
    const QString file = TempPath("corner.bmp");
    ASSERT_TRUE(image.save(file));
    Start();
    dialogs.AnswerFile(file);
    C().Button2->click();
    const QImage preview = C().PictureImages[0]->pixmap().toImage();
    ASSERT_EQ(preview.size(), QSize(20, 10));
    // Pixels 0 and 4 are the two ends of the black run and must be clear; pixel 5 is its red
    // neighbour, so the edge is checked to the pixel.
    EXPECT_EQ(qAlpha(preview.pixel(0, 9)), 0);
    EXPECT_EQ(qAlpha(preview.pixel(4, 9)), 0);
    EXPECT_EQ(preview.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(preview.pixelColor(5, 9), QColor(Qt::red));
}

TEST_F(LooksTest, DialogTitlesNameTheStateAndLineTheyEdit) {
    Start();
    Select(bstOver);
    const struct {
        QPushButton* button;
        const char* title;
    } cases[] = {{C().ButtonText1, "Text Settings \u2013 Mouse Over, line 1"},
                 {C().ButtonText2, "Text Settings \u2013 Mouse Over, line 2"}};
    for (const auto& c : cases) {
        // Starts empty for each case, so a button that opens no dialog fails the comparison
        // instead of passing on the last title.
        QString title;
        dialogs.ModalActions.push_back([&](QDialog& d) {
            title = d.windowTitle();
            // This opens a file dialog while Text Settings is still up. Its cancel is queued
            // below, before the outer button is clicked, so it is ready in time.
            static_cast<TfrmFontSettings&>(d).Controls().Button1->click(); // the texture dialog
            return int(QDialog::Rejected);
        });
        dialogs.CancelFile();
        c.button->click();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    // The colour dialog, cancelled, from a colour box of the dialog.
    dialogs.ModalActions.push_back([&](QDialog& d) {
        // Sends the signal that picking the custom entry would send, which leads to the colour
        // dialog without opening the list.
        emit static_cast<TfrmFontSettings&>(d).Controls().FontColor->activated(
            ColorBox::kCustomIndex);
        return int(QDialog::Rejected);
    });
    C().ButtonText1->click();
    // Changes the state after the Mouse Over cases, so the titles that follow must name Mouse Down
    // and not the state selected first.
    Select(bstDown);
    dialogs.CancelFile();
    C().Button2->click();
    emit C().Fill1->activated(ColorBox::kCustomIndex);
    emit C().TransparentColor->activated(ColorBox::kCustomIndex); // shared by the states
    // The list holds the titles in the order of the three signals. The transparent colour names no
    // state, as one value serves them all.
    EXPECT_EQ(dialogs.ColorDialogTitles,
              QStringList({QString::fromUtf8("Font Color \u2013 Mouse Over, line 1"),
                           QString::fromUtf8("Background Color \u2013 Mouse Down"),
                           QStringLiteral("Transparent Color")}));
    // Two requests come from the texture button, one for each line, and the third from Button2;
    // the count is asserted before they are indexed.
    ASSERT_EQ(dialogs.FileRequests.size(), 3u);
    EXPECT_EQ(dialogs.FileRequests[0].Caption,
              QString::fromUtf8("Load Texture \u2013 Mouse Over, line 1"));
    EXPECT_EQ(dialogs.FileRequests[1].Caption,
              QString::fromUtf8("Load Texture \u2013 Mouse Over, line 2"));
    EXPECT_EQ(dialogs.FileRequests[2].Caption, QString::fromUtf8("Load Image \u2013 Mouse Down"));
}

} // namespace
} // namespace plk::test
