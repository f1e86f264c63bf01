/*
 * Checks the glyph storage from the inside out: a single character set, the table of numbered
 * slots that owns such sets, and the engine that renders into them. A slot has to be filled before
 * a glyph can be rendered into it.
 */
#include "text3d/char_set.h"
#include "text3d/text_engine.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(CharSet, FreshSetHasNothingRendered) {
    const TSmoothZeichensatz set;
    for (const TGlyphEntry& e : set.Chars) {
        EXPECT_EQ(e.Width, -1);
        EXPECT_EQ(e.Height, -1);
        EXPECT_FALSE(e.Rendered());
    }
    EXPECT_EQ(set.CellBytes(), 0);
    TGlyphEntry half;
    half.Width = 0; // either size differing from -1 marks it rendered
    EXPECT_TRUE(half.Rendered());
}

TEST(CharSet, SlotsOneToAThousand) {
    TCharSetTable table;
    // Covers both ends of the valid range, the numbers just outside them and a negative one.
    for (int slot : {0, 1, 1000, 1001, -5})
        EXPECT_FALSE(table.SlotUsed(slot));
    EXPECT_EQ(table.Fill(0), nullptr);
    EXPECT_EQ(table.Fill(1001), nullptr);
    TSmoothZeichensatz* first = table.Fill(1);
    TSmoothZeichensatz* last = table.Fill(1000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(table.SlotUsed(1));
    EXPECT_TRUE(table.SlotUsed(1000));
    EXPECT_FALSE(table.SlotUsed(2));
    EXPECT_EQ(table.CharSet(1), first);
    table.Empty(1);
    EXPECT_FALSE(table.SlotUsed(1));
    EXPECT_EQ(table.CharSet(1), nullptr);
    table.Clear();
    // Slot 1000 was still filled after slot 1 was emptied, so this shows the effect of Clear.
    EXPECT_FALSE(table.SlotUsed(1000));
}

TEST(TextEngine, RenderGlyphStoresTheCellAndBothOverlaps) {
    TextEngine engine;
    TFont font;
    font.SetSize(16);
    TFont3D effect;
    EXPECT_FALSE(engine.RenderGlyph(font, effect, 1, 'A')); // empty slot: nothing happens
    EXPECT_EQ(effect.CellOverlap, 0);

    TSmoothZeichensatz* set = engine.CharSets().Fill(1);
    ASSERT_TRUE(engine.RenderGlyph(font, effect, 1, 'A'));
    const TGlyphEntry& e = set->Chars['A'];
    ASSERT_TRUE(e.Rendered());
    // Three bytes per pixel: a cell of 10 by 16 would hold 480.
    EXPECT_EQ(e.Data.size(), size_t(e.Width) * e.Height * 3);
    // Altitude 3 and wall height 1: the cells overlap by four pixels.
    EXPECT_EQ(effect.CellOverlap, -4);
    // Rendering writes the overlap to the caller's effect and to the set's own copy.
    EXPECT_EQ(set->Font3D.CellOverlap, -4);
    EXPECT_FALSE(set->Chars['B'].Rendered());
    // Only 'A' is rendered, so the set's total equals this one cell.
    EXPECT_EQ(set->CellBytes(), int64_t(e.Width) * e.Height * 3);

    engine.Reset();
    EXPECT_FALSE(engine.SlotUsed(1));
}

} // namespace
} // namespace plk
