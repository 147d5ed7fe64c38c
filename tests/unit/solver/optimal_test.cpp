#include "solver/optimal.h"
#include "solver/tablecache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace varnex {
namespace {

// Outer-face turns as the program's turns: face f = (axis 1..3, layer -1/+1),
// power 0 quarter +, 1 quarter -, 2 half (two quarter turns +).
std::vector<TurnTriple> faceTurn(int face, int power)
{
    const TurnTriple t{int16_t(face / 2 + 1), int16_t(face % 2 ? 1 : -1), int16_t(power == 1 ? -1 : 1)};
    return power == 2 ? std::vector<TurnTriple>{t, t} : std::vector<TurnTriple>{t};
}

FullCube play(FullCube s, const std::vector<TurnTriple> &turns)
{
    for (const TurnTriple &t : turns)
        s = applyTurn(s, t);
    return s;
}

// The fewest outer-face turns that bring the state home, by plain iterative
// deepening without any bound: -1 when more than maxDepth are needed.
int exhaustiveLength(const FullCube &state, SolveMetric metric, int maxDepth)
{
    const FullCube home = homeFullCube();
    const bool quarter = metric == SolveMetric::QuarterTurns;
    std::function<bool(const FullCube &, int, int)> dfs = [&](const FullCube &s, int left, int lastFace) {
        if (s == home)
            return true;
        for (int face = 0; face < 6; ++face) {
            if (face == lastFace || (lastFace >= 0 && face / 2 == lastFace / 2 && face < lastFace))
                continue;
            for (int power = 0; power < 3; ++power) {
                const int cost = quarter && power == 2 ? 2 : 1;
                if (cost <= left && dfs(play(s, faceTurn(face, power)), left - cost, face))
                    return true;
            }
        }
        return false;
    };
    for (int d = 0; d <= maxDepth; ++d)
        if (dfs(state, d, -1))
            return d;
    return -1;
}

class OptimalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setTableCacheFolder(QStringLiteral(VARNEX_TEST_TABLE_FOLDER));
        waitFullSolveTables();
        startFullSolveTables();
        while (!fullSolveTablesReady(SolveMetric::QuarterTurns) || !fullSolveTablesReady(SolveMetric::FaceTurns))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Solves, checks that the answer brings the state home, has the length
    // it claims and starts with exactly its whole-cube turns.
    static OptimalResult solve(const FullCube &state, OptimalOptions options)
    {
        const OptimalResult r = optimalSolveCube(state, options);
        EXPECT_GE(r.status, 0);
        EXPECT_EQ(size_t(std::max(r.status, 0)), r.turns.size());
        EXPECT_EQ(play(state, r.turns), homeFullCube());
        EXPECT_EQ(r.length, answerLength(r.turns, r.rotationTurns, options.metric));
        EXPECT_EQ(r.rotationTurns % 3, 0);
        return r;
    }
};

// Short random scrambles: the proven length equals the plain exhaustive
// search's, with and without Full Solve's answer to start from.
TEST_F(OptimalTest, ShortScramblesMatchTheExhaustiveSearch)
{
    std::mt19937 rng(5);
    for (const SolveMetric metric : {SolveMetric::FaceTurns, SolveMetric::QuarterTurns}) {
        const int maxDepth = metric == SolveMetric::FaceTurns ? 5 : 6;
        for (int run = 0; run < 16; ++run) {
            FullCube s = homeFullCube();
            const int count = 1 + run % 5;
            for (int i = 0; i < count; ++i) {
                std::uniform_int_distribution<int> face(0, 5), power(0, metric == SolveMetric::FaceTurns ? 2 : 1);
                s = play(s, faceTurn(face(rng), power(rng)));
            }
            const int expected = exhaustiveLength(s, metric, maxDepth);
            ASSERT_GE(expected, 0);
            OptimalOptions o;
            o.metric = metric;
            o.seedBudgetMillis = run % 2 ? 15 : 0;
            const OptimalResult r = solve(s, o);
            EXPECT_TRUE(r.proven);
            EXPECT_FALSE(r.cancelled);
            EXPECT_EQ(r.length, expected) << "metric " << int(metric) << " run " << run;
        }
    }
}

