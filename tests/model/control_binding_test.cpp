// A record through the editor controls and back.
#include "model/control_binding.h"
#include "model/document_extras.h"
#include "model/layout_defaults.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plk {
namespace {

// One round trip: the record fills the controls, then the controls are read back on top of the
// same record, which supplies the fields without a control. The default record is passed by
// reference because the reading half writes the shared fields back into it, so callers must expect
// it to change.
TButtonLayout Through(const TButtonLayout& layout, TButtonLayout& defaultLayout) {
    return ReadLayoutFromControls(layout, WriteLayoutToControls(layout, defaultLayout),
                                  defaultLayout);
}

// Opening a fresh layout must not alter a single byte, otherwise it would count as edited before
// the user touched it.
TEST(ControlBinding, DefaultRecordsPassUnchanged) {
    const TLayoutSet fresh = DefaultLayoutSet();
    const TLayoutSet opened = OpenedAsEditorShowsIt(fresh);
    EXPECT_TRUE(SameBytes(opened.Default, fresh.Default));
    EXPECT_TRUE(SameBytes(opened.Over, fresh.Over));
    EXPECT_TRUE(SameBytes(opened.Down, fresh.Down));
}

TEST(ControlBinding, SpinEditsBringValuesIntoTheirRanges) {
    struct Case {
        const char* field;
        Int32LE TButtonLayout::*member;
        int min, max;
    };
    const Case cases[] = {
        {"Text1Top", &TButtonLayout::Text1Top, -10, 300},
        {"Text1Left", &TButtonLayout::Text1Left, -10, 300},
        {"Text2Top", &TButtonLayout::Text2Top, 0, 300},
        {"Text2Left", &TButtonLayout::Text2Left, 0, 300},
        {"ShadowOffset", &TButtonLayout::ShadowOffset, 1, 10},
        {"OutlineWidth", &TButtonLayout::OutlineWidth, 1, 10},
        {"ImageX", &TButtonLayout::ImageX, -20, 1000},
        {"ImageY", &TButtonLayout::ImageY, -20, 1000},
    };
    // The values sit on and next to both limits, plus the two extremes of the type. For Text1Top,
    // -11 becomes -10 and 301 becomes 300, while -10, -9 and 300 stay.
    for (const Case& c : cases)
        for (int32_t v : {INT32_MIN, c.min - 1, c.min, c.min + 1, c.max, c.max + 1, INT32_MAX}) {
            TLayoutSet s = DefaultLayoutSet();
            // The value goes into Over because these fields belong to each state's own record,
            // unlike the shared ones tested next.
            s.Over.*c.member = v;
            const TButtonLayout out = Through(s.Over, s.Default);
            EXPECT_EQ(int32_t(out.*c.member), std::clamp(v, c.min, c.max)) << c.field << " " << v;
        }
    // The two lines get sizes one apart, so mixing them up shows: 6 gives 6 and 7. At the edges
    // they meet, since 5 gives 6 and 6, and 46 gives 46 and 46.
    for (int32_t v : {-5, 5, 6, 46, 47, 1000}) {
        TLayoutSet s = DefaultLayoutSet();
        s.Down.Text1Effect.FontSize = v;
        s.Down.Text2Effect.FontSize = v + 1;
        const TButtonLayout out = Through(s.Down, s.Default);
        EXPECT_EQ(int32_t(out.Text1Effect.FontSize), std::clamp(v, 6, 46));
        EXPECT_EQ(int32_t(out.Text2Effect.FontSize), std::clamp(v + 1, 6, 46));
    }
}

TEST(ControlBinding, SharedFieldsComeFromTheDefaultRecordAndGoBackIntoIt) {
    TLayoutSet s = DefaultLayoutSet();
    s.Default.Width = 5;     // below 10
    s.Default.Height = 4000; // above 900
    s.Default.RoundedValue = -3;
    s.Default.Shape = 2;
    // These are valid values that must lose: the controls show the Default record's size and shape
    // whichever state is being edited.
    s.Over.Width = 300;
    s.Over.Shape = 0;
    const TButtonLayout over = Through(s.Over, s.Default);
    EXPECT_EQ(int32_t(over.Width), 10);
    EXPECT_EQ(int32_t(over.Height), 900);
    EXPECT_EQ(int32_t(over.RoundedValue), 0);
    EXPECT_EQ(int32_t(over.Shape), 2);
    // The corrected values also land in the Default record, where 5 has become 10 and 4000 has
    // become 900, so the next state to be opened starts from them.
    EXPECT_EQ(int32_t(s.Default.Width), 10);
    EXPECT_EQ(int32_t(s.Default.Height), 900);
    EXPECT_EQ(int32_t(s.Default.RoundedValue), 0);
    EXPECT_EQ(int32_t(s.Default.Shape), 2);
}

TEST(ControlBinding, ListsOutOfRangeSelectNothing) {
    struct Case {
        int32_t stored, shape, gradient;
    };
    // One stored number goes into both lists, which differ in length: shapes run from 0 to 2 and
    // gradients from 0 to 13. So 3 selects no shape but is still a gradient, and 14 selects
    // neither. No selection reads back as -1 and is not pulled to the nearest entry.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{3, -1, 3}, Case{13, -1, 13},
                          Case{14, -1, -1}, Case{-1, -1, -1}, Case{INT32_MIN, -1, -1}}) {
        TLayoutSet s = DefaultLayoutSet();
        s.Default.Shape = c.stored;
        s.Default.GradientType = c.stored;
        const TLayoutSet opened = OpenedAsEditorShowsIt(s);
        EXPECT_EQ(int32_t(opened.Default.Shape), c.shape) << c.stored;
        EXPECT_EQ(int32_t(opened.Default.GradientType), c.gradient) << c.stored;
    }
}

