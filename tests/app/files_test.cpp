// New, Open, Save, Save As, their prompts, and the close query.
#include "app/color_box.h"
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <functional>

namespace plk::test {
namespace {

using FilesTest = EditorTest;

// Takes a layout through New, Open, Save, Save As and closing, with scripted dialogs in place of
// real ones. Answers are queued before a command runs: the save question, then the file dialog of
// the save, then that of the open. The outcome is read from the form's records and modified flag,
// from the controls, from the files on disk, and from the recorded log, requests and errors. The
// string below is the log entry of the question New and Open ask, to which tests add the answer,
// as in " -> No".
const QString kNewPrompt = QStringLiteral(
    "ask: New Layout | Do you want to save your existing layout before opening a new one?");

// A layout set that differs from the defaults in every state.
TLayoutSet SampleLayouts(const QString& downPicture = {}) {
    // Starting from the defaults keeps the fields not set here valid.
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Text1 = QStringLiteral("Buy");
    set.Default.BackgroundColor = clTeal;
    set.Default.Width = 120;
    set.Over.Text1 = QStringLiteral("Buy!");
    set.Over.GradientType = 4;
    set.Over.Reserved = 77; // bound to nothing, kept as read
    set.Down.Text1 = QStringLiteral("Bought");
    // Without an argument this is empty, which means that Down has no picture.
    set.Down.ImageFile = downPicture;
    // The same width in all three states lets a test tell the opened file, 120 wide, from the
    // default buttons, 150 wide, whichever state it looks at.
    for (TButtonLayout* l : {&set.Default, &set.Over, &set.Down})
        l->Width = 120;
    return set;
}

TEST_F(FilesTest, SaveWithoutFileNameIsSaveAsAndThenOpensByteIdentical) {
    Start();
    C().Text1->setText(QStringLiteral("Saved"));
    Select(bstOver);
    // Over is selected at this point, so the height goes into the Over record while the text typed
    // earlier started in Default.
    C().btnHeight->SetValue(50);
    dialogs.AnswerFile(TempPath("first")); // typed without extension
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Kind, FileDialogKind::Save);
    // The layout file entry first and chosen; the document entry after it.
    EXPECT_EQ(dialogs.FileRequests[0].Filter,
              QStringLiteral("Plakorin File (*.PL4)|*.PL4|Plakorin Document (*.plk)|*.plk"));
    EXPECT_EQ(dialogs.FileRequests[0].FilterIndex, 0);
    EXPECT_TRUE(dialogs.FileRequests[0].FileName.isEmpty());

    const QString path = TempPath("first.PL4");
    EXPECT_EQ(Form().CurrentFileName(), path);
    EXPECT_FALSE(Form().LayoutModified);
    const QByteArray bytes = ReadFileBytes(path);
    // Checked apart from the contents, because the comparison with SerializeLayoutFile would still
    // pass if the format itself changed size.
    ASSERT_EQ(bytes.size(), 3780);
    EXPECT_EQ(bytes, SerializeLayoutFile(Form().Layouts));
    EXPECT_EQ(Form().OverLayout().Height, 50);

    // Save again: the same file, no dialog.
    C().Text1->setText(QStringLiteral("Again"));
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(ReadFileBytes(path), SerializeLayoutFile(Form().Layouts));
    // Over is still the selected state, so this is the record that receives the new text.
    EXPECT_EQ(Form().OverLayout().Text1.ToQString(), QStringLiteral("Again"));

    // A copy, because New replaces the form's records before they can be compared.
    const TLayoutSet saved = Form().Layouts;
    // No answer is queued for a save question, as the layout was just saved. The check at the end
    // would show one that came up unexpectedly.
    C().NewLayout1->trigger();
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), saved.Default));
    EXPECT_TRUE(SameBytes(Form().OverLayout(), saved.Over));
    EXPECT_TRUE(SameBytes(Form().DownLayout(), saved.Down));
    EXPECT_FALSE(dialogs.AnyUnanswered()) << dialogs.Log.join('\n').toStdString();
}

