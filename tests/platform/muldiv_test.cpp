/*
 * Pins exact results for integer scaling and two floating-point conversions, whose tie rules
 * differ: MulDiv takes halves away from zero, Round takes them to the even neighbour.
 */
#include "platform/muldiv.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

struct MulDivCase {
    // expected is a * b / d after rounding, or -1 when d is zero or the result does not fit; -1
    // can also be a true quotient, as for -2 * 1 / 3.
    int32_t a, b, d, expected;
};

TEST(MulDiv, RoundsHalvesAwayFromZeroAndHandlesEdges) {
    const MulDivCase cases[] = {
        {1, 1, 2, 1},   // 0.5 -> 1
        {-1, 1, 2, -1}, // -0.5 -> -1
        {1, -1, 2, -1},
        {-1, -1, 2, 1},
        {3, 1, 2, 2}, // 1.5 -> 2
        {5, 1, 2, 3}, // 2.5 -> 3 (not to even)
        {-5, 1, 2, -3},
        {1, 1, 3, 0}, // 0.33
        {2, 1, 3, 1}, // 0.67
        {-2, 1, 3, -1},
        {7, 1, 0, -1}, // zero divisor
        {0, 0, 0, -1},
        {100000, 100000, 100000, 100000}, // product beyond 32 bits
        {2000000000, 2, 4, 1000000000},
        {2000000000, 3, 2, -1}, // result beyond 32 bits
        {INT32_MIN, 1, 1, INT32_MIN},
        {16, 96, 72, 21},     // 21.33: 16 points at 96 pixels per inch
        {255, 150, 256, 149}, // 149.41
        {1, 150, 256, 1},     // 0.586
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.d), c.expected) << c.a << "*" << c.b << "/" << c.d;
    }
}

TEST(Rounding, RoundHalvesToEvenTruncTowardZero) {
    // 2.5 and 3.5 together fix the tie rule: rounding halves up would give 3 and 4.
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(2.6), 3);
    // Rounding down would give -3 here.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
}

} // namespace
} // namespace plk