TEST(ControlBinding, Text2LosesBlanksAndControlCharactersText1KeepsThem) {
    TLayoutSet s = DefaultLayoutSet();
    s.Default.Text1.AssignBytes("  two  words \t");
    s.Default.Text2.AssignBytes(std::string("\x01\t  two  words \r\n\0", 17));
    const TEditorControls c = WriteLayoutToControls(s.Default, s.Default);
    // Trimming works on the ends only, so the double blank inside the text survives. It happens
    // when the controls are filled, before anything is read back.
    EXPECT_EQ(c.Text2, QStringLiteral("two  words"));
    const TButtonLayout out = ReadLayoutFromControls(s.Default, c, s.Default);
    EXPECT_EQ(out.Text1.Bytes(), "  two  words \t");
    EXPECT_EQ(out.Text2.Bytes(), "two  words");
    // Codes above 32 are no blanks: a no-break space stays.
    s.Down.Text2.AssignBytes("\xA0x\xA0");
    EXPECT_EQ(Through(s.Down, s.Default).Text2.Bytes(), "\xA0x\xA0");
    // Typed text beyond the capacity is cut, after Text2's trimming.
    TEditorControls typed = c;
    typed.Text1 = QString(80, QLatin1Char('a'));
    // The order of trimming and cutting matters here. Cutting first would count the three blanks
    // among the 75 characters and leave only 72 letters.
    typed.Text2 = QStringLiteral("   ") + QString(80, QLatin1Char('b'));
    typed.Label26 = QString(300, QLatin1Char('c'));
    // Label26 carries the image path into ImageFile, which holds 255 characters where a text line
    // holds 75.
    const TButtonLayout cut = ReadLayoutFromControls(s.Default, typed, s.Default);
    EXPECT_EQ(cut.Text1.Bytes(), std::string(75, 'a'));
    EXPECT_EQ(cut.Text2.Bytes(), std::string(75, 'b'));
    EXPECT_EQ(cut.ImageFile.Bytes(), std::string(255, 'c'));
}

