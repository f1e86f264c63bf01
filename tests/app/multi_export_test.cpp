// Export Multiple in the editor: the dialog, its rules, the batch with its
// progress window, and what the open document looks like afterwards.
#include "app/color_box.h"
#include "app/multi_export_dialog.h"
#include "app/progress_window.h"
#include "app/qt_user_dialogs.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace plk::test {
namespace {

// What a user does in the dialog before pressing OK or Cancel.
struct DialogInput {
    // One button per line; "{}" splits a line into a first and a second text. The string replaces
    // whatever the dialog held, so the empty default clears the box.
    QString captions;
    // Left empty, the folder field is not touched, which lets a test see the folder the dialog
    // proposes by itself.
    QString folder;
    QString prefix = "PL";
    // Row of ComboBox1, counted from 0: 0 is JPEG, 2 Windows Bitmap, 3 PNG, 5 GIF.
    int imageType = 0;
    // Row of ComboBox2: 0 writes buttons only, 1 adds a page with a horizontal table, 2 one with a
    // vertical table.
    int exportType = 0;
    // Has an effect only with exportType 1 or 2, because the script box is disabled for "Buttons
    // Only" and Qt ignores a click on a disabled button.
    bool clickScriptBox = false;
    // Needs clickScriptBox as well: the radio buttons stay disabled until the script box is
    // checked.
    bool overOnly = false;
    bool accept = true;
};

// Gives each test an empty "out" folder to export into and a way to script the modal dialog. Tests
// queue an answer first and trigger the export afterwards, since the trigger runs the dialog and
// the batch before it returns.
class MultiExportTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // mkdir fails if the folder is already there, so this also proves that the test starts
        // with a fresh one.
        ASSERT_TRUE(QDir(TempPath("")).mkdir("out"));
    }
    QString Out() const { return TempPath("out"); }
    // Sorted by name so that tests can compare whole lists. Hidden files are included so that a
    // stray one would show up; folders are left out, which the failure test relies on when a
    // folder takes the name of an image.
    QStringList OutFiles() const {
        return QDir(Out()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Queues the dialog's answer; `seen` receives the dialog's start values.
    void Answer(const DialogInput& in, std::function<void(TfrmMultiExport&)> seen = {}) {
        // Both arguments are captured by value: the action runs only when the export is triggered,
        // after the caller's temporary DialogInput is gone.
        dialogs.ModalActions.push_back([in, seen](QDialog& d) {
            // A cast to a reference throws if some other dialog was opened, so the answer cannot
            // be given to the wrong one.
            auto& dialog = dynamic_cast<TfrmMultiExport&>(d);
            // Runs before any field is filled in, so the callback sees the dialog's own start
            // values.
            if (seen) seen(dialog);
            dialog.Memo1->setPlainText(in.captions);
            if (!in.folder.isEmpty()) dialog.FolderEdit->setText(in.folder);
            dialog.Edit1->setText(in.prefix);
            dialog.ComboBox1->setCurrentIndex(in.imageType);
            // The export type has to be set before the script box is clicked, and the box before
            // the radio button, because each one enables the next.
            dialog.ComboBox2->setCurrentIndex(in.exportType);
            if (in.clickScriptBox) dialog.CheckBox1->click();
            if (in.overOnly) dialog.RadioButton1->click();
            (in.accept ? dialog.Button1 : dialog.Button2)->click();
            // When OK is refused the dialog has not closed and its result is still 0, the same as
            // Rejected, so a refused answer counts as a cancelled one.
            return dialog.result();
        });
    }
};

TEST_F(MultiExportTest, TheDialogStartsAsDescribed) {
    Start();
    EXPECT_TRUE(C().ExportMultiple1->isEnabled());
    EXPECT_TRUE(C().ToolButton4->isEnabled());
    bool seen = false;
    // The return type is spelled out because the action must yield an int. The checks sit inside
    // the action since the dialog exists only while it runs.
    dialogs.ModalActions.push_back([&](QDialog& d) -> int {
        auto& f = dynamic_cast<TfrmMultiExport&>(d);
        // Without this flag the test would pass with no check made if the dialog never opened.
        seen = true;
        EXPECT_EQ(f.windowTitle(), "Multiple Export");
        EXPECT_EQ(f.GroupBox1->title(), "Button &Captions");
        EXPECT_EQ(f.Label4->text(), "To separate the second text option please include {} after "
                                    "the first text. IE: Buy{}Now");
        EXPECT_TRUE(f.Label4->wordWrap());
        EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
        EXPECT_EQ(f.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(f.Label3->text(), "Button File Name &Prefix:");
        EXPECT_EQ(f.Edit1->text(), "PL");
        EXPECT_EQ(f.Label1->text(), "Export &Image Type:");
        const QStringList types = {"JPEG (JPG;JPEG;JPE)",
                                   "PaintBrush (PCX)",
                                   "Windows Bitmap (BMP;DIB;RLE)",
                                   "Portable Network Graphics (PNG)",
                                   "Targa Bitmap (TGA;TARGA;VDA;ICB;VST;PIX)",
                                   "CompuServe Bitmap (GIF)",
                                   "TIFF Bitmap (TIF)",
                                   "WebP (WEBP)"};
        EXPECT_EQ(f.ComboBox1->count(), 8);
        // The second bound keeps the index inside `types` even when the count is wrong, as
        // EXPECT_EQ above reports a failure but does not stop the test.
        for (int i = 0; i < f.ComboBox1->count() && i < 8; ++i)
            EXPECT_EQ(f.ComboBox1->itemText(i), types[i]);
        EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(f.Label2->text(), "Export &Type:");
        const QStringList exportTypes = {"Buttons Only", "Buttons in HTML Table horizontal",
                                         "Buttons in HTML Table Vertical"};
        EXPECT_EQ(f.ComboBox2->count(), 3);
        for (int i = 0; i < f.ComboBox2->count() && i < 3; ++i)
            EXPECT_EQ(f.ComboBox2->itemText(i), exportTypes[i]);
        EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
        EXPECT_EQ(f.GroupBox2->title(), "Export &Folder");
        // No export has run in this editor yet, so the dialog falls back to the current directory.
        EXPECT_EQ(f.Folder(), QDir::currentPath());
        EXPECT_EQ(f.CheckBox1->text(), "Export With &Javascript");
        EXPECT_EQ(f.RadioButton1->text(), "Export Mouse &Over");
        EXPECT_EQ(f.RadioButton2->text(), "Export Mouse Over and &Down");
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_FALSE(f.RadioButton1->isChecked());
        EXPECT_TRUE(f.RadioButton2->isChecked());
        // The casts give the list one common element type; three different pointer types could not
        // be deduced.
        for (QWidget* w :
             {(QWidget*)f.CheckBox1, (QWidget*)f.RadioButton1, (QWidget*)f.RadioButton2})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(f.Button3->text(), "&Help");
        EXPECT_EQ(f.Button2->text(), "Cancel");
        EXPECT_EQ(f.Button1->text(), "OK");
        f.Button3->click();
        // Returned directly, without pressing a button, so no batch follows the checks.
        return int(QDialog::Rejected);
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs.HelpShown, QStringList{HelpPath() + "#export"});
    // The tool button opens the same dialog.
    dialogs.ModalResults.push_back(QDialog::Rejected);
    C().ToolButton4->click();
    EXPECT_TRUE(dialogs.Log.contains("modal: frmMultiExport -> 0"))
        << dialogs.Log.join('\n').toStdString();
    // The second queued result is consumed only if the tool button really opened a dialog.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// The enabling rules, step by step, and what the batch reads at each step.
TEST_F(MultiExportTest, ScriptControlsFollowTheExportTypeAndTheScriptBox) {
    // The dialog is built on its own, without the editor, and is never shown; the rules hang on
    // the control signals alone.
    TfrmMultiExport f(dialogs, Out(), {});
    // One action and the state expected after it. The expected values cover both what the user can
    // reach and what Settings() would hand to the batch.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool box, radios; // enabled
        TStateImages images;
        TExportTable table;
        TScriptMode script;
    };
    // The steps build on each other, so their order matters. The radio choice outlives the script
    // box: after "mouse over chosen", unchecking the box turns Script to None while Images stays
    // Over. With the over-and-down radio, Images is Default while the box is unchecked and
    // OverDown once it is checked.
    const Step steps[] = {
        {"HTML table", [&] { f.ComboBox2->setCurrentIndex(1); }, true, false, TStateImages::Default,
         TExportTable::Horizontal, TScriptMode::None},
        {"script box checked", [&] { f.CheckBox1->click(); }, true, true, TStateImages::OverDown,
         TExportTable::Horizontal, TScriptMode::OverDown},
        {"mouse over chosen", [&] { f.RadioButton1->click(); }, true, true, TStateImages::Over,
         TExportTable::Horizontal, TScriptMode::Over},
        {"script box unchecked", [&] { f.CheckBox1->click(); }, true, false, TStateImages::Over,
         TExportTable::Horizontal, TScriptMode::None},
        {"vertical table", [&] { f.ComboBox2->setCurrentIndex(2); }, true, false,
         TStateImages::Over, TExportTable::Vertical, TScriptMode::None},
        {"over and down, box checked",
         [&] {
             // The box comes first: while it is unchecked the radio buttons are disabled and the
             // click on the next line would do nothing.
             f.CheckBox1->click();
             f.RadioButton2->click();
         },
         true, true, TStateImages::OverDown, TExportTable::Vertical, TScriptMode::OverDown},
        {"buttons only again", [&] { f.ComboBox2->setCurrentIndex(0); }, false, false,
         TStateImages::OverDown, TExportTable::None, TScriptMode::None},
        {"a table again: the checked box enables the radios",
         [&] { f.ComboBox2->setCurrentIndex(1); }, true, true, TStateImages::OverDown,
         TExportTable::Horizontal, TScriptMode::OverDown},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f.CheckBox1->isEnabled(), s.box) << s.what;
        EXPECT_EQ(f.RadioButton1->isEnabled(), s.radios) << s.what;
        EXPECT_EQ(f.RadioButton2->isEnabled(), s.radios) << s.what;
        // Settings() is read without pressing OK, so it reflects the controls at this very step.
        const TMultiExportSettings got = f.Settings();
        EXPECT_EQ(got.Images, s.images) << s.what;
        EXPECT_EQ(got.Table, s.table) << s.what;
        EXPECT_EQ(got.Script, s.script) << s.what;
    }
    // The check survives the "buttons only" step, which is why the radios come back enabled as
    // soon as a table is chosen in the last step.
    EXPECT_TRUE(f.CheckBox1->isChecked()); // disabling kept it
}

// The batch works on copies: the open document, its state and its flag stay,
// and the files are those plakorin-cli writes for the saved layout.
TEST_F(MultiExportTest, TheBatchLeavesTheDocumentAsItWasAndAgreesWithTheCommandLine) {
    const QString picture =
        WritePictureFile(TempPath("badge.png"), 14, 9, QColor(200, 30, 30), Qt::white);
    TLayoutSet set = DefaultLayoutSet();
    // Each state gets a different change, a picture, a background colour and a shape, so that
    // mixing up two states would alter the images or the records.
    set.Default.ImageFile = picture;
    set.Over.BackgroundColor = clYellow;
    set.Down.Shape = 2;
    const QString file = TempPath("batch.PL4");
    ASSERT_TRUE(WriteLayoutFile(file, set));
    Start();
    dialogs.AnswerFile(file);
    C().OpenLayout1->trigger();
    // A state other than the default is chosen, so that a batch falling back to the first state
    // would be noticed.
    Select(bstOver);
    // Cleared just before the export, so that a true value afterwards can only come from the
    // export.
    Form().LayoutModified = false;
    // The records are kept as text lines, so a failed comparison shows which field changed.
    const QStringList before[3] = {FieldLines(Form().DefaultLayout()),
                                   FieldLines(Form().OverLayout()),
                                   FieldLines(Form().DownLayout())};
    // Held as a value, not a reference, so it keeps the old pixels even if the editor draws again.
    const QImage shownBefore = Form().DisplayImages().Image2.Image();

    // Three captions: the blank line in the middle counts and takes number 1, while the line break
    // at the end adds no fourth. The spaces around "Home" and "page" test that both programs treat
    // them alike.
    const QString captions = "Buy{}Now\n\n  Home  {}  page  \n";
    // PNG, horizontal table, script box on with the radios as they start, which means over and
    // down. Three captions in three states make nine images, and the page makes ten files.
    Answer({captions, Out(), "PL", 3, 1, true});
    C().ExportMultiple1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    EXPECT_EQ(
        OutFiles(),
        QStringList({"PL.html", "PLdefault0.png", "PLdefault1.png", "PLdefault2.png", "PLdown0.png",
                     "PLdown1.png", "PLdown2.png", "PLover0.png", "PLover1.png", "PLover2.png"}));

    EXPECT_EQ(Form().CurrentState, bstOver);
    EXPECT_TRUE(C().OverButton1->isChecked());
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_EQ(FieldLines(Form().DefaultLayout()), before[0]);
    EXPECT_EQ(FieldLines(Form().OverLayout()), before[1]);
    EXPECT_EQ(FieldLines(Form().DownLayout()), before[2]);
    // The text field still shows the caption of the over state, not one of the captions just
    // exported.
    EXPECT_EQ(C().Text1->text(), "Over");
    EXPECT_TRUE(SameImage(Form().DisplayImages().Image2.Image(), shownBefore));

    // The command line reads the same captions from a UTF-8 file, so the two runs differ only in
    // the program that makes them.
    const QString captionFile = TempPath("captions.txt");
    ASSERT_TRUE(WriteFileBytes(captionFile, captions.toUtf8()));
    ASSERT_TRUE(QDir(TempPath("")).mkdir("cli"));
    QProcess cli;
    // These options repeat the choices made in the dialog above. No prefix is given, so the equal
    // file names below also hold the command line to the prefix "PL".
    cli.start(QStringLiteral(PLAKORIN_CLI),
              {"export-multiple", file, "--captions", captionFile, "--folder", TempPath("cli"),
               "--type", "png", "--images", "over-down", "--table", "horizontal", "--script",
               "over-down"});
    // Waits up to 60 seconds; the exit code is meaningful only once the process has ended.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // The lists are compared before the contents, so an extra file on the command line's side is
    // caught too; the loop below only visits the editor's files.
    EXPECT_EQ(QDir(TempPath("cli")).entryList(QDir::Files | QDir::Hidden, QDir::Name), OutFiles());
    for (const QString& f : OutFiles())
        EXPECT_EQ(ReadFileBytes(TempPath("cli/" + f)), ReadFileBytes(Out() + "/" + f))
            << f.toStdString();
}

TEST_F(MultiExportTest, CancelWritesNothingAndRefreshesTheControls) {
    Start();
    Form().LayoutModified = false;
    {
        // With signals blocked the editor does not learn of the new text, so field and record
        // disagree. The inner scope ends the block before the export starts.
        const QSignalBlocker quiet(C().Text1);
        C().Text1->setText("typed but not stored");
    }
    // These settings could all be used, so it is the Cancel button alone that keeps the folder
    // empty.
    Answer({"One\nTwo", Out(), "PL", 3, 1, true, false, false});
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(OutFiles().isEmpty());
    // The typed text is gone and the stored caption is back, which shows that the controls were
    // filled again from the record.
    EXPECT_EQ(C().Text1->text(), "Default");
    EXPECT_FALSE(Form().LayoutModified);
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(MultiExportTest, TheNextExportStartsInTheFolderUsedLast) {
    Start();
    ASSERT_TRUE(QDir(TempPath("")).mkdir("picked"));
    const QString picked = TempPath("picked");
    // Answers the folder chooser that the Browse button opens.
    dialogs.Folders.push_back(picked);
    // One entry for each of the three exports, filled while its dialog is open and checked at the
    // end.
    QString startedIn[3];
    // Picked with Browse, then Cancel: the choice stays.
    dialogs.ModalActions.push_back([&](QDialog& d) {
        auto& f = dynamic_cast<TfrmMultiExport&>(d);
        startedIn[0] = f.Folder();
        f.BrowseButton->click();
        f.Button2->click();
        return f.result();
    });
    C().ExportMultiple1->trigger();
    // Typed, then OK.
    Answer({"a", Out()}, [&](TfrmMultiExport& f) { startedIn[1] = f.Folder(); });
    C().ExportMultiple1->trigger();
    // The empty folder leaves the dialog's proposal alone, and Cancel keeps this run from writing
    // anything.
    Answer({"", "", "PL", 0, 0, false, false, false},
           [&](TfrmMultiExport& f) { startedIn[2] = f.Folder(); });
    C().ExportMultiple1->trigger();
    EXPECT_EQ(startedIn[0], QDir::currentPath());
    EXPECT_EQ(startedIn[1], picked);
    EXPECT_EQ(startedIn[2], Out());
    // Only the second run was accepted: one caption, JPEG, buttons only, hence a single file.
    EXPECT_EQ(OutFiles(), QStringList{"PLdefault0.jpg"});
    EXPECT_TRUE(dialogs.Log.filter("folder: Export Folder").size() == 1)
        << dialogs.Log.join('\n').toStdString();
}

TEST_F(MultiExportTest, CancelInTheProgressWindowKeepsTheFilesWritten) {
    Start();
    QString lines;
    for (int k = 0; k < 10; ++k)
        lines += QStringLiteral("Caption %1\n").arg(k);
    // No progress bar would report -1 here, so the value also shows whether the handler below ran.
    int maximum = -1;
    QString title;
    // Windows Bitmap, vertical table, script for mouse over only: two images per caption, default
    // and over.
    Answer({lines, Out(), "PL", 2, 2, true, true});
    // Once the batch runs, the window is there: press Cancel when the bar reaches the third
    // caption.
    QTimer::singleShot(0, &Form(), [&] {
        auto* progress = Form().findChild<TfrmProgress*>();
        ASSERT_NE(progress, nullptr);
        QObject::connect(progress->Bar, &QProgressBar::valueChanged, progress,
                         [&, progress](int v) {
                             // The bar moves to 3 before the third caption is drawn. Cancelling
                             // there leaves captions 0 and 1, two images each, which gives the
                             // four files expected below, and no page.
                             if (v != 3) return;
                             maximum = progress->Bar->maximum();
                             title = progress->windowTitle();
                             progress->CancelButton->click();
                         });
    });
    C().ExportMultiple1->trigger();
    EXPECT_EQ(maximum, 10);
    EXPECT_EQ(title, "Progress");
    EXPECT_EQ(OutFiles(),
              QStringList({"PLdefault0.bmp", "PLdefault1.bmp", "PLover0.bmp", "PLover1.bmp"}));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    // The window must not outlive its batch, or a later findChild could return the old one.
    EXPECT_EQ(Form().findChild<TfrmProgress*>(), nullptr); // freed
}

TEST_F(MultiExportTest, FailuresAreShownAndStopTheBatch) {
    Start();
    // A folder with the name of the second image makes creating that file fail in the middle of
    // the batch, although every setting is valid.
    ASSERT_TRUE(QDir(Out()).mkdir("PLdefault1.gif"));
    Answer({"a\nb\nc", Out(), "PL", 5, 1});
    C().ExportMultiple1->trigger();
    // One message for three captions: the batch ends at the first failure instead of trying the
    // rest.
    EXPECT_EQ(dialogs.Errors, QStringList{"Cannot create file " + Out() + "/PLdefault1.gif"});
    // The image written before the failure stays. Neither the third image nor the page follows,
    // and the folder PLdefault1.gif is not listed because only files are.
    EXPECT_EQ(OutFiles(), QStringList{"PLdefault0.gif"});

    dialogs.Errors.clear();
    // With this prefix the image would land one level above the chosen folder, so the dialog
    // refuses it.
    Answer({"a", Out(), "../PL", 5, 0});
    C().ExportMultiple1->trigger();
    // An ASSERT, because the next line reads the first entry and the list might be empty.
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors[0].contains("which a file name cannot hold"))
        << dialogs.Errors[0].toStdString();
    EXPECT_EQ(OutFiles(), QStringList{"PLdefault0.gif"});
    // Looks in the parent folder, where the refused prefix would have led.
    EXPECT_FALSE(QFile::exists(TempPath("PLdefault0.gif")));
}

// The settings are checked when OK is pressed, before the dialog closes: a
// setting that cannot be used is named and the dialog stays open with every
// caption typed, until the user mends it or cancels.
TEST_F(MultiExportTest, OkChecksTheSettingsAndKeepsTheDialogOpen) {
    Start();
    // `spoil` makes good settings unusable, `mend` repairs just that one, and `message` is a part
    // of the error text expected in between.
    struct Refused {
        const char* name;
        std::function<void(TfrmMultiExport&)> spoil;
        std::function<void(TfrmMultiExport&)> mend;
        QString message;
    };
    // The JPEG case relies on the dialog starting with JPEG and is mended by choosing PNG, row 3.
    // The lambdas that need test paths capture `this` and work them out only when they run.
    const Refused cases[] = {
        {"JPEG with transparent corners",
         [](TfrmMultiExport& d) { d.TransparentBox->setChecked(true); },
         [](TfrmMultiExport& d) { d.ComboBox1->setCurrentIndex(3); }, "JPEG"},
        {"a prefix with a slash", [](TfrmMultiExport& d) { d.Edit1->setText("a/b"); },
         [](TfrmMultiExport& d) { d.Edit1->setText("ab"); }, "which a file name cannot hold"},
        {"no folder", [](TfrmMultiExport& d) { d.FolderEdit->clear(); },
         [this](TfrmMultiExport& d) { d.FolderEdit->setText(Out()); }, "Choose the folder"},
        {"a file for a folder",
         [this](TfrmMultiExport& d) { d.FolderEdit->setText(TempPath("captions.txt")); },
         [this](TfrmMultiExport& d) { d.FolderEdit->setText(Out()); }, "is a file, not a folder"},
    };
    // Must exist before the loop reaches the last case, where its path is given as the export
    // folder.
    ASSERT_TRUE(WriteFileBytes(TempPath("captions.txt"), "x"));
    for (const Refused& c : cases) {
        // Empties the folder so that the count of three at the end belongs to this case alone.
        for (const QString& f : OutFiles())
            QFile::remove(Out() + "/" + f);
        dialogs.Errors.clear();
        bool stayedOpen = false;
        QString keptCaptions;
        dialogs.ModalActions.push_back([&](QDialog& dialog) {
            auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
            d.Memo1->setPlainText("Home\nBuy{}Now\nContact");
            // A usable folder is set before `spoil` runs, because two of the cases go on to clear
            // or replace it.
            d.FolderEdit->setText(Out());
            c.spoil(d);
            d.Button1->click();
            // Visibility and captions are read between the two OK presses; after the second one
            // the dialog is closed.
            stayedOpen = d.isVisible();
            keptCaptions = d.Memo1->toPlainText();
            c.mend(d);
            d.Button1->click();
            return d.result();
        });
        C().ExportMultiple1->trigger();
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(keptCaptions, "Home\nBuy{}Now\nContact") << c.name;
        // Exactly one error: the first OK reported it and the mended one added none.
        ASSERT_EQ(dialogs.Errors.size(), 1) << c.name << dialogs.Errors.join('\n').toStdString();
        EXPECT_TRUE(dialogs.Errors[0].contains(c.message))
            << c.name << ": " << dialogs.Errors[0].toStdString();
        // Mended, OK closes and the batch writes every caption.
        EXPECT_EQ(OutFiles().size(), 3) << c.name << OutFiles().join(' ').toStdString();
    }
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// The links, the current button and the file names of the dialog: off and
// numbered at the start, the current button read only with a page; the page
// made links its buttons, shows the current one pressed, and names the
// files from the captions.
TEST_F(MultiExportTest, LinksTheCurrentButtonAndCaptionNames) {
    Start();
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        EXPECT_TRUE(d.LinkHint->text().contains("Caption<Tab>link<Tab>title"));
        EXPECT_TRUE(d.LinkHint->isVisibleTo(&d));
        EXPECT_EQ(d.CurrentBox->value(), 0);
        // The lowest value, 0, is shown as a word because it stands for having no current button.
        EXPECT_EQ(d.CurrentBox->text(), "None");
        EXPECT_EQ(d.NamesBox->currentIndex(), 0);
        // Set while the export type is still "Buttons Only": the box keeps the 2, but Settings()
        // reports 0 until a table is chosen.
        d.CurrentBox->setValue(2);
        EXPECT_EQ(d.Settings().Current, 0); // "Buttons Only"
        // Fields are separated by tabs. The second line leaves its link empty but has a title, so
        // the page must fall back to its placeholder link and still use the title.
        d.Memo1->setPlainText("Home\t/index.html\tStart page\nShop\t\tOur shop\n");
        d.FolderEdit->setText(Out());
        d.ComboBox1->setCurrentIndex(3); // PNG
        d.ComboBox2->setCurrentIndex(2); // one row per button
        // The second row names the files after the captions, so "Home" becomes home-default.png;
        // the prefix is then left to the page alone.
        d.NamesBox->setCurrentIndex(1);
        const TMultiExportSettings s = d.Settings();
        EXPECT_EQ(s.Current, 2);
        EXPECT_EQ(s.Names, TFileNames::Caption);
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    // No script is exported, so no over images appear. Only button 2, the current one, gets a down
    // image, in addition to its default one.
    EXPECT_EQ(OutFiles(),
              QStringList({"PL.html", "home-default.png", "shop-default.png", "shop-down.png"}));
    const QByteArray page = ReadFileBytes(QDir(Out()).filePath("PL.html"));
    EXPECT_TRUE(page.contains("<TD><A HREF=\"/index.html\" TITLE=\"Start page\">"));
    // The current button shows its down image and carries aria-current. The page uses CR LF line
    // ends, which the comparison has to include.
    EXPECT_TRUE(page.contains("<TD><A HREF=\"your_link_here.html\" TITLE=\"Our shop\" "
                              "aria-current=\"page\">\r\n<IMG ALIGN=LEFT SRC=\"shop-down.png\""));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// A refused link and a current button beyond the list are shown over the
// dialog, which stays open with its captions, and nothing is written; a
// list without a page uses no link and is not refused.
TEST_F(MultiExportTest, ARefusedLinkOrACurrentButtonBeyondTheListKeepsTheDialogOpen) {
    Start();
    // Gets an entry only when the dialog is still open after a refused OK, so its length shows how
    // many refusals kept it open.
    QStringList openAfter;
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        d.FolderEdit->setText(Out());
        d.ComboBox2->setCurrentIndex(1);
        // The leading space and the mixed case check that neither hides the scheme from the test
        // of the link. The message quotes the link without the space.
        d.Memo1->setPlainText("Home\nShop\t JavaScript:alert(1)\n");
        d.Button1->click();
        if (d.isVisible()) openAfter << d.Memo1->toPlainText();
        d.Memo1->setPlainText("Home\nShop\t/shop.html\n");
        // One more than the two caption lines; the link is now acceptable, so only the current
        // button can be refused.
        d.CurrentBox->setValue(3);
        d.Button1->click();
        if (d.isVisible()) openAfter << d.Memo1->toPlainText();
        d.ComboBox2->setCurrentIndex(0); // no page: the current button and links rest
        d.Memo1->setPlainText("Shop\tjavascript:x\n");
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    // The third OK adds no error, although its caption again holds a javascript link.
    ASSERT_EQ(dialogs.Errors.size(), 2) << dialogs.Errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.Errors[0].startsWith("Caption line 2: the link \"JavaScript:alert(1)\""))
        << dialogs.Errors[0].toStdString();
    EXPECT_EQ(dialogs.Errors[1], "The current page button 3 is beyond the 2 caption lines.");
    EXPECT_EQ(openAfter,
              QStringList({"Home\nShop\t JavaScript:alert(1)\n", "Home\nShop\t/shop.html\n"}));
    EXPECT_EQ(OutFiles(), QStringList({"PLdefault0.jpg"}));
}

// A folder that does not exist yet is offered to be created; No keeps the
// dialog open and creates nothing.
TEST_F(MultiExportTest, AMissingFolderIsCreatedWhenTheUserAgrees) {
    Start();
    // Two levels are missing, so agreeing has to create "site" as well as "buttons".
    const QString missing = Out() + "/site/buttons";
    bool openAfterNo = false;
    // Answers are used in order: No for the first OK, Yes for the second.
    dialogs.YesNo = {false, true};
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        d.Memo1->setPlainText("Home\nShop");
        d.FolderEdit->setText(missing);
        d.Button1->click();
        // Checks both halves of a No: the dialog is still there and the folder is not.
        openAfterNo = d.isVisible() && !QFileInfo::exists(missing);
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(openAfterNo);
    // The question comes once for each OK; the first No is not remembered.
    EXPECT_EQ(dialogs.Log.filter("ask: Multiple Export").size(), 2);
    EXPECT_TRUE(dialogs.Log.filter("ask: Multiple Export")
                    .value(0)
                    .contains("does not exist. Do you want to create it?"));
    EXPECT_EQ(QDir(missing).entryList(QDir::Files, QDir::Name),
              QStringList({"PLdefault0.jpg", "PLdefault1.jpg"}));
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// A page of TIFF images, which no browser shows: OK asks first; No keeps the
// dialog open with its captions, Yes writes what was asked.
TEST_F(MultiExportTest, APageOfImagesNoBrowserShowsIsAskedAboutFirst) {
    Start();
    bool openAfterNo = false;
    // No to the first question, Yes to the second, with the settings unchanged in between.
    dialogs.YesNo = {false, true};
    dialogs.ModalActions.push_back([&](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmMultiExport&>(dialog);
        d.Memo1->setPlainText("Home\nShop");
        d.FolderEdit->setText(Out());
        d.ComboBox1->setCurrentIndex(6); // TIFF
        d.ComboBox2->setCurrentIndex(1); // a horizontal table
        d.Button1->click();
        openAfterNo = d.isVisible() && d.Memo1->toPlainText() == "Home\nShop";
        d.Button1->click();
        return d.result();
    });
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(openAfterNo);
    const QStringList asked = dialogs.Log.filter("ask: Multiple Export");
    // Guards the index below and shows that the same settings raise the question again on the
    // second OK.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains("No web browser shows tif images")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("Export anyway?"));
    EXPECT_EQ(OutFiles(), QStringList({"PL.html", "PLdefault0.tif", "PLdefault1.tif"}));
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// Cancel closes at once, whatever the settings hold.
TEST_F(MultiExportTest, CancelClosesWithoutChecking) {
    Start();
    // Both the missing folder and the slash in the prefix would hold up OK, so any check made on
    // Cancel would leave a message or a question.
    Answer({"a", TempPath("nowhere"), "x/y", 0, 0, false, false, false});
    C().ExportMultiple1->trigger();
    EXPECT_TRUE(dialogs.Log.filter("modal: frmMultiExport -> 0").size() == 1)
        << dialogs.Log.join('\n').toStdString();
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(TempPath("nowhere")));
}

// Messages and questions go over the modal dialog that asks them, not behind
// it over the main window.
TEST(QtDialogs, MessagesGoOverTheOpenModalDialog) {
    QWidget window;
    QtUserDialogs dialogs(&window);
    window.show();
    QDialog modal(&window);
    modal.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, unlike exec(), so the test can go on while the dialog is open and
    // modal.
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    QWidget* owner = nullptr;
    // ShowError blocks until its box is closed, so the check is queued first and runs inside the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        // Closes the box; without this ShowError would not return and the test would hang.
        box->accept();
    });
    dialogs.ShowError(QStringLiteral("JPEG cannot hold transparent corners."));
    EXPECT_EQ(owner, &modal);
    // With no modal dialog left, the next message has to fall back to the main window.
    modal.hide();

    // Reset so that the result of the first message cannot pass for that of the second.
    owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box->accept();
    });
    dialogs.ShowMessage(QStringLiteral("Done."));
    EXPECT_EQ(owner, &window);
}

} // namespace
} // namespace plk::test
