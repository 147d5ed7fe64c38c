#include "history/turnhistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnex {
namespace {

TEST(TurnHistory, FullHistoryRefusesAndNeverWritesPastTheEnd)
{
    TurnHistory h;
    for (int i = 1; i <= TurnHistory::Capacity; ++i)
        ASSERT_TRUE(h.append({int16_t(i % 3 + 1), 0, 1}));
    EXPECT_TRUE(h.isFull());
    const TurnTriple last = h.MoveHistory[500];
    EXPECT_FALSE(h.append({1, 1, -1}));
    EXPECT_EQ(h.HistoryCount, 500);
    EXPECT_EQ(h.MoveHistory[500], last);
}

TEST(TurnHistory, LoadChecksLengthAndFloor)
{
    TurnHistory h;
    const std::vector<TurnTriple> rows = {{1, 1, 1}, {2, 0, -1}, {3, -1, 1}};
    EXPECT_TRUE(h.load(rows, 1));
    EXPECT_EQ(h.HistoryCount, 3);
    EXPECT_EQ(h.userTurns(), 2);
    EXPECT_EQ(h.MoveHistory[2], (TurnTriple{2, 0, -1}));
    EXPECT_FALSE(h.load(rows, 4));
    const std::vector<TurnTriple> tooMany(501, TurnTriple{1, 0, 1});
    EXPECT_FALSE(h.load(tooMany, 0));
    EXPECT_EQ(h.HistoryCount, 3);
    EXPECT_EQ(h.HistoryFloor, 1);
}

} // namespace
} // namespace varnex
