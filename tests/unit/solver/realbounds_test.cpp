// The fast searches against the plain depth-first search at the bounds the
// program uses: Solve at 7, Move and Exchange at 11. The bound decides which
// entries of the fast search's distance tables are ever asked for, so the
// comparisons at small bounds leave the ones near the real bounds unchecked.
// The plain search is compared only on problems it finishes within a budget
// of generated turns; the samples are fixed, and each one is checked to
// hold what it is there for (long answers, several lengths).

#include "solver/search.h"

#include "support/literal_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

namespace varnex {
namespace {

using literal::homeFacelets;
using literal::markProblem;
using literal::pathOf;
using literal::shuffled;

// The plain search gives up after this many generated turns (it is asked
// once per expanded node, which generates at most 18): far below the 10^8
// that would take minutes, so the samples lean to answers the depth-first
// order reaches early.
constexpr uint64_t NodeBudget = 500'000;

CancelProbe budget(uint64_t &expanded)
{
    return [&expanded] { return ++expanded * 18 > NodeBudget; };
}

TEST(SearchAtTheRealBounds, SolveAtSevenAsThePlainSearch)
{
    std::mt19937 rng(71);
    std::map<int, int> lengths;
    int compared = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        // Mostly turns of the x axis, which the depth-first order tries
        // first, so that the plain search comes to the answer early.
        FaceletTable target = homeFacelets();
        std::uniform_int_distribution<int> layer(-1, 1), flag(0, 1), axis(1, 3);
        for (int k = 0; k < 1 + i % 7; ++k)
            literal::turnFacelets(target, TurnTriple{int16_t(k == 0 ? axis(rng) : 1), int16_t(layer(rng)),
                                                     int16_t(flag(rng) ? 1 : -1)});
        SolutionPathTable plain{};
        uint64_t expanded = 0;
        const int b = literal::solve(homeFacelets(), target, SolveDepthMax, plain, FirstTurn::any(), budget(expanded));
        if (b == SearchCancelled)
            continue;
        SolutionPathTable fast{};
        const int a = solve1(homeFacelets(), target, SolveDepthMax, fast);
        ASSERT_EQ(a, b);
        ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
        ++lengths[b];
        ++compared;
    }
    std::printf("Solve at 7: %d compared; answers:", compared);
    for (const auto &[length, n] : lengths)
        std::printf(" %dx%d", n, length);
    std::printf("\n");
    EXPECT_GE(compared, 12);
    // Answers near the bound, where only bound 7 asks the tables.
    EXPECT_GT(lengths[6] + lengths[7], 0);
}

TEST(SearchAtTheRealBounds, MarkSearchesAtElevenAsThePlainSearch)
{
    std::mt19937 rng(111);
    std::uniform_int_distribution<int> count(2, 3);
    std::map<int, int> lengths;
    int compared = 0;
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable state = shuffled(rng, i % 9);
        const int n = count(rng);
        const std::vector<int> marked = literal::distinctFacelets(rng, n);
        const MarkTable table = markProblem(state, marked);
        const MarkMode mode = i % 2 ? MarkMode::Move : MarkMode::Exchange;
        SolutionPathTable plain{};
        uint64_t expanded = 0;
        const int b = literal::markSolve(mode, table, n, MarkDepthMax, plain, FirstTurn::any(), budget(expanded));
        if (b == SearchCancelled)
            continue;
        SolutionPathTable fast{};
        const int a = MEsolve1(mode, table, n, MarkDepthMax, fast);
        ASSERT_EQ(a, b);
        ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
        ++lengths[b];
        ++compared;
    }
    std::printf("Move and Exchange at 11: %d compared; answers:", compared);
    for (const auto &[length, n] : lengths)
        std::printf(" %dx%d", n, length);
    std::printf("\n");
    EXPECT_GE(compared, 10);
    // Long answers, beyond every bound compared elsewhere. The depth-first
    // order meets a mark goal first at the bound itself far more often than
    // above it, so most answers here have 11 turns.
    int longAnswers = 0;
    for (int length = 8; length <= MarkDepthMax; ++length)
        longAnswers += lengths[length];
    EXPECT_GT(longAnswers, 0);
}

} // namespace
} // namespace varnex