TEST_F(FilesTest, SaveAsOffersTheCurrentNameAndCancelLeavesTheLayoutUnsaved) {
    Start();
    dialogs.AnswerFile(TempPath("a.PL4"));
    C().SaveLayoutAs1->trigger();
    C().Text1->setText(QStringLiteral("changed"));
    dialogs.CancelFile();
    // Called directly and not through the action, because a trigger would not give back the
    // outcome.
    EXPECT_EQ(Form().SaveLayoutAs1Click(), SaveOutcome::Cancelled);
    // The second request offers the name that the first Save As gave the layout.
    EXPECT_EQ(dialogs.FileRequests.back().FileName, TempPath("a.PL4"));
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().CurrentFileName(), TempPath("a.PL4"));
}

TEST_F(FilesTest, SaveFailureIsReportedAndKeepsTheChanges) {
    Start();
    C().Text1->setText(QStringLiteral("changed"));
    // The folder is missing, so the write fails after a name was chosen. That must give Failed,
    // not Cancelled.
    dialogs.AnswerFile(TempPath("missing-folder/a.PL4"));
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Failed);
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(Form().LayoutModified);
    // The chosen name is taken over only when the write succeeds. Otherwise the next Save would go
    // to a file that was never made.
    EXPECT_TRUE(Form().CurrentFileName().isEmpty());
}

TEST_F(FilesTest, OpenFromMouseOverSelectsDefaultAndKeepsTheFilesRecords) {
    const QString path = TempPath("sample.PL4");
    const TLayoutSet sample = SampleLayouts();
    ASSERT_TRUE(WriteLayoutFile(path, sample).ok());
    Start();
    // Begins in Over with an unsaved edit, so that the Open has to ask, return to Default and drop
    // the edit.
    Select(bstOver);
    C().Text1->setText(QStringLiteral("unsaved"));
    // The question comes before the file dialog, so both answers must be waiting when the button
    // is clicked.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    dialogs.AnswerFile(TempPath("sample")); // the dialog adds .PL4
    C().ToolButton5->click();

    EXPECT_EQ(dialogs.Log.first(), kNewPrompt + " -> No");
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Kind, FileDialogKind::Open);
    // State 1 is Default, the state an opened layout begins in.
    EXPECT_EQ(Form().CurrentState, 1);
    EXPECT_TRUE(C().DefaultButton1->isChecked());
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Buy"));
    EXPECT_EQ(C().Fill1->Selected(), clTeal);
    EXPECT_EQ(C().btnWidth->value(), 120);
    // Compared byte by byte, so the Reserved value 77, which no control shows, has to survive too.
    // Filling the controls for Default must not write into the other records.
    EXPECT_TRUE(SameBytes(Form().OverLayout(), sample.Over));
    EXPECT_TRUE(SameBytes(Form().DownLayout(), sample.Down));
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), sample.Default));
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_EQ(Form().CurrentFileName(), path);
    for (int state : {1, 2, 3})
        EXPECT_EQ(Form().DisplayImages().ForState(state).Width(), 120);

    // Save now writes the opened file.
    C().Text1->setText(QStringLiteral("Sell"));
    EXPECT_EQ(Form().ToolButton1Click(), SaveOutcome::Saved);
    // Still the one request from the Open, so Save went to the opened file without asking.
    EXPECT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(ReadLayoutFile(path)->Default.Text1.ToQString(), QStringLiteral("Sell"));
}

