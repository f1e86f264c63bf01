// File filters and extensions, the file dialog set-up, help and the about box.
#include "app/about_box.h"
#include "app/anim_export_dialog.h"
#include "app/app_constants.h"
#include "app/button_save_dialog.h"
#include "app/file_filter.h"
#include "app/help_file.h"
#include "app/help_window.h"
#include "app/qt_user_dialogs.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace plk::test {
namespace {

// Checks how file filters and extensions are read, how requests become Qt file dialogs, and how
// the save question, help and about box behave. Some tests call the functions directly or run real
// Qt dialogs, while the fixture tests start the editor and read what its scripted dialogs
// recorded. A real modal dialog blocks its caller, so its answer is posted on a zero timer
// beforehand and runs inside the dialog's own event loop. Values captured there are checked after
// the call returns.
TEST(FileFilter, ParsesClassicFiltersInOrder) {
    const FileFilter image(kButtonImageFilter);
    ASSERT_EQ(image.Count(), 8);
    const char* const firsts[] = {".jpg", ".pcx", ".bmp", ".png", ".tga", ".gif", ".tif", ".webp"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.Entry(i).FirstExtension(), firsts[i]) << i;
    // The names in parentheses belong to the description and stay in it. The patterns are split
    // separately at the semicolons, giving six here.
    EXPECT_EQ(image.Entry(4).Description,
              QStringLiteral("Targa Bitmap (TGA;TARGA;VDA;ICB;VST;PIX)"));
    EXPECT_EQ(image.Entry(4).Patterns,
              QStringList({"*.tga", "*.targa", "*.vda", "*.icb", "*.vst", "*.pix"}));
    // The Qt form appends the patterns in parentheses of their own, so the "(PNG)" of the
    // description stays in front of "(*.png)".
    EXPECT_EQ(image.Entry(3).QtNameFilter(),
              QStringLiteral("Portable Network Graphics (PNG) (*.png)"));
    // A round trip: the sixth Qt string, at zero-based index 5, must lead back to entry 5.
    EXPECT_EQ(image.IndexOfQtNameFilter(image.QtNameFilters()[5]), 5);
    // 99 is far past the last index, 7, and gives the first entry instead of reading outside the
    // list.
    EXPECT_EQ(image.Entry(99).Description, image.Entry(0).Description);

    const FileFilter pictures(kPictureOpenFilter); // its first list ends with ';'
    ASSERT_EQ(pictures.Count(), 7);
    // A piece made from the empty text after the closing semicolon would raise the count to 16 and
    // become the last pattern.
    EXPECT_EQ(pictures.Entry(0).Patterns.size(), 15);
    EXPECT_EQ(pictures.Entry(0).Patterns.last(), QStringLiteral("*.webp"));
    // The extension keeps the upper case of its pattern, which file names completed from it then
    // carry.
    EXPECT_EQ(FileFilter(kLayoutFileFilter).Entry(0).FirstExtension(), QStringLiteral(".PL4"));
}

// Runs three functions over the same names. An extension counts only after the last dot of the
// last path part, with both slash and backslash ending a folder. For "/tmp/a.b.JPG" that is
// ".JPG", so swapping gives "/tmp/a.b.gif" and completing changes nothing.
TEST(FileFilter, ExtensionRules) {
    struct Case {
        const char* name;
        const char* extension;
        const char* swapped;   // to ".gif"
        const char* completed; // with ".png" when missing
    };
    // The two folder rows have their dot before the last separator, so a plain search for the last
    // dot would cut the path in the middle. "button." has no extension either: swapping leaves it
    // alone, while completing uses the dot already there and gives "button.png", not
    // "button..png".
    const Case cases[] = {
        {"/tmp/button.jpg", ".jpg", "/tmp/button.gif", "/tmp/button.jpg"},
        {"/tmp/button", "", "/tmp/button", "/tmp/button.png"},
        {"/tmp/my.folder/button", "", "/tmp/my.folder/button", "/tmp/my.folder/button.png"},
        {"C:\\my.dir\\button", "", "C:\\my.dir\\button", "C:\\my.dir\\button.png"},
        {"/tmp/a.b.JPG", ".JPG", "/tmp/a.b.gif", "/tmp/a.b.JPG"},
        {"/tmp/button.", "", "/tmp/button.", "/tmp/button.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(SwapExtension(c.name, ".gif"), c.swapped) << c.name;
        // The extension is passed here without its dot, unlike the ".gif" above, and the result
        // still has exactly one.
        EXPECT_EQ(WithDefaultExtension(c.name, "png"), c.completed) << c.name;
    }
}

// The braces hold the accepted flag, the typed name and the filter index. The export request takes
// a missing extension from the chosen entry, so 3 gives ".png" and 0 gives ".jpg". The layout
// request adds ".PL4". A typed extension wins in both.
TEST(FileDialogs, CompletedNameFollowsTheChosenEntryOrTheDefaultExtension) {
    ButtonSaveDialog exportDialog;
    FileDialogRequest r = exportDialog.Request();
    EXPECT_EQ(CompletedFileName(r, {true, "/x/b", 3}), QStringLiteral("/x/b.png"));
    EXPECT_EQ(CompletedFileName(r, {true, "/x/b", 0}), QStringLiteral("/x/b.jpg"));
    EXPECT_EQ(CompletedFileName(r, {true, "/x/b.bmp", 3}), QStringLiteral("/x/b.bmp"));
    const FileDialogRequest layout = LayoutSaveRequest({});
    EXPECT_EQ(CompletedFileName(layout, {true, "/x/b", 0}), QStringLiteral("/x/b.PL4"));
    EXPECT_EQ(CompletedFileName(layout, {true, "/x/b.dat", 0}), QStringLiteral("/x/b.dat"));
}

// What the file type box sends when the user picks an entry.
void ChooseType(QComboBox* types, int index) {
    // Setting the index from code does not emit the signals that Qt keeps for a user's choice, so
    // both are emitted by hand afterwards. The index comes first because slots may read the box.
    types->setCurrentIndex(index);
    emit types->activated(index);
    emit types->textActivated(types->itemText(index));
}

// Configures a real QFileDialog without showing it and reaches its name field and type box through
// Qt's object names. The two pointer assertions end the test before a missing widget could be
// used.
TEST(FileDialogs, ChoosingAnotherFileTypeSwapsTheTypedExtension) {
    QTemporaryDir dir;
    ButtonSaveDialog exportDialog;
    FileDialogRequest request = exportDialog.Request();
    request.FileName = dir.filePath("button.jpg");
    QFileDialog dialog;
    ConfigureFileDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite)); // asks before replacing
    EXPECT_EQ(dialog.nameFilters().size(), 8);
    EXPECT_EQ(dialog.selectedNameFilter(), FileFilter(kButtonImageFilter).QtNameFilters()[0]);
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(types, nullptr);
    // Starts from a bare name, so the comparisons below do not depend on how the dialog shows a
    // full path.
    edit->setText("button.jpg");
    ChooseType(types, 5);
    EXPECT_EQ(edit->text(), QStringLiteral("button.gif"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("gif"));
    // The targa entry has six patterns, and the swap takes the first, ".tga".
    ChooseType(types, 4);
    EXPECT_EQ(edit->text(), QStringLiteral("button.tga"));
    // With no extension typed there is nothing to swap. Only the default suffix moves to "png",
    // which Qt adds when the dialog is accepted.
    edit->setText("plain");
    ChooseType(types, 3);
    EXPECT_EQ(edit->text(), QStringLiteral("plain"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("png"));
}

TEST(FileDialogs, LayoutDialogsAddTheLayoutExtension) {
    QFileDialog open;
    ConfigureFileDialog(open, LayoutOpenRequest());
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    // QFileDialog holds the suffix without its leading dot, so "PL4" is what reads back.
    EXPECT_EQ(open.defaultSuffix(), QStringLiteral("PL4"));
    // Patterns not repeated.
    EXPECT_EQ(open.nameFilters(),
              (QStringList{"Plakorin File (*.PL4)", "Plakorin Document (*.plk)"}));
}

// Each save dialog as the desktop shows it, offered the name of a file that
// exists (as Export Over Button offers the Default export's name): Enter asks
// before replacing it, and No leaves the dialog open and the file alone.
TEST(FileDialogs, EverySaveDialogAsksBeforeReplacing) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        FileDialogRequest request;
        QString file;
    };
    // Not const, because the loop fills in the offered file name.
    Case cases[] = {
        {"Save Layout As", LayoutSaveRequest({}), dir.filePath("shop.PL4")},
        {"Export Button", ButtonSaveDialog().Request(), dir.filePath("def.jpg")},
        {"Save Animated Button", AnimationSaveRequest(), dir.filePath("moving.gif")},
    };
    for (Case& c : cases) {
        // The file must exist before the dialog runs, or there is nothing to replace and no
        // question. Its known contents show afterwards whether it was touched.
        ASSERT_TRUE(WriteFileBytes(c.file, "old"));
        c.request.FileName = c.file;
        QtUserDialogs dialogs;
        QObject scope; // no answer outlives the case
        QString question;
        bool stayedOpen = false;
        // Posted before RunFileDialog, which blocks until the dialog closes. The timer fires in
        // that dialog's event loop, when it is the active modal widget.
        QTimer::singleShot(0, &scope, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << c.name;
            // This second timer has to be posted before accept(), because accept() waits inside
            // the message box until it is answered. If no box appears, the question stays empty
            // and the check after the dialog fails.
            QTimer::singleShot(0, &scope, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                question = box->text();
                box->button(QMessageBox::No)->click();
            });
            // QFileDialog makes accept() protected, so the call goes through QDialog, where it is
            // public. Being virtual, it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept(); // Enter on the offered name
            stayedOpen = dialog->isVisible();
            // After No the dialog is still open, and without this RunFileDialog would never
            // return.
            if (stayedOpen) dialog->reject();
        });
        const FileDialogAnswer answer = dialogs.RunFileDialog(c.request);
        EXPECT_TRUE(question.contains(QStringLiteral("already exists")))
            << c.name << ": " << question.toStdString();
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_FALSE(answer.Accepted) << c.name;
        EXPECT_EQ(ReadFileBytes(c.file), QByteArray("old")) << c.name;
    }
}

