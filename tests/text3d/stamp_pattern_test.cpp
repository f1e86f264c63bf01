// A batch worked out once and laid at several offsets leaves exactly the
// pixels that drawing every copy at every offset one after the other does.
#include "test_fonts.h"
#include "text3d/stamp_pattern.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace plk {
namespace {

void FillRandom(TFastBMP& b, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < 3 * b.Width(); ++x)
            b.Row(y)[x] = uint8_t(rng() % 256);
}

// The first pixel where the two differ, or "" when none does.
std::string FirstDifference(const TFastBMP& a, const TFastBMP& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!std::equal(a.Row(y) + 3 * x, a.Row(y) + 3 * x + 3, b.Row(y) + 3 * x))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// The region a pattern needs for `offsets` over a w x h bitmap.
TRect RegionFor(const std::vector<TPoint>& offsets, int w, int h) {
    int lowX = 0, lowY = 0, highX = 0, highY = 0;
    for (const TPoint& d : offsets) {
        lowX = std::min(lowX, d.X);
        lowY = std::min(lowY, d.Y);
        highX = std::max(highX, d.X);
        highY = std::max(highY, d.Y);
    }
    return Rect(-highX, -highY, w - lowX, h - lowY);
}

TEST(StampPattern, LaysWhatEveryCopyAtEveryOffsetDrawnInTurnDoes) {
    TFont italic = test::Arial(22);
    italic.Style = fsItalic;
    const CoverageStamp letter = CoverageStamp::Capture(test::Arial(22), QStringLiteral("W"));
    const CoverageStamp other = CoverageStamp::Capture(italic, QStringLiteral("g"));
    ASSERT_FALSE(letter.Empty());
    std::mt19937 rng(11);
    // Smears along a line (rounded as the glyph effects round them), short
    // and long, reaching past the edges; offsets repeated (a ring of radius
    // 0 lays the same smear nine times), spread, or far apart; one ring or
    // several in different levels.
    for (int round = 0; round < 24; ++round) {
        const int n = round % 4 == 1 ? 1 + int(rng() % 5) : 1 + int(rng() % 300);
        const double sx = int(rng() % 121) - 60, sy = int(rng() % 121) - 60;
        const int x0 = int(rng() % 140) - 40, y0 = int(rng() % 90) - 30;
        std::vector<CoverageStamp::Placement> batch;
        for (int t = 0; t < n; ++t) {
            const double v = n == 1 ? 1.0 : double(n - 1 - t) / (n - 1);
            const CoverageStamp* s = t % 9 == 4 ? &other : &letter;
            batch.push_back({s, x0 + int(std::lround(sx * v)), y0 + int(std::lround(sy * v))});
        }
        // Rings as the diffuse shadow lays them (the outer, fainter ones
        // first), or a single one.
        std::vector<StampPattern::Layer> layers;
        std::vector<TPoint> all;
        const int rings = round % 2 == 0 ? 1 : 2 + int(rng() % 7);
        for (int i = 0; i < rings; ++i) {
            StampPattern::Layer layer;
            const int radius = round % 3 == 0 ? 0 : int(rng() % (round % 3 == 1 ? 5 : 60));
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k)
                    layer.offsets.push_back({radius * j, radius * k});
            if (round % 5 == 3) std::shuffle(layer.offsets.begin(), layer.offsets.end(), rng);
            layer.level = uint8_t(25 + 9 * round + 25 * i);
            all.insert(all.end(), layer.offsets.begin(), layer.offsets.end());
            layers.push_back(layer);
        }

        const int channel = round % 3;
        const int w = 101 + round, h = 67;
        // Over a random background, or a black one as a fresh cell is.
        const bool black = round % 4 == 2 || round % 8 == 3;
        TFastBMP one(w, h), laid(w, h), before(w, h);
        if (!black) {
            FillRandom(one, uint32_t(round));
            FillRandom(laid, uint32_t(round));
            FillRandom(before, uint32_t(round));
        }
        for (const StampPattern::Layer& layer : layers)
            for (const TPoint& d : layer.offsets)
                for (const CoverageStamp::Placement& p : batch)
                    p.stamp->Draw(one, p.x + d.X, p.y + d.Y, channel, layer.level);

        const StampPattern pattern = StampPattern::Of(batch, RegionFor(all, w, h));
        ASSERT_TRUE(pattern.Ready());
        std::vector<CoverageStamp::RowExtent> extents(static_cast<size_t>(h));
        pattern.Draw(laid, layers, channel, &extents);
        ASSERT_EQ(FirstDifference(one, laid), "") << "round " << round;

        // Nothing changed outside the extents.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const CoverageStamp::RowExtent& e = extents[size_t(r)];
                if (c >= e.first && c < e.end) continue;
                ASSERT_TRUE(
                    std::equal(laid.Row(r) + 3 * c, laid.Row(r) + 3 * c + 3, before.Row(r) + 3 * c))
                    << "round " << round << " at " << c << "," << r;
            }
    }
}

TEST(StampPattern, TallBatchesAreWorkedOutABandOfRowsAtATime) {
    // A box too large to count in one go: rows are taken in bands, and the
    // partly covered pixels of every band keep their order.
    const CoverageStamp big = CoverageStamp::Capture(test::Arial(200), QStringLiteral("Sg"));
    ASSERT_FALSE(big.Empty());
    std::vector<CoverageStamp::Placement> batch;
    for (int t = 0; t < 400; ++t)
        batch.push_back({&big, -300 + 4 * t, -200 + (t * 7) / 3});
    const std::vector<TPoint> offsets = {{0, 0}, {-9, 4}, {0, 0}, {13, -13}};
    const int w = 1700, h = 1300;
    TFastBMP one(w, h), laid(w, h);
    FillRandom(one, 5);
    FillRandom(laid, 5);
    for (const TPoint& d : offsets)
        for (const CoverageStamp::Placement& p : batch)
            p.stamp->Draw(one, p.x + d.X, p.y + d.Y, 0, 175);
    const StampPattern pattern = StampPattern::Of(batch, RegionFor(offsets, w, h));
    ASSERT_TRUE(pattern.Ready());
    pattern.Draw(laid, {{offsets, 175}}, 0);
    EXPECT_EQ(FirstDifference(one, laid), "");
}

TEST(StampPattern, GivesUpOnMorePartlyCoveredPixelsThanItKeeps) {
    // Copies side by side that never cover one another: every partly
    // covered pixel of every copy stays outside the union.
    const CoverageStamp letter = CoverageStamp::Capture(test::Arial(60), QStringLiteral("S"));
    ASSERT_FALSE(letter.Empty());
    const int side = int(std::max(letter.Bounds().Width(), letter.Bounds().Height())) + 1;
    std::vector<CoverageStamp::Placement> batch;
    for (int i = 0; i < 4000; ++i)
        batch.push_back({&letter, (i % 200) * side, (i / 200) * side});
    const TRect region = Rect(-side, -side, 201 * side, 21 * side);
    // A few of them fit; all of them hold more than the pattern keeps.
    const std::vector<CoverageStamp::Placement> few(batch.begin(), batch.begin() + 10);
    EXPECT_TRUE(StampPattern::Of(few, region).Ready());
    EXPECT_FALSE(StampPattern::Of(batch, region).Ready());
}

} // namespace
} // namespace plk