TEST_F(FilesTest, OpenReloadsPicturesAndAnEmptyImageFileRemovesTheStatesPicture) {
    const QString picture = WritePictureFile(TempPath("pic.png"), 12, 10, Qt::red, Qt::white);
    Start();
    // Gives Down a picture first, so that the Open has one to remove.
    Select(bstDown);
    dialogs.AnswerFile(picture);
    C().Button2->click();
    ASSERT_NE(Form().Picture(bstDown), nullptr);

    // The sample has no picture for Down, one character for Default and a real file for Over,
    // which covers the three cases in one Open.
    TLayoutSet sample = SampleLayouts();
    sample.Over.ImageFile = picture;
    sample.Default.ImageFile = QStringLiteral("x"); // one character: no picture
    const QString path = TempPath("pictures.PL4");
    ASSERT_TRUE(WriteLayoutFile(path, sample).ok());
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    EXPECT_EQ(Form().Picture(bstDown), nullptr);
    EXPECT_EQ(Form().Picture(bstDefault), nullptr);
    ASSERT_NE(Form().Picture(bstOver), nullptr);
    // 12 is the width of the picture written at the start, so the image really came from that
    // file.
    EXPECT_EQ(Form().Picture(bstOver)->Width(), 12);
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    // The label shows the name as it stands in the record, even though no picture was loaded for
    // it.
    EXPECT_EQ(C().Label26->text(), QStringLiteral("x"));
}

TEST_F(FilesTest, APictureThatCannotBeLoadedIsReportedOnceAndOpenGoesOn) {
    const QString gone = TempPath("gone.png");
    TLayoutSet sample = SampleLayouts(gone);
    sample.Over.ImageFile = gone; // the same file twice: named once
    const QString path = TempPath("broken.PL4");
    ASSERT_TRUE(WriteLayoutFile(path, sample).ok());
    Start();
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    ASSERT_EQ(dialogs.Errors.size(), 1);
    // Over and Down both name the file, yet it appears once in the message.
    EXPECT_EQ(dialogs.Errors[0].count(gone), 1) << dialogs.Errors[0].toStdString();
    EXPECT_EQ(Form().CurrentFileName(), path);
    EXPECT_TRUE(SameBytes(Form().DownLayout(), sample.Down)); // the name stays in the record
    EXPECT_EQ(Form().Picture(bstDown), nullptr);
    // A picture that fails to load does not count as an edit, so the layout still matches its
    // file.
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Buy"));
}

// Text textures that cannot be read: the layout opens and replaces the
// previous buttons, each line drawn without its texture, and one message
// after Open names each file once, together with the pictures left out.
TEST_F(FilesTest, TexturesThatCannotBeLoadedAreReportedOnceAndTheLayoutIsDrawn) {
    const QString gone = TempPath("moved.bmp");
    const QString damaged = TempPath("damaged.bmp");
    // This file exists and begins like a bitmap but cannot be decoded, while the other texture is
    // missing altogether. The two fail at different points of the loading.
    ASSERT_TRUE(WriteFileBytes(damaged, "BM this is no bitmap"));
    const QString picture = TempPath("gone.png");
    TLayoutSet textured = SampleLayouts(picture);
    for (TButtonLayout* l : {&textured.Default, &textured.Over, &textured.Down})
        l->Text1BackgroundFile = gone;
    textured.Down.Text2 = QStringLiteral("Two");
    textured.Down.Text2BackgroundFile = damaged;
    // The same layout without textures. Its buttons show what the textured one must look like when
    // its textures are left out.
    TLayoutSet plain = SampleLayouts(picture);
    plain.Down.Text2 = QStringLiteral("Two");
    const QString texturedPath = TempPath("textured.PL4"), plainPath = TempPath("plain.PL4");
    ASSERT_TRUE(WriteLayoutFile(texturedPath, textured).ok());
    ASSERT_TRUE(WriteLayoutFile(plainPath, plain).ok());
    Start();

    dialogs.AnswerFile(plainPath);
    C().OpenLayout1->trigger();
    std::vector<QImage> expected;
    for (int s : {bstDefault, bstOver, bstDown})
        expected.push_back(Form().DisplayImages().ForState(s).Image());
    // Opening the plain layout already reported the missing picture, and that message must not
    // count below.
    dialogs.Errors.clear();

    C().NewLayout1->trigger(); // other buttons on screen before the Open
    dialogs.AnswerFile(texturedPath);
    C().OpenLayout1->trigger();
    ASSERT_EQ(dialogs.Errors.size(), 1) << dialogs.Errors.join('\n').toStdString();
    const QString& message = dialogs.Errors[0];
    for (const QString& file : {gone, damaged, picture})
        EXPECT_EQ(message.count(file), 1) << file.toStdString() << "\n" << message.toStdString();
    // States run from 1 to 3 and the saved images from 0 to 2, hence the index of s minus 1.
    for (int s : {bstDefault, bstOver, bstDown})
        EXPECT_EQ(Form().DisplayImages().ForState(s).Image(), expected[size_t(s - 1)]) << s;

    // Editing afterwards redraws without saying it again.
    C().Text1->setText(QStringLiteral("Sold"));
    EXPECT_EQ(dialogs.Errors.size(), 1);
}