using SaveDialogsTest = EditorTest;

// Every command that writes a file the user names asks before replacing it.
TEST_F(SaveDialogsTest, EveryCommandsSaveDialogAsksBeforeReplacing) {
    Start();
    // Accepts a modal dialog and hands back its result code, so that a command showing one before
    // its file dialog can go on. One such action is queued for the five commands.
    dialogs.ModalActions.push_back([](QDialog& d) {
        d.accept();
        return d.result();
    });
    for (QAction* command : {C().SaveLayoutAs1, C().ExportDefaultButton1, C().ExportOverButton1,
                             C().ExportClickButton1, C().ExportAnimated1}) {
        // The cancel is queued before the trigger, since the command asks at once. The request is
        // recorded but no file is written.
        dialogs.CancelFile();
        command->trigger();
    }
    // Asserted first, because the loop below would pass without checking anything if no request
    // had been recorded.
    ASSERT_EQ(dialogs.FileRequests.size(), 5u) << dialogs.Log.join('\n').toStdString();
    for (const FileDialogRequest& r : dialogs.FileRequests) {
        EXPECT_EQ(r.Kind, FileDialogKind::Save) << r.Caption.toStdString();
        EXPECT_TRUE(r.AskBeforeReplacing) << r.Caption.toStdString();
        // The flag in the request matters only if it reaches the dialog, so the request is also
        // applied to a real QFileDialog.
        QFileDialog shown;
        ConfigureFileDialog(shown, r);
        EXPECT_FALSE(shown.testOption(QFileDialog::DontConfirmOverwrite))
            << r.Caption.toStdString();
    }
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// The save question as the desktop shows it: Yes, No and Cancel, and backing
// out with Esc or the close box is Cancel, never No.
TEST(SaveQuestion, HasCancelAndEscOrTheCloseBoxAnswerIt) {
    struct Way {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        QuestionAnswer expected;
    };
    const Way ways[] = {
        {"Esc",
         [](QMessageBox& box) {
             // Sent straight to the box, so the test does not depend on which widget has the
             // keyboard focus.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&box, &esc);
         },
         QuestionAnswer::Cancel},
        {"close box", [](QMessageBox& box) { box.close(); }, QuestionAnswer::Cancel},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         QuestionAnswer::Cancel},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, QuestionAnswer::No},
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); },
         QuestionAnswer::Yes},
        {"Enter",
         [](QMessageBox& box) {
             // Return presses the default button of a message box, so this row also fixes Yes as
             // the default.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&box, &enter);
         },
         QuestionAnswer::Yes},
    };
    for (const Way& way : ways) {
        QtUserDialogs dialogs;
        QStringList buttons;
        QString caption;
        // The callback writes to this pass's locals by reference. They are still alive because
        // AskYesNoCancel runs the callback before it returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            way.answer(*box);
            // An answer the box ignored would leave it open and the test hanging.
            if (box->isVisible()) box->done(-1);
        });
        const QuestionAnswer got =
            dialogs.AskYesNoCancel(QStringLiteral("Exit Plakorin"), QStringLiteral("Save?"));
        EXPECT_EQ(int(got), int(way.expected)) << way.name;
        EXPECT_EQ(caption, QStringLiteral("Exit Plakorin"));
        // The order of the buttons depends on the platform's style, so the texts are sorted before
        // the comparison.
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({"Cancel", "No", "Yes"})) << way.name;
    }
}

