// The editor and the core agree: the window's controls bind a record exactly
// as the core's control binding says, and after Open the window shows each
// button pixel for pixel as `plakorin-cli render` draws it.
#include "app/color_box.h"
#include "app/spin_edit.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <cstring>
#include <functional>

namespace plk::test {
namespace {

using AgreementTest = EditorTest;

// What the window's controls show, in the core's terms.
TEditorControls Shown(const MainFormControls& c) {
    // Values are read back from the widgets rather than from the record that was written, so
    // whatever a control changes or refuses shows up in the comparison. A combo box with no item
    // selected gives -1 as its current index.
    TEditorControls s;
    s.FontSizeValue = c.FontSizeValue->Value();
    s.Text1 = c.Text1->text();
    s.Text2 = c.Text2->text();
    s.FontTop = c.FontTop->Value();
    s.FontLeft = c.FontLeft->Value();
    s.FontTop2 = c.FontTop2->Value();
    s.FontLeft2 = c.FontLeft2->Value();
    s.FontSizeValue2 = c.FontSizeValue2->Value();
    s.ShapeValue = c.ShapeValue->currentIndex();
    s.btnWidth = c.btnWidth->Value();
    s.btnHeight = c.btnHeight->Value();
    s.RoundedValue = c.RoundedValue->Value();
    s.TransparentColor = c.TransparentColor->Selected();
    s.Fill1 = c.Fill1->Selected();
    s.GradientDirection = c.GradientDirection->currentIndex();
    s.Fill2 = c.Fill2->Selected();
    s.UseShadowValue = c.UseShadowValue->isChecked();
    s.ShadowColor = c.ShadowColor->Selected();
    s.ShadowOffsetValue = c.ShadowOffsetValue->Value();
    s.UseOutline = c.UseOutline->isChecked();
    s.OutlineWidth = c.OutlineWidth->Value();
    s.OutlineColor = c.OutlineColor->Selected();
    s.ImageTop = c.ImageTop->Value();
    s.ImageLeft = c.ImageLeft->Value();
    s.Label26 = c.Label26->text();
    return s;
}

// Labelled groups of fields, so that a failed EXPECT_EQ prints which values differ. Text1 and
// Text2 go in through one two-argument arg() call: chained calls would take a "%2" typed in the
// first text for the next placeholder.
QStringList Lines(const TEditorControls& c) {
    return {QStringLiteral("FontSizeValue=%1 FontSizeValue2=%2")
                .arg(c.FontSizeValue)
                .arg(c.FontSizeValue2),
            QStringLiteral("Text1=\"%1\" Text2=\"%2\"").arg(c.Text1, c.Text2),
            QStringLiteral("FontTop=%1 FontLeft=%2 FontTop2=%3 FontLeft2=%4")
                .arg(c.FontTop)
                .arg(c.FontLeft)
                .arg(c.FontTop2)
                .arg(c.FontLeft2),
            QStringLiteral("ShapeValue=%1 btnWidth=%2 btnHeight=%3 RoundedValue=%4")
                .arg(c.ShapeValue)
                .arg(c.btnWidth)
                .arg(c.btnHeight)
                .arg(c.RoundedValue),
            QStringLiteral("colours %1 %2 %3 %4 %5")
                .arg(c.TransparentColor)
                .arg(c.Fill1)
                .arg(c.Fill2)
                .arg(c.ShadowColor)
                .arg(c.OutlineColor),
            QStringLiteral(
                "GradientDirection=%1 UseShadow=%2 ShadowOffset=%3 UseOutline=%4 OutlineWidth=%5")
                .arg(c.GradientDirection)
                .arg(c.UseShadowValue)
                .arg(c.ShadowOffsetValue)
                .arg(c.UseOutline)
                .arg(c.OutlineWidth),
            QStringLiteral("ImageTop=%1 ImageLeft=%2 Label26=\"%3\"")
                .arg(c.ImageTop)
                .arg(c.ImageLeft)
                .arg(c.Label26)};
}

// A case edits two records because the controls draw on both: the record of the state being shown,
// and Default's, which supplies shared fields such as the shape.
struct RecordCase {
    const char* what;
    std::function<void(TButtonLayout& shown, TButtonLayout& defaults)> change;
};

// Copies the bytes without any conversion and sets the length byte by hand, so control characters
// and code page bytes arrive as given. Bytes after `length` keep their old content; `length` must
// not exceed the capacity of Chars.
void SetRawText(CountedString<75>& s, const char* bytes, int length) {
    std::memcpy(s.Chars, bytes, size_t(length));
    s.Length = uint8_t(length);
}

// The cases hold no expected results. The test compares the window with the core, so a case proves
// that both treat a value alike, not what they turn it into. Fields a case does not name keep
// their defaults.
const RecordCase kRecords[] = {
    {"the defaults", [](TButtonLayout&, TButtonLayout&) {}},
    {"values beyond every range",
     [](TButtonLayout& l, TButtonLayout& d) {
         l.Text1Effect.FontSize = 500;
         l.Text2Effect.FontSize = -3;
         l.Text1Top = -11;
         l.Text1Left = 301;
         l.Text2Top = -1;
         l.Text2Left = 70000;
         l.ShadowOffset = 0;
         l.OutlineWidth = 11;
         l.ImageX = -1000;
         l.ImageY = 1001;
         // Set in Default's record, unlike the values above, so the size and rounding are out of
         // range in the record that holds the shared fields.
         d.Width = 5;
         d.Height = 2000;
         d.RoundedValue = -4;
     }},
    {"list indexes with no item",
     [](TButtonLayout& l, TButtonLayout& d) {
         l.GradientType = 14;
         l.Shape = 1; // not shown: the shape is Default's
         d.Shape = 3;
     }},
    {"negative list indexes",
     [](TButtonLayout& l, TButtonLayout& d) {
         // -1 is also what a QComboBox reports when nothing is selected, while -7 is an index it
         // never reports.
         l.GradientType = -1;
         d.Shape = -7;
     }},
    {"blanks, control characters and the code page",
     [](TButtonLayout& l, TButtonLayout&) {
         SetRawText(l.Text1, "\t two  blanks \x01", 15);
         SetRawText(l.Text2, "  \x80uro\xE9 \x9D\x1F", 11);
     }},
    {"texts of full length and leftovers",
     [](TButtonLayout& l, TButtonLayout&) {
         // One text fills its 75 bytes with letters, the other with blanks only, so both the
         // capacity limit and the handling of blanks are met at full length.
         std::memset(l.Text1.Chars, 'a', 75);
         l.Text1.Length = 75;
         std::memset(l.Text2.Chars, ' ', 75);
         l.Text2.Length = 75;
         std::memset(l.ImageFile.Chars, 'p', sizeof(l.ImageFile.Chars));
         l.ImageFile.Length = 255;
         // Shown reads no control for this field, so it tests how storing carries over what the
         // controls cannot hold. Reserved, in the next case, does the same.
         l.Text1BackgroundFile = QStringLiteral("kept.bmp");
     }},
    {"a length byte beyond the capacity and odd booleans",
     [](TButtonLayout& l, TButtonLayout&) {
         // 200 fits the length byte but not the 75 characters of the text, so a reader that
         // believes the byte would run past them.
         l.Text1.Length = 200;
         // A check box gives back only true or false, so the 7 cannot pass through it. The byte
         // comparison after storing shows whether both sides write the same value in its place.
         l.UseShadow.Byte = 7;
         l.UseOutline.Byte = 0;
         l.Reserved = 12345;
     }},
    {"colours outside the list",
     [](TButtonLayout& l, TButtonLayout&) {
         l.TransparentColor = clNone;
         l.BackgroundColor = clBtnFace;
         l.GradientColor = clDefault;
         l.ShadowColor = 0x7FFFFFFF;
         l.OutlineColor = 0x00123456;
     }},
};

TEST_F(AgreementTest, ControlsBindARecordAsTheCoreSays) {
    Start();
    for (const RecordCase& rc : kRecords) {
        SCOPED_TRACE(rc.what);
        // Built afresh for each case, so that one case's changes cannot reach the next.
        TLayoutSet set = DefaultLayoutSet();
        TButtonLayout shown = set.Over;
        TButtonLayout defaults = set.Default;
        rc.change(shown, defaults);

        // Filling: what the controls show.
        Form().RenderingEnabled = false;
        // The form's call below takes only the shown record, so Default's must be in place before
        // it. The core's function gets both records as arguments.
        Form().DefaultLayout() = defaults;
        Form().WriteLayoutToControls(shown);
        const TEditorControls expected = WriteLayoutToControls(shown, defaults);
        EXPECT_EQ(Lines(Shown(C())), Lines(expected));
        EXPECT_TRUE(Shown(C()) == expected);

        // Storing: the record and Default's shared fields.
        TButtonLayout coreDefault = defaults;
        // The core stores from `expected`, the form from its own widgets. Both start from the same
        // shown record, and both may also write shared fields into Default's: the core into
        // coreDefault, the form into DefaultLayout(). That is why two pairs of records are
        // compared.
        const TButtonLayout coreStored = ReadLayoutFromControls(shown, expected, coreDefault);
        const TButtonLayout stored = Form().ReadLayoutFromControls(shown);
        // The field lines make a difference readable; the byte comparison then also catches what
        // the lines might not print.
        EXPECT_EQ(FieldLines(stored), FieldLines(coreStored));
        EXPECT_TRUE(SameBytes(stored, coreStored));
        EXPECT_TRUE(SameBytes(Form().DefaultLayout(), coreDefault));
    }
}

QString CliPath() {
    // PLAKORIN_CLI must be defined by the build as a string literal, since QStringLiteral takes
    // nothing else.
    return QStringLiteral(PLAKORIN_CLI);
}

TEST_F(AgreementTest, WindowAfterOpenDrawsWhatTheCommandLineToolDraws) {
    const QString picture =
        WritePictureFile(TempPath("badge.png"), 14, 9, QColor(200, 30, 30), Qt::white);
    // The three states differ in size, shape, gradient, outline, picture and text, so a field
    // taken from the wrong state's record has a good chance of changing pixels.
    TLayoutSet set = DefaultLayoutSet();
    set.Default.Shape = 1;
    set.Default.Width = 170;
    set.Default.Height = 52;
    set.Default.RoundedValue = 30;
    set.Default.GradientType = 3;
    set.Default.GradientColor = clYellow;
    set.Default.ImageFile = picture;
    set.Default.ImageX = 120;
    set.Default.ImageY = 20;
    set.Over.Width = 90; // an older copy of the size: the rest keeps Default's pixels
    set.Over.UseOutline = false;
    set.Over.GradientType = 9;
    set.Over.TransparentColor = clSilver;
    set.Down.Shape = 2;
    set.Down.ShadowOffset = 30; // beyond the range: as the window shows it
    set.Down.ImageFile = picture;
    set.Down.ImageX = -5;
    set.Down.ImageY = 40;
    set.Down.Text2 = QStringLiteral("  two  ");
    const QString file = TempPath("agree.PL4");
    ASSERT_TRUE(WriteLayoutFile(file, set).ok());

    Start();
    Select(bstOver);
    // The answer has to be queued before Open is triggered, because the question is asked inside
    // trigger(). It is queued only for a modified layout, so that no unused answer is left behind.
    if (Form().LayoutModified) dialogs.YesNoCancel.push_back(QuestionAnswer::No);
    dialogs.AnswerFile(file);
    C().OpenLayout1->trigger();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join('\n').toStdString();

    const char* names[] = {"default", "over", "down"};
    for (int state : {bstDefault, bstOver, bstDown}) {
        // The states count from 1 and the names from 0: bstDefault is 1 and takes names[0],
        // "default".
        const QString out = TempPath(QStringLiteral("cli-%1.bmp").arg(names[state - 1]));
        QProcess cli;
        cli.start(CliPath(), {QStringLiteral("render"), file, QStringLiteral("--state"),
                              QString::fromLatin1(names[state - 1]), QStringLiteral("-o"), out});
        // Exit code and output file mean something only once the process has ended, so the test
        // stops here if it has not done so within 60 seconds.
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const QImage drawn(out);
        ASSERT_FALSE(drawn.isNull()) << out.toStdString();
        // The window's side is the picture it already holds after Open; the tool's side was drawn
        // by a separate process from the same file.
        EXPECT_TRUE(SameImage(Form().DisplayImages().ForState(state).Image(), drawn))
            << names[state - 1];
    }
}

} // namespace
} // namespace plk::test