TEST_F(FilesTest, AShortFileIsReportedAndChangesNothing) {
    const QString path = TempPath("short.PL4");
    // 1000 bytes is less than the 3780 of a whole layout file, so the reader runs out before the
    // records are complete.
    ASSERT_TRUE(WriteFileBytes(path, QByteArray(1000, 'x')));
    Start();
    C().Text1->setText(QStringLiteral("mine"));
    // A copy taken after the edit, so that a partly read file would show as a difference.
    const TLayoutSet before = Form().Layouts;
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    EXPECT_EQ(dialogs.Errors, QStringList{"Read beyond end of file"});
    EXPECT_TRUE(SameBytes(Form().DefaultLayout(), before.Default));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("mine"));
    // Answering No allowed the changes to be dropped, but as the file could not be read they stay
    // and still count as unsaved.
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_TRUE(Form().CurrentFileName().isEmpty());
}

TEST_F(FilesTest, CancellingTheOpenDialogAfterNoKeepsTheChanges) {
    Start();
    C().Text1->setText(QStringLiteral("mine"));
    // No alone throws nothing away. The layout is replaced only once a file has been chosen and
    // read, so the cancelled dialog leaves the edit in place.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    dialogs.CancelFile();
    C().OpenLayout1->trigger();
    EXPECT_TRUE(Form().LayoutModified);
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("mine"));
}

TEST_F(FilesTest, NewAfterALayoutWithPicturesStartsClean) {
    const QString picture = WritePictureFile(TempPath("pic.png"), 8, 8, Qt::green, Qt::white);
    const QString path = TempPath("old.PL4");
    ASSERT_TRUE(WriteLayoutFile(path, SampleLayouts(picture)).ok());
    Start();
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    // Selecting Down shows its picture and name, so the test starts from a state and a label that
    // New has to reset.
    Select(bstDown);
    ASSERT_NE(Form().Picture(bstDown), nullptr);
    EXPECT_EQ(C().Label26->text(), picture);

    // Refilling the controls for Down ran their change handlers.
    EXPECT_TRUE(Form().LayoutModified);
    // Needed because the modified flag is set, which makes New ask before it replaces the layout.
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    C().NewLayout1->trigger();
    EXPECT_FALSE(dialogs.AnyUnanswered());
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    for (int state : {1, 2, 3})
        EXPECT_EQ(Form().Picture(state), nullptr);
    EXPECT_TRUE(C().Label26->text().isEmpty());
    EXPECT_EQ(Form().CurrentState, 1);
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_TRUE(Form().CurrentFileName().isEmpty()); // Save must ask again
    const TLayoutSet defaults = DefaultLayoutSet();
    EXPECT_EQ(FieldLines(Form().DownLayout()), FieldLines(defaults.Down));
    // 150 is the default width. The opened file had 120, so the displayed image was redrawn and
    // not left over.
    EXPECT_EQ(Form().DisplayImages().Image1.Width(), 150);
}

// What a window looks like as a document: enough to tell two apart.
struct FreshLook {
    // Field by field: bytes past a counted string's end are left as they were.
    QStringList records;
    // What the controls hold when read back into a record. A control that was not refilled shows
    // up here even if the records are right.
    QStringList controls;
    QString title;
    bool modified, canUndo, canRedo;
    int state;
    QString fileName, pictureLabel;
    // Whether states 1 to 3 have a picture, at the index state minus 1. The images below use the
    // same order.
    std::array<bool, 3> pictures;
    std::array<QImage, 3> shown;
};

