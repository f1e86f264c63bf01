// Export Default/Over/Down Button through ButtonSaveDialog.
#include "app/button_save_dialog.h"
#include "app/color_box.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>

namespace plk::test {
namespace {

using ExportTest = EditorTest;

// Drives the editor's three export commands and checks the files they leave on disk. A test queues
// a file name and a filter position, then triggers the command, which takes the answer at once.
// The positions follow the order of kButtonImageFilter, so JPEG is 0 and PNG is 3. The table of
// formats pairs them with an extension and the first bytes expected, and the last tests cover
// names and folders that cannot be written.
enum Entry { kJpeg = 0, kPcx, kBmp, kPng, kTga, kGif, kTiff };

// The first bytes that name each written format.
struct FormatCase {
    const char* extension;
    int entry;
    QByteArray magic;
    bool lossless; // read back pixel for pixel
};

// The lengths are given explicitly because the TIFF mark ends in a zero byte, which a plain C
// string would lose.
const FormatCase kFormats[] = {
    {".jpg", kJpeg, QByteArray("\xFF\xD8\xFF", 3), false},
    {".png", kPng, QByteArray("\x89PNG", 4), true},
    {".bmp", kBmp, QByteArray("BM", 2), true},
    {".tif", kTiff, QByteArray("II*\0", 4), true},
    {".gif", kGif, QByteArray("GIF89a", 6), false},
    {".pcx", kPcx, QByteArray("\x0A", 1), false},
    {".tga", kTga, QByteArray(), false},
};

// A state other than Default or Over falls through to the Down command.
void Export(const MainFormControls& c, int state) {
    (state == bstDefault ? c.ExportDefaultButton1
     : state == bstOver  ? c.ExportOverButton1
                         : c.ExportClickButton1)
        ->trigger();
}

TEST_F(ExportTest, EachStateToSeveralFormats) {
    Start();
    Select(bstOver);
    C().Fill1->SetSelected(clYellow); // Over differs from what Default shows
    // Emitted by hand after the colour is set, so that the form takes it over into the Over
    // layout.
    emit C().Fill1->ColorChanged();
    // Default is selected again, so Over and Down are exported while not being edited and must
    // come from their own images.
    Select(bstDefault);
    for (int state : {bstDefault, bstOver, bstDown}) {
        const QImage shown = Form().DisplayImages().ForState(state).Image();
        for (const FormatCase& f : kFormats) {
            const QString name =
                TempPath(QStringLiteral("s%1%2").arg(state).arg(QLatin1String(f.extension)));
            dialogs.AnswerFile(name, f.entry);
            Export(C(), state);
            const QByteArray bytes = ReadFileBytes(name);
            ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
            // The mark for TGA is empty and every array starts with it, so for that format the
            // check above, that the file has contents, is the one that counts.
            EXPECT_TRUE(bytes.startsWith(f.magic)) << name.toStdString();
            if (f.lossless) {
                QImage back(name);
                EXPECT_TRUE(SameImage(back, shown)) << name.toStdString();
            }
        }
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

TEST_F(ExportTest, DialogOffersTheFilterAndRemembersTheEntryChosenLast) {
    Start();
    dialogs.AnswerFile(TempPath("a.png"), kPng);
    C().ExportDefaultButton1->trigger();
    dialogs.CancelFile();
    C().ExportClickButton1->trigger();
    ASSERT_EQ(dialogs.FileRequests.size(), 2u);
    // Taken after the last command, because a growing list may move its elements and leave the
    // reference dangling.
    const FileDialogRequest& first = dialogs.FileRequests[0];
    EXPECT_EQ(first.Kind, FileDialogKind::Save);
    EXPECT_EQ(first.Filter, kButtonImageFilter);
    EXPECT_EQ(first.FilterIndex, kJpeg);
    EXPECT_EQ(first.DefaultExtension, QStringLiteral(".jpg"));
    EXPECT_TRUE(first.ExtensionFollowsFilter);
    // The second dialog starts at PNG, chosen in the first, even though another button's command
    // opened it.
    EXPECT_EQ(dialogs.FileRequests[1].FilterIndex, kPng);
    EXPECT_TRUE(dialogs.Log.filter("error").isEmpty());
}

TEST_F(ExportTest, UpperCaseExtensionAndNamesWithoutExtension) {
    Start();
    dialogs.AnswerFile(TempPath("upper.JPG"), kPng); // the name decides, not the entry
    C().ExportOverButton1->trigger();
    EXPECT_TRUE(ReadFileBytes(TempPath("upper.JPG")).startsWith("\xFF\xD8\xFF"));

    dialogs.AnswerFile(TempPath("plain"), kPng);
    C().ExportOverButton1->trigger();
    // The extension is added before the file is created, so nothing is left under the bare name.
    EXPECT_FALSE(QFile::exists(TempPath("plain")));
    EXPECT_TRUE(ReadFileBytes(TempPath("plain.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(SameImage(QImage(TempPath("plain.png")), Form().DisplayImages().Image2.Image()));

    dialogs.AnswerFile(TempPath("first"), kJpeg);
    C().ExportOverButton1->trigger();
    EXPECT_TRUE(ReadFileBytes(TempPath("first.jpg")).startsWith("\xFF\xD8\xFF"));

    // ".pix" is one of the six targa patterns, so it is kept and not turned into ".tga".
    dialogs.AnswerFile(TempPath("target.pix"), kTga);
    C().ExportOverButton1->trigger();
    EXPECT_TRUE(QFile::exists(TempPath("target.pix")));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(ExportTest, UnknownExtensionWritesNothingAndCancelNothing) {
    Start();
    dialogs.AnswerFile(TempPath("button.xyz"), kPng);
    C().ExportDefaultButton1->trigger();
    dialogs.CancelFile();
    C().ExportDefaultButton1->trigger();
    // Looks for any file with "button" in its name, which would also catch one written as
    // "button.xyz.png".
    EXPECT_TRUE(QDir(TempPath(".")).entryList(QDir::Files).filter("button").isEmpty());
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(ExportTest, AFileThatCannotBeCreatedIsReported) {
    Start();
    // The folders do not exist, and the export must report that instead of creating them.
    const QString name = TempPath("no/such/folder/b.png");
    dialogs.AnswerFile(name, kPng);
    C().ExportDefaultButton1->trigger();
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors[0].startsWith("Cannot create file "))
        << dialogs.Errors[0].toStdString();
    EXPECT_TRUE(dialogs.Errors[0].contains("b.png"));
    // Exporting does not touch the layout, so even a failed export leaves it unmodified.
    EXPECT_FALSE(Form().LayoutModified);
}

} // namespace
} // namespace plk::test
