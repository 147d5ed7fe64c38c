// Shortest answers against the plain depth-first searches run with the bound
// raised one turn at a time.
#include "solver/search.h"

#include "support/literal_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace varnex {
namespace {

using literal::homeFacelets;
using literal::markProblem;
using literal::pathOf;
using literal::randomTurn;
using literal::shuffled;
using literal::turnFacelets;

FaceletTable turned(FaceletTable t, const std::vector<TurnTriple> &turns)
{
    for (const TurnTriple &turn : turns)
        turnFacelets(t, turn);
    return t;
}

// The reference: the plain searches with bounds 1, 2, ... up to `depthMax`,
// the first answer taken.
int plainShortestSolve(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path)
{
    for (int d = 1; d <= depthMax; ++d)
        if (const int r = literal::solve(start, target, d, path); r != 0)
            return r;
    return 0;
}

int plainShortestMarks(MarkMode mode, const MarkTable &table, int marks, int depthMax, SolutionPathTable &path)
{
    for (int d = 1; d <= depthMax; ++d)
        if (const int r = literal::markSolve(mode, table, marks, d, path); r != 0)
            return r;
    return 0;
}

void expectSameSolve(const FaceletTable &start, const FaceletTable &target, int depthMax)
{
    SolutionPathTable fast{}, plain{};
    const int a = shortestSolve1(start, target, depthMax, fast);
    const int b = plainShortestSolve(start, target, depthMax, plain);
    ASSERT_EQ(a, b);
    ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
}

void expectSameMarks(MarkMode mode, const MarkTable &table, int marks, int depthMax)
{
    SolutionPathTable fast{}, plain{};
    const int a = shortestMEsolve1(mode, table, marks, depthMax, fast);
    const int b = plainShortestMarks(mode, table, marks, depthMax, plain);
    ASSERT_EQ(a, b);
    ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
}

// The facelet lying at home at grid position (x, y, z) facing `dir`.
int faceletAt(int x, int y, int z, int dir)
{
    for (int f = 1; f <= FaceletCount; ++f) {
        const Facelet &h = homeFacelets()[f];
        if (h.x == x && h.y == y && h.z == z && h.dir == dir)
            return f;
    }
    return 0;
}

constexpr TurnTriple X0m{1, -1, -1};
constexpr TurnTriple X0p{1, -1, 1};
constexpr TurnTriple Z2m{3, 1, -1};   // the front layer

TEST(ShortestSearch, SolveEqualsThePlainSearchDeepened)
{
    std::mt19937 rng(21);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Up to six turns: some answers lie beyond the bound.
        const FaceletTable target = shuffled(rng, i % 7);
        expectSameSolve(homeFacelets(), target, i % 5 == 0 ? 4 : 3);
    }
}

TEST(ShortestSearch, SolveOfTablesThatAreNoArrangement)
{
    // Two rows on one place: the search over the rows answers these.
    std::mt19937 rng(22);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        FaceletTable start = homeFacelets();
        start[1 + i % 54] = start[1 + (i * 5 + 3) % 54];
        FaceletTable target = start;
        for (int k = 0; k < 1 + i % 4; ++k)
            turnFacelets(target, randomTurn(rng));
        expectSameSolve(start, target, 3);
    }
}

TEST(ShortestSearch, MarksEqualThePlainSearchDeepened)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> count(2, 5);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable state = shuffled(rng, i % 9);
        const int n = count(rng);
        const std::vector<int> marked = literal::distinctFacelets(rng, n);
        const MarkMode mode = i % 2 ? MarkMode::Move : MarkMode::Exchange;
        expectSameMarks(mode, markProblem(state, marked), n, i % 10 == 0 ? 4 : 3);
    }
}

TEST(ShortestSearch, Cases)
{
    const int frontTopMiddle = faceletAt(0, 1, 1, 1);
    const int frontRightMiddle = faceletAt(1, 0, 1, 1);
    ASSERT_NE(frontTopMiddle, 0);
    ASSERT_NE(frontRightMiddle, 0);
    struct Case {
        const char *name;
        FaceletTable state;                 // the current state
        std::vector<int> marks;             // empty: Solve from home to `state`
        MarkMode mode;
        int usual;                          // the first answer of the usual order
        std::vector<TurnTriple> shortest;   // empty: none within the bound
    };
    const FaceletTable home = homeFacelets();
    const Case cases[] = {
        {"Move top-middle to right-middle of the front face", home, {frontTopMiddle, frontRightMiddle},
         MarkMode::Move, 11, {Z2m}},
        {"Solve one turn that is not the first candidate", turned(home, {X0p}), {}, MarkMode::Move, 3, {X0p}},
        {"Solve at home: no answer of fewer than four", home, {}, MarkMode::Move, 4, {X0m, X0m, X0m, X0m}},
        {"Move corner to edge: never", home, {1, faceletAt(0, 1, 1, 1)}, MarkMode::Move, 0, {}},
        {"Exchange two facelets of one corner: never", home, {1, 2}, MarkMode::Exchange, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SolutionPathTable usual{}, shortest{};
        int u = 0, s = 0;
        if (c.marks.empty()) {
            u = solve1(home, c.state, SolveDepthMax, usual);
            s = shortestSolve1(home, c.state, SolveDepthMax, shortest);
        } else {
            const MarkTable table = markProblem(c.state, c.marks);
            const int n = int(c.marks.size());
            u = MEsolve1(c.mode, table, n, MarkDepthMax, usual);
            s = shortestMEsolve1(c.mode, table, n, MarkDepthMax, shortest);
        }
        EXPECT_EQ(u, c.usual);
        EXPECT_EQ(s, int(c.shortest.size()));
        EXPECT_EQ(pathOf(shortest, s), c.shortest);
    }
}

TEST(ShortestSearch, LongerBoundsKeepTheFewestTurns)
{
    // Shuffles of up to seven turns are undone by Solve within seven turns,
    // never by more turns than the shuffle had (home itself needs four), and
    // the answer carries home to the target.
    std::mt19937 rng(24);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const int length = 1 + i % SolveDepthMax;
        const FaceletTable target = shuffled(rng, length);
        SolutionPathTable path{}, usual{};
        const int n = shortestSolve1(homeFacelets(), target, SolveDepthMax, path);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, std::max(length, 4));
        EXPECT_EQ(turned(homeFacelets(), pathOf(path, n)), target);
        EXPECT_LE(n, solve1(homeFacelets(), target, SolveDepthMax, usual));
    }
}

TEST(ShortestSearch, Cancel)
{
    const CancelProbe always = [] { return true; };
    SolutionPathTable path{};
    EXPECT_EQ(shortestSolve1(homeFacelets(), turned(homeFacelets(), {X0p}), SolveDepthMax, path, always),
              SearchCancelled);
    EXPECT_EQ(shortestMEsolve1(MarkMode::Move, markProblem(homeFacelets(), {1, 3}), 2, MarkDepthMax, path, always),
              SearchCancelled);
    // Asked again while the bounds rise: the third call stops the search.
    // The probe is asked at most every 10 ms, so each call takes a little
    // longer than that: the third call then comes after a few thousand turns
    // however fast the machine finds the answer.
    std::mt19937 rng(25);
    std::vector<int> marks;
    for (int i = 0; i < 16; ++i)
        marks.push_back(1 + (i * 7) % FaceletCount);
    int calls = 0;
    const CancelProbe third = [&calls] {
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        return ++calls == 3;
    };
    EXPECT_EQ(shortestMEsolve1(MarkMode::Move, markProblem(shuffled(rng, 20), marks), 16, MarkDepthMax, path, third),
              SearchCancelled);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace varnex