FreshLook LookOf(TfrmMain& f) {
    const MainFormControls& c = f.Controls();
    // The values are matched to the members by position, so a member added to FreshLook must be
    // added here in the same place.
    FreshLook l{FieldLines(f.DefaultLayout()) + FieldLines(f.OverLayout()) +
                    FieldLines(f.DownLayout()),
                FieldLines(f.ReadLayoutFromControls(f.CurrentLayout())),
                f.windowTitle(),
                bool(f.LayoutModified),
                c.Undo1->isEnabled(),
                c.Redo1->isEnabled(),
                f.CurrentState,
                f.CurrentFileName(),
                c.Label26->text(),
                {f.Picture(1) != nullptr, f.Picture(2) != nullptr, f.Picture(3) != nullptr},
                {}};
    // The copy has its own pixels, so a later redraw of the form cannot change the look that was
    // taken first.
    for (int state : {1, 2, 3})
        l.shown[size_t(state - 1)] = f.DisplayImages().ForState(state).Image().copy();
    return l;
}

// New gives exactly the document the window starts with, however far the
// layout had gone from it.
TEST_F(FilesTest, NewGivesTheDocumentTheWindowStartsWith) {
    const QString picture = WritePictureFile(TempPath("pic.png"), 8, 8, Qt::green, Qt::white);
    const QString path = TempPath("old.PL4");
    ASSERT_TRUE(WriteLayoutFile(path, SampleLayouts(picture)).ok());
    Start();
    // Taken right after the start, before anything is opened or typed, so it is the pure starting
    // document.
    const FreshLook started = LookOf(Form());
    dialogs.AnswerFile(path);
    C().OpenLayout1->trigger();
    // Moves as far from the start as the test can: another file, another state, a picture and then
    // an edit on top.
    Select(bstDown);
    C().Text1->setText(QStringLiteral("changed"));
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    C().NewLayout1->trigger();
    const FreshLook renewed = LookOf(Form());
    // The parts are compared one by one, so a failure names the part that differs.
    EXPECT_EQ(renewed.records, started.records);
    EXPECT_EQ(renewed.controls, started.controls);
    EXPECT_EQ(renewed.title, started.title);
    EXPECT_EQ(renewed.modified, started.modified);
    EXPECT_EQ(renewed.canUndo, started.canUndo);
    EXPECT_EQ(renewed.canRedo, started.canRedo);
    EXPECT_EQ(renewed.state, started.state);
    EXPECT_EQ(renewed.fileName, started.fileName);
    EXPECT_EQ(renewed.pictureLabel, started.pictureLabel);
    EXPECT_EQ(renewed.pictures, started.pictures);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(SameImage(renewed.shown[i], started.shown[i])) << i;
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(FilesTest, YesToTheSavePromptThenCancelKeepsTheLayout) {
    Start();
    C().Text1->setText(QStringLiteral("kept"));
    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    // Yes on a layout without a file name leads to Save As, and cancelling that dialog stops New
    // before it replaces anything.
    dialogs.CancelFile();
    C().NewLayout1->trigger();
    EXPECT_EQ(dialogs.Log[0], kNewPrompt + " -> Yes");
    EXPECT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("kept"));
    EXPECT_TRUE(Form().LayoutModified);

    // Yes and a save that fails: the command stops, the changes stay.
    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    // The same path with a name in a folder that does not exist. A failed save has to stop New
    // just as a cancelled one does.
    dialogs.AnswerFile(TempPath("no/such/folder/x.PL4"));
    C().NewLayout1->trigger();
    EXPECT_EQ(dialogs.Errors.size(), 1);
    EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("kept"));
    EXPECT_TRUE(Form().LayoutModified);
    // Both rounds took their question and file answers, so neither stopped earlier than expected.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// Cancel at the save question, from every command that asks it, leaves the
