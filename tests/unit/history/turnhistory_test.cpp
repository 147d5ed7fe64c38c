/*
 * Checks the bounded list of turns behind undo and redo. Rows are stored from index 1 up to
 * HistoryCount; load sets them together with a floor, append adds to them, and takeBack moves the
 * latest row above the floor to where redo can fetch it. A new turn, an accepted load or a clear
 * empties the redo side.
 */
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
    // Row 500 is {3, 0, 1}, as 500 % 3 + 1 = 3. It differs from the refused turn, so an overwrite
    // would show.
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
    // Rows up to the floor do not count as the user's: 3 - 1 = 2.
    EXPECT_EQ(h.userTurns(), 2);
    EXPECT_EQ(h.MoveHistory[2], (TurnTriple{2, 0, -1}));
    // A floor above the number of rows is refused, and so are 501 rows. Both must leave the
    // earlier load untouched.
    EXPECT_FALSE(h.load(rows, 4));
    const std::vector<TurnTriple> tooMany(501, TurnTriple{1, 0, 1});
    EXPECT_FALSE(h.load(tooMany, 0));
    EXPECT_EQ(h.HistoryCount, 3);
    EXPECT_EQ(h.HistoryFloor, 1);
}

TEST(TurnHistory, RedoMakesAgainWhatWasTakenBackUntilANewTurn)
{
    TurnHistory h;
    const std::vector<TurnTriple> setUp = {{2, 1, 1}};
    ASSERT_TRUE(h.load(setUp, 1));
    const TurnTriple turns[] = {{1, 1, 1}, {2, 0, -1}, {3, -1, 1}, {1, -1, -1}};
    for (const TurnTriple &t : turns)
        ASSERT_TRUE(h.append(t));

    // Three taken back, latest first; the set-up turn below the floor stays.
    TurnTriple taken;
    for (int i = 3; i >= 1; --i) {
        ASSERT_TRUE(h.takeBack(taken));
        EXPECT_EQ(taken, turns[i]);
    }
    EXPECT_EQ(h.userTurns(), 1);
    EXPECT_EQ(h.redoCount(), 3);

    // Two made again, in their original order.
    TurnTriple again;
    ASSERT_TRUE(h.redo(again));
    EXPECT_EQ(again, turns[1]);
    ASSERT_TRUE(h.redo(again));
    EXPECT_EQ(again, turns[2]);
    EXPECT_EQ(h.HistoryCount, 4);
    // Row 1 is the set-up turn and row 2 is turns[0], so the second redone turn lands in row 4.
    EXPECT_EQ(h.MoveHistory[4], turns[2]);
    EXPECT_EQ(h.redoCount(), 1);

    // A new turn drops the last one left to redo.
    ASSERT_TRUE(h.append({3, 0, 1}));
    EXPECT_FALSE(h.canRedo());
    EXPECT_FALSE(h.redo(again));
    EXPECT_EQ(h.HistoryCount, 5);

    // Nothing is taken back below the floor.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(h.takeBack(taken));
    // Five rows over a floor of 1 allow four steps back; the fifth fails and changes neither
    // count.
    EXPECT_FALSE(h.takeBack(taken));
    EXPECT_EQ(h.HistoryCount, 1);
    EXPECT_EQ(h.redoCount(), 4);
}

TEST(TurnHistory, LoadAndClearDropWhatCouldBeRedone)
{
    const std::vector<TurnTriple> rows = {{1, 1, 1}, {2, 0, -1}};
    TurnHistory h;
    TurnTriple taken;
    // The first pass drops the redo list by a load, the second by clear.
    for (int way = 0; way < 2; ++way) {
        ASSERT_TRUE(h.load(rows, 0));
        ASSERT_TRUE(h.takeBack(taken));
        ASSERT_TRUE(h.canRedo());
        if (way == 0)
            ASSERT_TRUE(h.load(rows, 1));
        else
            h.clear();
        EXPECT_FALSE(h.canRedo());
    }
    // A load that is refused leaves the redo list as it was.
    ASSERT_TRUE(h.load(rows, 0));
    ASSERT_TRUE(h.takeBack(taken));
    EXPECT_FALSE(h.load(rows, 3));
    EXPECT_TRUE(h.canRedo());
}

} // namespace
} // namespace varnex
