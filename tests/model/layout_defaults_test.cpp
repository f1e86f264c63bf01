/*
 * Fixes the values that a fresh or reset layout starts with, for each of the three states. The
 * first test compares the records with a table of what differs between states and with constants
 * for what they share. The other two start from a set that already holds data and show what a
 * reset leaves alone, the bytes behind a string's end, and what it removes, the extras beside the
 * records. A changed default has to be changed here too.
 */
#include "model/document_extras.h"
#include "model/layout_defaults.h"
#include "platform/colors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plk {
namespace {

// Italic and Bold are left out because the first line's differ between states; the caller checks
// them separately.
void ExpectDefaultTextEffect(const TTextEffectSettings& e) {
    EXPECT_EQ(e.FontName.ToQString(), QStringLiteral("Arial"));
    EXPECT_EQ(e.FontSize, 16);
    EXPECT_EQ(e.FontColor, 0x00FF0000);
    EXPECT_EQ(e.CharacterMargin, 0);
    EXPECT_EQ(e.BorderColor, 0x00008000);
    EXPECT_EQ(e.BorderHeight, 1);
    EXPECT_EQ(e.Altitude, 3);
    EXPECT_EQ(e.Site, 0);
    EXPECT_FALSE(e.UseGradient);
    EXPECT_EQ(e.GradientColor1, 0x00FF0000);
    EXPECT_EQ(e.GradientColor2, 0x00008000);
    EXPECT_EQ(e.GradientStyle, 0);
    EXPECT_EQ(e.ShadowStyle, 0);
    EXPECT_EQ(e.ViewDirection, 130);
    EXPECT_EQ(e.ShadowDarkness, 30);
}

// Holds only what varies by state. The flags concern the first line, as the second is plain in all
// three.
struct StateExpectation {
    const char* text1;
    bool italic1, bold1;
    TColor background, gradient;
    const char* stateTag;
};

TEST(ResetLayouts, WritesTheDefaultTableForTheThreeStates) {
    const TLayoutSet set = DefaultLayoutSet();
    const StateExpectation expected[] = {
        {"Default", false, false, 0x00FF0000, 0x00008000, "01"},
        {"Over", false, true, 0x00FF00FF, 0x00008000, "02"},
        {"Down", true, true, 0x00008000, 0x00800000, "03"},
    };
    // The order must match the table above, since both are read with the same index.
    const TButtonLayout* records[] = {&set.Default, &set.Over, &set.Down};
    for (int i = 0; i < 3; ++i) {
        // Adds the state's index to each failure message, including those raised inside the
        // helper, which would otherwise not say which record was wrong.
        SCOPED_TRACE(i);
        const TButtonLayout& l = *records[i];
        const auto& x = expected[i];
        ExpectDefaultTextEffect(l.Text1Effect);
        ExpectDefaultTextEffect(l.Text2Effect);
        EXPECT_EQ(bool(l.Text1Effect.Italic), x.italic1);
        EXPECT_EQ(bool(l.Text1Effect.Bold), x.bold1);
        EXPECT_FALSE(l.Text2Effect.Italic);
        EXPECT_FALSE(l.Text2Effect.Bold);
        EXPECT_EQ(l.Text1.ToQString(), QString::fromLatin1(x.text1));
        EXPECT_EQ(l.Text1Top, 0);
        EXPECT_EQ(l.Text1Left, 0);
        EXPECT_TRUE(l.Text2.Empty());
        EXPECT_EQ(l.Text2Top, 0);
        EXPECT_EQ(l.Text2Left, 0);
        EXPECT_EQ(l.Reserved, 0);
        EXPECT_EQ(l.Shape, 0);
        // FormatTag is the same in the three records, while StateTag counts from "01" to "03".
        EXPECT_EQ(l.FormatTag.ToQString(), QStringLiteral("01"));
        EXPECT_EQ(l.StateTag.ToQString(), QString::fromLatin1(x.stateTag));
        EXPECT_EQ(l.Width, 150);
        EXPECT_EQ(l.Height, 45);
        EXPECT_EQ(l.TransparentColor, 0x00FFFFFF);
        EXPECT_EQ(l.BackgroundColor, x.background);
        EXPECT_EQ(l.GradientType, 0);
        EXPECT_EQ(l.GradientColor, x.gradient);
        EXPECT_TRUE(l.UseShadow);
        EXPECT_EQ(l.ShadowColor, 0x00808080);
        EXPECT_EQ(l.ShadowOffset, 2);
        EXPECT_EQ(l.RoundedValue, 25);
        EXPECT_TRUE(l.UseOutline);
        EXPECT_EQ(l.OutlineWidth, 1);
        EXPECT_EQ(l.OutlineColor, 0x00000000);
        EXPECT_EQ(l.ImageX, 0);
        EXPECT_EQ(l.ImageY, 0);
        EXPECT_TRUE(l.ImageFile.Empty());
        EXPECT_TRUE(l.Text1BackgroundFile.Empty());
        EXPECT_TRUE(l.Text2BackgroundFile.Empty());
    }
}

// Reset sets fields, not whole records: bytes after a counted string's end stay.
TEST(ResetLayouts, KeepsLeftoverBytesAfterCountedStrings) {
    TLayoutSet set{};
    // The lengths are overwritten as well as the characters, so the record begins as pure noise
    // and whatever is sensible afterwards was written by the reset.
    std::memset(static_cast<void*>(&set.Default), 0xAB, sizeof(TButtonLayout));
    ResetLayouts(set);
    // "Default" fills places 0 to 6, so place 10 must keep its noise. ImageFile is reset to empty,
    // so even its first character is a leftover. The width shows that the fields themselves were
    // set.
    EXPECT_EQ(static_cast<uint8_t>(set.Default.Text1.Chars[10]), 0xAB);
    EXPECT_EQ(static_cast<uint8_t>(set.Default.ImageFile.Chars[0]), 0xAB);
    EXPECT_EQ(set.Default.Width, 150);
}

TEST(ResetLayouts, ALayoutSetLosesWhatItKeptBesideItsRecords) {
    TLayoutSet set = DefaultLayoutSet();
    set.Extras.SmoothEdges = true;
    // The text is placed in the extras directly, without SetLineText, so the record still reads
    // "Over" underneath.
    set.Extras.Over.Line1.Text = QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442");
    set.Extras.Down.Line2.FontFile = QStringLiteral("/fonts/a.ttf");
    ResetLayouts(set);
    EXPECT_TRUE(set.Extras.Empty());
    // With the extra gone, LineText returns the record's own default text again.
    EXPECT_EQ(LineText(set, bstOver, 1), QStringLiteral("Over"));
}

} // namespace
} // namespace plk
