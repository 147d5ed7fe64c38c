#include "solver/search.h"

#include "common/messages.h"
#include "support/literal_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace varnex {
namespace {

using literal::homeFacelets;
using literal::markProblem;
using literal::pathOf;
using literal::randomTurn;
using literal::shuffled;
using literal::turnFacelets;

class InternalErrorsThrow {
public:
    InternalErrorsThrow() { setInternalErrorsThrow(true); }
    ~InternalErrorsThrow() { setInternalErrorsThrow(false); }
};

FaceletTable turned(const std::vector<TurnTriple> &turns)
{
    FaceletTable t = homeFacelets();
    for (const TurnTriple &turn : turns)
        turnFacelets(t, turn);
    return t;
}

// Runs both engines on one facelet problem and expects the same answer.
void expectSameSolve(const FaceletTable &target, int depthMax, FirstTurn first = FirstTurn::any())
{
    SolutionPathTable fast{}, plain{};
    const int a = solve1(homeFacelets(), target, depthMax, fast, first);
    const int b = literal::solve(homeFacelets(), target, depthMax, plain, first);
    ASSERT_EQ(a, b);
    ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
}

void expectSameMarks(MarkMode mode, const MarkTable &table, int marks, int depthMax,
                     FirstTurn first = FirstTurn::any())
{
    SolutionPathTable fast{}, plain{};
    const int a = MEsolve1(mode, table, marks, depthMax, fast, first);
    const int b = literal::markSolve(mode, table, marks, depthMax, plain, first);
    ASSERT_EQ(a, b);
    ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
}

constexpr TurnTriple X0m{1, -1, -1};
constexpr TurnTriple X0p{1, -1, 1};

TEST(FaceletSearch, EdgeCasesNearHome)
{
    struct Case {
        const char *name;
        std::vector<TurnTriple> made;
        std::vector<TurnTriple> answer;
    };
    const Case cases[] = {
        {"home: no depth-0 test, four turns of the first candidate", {}, {X0m, X0m, X0m, X0m}},
        {"one turn of the first candidate", {X0m}, {X0m}},
        {"three turns of the first candidate come before the second", {X0p}, {X0m, X0m, X0m}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FaceletTable target = turned(c.made);
        SolutionPathTable fast{}, plain{};
        const int a = solve1(homeFacelets(), target, SolveDepthMax, fast);
        const int b = literal::solve(homeFacelets(), target, SolveDepthMax, plain);
        EXPECT_EQ(a, int(c.answer.size()));
        EXPECT_EQ(pathOf(fast, a), c.answer);
        EXPECT_EQ(b, a);
        EXPECT_EQ(pathOf(plain, b), c.answer);
    }
}

TEST(FaceletSearch, NothingWithinTheBound)
{
    // Two turns of different axes cannot be undone in one.
    const FaceletTable two = turned({{1, 1, 1}, {2, 0, -1}});
    SolutionPathTable path{};
    EXPECT_EQ(solve1(homeFacelets(), two, 1, path), 0);
    EXPECT_EQ(literal::solve(homeFacelets(), two, 1, path), 0);
    EXPECT_EQ(solve1(homeFacelets(), two, 2, path), 2);

    // A corner facelet on an edge place: unreachable at any depth.
    FaceletTable impossible = homeFacelets();
    std::swap(impossible[1], impossible[4]);
    EXPECT_EQ(solve1(homeFacelets(), impossible, SolveDepthMax, path), 0);

    // A long shuffle is almost surely beyond seven turns; the answer is
    // checked by applying it when there is one.
    std::mt19937 rng(7);
    const FaceletTable far = shuffled(rng, 30);
    const int n = solve1(homeFacelets(), far, SolveDepthMax, path);
    ASSERT_NE(n, SearchCancelled);
    if (n != 0) {
        EXPECT_EQ(turned(pathOf(path, n)), far);
    }
}

TEST(FaceletSearch, FoundSequencesReachTheTarget)
{
    std::mt19937 rng(11);
    for (int i = 0; i < 30; ++i) {
        const FaceletTable target = shuffled(rng, 1 + i % 7);
        SolutionPathTable path{};
        const int n = solve1(homeFacelets(), target, SolveDepthMax, path);
        ASSERT_GE(n, 1);   // made with at most seven turns
        ASSERT_LE(n, SolveDepthMax);
        EXPECT_EQ(turned(pathOf(path, n)), target);
    }
}

TEST(FaceletSearch, SameAnswerAsThePlainSearch)
{
    std::mt19937 rng(1);
    for (int i = 0; i < 800; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable target = shuffled(rng, 1 + i % 6);
        expectSameSolve(target, 3);
        if (i % 40 == 0)
            expectSameSolve(target, 4);
    }
}

TEST(FaceletSearch, SameAnswerForTheWorkersBranches)
{
    std::mt19937 rng(2);
    std::uniform_int_distribution<int> axis(1, 3), layer(-1, 1), flag(-1, 1);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable target = shuffled(rng, 1 + i % 5);
        // flag -1: one axis and layer with both directions; 0, 1: one turn.
        const FirstTurn first{axis(rng), layer(rng), flag(rng)};
        expectSameSolve(target, i % 25 == 0 ? 5 : 4, first);
    }
}

TEST(FaceletSearch, WorkerBranchHasNoSkipTestAtTheFirstTurn)
{
    // The branch (1, -1, +1) alone: its first turn is tried even though the
    // entry arguments of the whole search would name it.
    const FaceletTable target = turned({X0p});
    SolutionPathTable path{};
    EXPECT_EQ(solve1(homeFacelets(), target, SolveDepthMax, path, FirstTurn{1, -1, 1}), 1);
    EXPECT_EQ(pathOf(path, 1), std::vector<TurnTriple>{X0p});
}

TEST(Search, CancelGivesNinetyNine)
{
    const CancelProbe always = [] { return true; };
    int calls = 0;
    const CancelProbe counting = [&calls] { ++calls; return false; };
    SolutionPathTable path{};
    const FaceletTable target = turned({X0m});
    EXPECT_EQ(solve1(homeFacelets(), target, SolveDepthMax, path, FirstTurn::any(), always), SearchCancelled);
    EXPECT_EQ(literal::solve(homeFacelets(), target, SolveDepthMax, path, FirstTurn::any(), always), SearchCancelled);
    EXPECT_EQ(solve1(homeFacelets(), target, SolveDepthMax, path, FirstTurn{3, 1, 1}, always), SearchCancelled);
    EXPECT_EQ(solve1(homeFacelets(), target, SolveDepthMax, path, FirstTurn::any(), counting), 1);
    EXPECT_GE(calls, 1);

    const MarkTable marks = markProblem(homeFacelets(), {1, 3});
    EXPECT_EQ(MEsolve1(MarkMode::Move, marks, 2, MarkDepthMax, path, FirstTurn::any(), always), SearchCancelled);
    EXPECT_EQ(literal::markSolve(MarkMode::Move, marks, 2, MarkDepthMax, path, FirstTurn::any(), always),
              SearchCancelled);
}

TEST(Search, CancelLaterInALongSearch)
{
    // A Move that keeps fourteen further marks is far beyond what the
    // bounds can rule out quickly: the search runs until the probe, asked
    // again and again while it runs, says stop; then it stops at once.
    std::mt19937 rng(5);
    const FaceletTable state = shuffled(rng, 20);
    std::vector<int> marks;
    for (int i = 0; i < 16; ++i)
        marks.push_back(1 + (i * 7) % FaceletCount);
    const MarkTable table = markProblem(state, marks);
    int calls = 0;
    const CancelProbe third = [&calls] { return ++calls == 3; };
    SolutionPathTable path{};
    EXPECT_EQ(MEsolve1(MarkMode::Move, table, 16, MarkDepthMax, path, FirstTurn::any(), third), SearchCancelled);
    EXPECT_EQ(calls, 3);
}

TEST(FaceletSearch, TablesThatAreNoArrangementOfTheFacelets)
{
    // Worker files could hold rows that no model produces: two rows on one
    // place. The answer is still the plain search's.
    std::mt19937 rng(9);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        FaceletTable start = homeFacelets();
        start[1 + i % 54] = start[1 + (i * 5 + 3) % 54];
        FaceletTable target = start;
        for (int k = 0; k < 1 + i % 3; ++k)
            turnFacelets(target, randomTurn(rng));
        SolutionPathTable fast{}, plain{};
        const int a = solve1(start, target, 3, fast);
        const int b = literal::solve(start, target, 3, plain);
        ASSERT_EQ(a, b);
        ASSERT_EQ(pathOf(fast, a), pathOf(plain, b));
        // A target with a doubled row is never met from a proper start.
        EXPECT_EQ(solve1(homeFacelets(), start, SolveDepthMax, fast), 0);
    }
}

