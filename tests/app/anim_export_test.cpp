// Export Animated from the editor: the dialog, its close query, the save
// dialog and the file written from the display images.
#include "app/anim_export_dialog.h"
#include "app/color_box.h"
#include "app/qt_user_dialogs.h"
#include "app/spin_edit.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/animation_decoding.h"
#include "support/app_fixture.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

namespace plk::test {
namespace {

using AnimExportTest = EditorTest;

// Index 0 is Default, 1 Over and 2 Down. The seconds are text, not numbers, so that a test can
// also type something that is no number. The initial values equal those the dialog opens with.
struct DialogSetting {
    std::array<bool, 3> checked{true, true, true};
    std::array<QString, 3> seconds{"2", "2", "2"}; // typed into the spin edits
};

void Apply(TfrmAnimExport& d, const DialogSetting& s) {
    QCheckBox* boxes[] = {d.CheckBox1, d.CheckBox2, d.CheckBox3};
    SpinEdit* spins[] = {d.SpinEdit1, d.SpinEdit2, d.SpinEdit3};
    for (size_t i = 0; i < 3; ++i) {
        // click() toggles, so a box is clicked only when its state differs from the one wanted.
        if (boxes[i]->isChecked() != s.checked[i]) boxes[i]->click();
        // The text goes into the line edit inside the spin edit, as typing would put it there,
        // instead of through a setter for the value. Choice() then has to read the text itself.
        spins[i]->findChild<QLineEdit*>()->setText(s.seconds[i]);
    }
}

// sendEvent hands the key straight to the widget and returns when it has been handled, so neither
// keyboard focus nor an active window is needed. QDialog answers Escape by rejecting.
void PressEscape(QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// The user sets the dialog up and presses OK.
std::function<int(QDialog&)> Confirm(DialogSetting s = {}) {
    // The setting is captured by value because the function runs later, when the command opens its
    // dialog. The cast to a reference throws if some other dialog appears. The result returned is
    // the one the click on OK left behind.
    return [s](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmAnimExport&>(dialog);
        Apply(d, s);
        d.Button1->click();
        return d.result();
    };
}

TEST(AnimExportDialog, OpensWithItsCaptionsAndStartValues) {
    ScriptedDialogs dialogs;
    TfrmAnimExport d(dialogs, {});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Export Animation"));
    EXPECT_EQ(d.GroupBox1->title(), QStringLiteral("Buttons to add to animation"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("D&elay in seconds"));
    EXPECT_EQ(d.CheckBox1->text(), QStringLiteral("&Default Button"));
    EXPECT_EQ(d.CheckBox2->text(), QStringLiteral("&Over Button"));
    EXPECT_EQ(d.CheckBox3->text(), QStringLiteral("Do&wn Button"));
    EXPECT_EQ(d.Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.Button2->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d.Button3->text(), QStringLiteral("&Help"));
    for (SpinEdit* s : {d.SpinEdit1, d.SpinEdit2, d.SpinEdit3}) {
        EXPECT_EQ(s->minimum(), 1);
        EXPECT_EQ(s->maximum(), 15);
    }
    // Read before anything is touched, so these are the start values: all three states ticked, two
    // seconds each.
    const AnimationChoice c = d.Choice();
    for (const AnimationFrameChoice& f : c.Frames) {
        EXPECT_TRUE(f.Checked);
        EXPECT_EQ(f.Seconds, 2);
    }
    // Qt lets no user resize a window whose minimum and maximum sizes are equal.
    EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "a fixed dialog border";
}

TEST(AnimExportDialog, SpinEditsReadTheirTextAndANonNumberCountsAsOne) {
    struct Case {
        const char* typed;
        int seconds;
    };
    const Case cases[] = {{"7", 7}, {"15", 15}, {"1", 1}, {"", 1}, {"x", 1}, {"-", 1}};
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        TfrmAnimExport d(dialogs, {});
        DialogSetting s;
        // The neighbours get 3 and 4, which differ from each other and from the initial 2, so a
        // mix-up of the edits would show. Typing "x" must give 3, 1, 4 and typing "7" must give 3,
        // 7, 4.
        s.seconds = {"3", QString::fromLatin1(c.typed), "4"};
        Apply(d, s);
        EXPECT_EQ(d.Choice().Frames[1].Seconds, c.seconds) << '"' << c.typed << '"';
        EXPECT_EQ(d.Choice().Frames[0].Seconds, 3);
        EXPECT_EQ(d.Choice().Frames[2].Seconds, 4);
    }
}

// OK needs two states: with fewer it says so and stays open. Cancel, Esc and
// the close box always close, whatever is ticked, and say nothing.
TEST(AnimExportDialog, OnlyOkNeedsTwoStatesEveryOtherWayCloses) {
    // `result` is what the dialog must report once it has closed in this way, after a refused
    // first attempt if there was one.
    struct Way {
        const char* name;
        std::function<void(TfrmAnimExport&)> close;
        int result;
    };
    const Way ways[] = {
        {"OK", [](TfrmAnimExport& d) { d.Button1->click(); }, QDialog::Accepted},
        {"Cancel", [](TfrmAnimExport& d) { d.Button2->click(); }, QDialog::Rejected},
        {"Esc", [](TfrmAnimExport& d) { PressEscape(d); }, QDialog::Rejected},
        {"close box", [](TfrmAnimExport& d) { d.close(); }, QDialog::Rejected},
    };
    // None, one, two and three ticked boxes. With four ways of closing this makes 24 runs, of
    // which three are refused: OK with each of the first three settings.
    const std::array<bool, 3> settings[] = {{false, false, false}, {true, false, false},
                                            {false, false, true},  {true, true, false},
                                            {false, true, true},   {true, true, true}};
    for (const Way& way : ways) {
        for (const auto& checked : settings) {
            ScriptedDialogs dialogs;
            TfrmAnimExport d(dialogs, {});
            // The dialog must be visible first, or the later check that it has closed would pass
            // without anything having happened.
            d.show();
            Apply(d, {checked, {"2", "2", "2"}});
            // Worked out before closing, from the boxes as they stand; the count changes below
            // when more boxes are ticked.
            const bool refuses = way.result == QDialog::Accepted && d.Choice().CheckedCount() < 2;
            way.close(d);
            if (refuses) {
                EXPECT_TRUE(d.isVisible()) << way.name;
                EXPECT_EQ(
                    dialogs.Messages,
                    QStringList({"You need at least 2 buttons selected to create an animation."}))
                    << way.name;
                // Checking a second state lets OK close it.
                (checked[1] ? d.CheckBox1 : d.CheckBox2)->click();
                // With nothing ticked at first, the click above gives one state and this one the
                // second. With one ticked at first, the click above already makes two and this is
                // passed over.
                if (d.Choice().CheckedCount() < 2) d.CheckBox3->click();
                way.close(d);
            }
            EXPECT_FALSE(d.isVisible()) << way.name;
            EXPECT_EQ(d.result(), way.result) << way.name;
            // A refused run has one message from the first OK; the second OK must add none.
            EXPECT_EQ(dialogs.Messages.size(), refuses ? 1 : 0) << way.name;
        }
    }
}

// SD as the desktop shows it: it asks before replacing, and picking WebP
// gives the typed name WebP's extension.
TEST(AnimExportDialog, TheQtSaveDialogAsksBeforeReplacingAndFollowsTheType) {
    QFileDialog dialog;
    ConfigureFileDialog(dialog, AnimationSaveRequest());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Animated Button"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("gif"));
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Animated GIF(*.gif)", "Animated WebP(*.webp)"}))
        << "patterns named in the description are not repeated";
    // These are the object names inside Qt's own widget dialog, which is why the pointers are
    // checked before use.
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(types, nullptr);
    edit->setText("anim.gif");
    // setCurrentIndex does not emit the signals of a user's pick, so both forms of `activated` are
    // emitted by hand, with the index and with the text. The constant serves as the row in the
    // list of types.
    types->setCurrentIndex(kAnimationFilterWebP);
    emit types->activated(kAnimationFilterWebP);
    emit types->textActivated(types->itemText(kAnimationFilterWebP));
    EXPECT_EQ(edit->text(), QStringLiteral("anim.webp"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("webp"));
}

TEST_F(AnimExportTest, HelpShowsTheAnimatedButtonsTopic) {
    Start();
    // Queued before the command is triggered, because the dialog opens and closes within
    // trigger(). The action has to end by closing the dialog, here with Cancel after Help.
    dialogs.ModalActions.push_back([](QDialog& dialog) {
        auto& d = dynamic_cast<TfrmAnimExport&>(dialog);
        d.Button3->click();
        EXPECT_TRUE(d.isVisible()) << "help leaves the dialog open";
        d.Button2->click();
        return d.result();
    });
    C().ExportAnimated1->trigger();
    EXPECT_EQ(dialogs.HelpShown, QStringList({HelpPath() + "#animbutton"}));
    EXPECT_TRUE(dialogs.FileRequests.empty()) << "Cancel ends the command";
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(AnimExportTest, MenuItemAndToolButtonAreEnabledAndWriteTheDisplayImages) {
    Start();
    // Select decides which state's record the controls edit, so it comes before each colour
    // change: yellow goes to Over, red to Down, and Default keeps its own colour.
    Select(bstOver);
    C().Fill1->SetSelected(clYellow); // three different buttons
    // The test emits the signal itself, so that the form reacts as to a choice made by the user
    // and redraws the button.
    emit C().Fill1->ColorChanged();
    Select(bstDown);
    C().Fill1->SetSelected(clRed);
    emit C().Fill1->ColorChanged();
    EXPECT_TRUE(C().ExportAnimated1->isEnabled());
    EXPECT_TRUE(C().ToolButton8->isEnabled());
    EXPECT_EQ(C().ToolButton8->toolTip(), QStringLiteral("Export Animated"));

    // `states` lists the frames expected in the file, in order, and `delays` their times in
    // hundredths of a second: 1 second is 100, 15 seconds are 1500. The second case types 9 for
    // the unticked Over, which must show up nowhere.
    struct Case {
        const char* name;
        std::function<void()> start;
        DialogSetting setting;
        std::vector<int> states;
        std::vector<int> delays;
    };
    const Case cases[] = {
        {"menu, all three",
         [&] { C().ExportAnimated1->trigger(); },
         {},
         {bstDefault, bstOver, bstDown},
         {200, 200, 200}},
        {"tool button, Default and Down 1 and 15",
         [&] { C().ToolButton8->click(); },
         {{true, false, true}, {"1", "9", "15"}},
         {bstDefault, bstDown},
         {100, 1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write the same name, so each file is decoded before the next case replaces
        // it.
        const QString name = TempPath("anim.gif");
        dialogs.ModalActions.push_back(Confirm(c.setting));
        dialogs.AnswerFile(name);
        c.start();
        const DecodedGif gif = DecodeGif(ReadFileBytes(name));
        ASSERT_TRUE(gif.ok) << gif.error.toStdString();
        // In a GIF's loop extension a count of 0 means repeat without end.
        EXPECT_EQ(gif.loopCount, std::optional<int>(0));
        // Stops the case on a wrong number of frames, since the loop below indexes frames and
        // delays by the expected count.
        ASSERT_EQ(gif.frames.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_EQ(gif.frames[i].delayCentiseconds, c.delays[i]);
            EXPECT_FALSE(gif.frames[i].transparentIndex);
            // The helper returns a description of the differences; an empty string means the frame
            // matches the display image.
            EXPECT_EQ(GifFrameDifferences(Form().DisplayImages().ForState(c.states[i]).Image(),
                                          gif.frames[i].image),
                      "")
                << i;
        }
    }
    EXPECT_TRUE(dialogs.AllAnswersUsed());
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

TEST_F(AnimExportTest, SaveDialogAsksBeforeReplacingAndCompletesTheName) {
    Start();
    dialogs.ModalActions.push_back(Confirm());
    // The name has no extension and the filter index is 0, the GIF entry, so ".gif" must be added:
    // the file is "plain.gif" and "plain" must not exist.
    dialogs.AnswerFile(TempPath("plain"), 0);
    C().ExportAnimated1->trigger();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    // A reference into the list of requests, so it is read before the next export adds another
    // one.
    const FileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_EQ(r.Kind, FileDialogKind::Save);
    EXPECT_EQ(r.Caption, QStringLiteral("Save Animated Button"));
    EXPECT_TRUE(r.Filter.startsWith(QStringLiteral("Animated GIF(*.gif)|*.gif")));
    EXPECT_EQ(r.DefaultExtension, QStringLiteral("gif"));
    EXPECT_TRUE(r.AskBeforeReplacing);
    EXPECT_FALSE(QFile::exists(TempPath("plain")));
    EXPECT_TRUE(ReadFileBytes(TempPath("plain.gif")).startsWith("GIF89a"));

    // The WebP entry writes WebP, with its own extension.
    dialogs.ModalActions.push_back(Confirm());
    dialogs.AnswerFile(TempPath("moving"), kAnimationFilterWebP);
    C().ToolButton8->click();
    const QByteArray webp = ReadFileBytes(TempPath("moving.webp"));
    // A WebP file is a RIFF container: "RIFF" in bytes 0 to 3, the size in 4 to 7, and "WEBP" from
    // byte 8.
    EXPECT_TRUE(webp.startsWith("RIFF") && webp.mid(8, 4) == "WEBP");
    EXPECT_EQ(DecodeWebpAnimation(webp).frames.size(), 3u);

    // A GIF entry writes a GIF whatever the name's extension.
    dialogs.ModalActions.push_back(Confirm());
    dialogs.AnswerFile(TempPath("odd.png"), 0);
    C().ExportAnimated1->trigger();
    // The name keeps its ".png" while the content is a GIF: the chosen entry decides the format,
    // not the extension.
    EXPECT_TRUE(ReadFileBytes(TempPath("odd.png")).startsWith("GIF89a"));
    EXPECT_TRUE(dialogs.Errors.isEmpty());
}

TEST_F(AnimExportTest, CancelAnywhereWritesNothing) {
    Start();
    // The first attempt ends in the export dialog, so the save dialog must not be asked for at
    // all.
    dialogs.ModalActions.push_back([](QDialog& dialog) {
        dynamic_cast<TfrmAnimExport&>(dialog).Button2->click();
        return dialog.result();
    });
    C().ExportAnimated1->trigger();
    EXPECT_TRUE(dialogs.FileRequests.empty());

    // The second attempt passes the export dialog and ends in the save dialog. One file request in
    // total then also shows that the first attempt made none.
    dialogs.ModalActions.push_back(Confirm());
    dialogs.CancelFile();
    C().ExportAnimated1->trigger();
    EXPECT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_TRUE(QDir(TempPath(".")).entryList({"*.gif", "*.webp"}, QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

// The display images go out as they stand: a layout changed without a
// redraw is not what the file shows.
TEST_F(AnimExportTest, NoButtonIsRedrawnForTheExport) {
    Start();
    // A copy, not a reference, so it keeps the pictures from before the export even if the form
    // were to redraw its own.
    const TDisplayImages before = Form().DisplayImages();
    // The records are changed directly, past the controls, so nothing triggers a redraw. If the
    // export drew the buttons itself, Over would come out red and Down 60 pixels wide.
    Form().OverLayout().BackgroundColor = clRed;
    Form().DownLayout().Width = 60;
    dialogs.ModalActions.push_back(Confirm());
    dialogs.AnswerFile(TempPath("asis.gif"));
    C().ExportAnimated1->trigger();
    const DecodedGif gif = DecodeGif(ReadFileBytes(TempPath("asis.gif")));
    ASSERT_EQ(gif.frames.size(), 3u);
    for (int s : {bstDefault, bstOver, bstDown}) {
        // Frame s - 1 belongs to state s, as all three states are exported in order. The first
        // check looks at the file, the second at the form's own pictures, which the export must
        // leave as they were.
        EXPECT_EQ(GifFrameDifferences(before.ForState(s).Image(), gif.frames[size_t(s - 1)].image),
                  "")
            << s;
        EXPECT_TRUE(
            SameImage(Form().DisplayImages().ForState(s).Image(), before.ForState(s).Image()))
            << s;
    }
}

TEST_F(AnimExportTest, AFileThatCannotBeCreatedIsReported) {
    Start();
    // The parent folders do not exist, so the file cannot be opened for writing.
    const QString name = TempPath("no/such/folder/anim.gif");
    dialogs.ModalActions.push_back(Confirm());
    dialogs.AnswerFile(name);
    C().ExportAnimated1->trigger();
    // Comparing the whole list also shows that the failure is reported once and not followed by
    // further messages.
    EXPECT_EQ(dialogs.Errors, QStringList({"Cannot create file " + name}));
    EXPECT_FALSE(Form().LayoutModified);
}

// The editor after Open and plakorin-cli export-animated write the same
// bytes for the same layout and choices.
TEST_F(AnimExportTest, TheCommandLineToolWritesTheSameBytes) {
    const QString picture =
        WritePictureFile(TempPath("badge.png"), 14, 9, QColor(200, 30, 30), Qt::white);
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 1;
    set.Default.GradientType = 3;
    set.Default.GradientColor = clYellow;
    set.Over.BackgroundColor = clLime;
    set.Down.ImageFile = picture;
    set.Down.ImageX = 20;
    set.Down.ImageY = 10;
    const QString layout = TempPath("same.PL4");
    ASSERT_TRUE(WriteLayoutFile(layout, set).ok());
    Start();
    // The editor opens the same file the tool is given, so both start from the same stored layout
    // rather than from records in memory.
    dialogs.AnswerFile(layout);
    C().OpenLayout1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();

    // `setting` and `entry` are the choice made in the dialogs, `options` the same choice for the
    // tool. They must be kept in step, or the two files differ for no fault of either program.
    struct Case {
        DialogSetting setting;
        int entry;
        QStringList options;
    };
    // The first case gives the tool no options, so its defaults must equal the dialog's start
    // values. In the others the seconds typed for an unticked state have no counterpart in the
    // options.
    const Case cases[] = {
        {{}, 0, {}},
        {{{false, true, true}, {"2", "4", "11"}}, 0, {"--frames", "over=4,down=11"}},
        {{{true, false, true}, {"1", "2", "15"}},
         kAnimationFilterWebP,
         {"--frames", "default=1,down=15", "--format", "webp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // The extension names neither format, so the format can come only from the filter entry in
        // the editor and from the options of the tool.
        const QString fromEditor = TempPath("editor.anim");
        const QString fromCli = TempPath("cli.anim");
        dialogs.ModalActions.push_back(Confirm(c.setting));
        dialogs.AnswerFile(fromEditor, c.entry);
        C().ExportAnimated1->trigger();
        QProcess cli;
        cli.start(QStringLiteral(PLAKORIN_CLI),
                  QStringList{"export-animated", layout, "-o", fromCli} + c.options);
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QByteArray editorBytes = ReadFileBytes(fromEditor);
        // Two empty results would compare equal, so the editor's file must first be shown to hold
        // something.
        ASSERT_FALSE(editorBytes.isEmpty());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(editorBytes == ReadFileBytes(fromCli));
    }
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();
}

} // namespace
} // namespace plk::test