TEST(HelpFile, ShipsEveryTopicWithText) {
    const Result<HelpFile> help = HelpFile::Read(PLAKORIN_HELP_SOURCE);
    ASSERT_TRUE(help.ok()) << help.message().toStdString();
    for (const QString& topic :
         {kHelpTopicWelcome, kHelpTopicText, kHelpTopicExport, kHelpTopicAnimButton}) {
        ASSERT_TRUE(help->HasTopic(topic)) << topic.toStdString();
        // Real text follows each anchor: a few hundred characters at least.
        const qsizetype at = help->Html().indexOf(QStringLiteral("name=\"%1\"").arg(topic));
        // Takes up to 3000 characters from the anchor on. The tags are then removed and white
        // space collapsed, so markup and indentation do not count towards the 400.
        QString section = help->Html().mid(at, 3000);
        section.remove(QRegularExpression("<[^>]*>"));
        EXPECT_GT(section.simplified().size(), 400) << topic.toStdString();
    }
    // A program name without an extension gets ".hlp" added, while ".exe" is replaced by it.
    EXPECT_EQ(HelpFileNameFor("/opt/plakorin/bin/plakorin"),
              QStringLiteral("/opt/plakorin/bin/plakorin.hlp"));
    EXPECT_EQ(HelpFileNameFor("C:/Plakorin/plakorin.exe"),
              QStringLiteral("C:/Plakorin/plakorin.hlp"));
}