// layout, its history, its file and the caption as they were.
TEST_F(FilesTest, CancelAtTheSaveQuestionLeavesEverythingAsItWas) {
    const QString other = TempPath("other.PL4");
    ASSERT_TRUE(WriteLayoutFile(other, SampleLayouts()));
    const QString mine = TempPath("mine.PL4");
    ASSERT_TRUE(WriteLayoutFile(mine, DefaultLayoutSet()));
    struct Command {
        const char* name;
        // Receives the form as an argument because the loop builds a new one for each command,
        // after this table has been filled.
        std::function<void(EditorTest&, TfrmMain&)> run;
    };
    const Command commands[] = {
        {"New", [](EditorTest&, TfrmMain& f) { f.Controls().NewLayout1->trigger(); }},
        {"Open", [](EditorTest&, TfrmMain& f) { f.Controls().OpenLayout1->trigger(); }},
        {"Open Recent",
         [](EditorTest&, TfrmMain& f) {
             // The menu is never really shown, so the signal is emitted by hand to let its entries
             // be filled in before they are searched.
             emit f.Controls().OpenRecent1->aboutToShow();
             for (QAction* a : f.Controls().OpenRecent1->actions())
                 if (a->text().contains(QStringLiteral("other.PL4"))) a->trigger();
         }},
        {"Exit", [](EditorTest&, TfrmMain& f) { f.Controls().Exit1->trigger(); }},
    };
    for (const Command& command : commands) {
        Start();
        // Opening this file first and "mine" second puts it in the recent list while leaving the
        // other as the current one.
        dialogs.AnswerFile(other); // in the recent list
        C().OpenLayout1->trigger();
        dialogs.AnswerFile(mine);
        C().OpenLayout1->trigger();
        C().Text1->setText(QStringLiteral("unsaved work"));
        // Shown so that the later visibility check can tell whether Exit closed the window.
        Form().show();
        const QString title = Form().windowTitle();
        // Clears what the preparation recorded, so the counts below cover the command alone.
        dialogs.Log.clear();
        dialogs.FileRequests.clear();

        dialogs.YesNoCancel.push_back(QuestionAnswer::Cancel);
        command.run(*this, Form());
        EXPECT_TRUE(Form().isVisible()) << command.name;
        // Exactly one entry, the question itself. None would mean that the command never ran, for
        // instance because the recent entry was not found.
        EXPECT_EQ(dialogs.Log.size(), 1) << command.name << dialogs.Log.join('\n').toStdString();
        EXPECT_TRUE(dialogs.Log.value(0).endsWith(QStringLiteral("-> Cancel"))) << command.name;
        EXPECT_TRUE(dialogs.FileRequests.empty()) << command.name;
        EXPECT_EQ(Form().DefaultLayout().Text1.ToQString(), QStringLiteral("unsaved work"))
            << command.name;
        EXPECT_EQ(C().Text1->text(), QStringLiteral("unsaved work")) << command.name;
        EXPECT_TRUE(Form().LayoutModified) << command.name;
        // Undo still being available shows that the edit history was not cleared along with the
        // question.
        EXPECT_TRUE(C().Undo1->isEnabled()) << command.name;
        EXPECT_EQ(Form().CurrentFileName(), mine) << command.name;
        EXPECT_EQ(Form().windowTitle(), title) << command.name;
        EXPECT_TRUE(dialogs.AllAnswersUsed()) << command.name;
        Form().LayoutModified = false; // lets the fixture close the window
        // Ends this window so that the next command starts with a new one.
        Stop();
    }
}

TEST_F(FilesTest, YesToTheSavePromptSavesBeforeOpening) {
    const QString other = TempPath("other.PL4");
    ASSERT_TRUE(WriteLayoutFile(other, SampleLayouts()).ok());
    Start();
    C().Text1->setText(QStringLiteral("keep me"));
    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    // File answers are used in the order queued: the save takes this name first, the Open the next
    // one. Swapped, the edit would overwrite the other layout.
    dialogs.AnswerFile(TempPath("mine.PL4"));
    dialogs.AnswerFile(other);
    C().OpenLayout1->trigger();
    // Read back from disk, because by now the form holds the other file and cannot show what was
    // saved.
    EXPECT_EQ(ReadLayoutFile(TempPath("mine.PL4"))->Default.Text1.ToQString(),
              QStringLiteral("keep me"));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Buy"));
    EXPECT_EQ(Form().CurrentFileName(), other);
}