TEST(MarkSearch, SameAnswerAsThePlainSearch)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> mode(1, 2), count(2, 9);
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable state = shuffled(rng, i % 8);
        const int n = count(rng);
        const std::vector<int> marked = literal::distinctFacelets(rng, n);
        const MarkTable table = markProblem(state, marked);
        const MarkMode m = mode(rng) == 1 ? MarkMode::Move : MarkMode::Exchange;
        expectSameMarks(m, table, n, 3);
        if (i % 20 == 0)
            expectSameMarks(m, table, n, 4);
    }
}

// The joint tables of three marks used at once, not only after a cheap
// first try, while it lives.
struct TablesAtOnce {
    TablesAtOnce() { setMarkSearchFirstTry(0); }
    ~TablesAtOnce() { resetMarkSearchFirstTry(); }
};

// The shortest order finds an answer exactly when the usual one does, and
// never a longer one; returns the usual answer's length (0: none).
int expectShortestNoLonger(MarkMode m, const MarkTable &table, int n, int depthMax)
{
    SolutionPathTable usual{}, shortest{};
    const int a = MEsolve1(m, table, n, depthMax, usual);
    const int b = shortestMEsolve1(m, table, n, depthMax, shortest);
    EXPECT_EQ(a == 0, b == 0);
    EXPECT_LE(b, a);
    return a;
}

