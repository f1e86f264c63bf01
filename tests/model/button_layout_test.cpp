/*
 * Pins the layout record's memory image byte by byte, so that moving, resizing or adding a field
 * fails a test. The record tests write a field through its name and read the raw bytes back at a
 * fixed offset with IntAt and ByteAt, for integers, flags and counted strings alike. The last two
 * tests take the building blocks CountedString and Bool8 on their own and settle how they treat
 * bytes that normal assignment would not produce. Each test builds its own objects, so their order
 * does not matter.
 */
#include "model/button_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace plk {
namespace {

// The integer is put together byte by byte, so it may start at an unaligned offset such as 463 and
// the result does not depend on the host's byte order. Bytes 44 33 22 11 give 0x11223344. The
// shifts are done unsigned because a top byte of 0x80 or more would overflow a signed shift.
int32_t IntAt(const TButtonLayout& l, size_t offset) {
    const auto* p = reinterpret_cast<const uint8_t*>(&l) + offset;
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}
uint8_t ByteAt(const TButtonLayout& l, size_t offset) {
    return reinterpret_cast<const uint8_t*>(&l)[offset];
}

// The sizes confirm that no padding is added. The first effect fills 0 to 125, the second 294 to
// 419, and the last path starts at 1004 and takes one length byte plus 255 characters, which ends
// the record at 1260.
TEST(ButtonLayout, SizesOfBothRecords) {
    EXPECT_EQ(sizeof(TTextEffectSettings), 126u);
    EXPECT_EQ(sizeof(TButtonLayout), 1260u);
}

// Each integer field written through its name lands, little-endian, at its offset.
TEST(ButtonLayout, IntegerFieldsLieAtTheirOffsets) {
    TButtonLayout l{};
    struct Field {
        Int32LE TButtonLayout::*member;
        size_t offset;
    };
    // Neighbouring offsets differ by 4 unless another kind of field lies between them. The
    // one-byte UseShadow at 462 puts ShadowColor at the odd offset 463, and UseOutline at 475 does
    // the same to the fields after it, so the integers must not require alignment.
    const Field fields[] = {
        {&TButtonLayout::Text1Top, 202},
        {&TButtonLayout::Text1Left, 206},
        {&TButtonLayout::Text2Top, 286},
        {&TButtonLayout::Text2Left, 290},
        {&TButtonLayout::Reserved, 420},
        {&TButtonLayout::Shape, 424},
        {&TButtonLayout::Width, 438},
        {&TButtonLayout::Height, 442},
        {&TButtonLayout::TransparentColor, 446},
        {&TButtonLayout::BackgroundColor, 450},
        {&TButtonLayout::GradientType, 454},
        {&TButtonLayout::GradientColor, 458},
        {&TButtonLayout::ShadowColor, 463},
        {&TButtonLayout::ShadowOffset, 467},
        {&TButtonLayout::RoundedValue, 471},
        {&TButtonLayout::OutlineWidth, 476},
        {&TButtonLayout::OutlineColor, 480},
        {&TButtonLayout::ImageX, 484},
        {&TButtonLayout::ImageY, 488},
    };
    int32_t value = 0x11223344;
    for (const auto& f : fields) {
        l.*(f.member) = value;
        EXPECT_EQ(IntAt(l, f.offset), value) << "offset " << f.offset;
        EXPECT_EQ(ByteAt(l, f.offset), uint8_t(value)) << "little-endian at " << f.offset;
        // Each field gets a different value, so a field that lands on another's offset is noticed.
        // The step is computed unsigned because it may wrap, which is undefined for signed
        // integers: 0x11223344 becomes 0x336699C5.
        value = static_cast<int32_t>(static_cast<uint32_t>(value) * 3u - 7u);
    }
    l.UseShadow = true;
    l.UseOutline = true;
    EXPECT_EQ(ByteAt(l, 462), 1);
    EXPECT_EQ(ByteAt(l, 475), 1);
}

TEST(ButtonLayout, TextEffectFieldsLieAtTheirOffsetsInBothLines) {
    // The text effect of the first line opens the record and that of the second starts at 294, so
    // one table of offsets inside the effect serves both.
    for (size_t base : {size_t(0), size_t(294)}) {
        TButtonLayout l{};
        TTextEffectSettings& e = base == 0 ? l.Text1Effect : l.Text2Effect;
        struct Field {
            Int32LE TTextEffectSettings::*member;
            size_t offset;
        };
        const Field fields[] = {
            {&TTextEffectSettings::FontSize, 71},
            {&TTextEffectSettings::FontColor, 77},
            {&TTextEffectSettings::CharacterMargin, 81},
            {&TTextEffectSettings::BorderColor, 85},
            {&TTextEffectSettings::BorderHeight, 89},
            {&TTextEffectSettings::Altitude, 93},
            {&TTextEffectSettings::Site, 97},
            {&TTextEffectSettings::GradientColor1, 102},
            {&TTextEffectSettings::GradientColor2, 106},
            {&TTextEffectSettings::GradientStyle, 110},
            {&TTextEffectSettings::ShadowStyle, 114},
            {&TTextEffectSettings::ViewDirection, 118},
            {&TTextEffectSettings::ShadowDarkness, 122},
        };
        // Starting below zero checks that the sign survives. The next value is 876547, and
        // thirteen steps stay far from overflow.
        int32_t value = -123456;
        for (const auto& f : fields) {
            e.*(f.member) = value;
            EXPECT_EQ(IntAt(l, base + f.offset), value) << base << "+" << f.offset;
            value += 1000003;
        }
        e.Italic = true;
        e.Bold = true;
        e.UseGradient = true;
        EXPECT_EQ(ByteAt(l, base + 75), 1);
        EXPECT_EQ(ByteAt(l, base + 76), 1);
        EXPECT_EQ(ByteAt(l, base + 101), 1);
        // A counted string begins with its length, so "Tahoma" puts 6 at the first byte and its
        // characters from the second on.
        e.FontName = QStringLiteral("Tahoma");
        EXPECT_EQ(ByteAt(l, base + 0), 6);
        EXPECT_EQ(ByteAt(l, base + 1), 'T');
    }
}

TEST(ButtonLayout, CountedStringsLieAtTheirOffsets) {
    TButtonLayout l{};
    struct Case {
        size_t offset;
        // A setter function is stored instead of a member pointer because counted strings of
        // different capacities are different types.
        std::function<void(TButtonLayout&)> set;
    };
    // The gaps follow from the capacities. Text1 at 126 takes 1 + 75 bytes and is followed by two
    // integers, which puts Text2 at 210; ImageFile at 492 takes 1 + 255, which puts the next path
    // at 748.
    const Case cases[] = {
        {126, [](TButtonLayout& x) { x.Text1 = QStringLiteral("Ab"); }},
        {210, [](TButtonLayout& x) { x.Text2 = QStringLiteral("Ab"); }},
        {428, [](TButtonLayout& x) { x.FormatTag = QStringLiteral("Ab"); }},
        {433, [](TButtonLayout& x) { x.StateTag = QStringLiteral("Ab"); }},
        {492, [](TButtonLayout& x) { x.ImageFile = QStringLiteral("Ab"); }},
        {748, [](TButtonLayout& x) { x.Text1BackgroundFile = QStringLiteral("Ab"); }},
        {1004, [](TButtonLayout& x) { x.Text2BackgroundFile = QStringLiteral("Ab"); }},
    };
    for (const auto& c : cases) {
        c.set(l);
        EXPECT_EQ(ByteAt(l, c.offset), 2) << c.offset;
        EXPECT_EQ(ByteAt(l, c.offset + 1), 'A') << c.offset;
        EXPECT_EQ(ByteAt(l, c.offset + 2), 'b') << c.offset;
    }
}

TEST(CountedString, CutsKeepsLeftoversAndIgnoresBytesPastTheLength) {
    CountedString<4> s;
    // The characters are filled behind the length's back, so that bytes which Assign does not
    // write can be recognised afterwards.
    std::memcpy(s.Chars, "WXYZ", 4);
    s.Assign(QStringLiteral("ab"));
    EXPECT_EQ(s.Length, 2);
    EXPECT_EQ(std::string(s.Chars, 4), "abYZ"); // leftovers untouched
    EXPECT_EQ(s.ToQString(), QStringLiteral("ab"));

    s.Assign(QStringLiteral("abcdefg"));
    EXPECT_EQ(s.ToQString(), QStringLiteral("abcd")); // cut to capacity

    // The length is clamped when it is read: 200 exceeds the capacity of 4, so four characters
    // come back and nothing past the array is touched.
    s.Length = 200; // a damaged length byte reads as the whole capacity
    EXPECT_EQ(s.ToQString(), QStringLiteral("abcd"));

    CountedString<10> t;
    t.Assign(QString::fromUtf8("Größe ✓"));
    // The stored bytes are Windows-1252: ö is F6, ß is DF, and the check mark has no code there
    // and becomes a question mark. The literal is split because a hex escape takes as many hex
    // digits as follow, and the "e" would be read as part of \xDF.
    EXPECT_EQ(std::string(t.Bytes()), std::string("Gr\xF6\xDF"
                                                  "e ?"));
    EXPECT_EQ(t.ToQString(), QString::fromUtf8("Größe ?"));
}

TEST(Bool8, AnyNonZeroByteReadsTrue) {
    Bool8 b;
    b.Byte = 7;
    EXPECT_TRUE(b);
    b = false;
    EXPECT_EQ(b.Byte, 0);
    b = true;
    EXPECT_EQ(b.Byte, 1);
}

} // namespace
} // namespace plk
