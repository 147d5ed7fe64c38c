#include "history/shuffledraw.h"

#include "common/random.h"

#include <gtest/gtest.h>

#include <deque>

namespace varnex {
namespace {

// A random source that hands out given values, to pin down the draw order.
RandomSource scripted(std::deque<double> &values)
{
    return [&values] {
        EXPECT_FALSE(values.empty()) << "more draws than scripted";
        if (values.empty())
            return 0.0;
        const double v = values.front();
        values.pop_front();
        return v;
    };
}

TEST(ShuffleDraw, TurnCountsAtTheEndsOfEachLevel)
{
    struct Case { ShuffleLevel level; double r; int n; };
    const Case cases[] = {
        {ShuffleLevel::Light, 0.0, 1},   {ShuffleLevel::Light, 0.999999, 5},
        {ShuffleLevel::Middle, 0.0, 6},  {ShuffleLevel::Middle, 0.999999, 20},
        {ShuffleLevel::Heavy, 0.0, 21},  {ShuffleLevel::Heavy, 0.999999, 35},
        {ShuffleLevel::Light, 0.2, 2},   {ShuffleLevel::Middle, 0.5, 13},
    };
    for (const Case &c : cases) {
        std::deque<double> v{c.r};
        EXPECT_EQ(shuffleTurnCount(c.level, scripted(v)), c.n) << c.r;
        EXPECT_TRUE(v.empty());
    }
}

TEST(ShuffleDraw, DrawOrderAxisRedrawnLayerInSinglePrecisionDirection)
{
    // Turn 1: axis 0.5 -> 2; layer 0.1 -> -1; direction 0.7 -> +1.
    // Turn 2: axis 0.4 -> 2 equals, redrawn 0.9 -> 3; layer 0.33333333 is
    //   below 1/3 but rounds to the single-precision bound itself, so it is
    //   the middle layer; direction 0.2 -> -1.
    // Turn 3: axis 0.0 -> 1; layer 0.6666666 -> 0; direction 0.5 -> +1
    //   (only below 0.5 is -1).
    // Turn 4: axis 0.1 -> 1 equals, 0.95 -> 3; layer 0.66666666, below 2/3
    //   but at the single-precision bound -> +1; direction 0.49 -> -1.
    std::deque<double> v{0.5, 0.1, 0.7, 0.4, 0.9, 0.33333333, 0.2, 0.0, 0.6666666, 0.5, 0.1, 0.95, 0.66666666, 0.49};
    const auto turns = drawShuffleTurns(4, scripted(v));
    EXPECT_TRUE(v.empty());
    const std::vector<TurnTriple> expected = {{2, -1, 1}, {3, 0, -1}, {1, 0, 1}, {3, 1, -1}};
    EXPECT_EQ(turns, expected);
}

TEST(ShuffleDraw, SeededDrawsKeepTheirRules)
{
    seedRandom(7);
    const RandomSource rnd = [] { return Rnd(); };
    for (int round = 0; round < 200; ++round) {
        const int n = shuffleTurnCount(ShuffleLevel::Heavy, rnd);
        ASSERT_GE(n, 21);
        ASSERT_LE(n, 35);
        const auto turns = drawShuffleTurns(n, rnd);
        ASSERT_EQ(int(turns.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(turns[i].axis, 1);
            EXPECT_LE(turns[i].axis, 3);
            EXPECT_GE(turns[i].layer, -1);
            EXPECT_LE(turns[i].layer, 1);
            EXPECT_TRUE(turns[i].direction == 1 || turns[i].direction == -1);
            if (i > 0) {
                EXPECT_NE(turns[i].axis, turns[i - 1].axis);
            }
        }
    }
}

} // namespace
} // namespace varnex