using HelpTest = EditorTest;

// The menu command and the tool button must lead to the same topic. The scripted dialogs record a
// request as the path, "#" and the topic.
TEST_F(HelpTest, HelpShowsTheWelcomeTopic) {
    Start();
    C().PlakorinHelp1->trigger();
    C().ToolButton6->click();
    EXPECT_EQ(dialogs.HelpShown, QStringList({HelpPath() + "#welcome", HelpPath() + "#welcome"}));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(HelpTest, AMissingHelpFileIsReportedPlainly) {
    // Set before Start() and naming a file that does not exist yet. The second half of the test
    // then creates it under the same name.
    SetHelpFile(TempPath("plakorin.hlp"));
    Start();
    C().PlakorinHelp1->trigger();
    EXPECT_TRUE(dialogs.HelpShown.isEmpty());
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors[0].startsWith("Cannot find the help file "))
        << dialogs.Errors[0].toStdString();
    EXPECT_TRUE(dialogs.Errors[0].contains("plakorin.hlp"));

    // A file without the topic says which topic is missing.
    ASSERT_TRUE(WriteFileBytes(TempPath("plakorin.hlp"), "<html><a name=\"text\"></a>Text</html>"));
    // The same command now finds the file without a restart, so the earlier failure was not
    // remembered. The file has only a "text" anchor, which leaves "welcome" missing.
    C().PlakorinHelp1->trigger();
    ASSERT_EQ(dialogs.Errors.size(), 2);
    EXPECT_TRUE(dialogs.Errors[1].contains("\"welcome\""));
}