TEST(ControlBinding, UnboundFieldsLeftoverBytesAndColoursStayAsTheyAre) {
    TLayoutSet s = DefaultLayoutSet();
    TButtonLayout& L = s.Over;
    L.Text2.AssignBytes(" ab  leftover");
    // Shortening the length by hand leaves the eight bytes of "leftover" in the field but outside
    // the text.
    L.Text2.Length = 5; // text " ab  ", then bytes that mean nothing
    L.Reserved = 77;
    L.FormatTag.AssignBytes("zz");
    L.Text1Effect.ViewDirection = 400;
    L.Text2BackgroundFile.AssignBytes("C:\\tex.bmp");
    // These colours include named special values, one with its high byte set and -1. They must
    // come back bit for bit instead of being resolved to plain colours.
    L.TransparentColor = clNone;
    L.BackgroundColor = clBtnFace;
    L.GradientColor = int32_t(0xFF123456);
    L.ShadowColor = clDefault;
    L.OutlineColor = -1;
    // A checkbox knows only on and off, so 7 must come back as 1. The zero in UseOutline checks
    // the other direction.
    L.UseShadow.Byte = 7;
    L.UseOutline.Byte = 0;
    // The path has bytes above 127, among them 0x81, which Windows-1252 leaves unassigned. It must
    // still survive the trip through a Unicode string, or the file would no longer be found.
    L.ImageFile.AssignBytes("C:\\pictures\\\x81\xE9t\xE9.bmp");
    const TButtonLayout out = Through(L, s.Default);

    TButtonLayout expected = L;
    expected.Text2.Length = 2;
    // Writing "ab" over the first two bytes of " ab  leftover" gives "abb  leftover": the old b at
    // the third place remains, now beyond the length of 2.
    std::memcpy(expected.Text2.Chars, "ab", 2); // the stored text; the rest stays
    expected.UseShadow.Byte = 1;
    EXPECT_EQ(out.Text2.Bytes(), "ab");
    EXPECT_EQ(std::string(out.Text2.Chars, 13), "abb  leftover");
    EXPECT_TRUE(SameBytes(out, expected));
}

// The first pass may correct values, but a second must find nothing left to correct, so opening
// and saving repeatedly cannot make a layout drift.
TEST(ControlBinding, ThroughTheControlsTwiceIsThroughThemOnce) {
    TLayoutSet s = DefaultLayoutSet();
    s.Default.Width = -9;
    s.Default.Shape = 9;
    s.Default.Text2.AssignBytes("  x ");
    s.Default.ImageX = 5000;
    s.Default.GradientType = 30;
    const TLayoutSet once = OpenedAsEditorShowsIt(s);
    const TLayoutSet twice = OpenedAsEditorShowsIt(once);
    EXPECT_TRUE(SameBytes(once.Default, twice.Default));
    // Correcting the shared fields in Default does not rewrite the Over record, which keeps its
    // own stored width and shape.
    EXPECT_TRUE(SameBytes(once.Over, s.Over));
    // The controls show corrected values straight from the uncorrected record, so the display is
    // the same whether or not the layout has been through the editor before.
    EXPECT_EQ(WriteLayoutToControls(once.Default, once.Default),
              WriteLayoutToControls(s.Default, s.Default));
}

// The document-level binding: the edits show and store each line's whole
// text in any language, with the same cut and trimming as the record's.
TEST(ControlBinding, TextsInAnyLanguageGoThroughTheEditsWhole) {
    TLayoutSet s = DefaultLayoutSet();
    // Starting from the state's real controls keeps the other edits valid, so storing them changes
    // the two texts and nothing else.
    TEditorControls c = StateToControls(s, bstOver);
    c.Text1 = QString::fromUtf8("  Привет");
    c.Text2 = QString::fromUtf8("\t שלום 24 ");
    StoreControls(s, bstOver, c);
    EXPECT_EQ(LineText(s, bstOver, 1), QString::fromUtf8("  Привет")); // blanks kept
    EXPECT_EQ(LineText(s, bstOver, 2), QString::fromUtf8("שלום 24"));  // trimmed
    // The record can hold only Windows-1252, so its copy has one question mark for each of the
    // four Hebrew letters and keeps the " 24".
    EXPECT_EQ(s.Over.Text2.ToQString(), QStringLiteral("???? 24"));
    const TEditorControls shown = StateToControls(s, bstOver);
    EXPECT_EQ(shown.Text1, c.Text1);
    EXPECT_EQ(shown.Text2, QString::fromUtf8("שלום 24"));
    // Opened as the editor opens it, the texts stay.
    const TLayoutSet opened = OpenedAsEditorShowsIt(s);
    EXPECT_TRUE(SameLayouts(opened, s));
    // Text of the code page alone leaves nothing beside the record.
    c.Text1 = QStringLiteral("Caf\u00e9");
    c.Text2.clear();
    // Storing has to clear the earlier Cyrillic and Hebrew texts as well as write the new ones. If
    // they remained beside the record, LineText would go on returning them.
    StoreControls(s, bstOver, c);
    EXPECT_TRUE(s.Extras.Empty());
    EXPECT_EQ(s.Over.Text1.ToQString(), QStringLiteral("Caf\u00e9"));
}

} // namespace
} // namespace plk