// Known optimal lengths (face turns, quarter turns).
TEST_F(OptimalTest, KnownLengths)
{
    const TurnTriple R{2, 1, 1}, L{2, -1, 1}, U{3, 1, 1}, M{2, 0, 1};
    const TurnTriple X[3] = {{2, -1, 1}, {2, 0, 1}, {2, 1, 1}};
    struct Case {
        const char *name;
        std::vector<TurnTriple> turns;
        int face, quarter;
        bool rotations;
    } cases[] = {
        {"home", {}, 0, 0, false},
        {"R", {R}, 1, 1, false},
        {"R2", {R, R}, 1, 2, false},
        {"R L (commuting)", {R, L}, 2, 2, false},
        {"R2 L2", {R, R, L, L}, 2, 4, false},
        {"R U", {R, U}, 2, 2, false},
        {"whole cube", {X[0], X[1], X[2]}, 0, 0, true},
        {"middle layer", {M}, 2, 2, true},
    };
    for (const Case &c : cases)
        for (const SolveMetric metric : {SolveMetric::FaceTurns, SolveMetric::QuarterTurns}) {
            OptimalOptions o;
            o.metric = metric;
            const OptimalResult r = solve(play(homeFullCube(), c.turns), o);
            EXPECT_TRUE(r.proven) << c.name;
            EXPECT_EQ(r.length, metric == SolveMetric::FaceTurns ? c.face : c.quarter) << c.name;
            EXPECT_EQ(r.rotationTurns > 0, c.rotations) << c.name;
        }
}

// Cancel stops a long search at once with Full Solve's answer, not proven;
// progress reports the bound rising and the best length.
TEST_F(OptimalTest, CancelKeepsTheBestAnswer)
{
    uint64_t seed = 99;
    const FullCube s = randomFullCube(seed);
    std::atomic<bool> cancel{false};
    std::atomic<int> reports{0}, lastBound{0}, best{0};
    OptimalOptions o;
    o.metric = SolveMetric::FaceTurns;
    o.cancel = &cancel;
    o.useCornerTable = false;
    o.progress = [&](const OptimalProgress &p) {
        EXPECT_GE(p.bound, lastBound.load());
        lastBound = p.bound;
        best = p.bestLength;
        if (++reports >= 2)
            cancel = true;
    };
    const OptimalResult r = solve(s, o);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.proven);
    EXPECT_GE(reports.load(), 2);
    EXPECT_GT(r.length, 0);
    EXPECT_EQ(best.load(), r.length);
    EXPECT_LT(r.bound, r.length);
}

// Full Solve's first answer for the superflip takes seconds (tens of seconds
// in quarter turns on a busy machine): it must still become the answer to
// fall back on, not be given up (the search was then left with nothing to
// load on Cancel). Cancelled as soon as an answer is known.
TEST_F(OptimalTest, SlowFullSolveAnswerIsStillTheStart)
{
    FullCube superflip = homeFullCube();
    superflip.cube.eo.fill(1);
    std::atomic<bool> cancel{false};
    OptimalOptions o;
    o.metric = SolveMetric::QuarterTurns;
    o.cancel = &cancel;
    o.useCornerTable = false;
    const auto t0 = std::chrono::steady_clock::now();
    o.progress = [&](const OptimalProgress &p) {
        if (p.bestLength > 0 || std::chrono::steady_clock::now() - t0 > std::chrono::seconds(120))
            cancel = true;
    };
    const OptimalResult r = solve(superflip, o);
    EXPECT_NE(r.status, SearchCancelled);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.proven);
    EXPECT_GE(r.length, 24);   // the superflip's shortest in quarter turns
    EXPECT_LE(r.bound, 24);
}

// The corner tables are built in the background only when allowed, and
// never when too little memory is available.
TEST_F(OptimalTest, CornerTableStartRefusesWithoutBuilding)
{
    EXPECT_EQ(startOptimalCornerTable(SolveMetric::FaceTurns), CornerTableStart::NotAllowed);
    setOptimalCornerTablesAllowed(true);
    setAvailableMemoryForTests(optimalCornerTableNeededBytes() - 1);
    EXPECT_EQ(startOptimalCornerTable(SolveMetric::QuarterTurns), CornerTableStart::TooLittleMemory);
    EXPECT_EQ(startOptimalCornerTable(SolveMetric::Turns), CornerTableStart::TooLittleMemory);
    EXPECT_FALSE(buildOptimalCornerTable(SolveMetric::FaceTurns));
    setOptimalCornerTablesAllowed(false);
    setAvailableMemoryForTests(0);
    EXPECT_FALSE(optimalCornerTableReady(SolveMetric::FaceTurns));
    EXPECT_FALSE(optimalCornerTableReady(SolveMetric::QuarterTurns));
}

TEST_F(OptimalTest, ImpossibleState)
{
    FullCube s = homeFullCube();
    s.cube.co[0] = 1;
    EXPECT_EQ(optimalSolveCube(s).status, FullSolveImpossible);
}

} // namespace
} // namespace varnex