TEST_F(FilesTest, OpenLayoutFileFromTheCommandLine) {
    const QString path = TempPath("cmd.PL4");
    ASSERT_TRUE(WriteLayoutFile(path, SampleLayouts()).ok());
    Start();
    // Takes the path directly, without a file dialog, and tells by its result whether the file was
    // opened.
    EXPECT_TRUE(Form().OpenLayoutFile(path));
    EXPECT_EQ(C().Text1->text(), QStringLiteral("Buy"));
    EXPECT_FALSE(Form().OpenLayoutFile(TempPath("absent.PL4")));
    // The successful call before added no error, so the one counted belongs to the absent file.
    EXPECT_EQ(dialogs.Errors.size(), 1);
}

TEST_F(FilesTest, CloseQueryAsksOnlyWithUnsavedChanges) {
    Start();
    QCloseEvent quiet;
    // Sending the event runs the close query but does not hide the window as close() would. The
    // same form can therefore be asked again with a fresh event, whose accepted flag is the
    // answer.
    QCoreApplication::sendEvent(&Form(), &quiet);
    EXPECT_TRUE(quiet.isAccepted());
    EXPECT_TRUE(dialogs.Log.isEmpty());

    C().Text1->setText(QStringLiteral("unsaved"));
    dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    QCloseEvent no;
    QCoreApplication::sendEvent(&Form(), &no);
    EXPECT_TRUE(no.isAccepted());
    EXPECT_EQ(
        dialogs.Log.last(),
        "ask: Exit Plakorin | Do you want to save your existing layout before exiting? -> No");
    // No goes straight on to closing, without a save dialog.
    EXPECT_TRUE(dialogs.FileRequests.empty());

    // Cancel (Esc, the close box): the window stays and nothing is asked next.
    dialogs.YesNoCancel.push_back(QuestionAnswer::Cancel);
    QCloseEvent backedOut;
    QCoreApplication::sendEvent(&Form(), &backedOut);
    // No new edit was made since the No above, yet the question came again, so that answer did not
    // clear the modified flag.
    EXPECT_FALSE(backedOut.isAccepted());
    EXPECT_TRUE(dialogs.FileRequests.empty());

    // Yes, then the save dialog cancelled: the window stays, the changes too.
    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    // The layout still has no file name, so Yes opens Save As, and that is the dialog cancelled
    // here.
    dialogs.CancelFile();
    QCloseEvent cancelled;
    QCoreApplication::sendEvent(&Form(), &cancelled);
    EXPECT_FALSE(cancelled.isAccepted());
    EXPECT_TRUE(Form().LayoutModified);

    // Yes, and the save fails: the window stays so nothing is lost.
    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    // A failed save leaves the name empty as well, which is why the next Yes has to be given a
    // file name again.
    dialogs.AnswerFile(TempPath("no/such/folder/x.PL4"));
    QCloseEvent failed;
    QCoreApplication::sendEvent(&Form(), &failed);
    EXPECT_FALSE(failed.isAccepted());

    dialogs.YesNoCancel.push_back(QuestionAnswer::Yes);
    dialogs.AnswerFile(TempPath("saved.PL4"));
    QCloseEvent saved;
    QCoreApplication::sendEvent(&Form(), &saved);
    // The one case here in which Yes closes the window: the save has gone through, and the file
    // read back holds the edit.
    EXPECT_TRUE(saved.isAccepted());
    EXPECT_EQ(ReadLayoutFile(TempPath("saved.PL4"))->Default.Text1.ToQString(),
              QStringLiteral("unsaved"));

    Stop(); // the INI file is written whatever the answer
    EXPECT_TRUE(QFile::exists(IniPath()));
}

} // namespace
} // namespace plk::test
