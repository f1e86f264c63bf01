/*
 * Checks colour values and code page text conversion against literal results. The colour tests go
 * from packed constants to resolved system colours. The text tests convert all 256 byte values to
 * a QString and back, then ask beforehand whether a text would survive that trip.
 */
#include "platform/ansi_text.h"
#include "platform/colors.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(Colors, ChannelsAndSpecialValues) {
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    // Red sits in the lowest byte: 64 is 0x40, 128 is 0x80 and 255 is 0xFF, giving 0xFF8040.
    EXPECT_EQ(RGB(64, 128, 255), 0xFF8040);
    // Picker specials pass through unresolved; their low bytes are white/black.
    EXPECT_EQ(ColorToRGB(clNone) & 0xFFFFFF, 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clDefault) & 0xFFFFFF, 0x000000);
    EXPECT_EQ(ColorToRGB(clTeal), clTeal);
}

TEST(Colors, SystemColoursResolveToOpaqueValues) {
    // The high bit marks a system colour and the low byte holds its index, here 15.
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(ColorToRGB(clBtnFace)));
    // An index no palette role covers comes from the classic table.
    EXPECT_EQ(ColorToRGB(clActiveCaption), RGB(0, 0, 128));
    EXPECT_EQ(ClassicSystemColor(15), RGB(192, 192, 192));
    // An index outside the table yields black.
    EXPECT_EQ(ClassicSystemColor(999), clBlack);
}

TEST(AnsiText, RoundTripsTheCodePageAndReplacesTheRest) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(QStringToAnsi(AnsiToQString(all)), all);
    EXPECT_EQ(AnsiToQString("\x80"), QString(QChar(0x20AC)));
    // The emoji takes two UTF-16 units but must give one question mark.
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("a€ü✓😀")), std::string("a\x80\xFC??"));
}

TEST(AnsiText, TellsWhetherTextIsKeptWhole) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},       {"plain ?", true}, {"€ŸŒ ü ÿ", true},
        {"Ωmega", false}, {"✓", false},      {"😀", false},
    };
    for (const auto& [utf8, whole] : cases)
        EXPECT_EQ(AnsiCanHold(QString::fromUtf8(utf8)), whole) << utf8;
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_TRUE(AnsiCanHold(AnsiToQString(all)));
}

} // namespace
} // namespace plk