TEST(MarkSearch, TablesOfThreeGiveThePlainAnswer)
{
    // The joint tables are used at once (usually only for problems the
    // pairs do not settle quickly): Move and Exchange, 2..7 marks, in both
    // the usual and the shortest order, near home where answers exist.
    const TablesAtOnce guard;
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> count(2, 7);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable state = shuffled(rng, i % 6);
        const int n = count(rng);
        const std::vector<int> marked = literal::distinctFacelets(rng, n);
        const MarkTable table = markProblem(state, marked);
        const MarkMode m = i % 2 ? MarkMode::Move : MarkMode::Exchange;
        expectSameMarks(m, table, n, i % 10 == 0 ? 4 : 3);
        expectShortestNoLonger(m, table, n, 3);
    }
}

// n distinct facelets of corners (kind 3) or of edges (kind 2).
std::vector<int> faceletsOfKind(std::mt19937 &rng, int n, int kind)
{
    std::vector<int> marked;
    while (int(marked.size()) < n) {
        const std::vector<int> one = literal::distinctFacelets(rng, 1);
        const Facelet &f = homeFacelets()[one[0]];
        if ((f.x != 0) + (f.y != 0) + (f.z != 0) == kind
            && std::find(marked.begin(), marked.end(), one[0]) == marked.end())
            marked.push_back(one[0]);
    }
    return marked;
}

TEST(MarkSearch, RememberedSubtreesGiveThePlainAnswer)
{
    // With the tables at once the search also remembers the subtrees it has
    // walked; marks of one kind meet the same places most often (middle
    // layers leave corners alone). 4..6 marks, mostly without an answer
    // within the bound, and 2..3 marks near home, where answers exist;
    // the usual order against the plain search, the shortest against the
    // usual answer.
    const TablesAtOnce guard;
    std::mt19937 rng(57);
    std::uniform_int_distribution<int> few(2, 3), many(4, 6);
    int found = 0, none = 0;
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        const bool near = i % 2 == 0;
        const FaceletTable state = shuffled(rng, near ? i % 5 : 12 + i % 20);
        const int n = near ? few(rng) : many(rng);
        const std::vector<int> marked =
            i % 4 < 2 ? faceletsOfKind(rng, n, 2 + i % 8 / 4) : literal::distinctFacelets(rng, n);
        const MarkTable table = markProblem(state, marked);
        const MarkMode m = i % 3 ? MarkMode::Exchange : MarkMode::Move;
        const int depthMax = i % 16 == 0 ? 5 : 4;
        expectSameMarks(m, table, n, depthMax);
        (expectShortestNoLonger(m, table, n, depthMax) == 0 ? none : found) += 1;
    }
    // The sample holds both kinds of outcome.
    EXPECT_GT(found, 8);
    EXPECT_GT(none, 8);
}

TEST(MarkSearch, RememberedSubtreesChangeNoAnswerOfTheFullBound)
{
    // Beyond what the plain search can walk: 4..6 marks, often of one kind,
    // with the full bound, with and without the memory of walked subtrees
    // (each checked against the plain search above), in both orders.
    struct NoMemory {
        NoMemory() { setMarkSearchMemory(false); }
        ~NoMemory() { setMarkSearchMemory(true); }
    };
    std::mt19937 rng(58);
    std::uniform_int_distribution<int> count(4, 6), length(0, 30);
    int found = 0, none = 0;
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Half of them with the tables at once, so that every search remembers.
        if (i % 2)
            setMarkSearchFirstTry(0);
        else
            resetMarkSearchFirstTry();
        const int n = count(rng);
        const std::vector<int> marked =
            i % 3 ? faceletsOfKind(rng, n, 2 + i % 2) : literal::distinctFacelets(rng, n);
        const MarkTable table = markProblem(shuffled(rng, length(rng)), marked);
        const MarkMode m = i % 4 ? MarkMode::Exchange : MarkMode::Move;
        for (const bool shortest : {false, true}) {
            SolutionPathTable with{}, without{};
            auto run = [&](SolutionPathTable &path) {
                return shortest ? shortestMEsolve1(m, table, n, MarkDepthMax, path)
                                : MEsolve1(m, table, n, MarkDepthMax, path);
            };
            const int a = run(with);
            int b = 0;
            {
                NoMemory off;
                b = run(without);
            }
            EXPECT_EQ(a, b);
            EXPECT_EQ(pathOf(with, a), pathOf(without, b));
            (a == 0 ? none : found) += 1;
        }
    }
    resetMarkSearchFirstTry();
    EXPECT_GT(found, 8);
    EXPECT_GT(none, 8);
}