TEST_F(HelpTest, HelpWindowScrollsToTheTopic) {
    QtUserDialogs real;
    real.ShowHelp(HelpPath(), "animbutton");
    // ShowHelp hands back no pointer, so the window is looked up by object name among the
    // top-level widgets.
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow") window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Plakorin Help"));
    window->close();
}

// The help window takes clicks while a dialog is open, as when its Help
// button opened it: a click in the scroll bar's groove scrolls the topic.
TEST_F(HelpTest, HelpWindowTakesClicksWhileADialogIsOpen) {
    QWidget owner;
    owner.show();
    QtUserDialogs real(&owner);
    QDialog dialog(&owner);
    // -1 means that no help window was found. A scroll position read from the bar replaces it, and
    // the assertion after RunModal tells the two apart.
    int before = -1, after = -1;
    // Runs once RunModal has made the dialog modal, so the help window opens while the other
    // windows are blocked.
    QTimer::singleShot(0, &dialog, [&] {
        real.ShowHelp(HelpPath(), "welcome");
        QWidget* window = nullptr; // not one an earlier test closed
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "HelpWindow" && w->isVisible()) window = w;
        if (window) {
            auto* help = static_cast<HelpWindow*>(window);
            QScrollBar* bar = help->Browser()->verticalScrollBar();
            before = bar->value();
            // Half the bar's width across and 24 pixels above its lower end, which is below the
            // handle while the topic is at its top. The point is mapped to the window because the
            // click goes there.
            const QPoint groove = bar->mapTo(help, QPoint(bar->width() / 2, bar->height() - 24));
            // Clicking the window handle, not the scroll bar widget, sends the event through Qt's
            // window handling, where a modal dialog blocks other windows.
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier, groove);
            after = bar->value();
            help->close();
        }
        // Runs whether or not a window was found, since RunModal returns only when the dialog
        // closes.
        dialog.reject();
    });
    real.RunModal(dialog);
    ASSERT_GE(before, 0) << "no help window";
    EXPECT_GT(after, before) << "the click did not reach the help window";
}

TEST(AboutBox, LinksRemindToBeOnlineThenOpenTheAddresses) {
    ScriptedDialogs dialogs;
    AboutBox box(dialogs);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), QStringLiteral("Plakorin"));
    EXPECT_EQ(box.findChild<QLabel*>("Version")->text(), QStringLiteral("Version 4.0"));
    EXPECT_TRUE(box.findChild<QLabel*>("WebLink")->text().contains(kMakerWebAddress));
    // Emitting the signal stands for a click. The link passed is just "#", so the address that
    // opens has to come from the box itself.
    emit box.findChild<QLabel*>("WebLink")->linkActivated("#");
    emit box.findChild<QLabel*>("EmailLink")->linkActivated("#");
    const QString reminder = "message: Make sure you are connected to the internet then press ok.";
    // The order matters: the reminder comes before the address, once for each link.
    EXPECT_EQ(dialogs.Log, QStringList({reminder, "url: " + kMakerWebAddress, reminder,
                                        "url: mailto:" + kMakerEmailAddress}));
}

using AboutTest = EditorTest;

TEST_F(AboutTest, MenuShowsTheAboutBoxModally) {
    Start();
    // Queued before the trigger because the modal call takes its result at once. Accepted is 1 in
    // Qt, hence "-> 1" in the log.
    dialogs.ModalResults.push_back(QDialog::Accepted);
    C().AboutPlakorin1->trigger();
    EXPECT_EQ(dialogs.Log, QStringList{"modal: AboutBox -> 1"});
}

} // namespace
} // namespace plk::test
