// A batch of stamp draws in one channel and level leaves exactly the pixels
// that drawing them one after the other does.
#include "test_fonts.h"
#include "text3d/coverage_stamp.h"

#include <gtest/gtest.h>
#include <random>

namespace plk {
namespace {

void FillPattern(TFastBMP& b, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < 3 * b.Width(); ++x)
            b.Row(y)[x] = uint8_t(rng() % 256);
}

bool SamePixels(const TFastBMP& a, const TFastBMP& b) {
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.Row(y), a.Row(y) + 3 * a.Width(), b.Row(y))) return false;
    return true;
}

TEST(CoverageStamp, ABatchDrawsWhatSingleDrawsInTurnDo) {
    TFont italic = test::Arial(18);
    italic.Style = fsItalic;
    const CoverageStamp letter = CoverageStamp::Capture(test::Arial(18), QStringLiteral("W"));
    const CoverageStamp other = CoverageStamp::Capture(italic, QStringLiteral("g"));
    ASSERT_FALSE(letter.Empty());
    std::mt19937 rng(7);
    // Chains along a line (as walls and smears are), scattered copies, and
    // copies reaching past every edge, each over a random background.
    for (int round = 0; round < 12; ++round) {
        std::vector<CoverageStamp::Placement> batch;
        // Long runs of copies, and a few (short walls, single letters).
        const int n = round % 4 == 1 ? 1 + int(rng() % 7) : 1 + int(rng() % 400);
        const int dx = int(rng() % 5) - 2, dy = int(rng() % 5) - 2;
        int x = int(rng() % 120) - 40, y = int(rng() % 80) - 30;
        for (int i = 0; i < n; ++i) {
            const bool scattered = round % 3 == 2;
            const CoverageStamp* s = i % 7 == 3 ? &other : &letter;
            batch.push_back(
                {s, scattered ? int(rng() % 140) - 30 : x, scattered ? int(rng() % 90) - 30 : y});
            x += dx;
            y += dy;
        }
        const int channel = round % 3;
        const uint8_t level = uint8_t(25 + 23 * round);
        TFastBMP one(97, 61), many(97, 61);
        FillPattern(one, uint32_t(round));
        FillPattern(many, uint32_t(round));
        for (const CoverageStamp::Placement& p : batch)
            p.stamp->Draw(one, p.x, p.y, channel, level);
        std::vector<CoverageStamp::RowExtent> extents(size_t(many.Height()));
        CoverageStamp::DrawBatch(many, batch, channel, level, &extents);
        ASSERT_TRUE(SamePixels(one, many)) << "round " << round;

        // Outside the extents nothing changed.
        TFastBMP before(97, 61);
        FillPattern(before, uint32_t(round));
        for (int r = 0; r < many.Height(); ++r)
            for (int c = 0; c < many.Width(); ++c) {
                const auto& e = extents[size_t(r)];
                if (c >= e.first && c < e.end) continue;
                ASSERT_TRUE(
                    std::equal(many.Row(r) + 3 * c, many.Row(r) + 3 * c + 3, before.Row(r) + 3 * c))
                    << r << "," << c;
            }
    }
}

TEST(CoverageStamp, LongBatchesOverWideBitmapsDrawWhatSingleDrawsDo) {
    // More placements than one pass takes, covering a box too large to count
    // in one go, so the work is split by placements and by rows.
    const CoverageStamp big = CoverageStamp::Capture(test::Arial(96), QStringLiteral("Mg"));
    const CoverageStamp small = CoverageStamp::Capture(test::Arial(20), QStringLiteral("o"));
    ASSERT_FALSE(big.Empty());
    std::vector<CoverageStamp::Placement> batch;
    for (int i = 0; i < 2600; ++i)
        batch.push_back({i % 5 == 4 ? &small : &big, -150 + (3 * i) % 2650, -60 + (i * 37) % 560});
    TFastBMP one(2400, 500), many(2400, 500);
    FillPattern(one, 99);
    FillPattern(many, 99);
    for (const CoverageStamp::Placement& p : batch)
        p.stamp->Draw(one, p.x, p.y, 1, 140);
    CoverageStamp::DrawBatch(many, batch, 1, 140);
    EXPECT_TRUE(SamePixels(one, many));
}

} // namespace
} // namespace plk