TEST(MarkSearch, SameAnswerForTheWorkersBranches)
{
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> facelet(1, FaceletCount), axis(1, 3), layer(-1, 1), flag(-1, 1);
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        const FaceletTable state = shuffled(rng, i % 6);
        int a = facelet(rng), b = facelet(rng);
        while (b == a)
            b = facelet(rng);
        const MarkTable table = markProblem(state, {a, b});
        const FirstTurn first{axis(rng), layer(rng), flag(rng)};
        expectSameMarks(i % 2 ? MarkMode::Move : MarkMode::Exchange, table, 2, 4, first);
    }
}

TEST(MarkSearch, GoalCases)
{
    // Facelet 1 (corner, -z of cubie 0): the first candidate (1, -1, -1)
    // carries it to facelet 8's place, three of them to facelet 16's.
    SolutionPathTable path{};
    EXPECT_EQ(MEsolve1(MarkMode::Move, markProblem(homeFacelets(), {1, 8}), 2, MarkDepthMax, path), 1);
    EXPECT_EQ(pathOf(path, 1), std::vector<TurnTriple>{X0m});
    EXPECT_EQ(MEsolve1(MarkMode::Move, markProblem(homeFacelets(), {1, 16}), 2, MarkDepthMax, path), 3);
    EXPECT_EQ(pathOf(path, 3), (std::vector<TurnTriple>{X0m, X0m, X0m}));
    const MarkTable two = markProblem(homeFacelets(), {1, 14});
    // Exchange needs both facelets swapped: more than one turn.
    const int n = MEsolve1(MarkMode::Exchange, two, 2, MarkDepthMax, path);
    ASSERT_GE(n, 2);
    ASSERT_LE(n, MarkDepthMax);
    FaceletTable after = homeFacelets();
    for (const TurnTriple &t : pathOf(path, n))
        turnFacelets(after, t);
    EXPECT_EQ(after[1], homeFacelets()[14]);
    EXPECT_EQ(after[14], homeFacelets()[1]);

    // Corner to edge, and centre to corner: never, answered at once.
    EXPECT_EQ(MEsolve1(MarkMode::Move, markProblem(homeFacelets(), {1, 4}), 2, MarkDepthMax, path), 0);
    EXPECT_EQ(MEsolve1(MarkMode::Exchange, markProblem(homeFacelets(), {11, 1}), 2, MarkDepthMax, path), 0);
    // Two facelets of one corner cannot swap by turning.
    EXPECT_EQ(MEsolve1(MarkMode::Exchange, markProblem(homeFacelets(), {1, 2}), 2, MarkDepthMax, path), 0);
}

TEST(MarkSearch, BadTablesAreInternalErrors)
{
    InternalErrorsThrow guard;
    SolutionPathTable path{};
    MarkTable table = markProblem(homeFacelets(), {1, 14});
    table[5] = table[6];   // two rows on one place
    try {
        MEsolve1(MarkMode::Move, table, 2, MarkDepthMax, path);
        FAIL() << "no internal error";
    } catch (const InternalError &e) {
        EXPECT_EQ(e.place, QStringLiteral("ME_solve"));
    }
}

TEST(POCOconvert, CodesAndBadDirection)
{
    int16_t code = 0, x = -1, y = -1, z = -1, face = 1;
    POCOconvert(-1, code, x, y, z, face);
    EXPECT_EQ(code, 1);
    x = y = z = 1;
    face = 6;
    POCOconvert(-1, code, x, y, z, face);
    EXPECT_EQ(code, 162);
    for (int c = 1; c <= PolygonCount; ++c) {
        int16_t in = int16_t(c), out = 0;
        POCOconvert(1, in, x, y, z, face);
        POCOconvert(-1, out, x, y, z, face);
        ASSERT_EQ(out, c);
    }
    POCOconvert(1, code = 162, x, y, z, face);
    EXPECT_EQ((std::array<int16_t, 4>{x, y, z, face}), (std::array<int16_t, 4>{1, 1, 1, 6}));

    InternalErrorsThrow guard;
    try {
        POCOconvert(0, code, x, y, z, face);
        FAIL() << "no internal error";
    } catch (const InternalError &e) {
        EXPECT_EQ(e.place, QStringLiteral("PO_OP_convert"));
    }
}

} // namespace
} // namespace varnex
