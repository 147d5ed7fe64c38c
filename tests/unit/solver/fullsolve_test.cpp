#include "solver/fullsolve.h"
#include "solver/tablecache.h"

#include "turn/turnengine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace varnex {
namespace {

TurnTriple randomTurn(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> axis(1, 3), layer(-1, 1), flag(0, 1);
    return TurnTriple{int16_t(axis(rng)), int16_t(layer(rng)), int16_t(flag(rng) ? 1 : -1)};
}

void turnModel(CubeModel &model, const TurnTriple &t)
{
    rotationset(model, t.axis, t.layer, t.direction, 90);
}

// The places of the 54 coloured polygons agree (inner faces of the centres
// may differ: their spin is not part of the puzzle's state).
bool sameFacelets(const CubeModel &a, const CubeModel &b)
{
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &r = a.POLY0[p], &s = b.POLY0[p];
        if (r.isFacelet() && (r.x != s.x || r.y != s.y || r.z != s.z || r.dir != s.dir))
            return false;
    }
    return true;
}

CubeModel modelOf(const FullCube &state)
{
    CubeModel m;
    fullCubeToModel(state, m.POLY0);
    return m;
}

// Solves the model, plays the answer through the turn engine and expects
// home; returns the answer's length.
int solveAndPlay(CubeModel model)
{
    std::vector<TurnTriple> turns;
    const int n = fullSolve(model.POLY0, turns);
    EXPECT_GE(n, 0);
    EXPECT_EQ(size_t(std::max(n, 0)), turns.size());
    for (const TurnTriple &t : turns)
        turnModel(model, t);
    EXPECT_TRUE(sameFacelets(model, CubeModel()));
    return n;
}

// The tables are built by the first test process and read by the others.
class FullSolveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setTableCacheFolder(QStringLiteral(VARNEX_TEST_TABLE_FOLDER));
        waitFullSolveTables();
    }
};

// The cubie reading follows the turn engine: turns applied to the model and
// to the cubies give the same state, and writing the state back gives the
// same facelets.
TEST(FullCube, FollowsTheTurnEngine)
{
    std::mt19937 rng(11);
    for (int run = 0; run < 200; ++run) {
        CubeModel model;
        FullCube state = homeFullCube();
        for (int i = 0; i < 25; ++i) {
            const TurnTriple t = randomTurn(rng);
            turnModel(model, t);
            state = applyTurn(state, t);
        }
        FullCube read;
        ASSERT_TRUE(fullCubeFromModel(model.POLY0, read));
        ASSERT_EQ(read, state);
        ASSERT_TRUE(sameFacelets(modelOf(state), model));
    }
}

TEST(FullCube, RandomStatesRoundTripThroughTheModel)
{
    uint64_t seed = 5;
    for (int run = 0; run < 500; ++run) {
        const FullCube state = randomFullCube(seed);
        ASSERT_TRUE(fullCubeSolvable(state));
        FullCube read;
        ASSERT_TRUE(fullCubeFromModel(modelOf(state).POLY0, read));
        ASSERT_EQ(read, state);
    }
}

TEST(FullCube, MarksDoNotMatter)
{
    CubeModel model;
    turnModel(model, {1, 0, 1});
    for (int p = 1; p <= PolygonCount; p += 7)
        model.POLY0[p].colour = 3;
    FullCube read;
    ASSERT_TRUE(fullCubeFromModel(model.POLY0, read));
    EXPECT_EQ(read, applyTurn(homeFullCube(), {1, 0, 1}));
}

// Arrangements no turns can make.
TEST(FullCube, ImpossibleArrangementsAreRefused)
{
    auto impossible = [](auto change) {
        FullCube s = homeFullCube();
        change(s);
        return s;
    };
    const FullCube cases[] = {
        impossible([](FullCube &s) { s.cube.co[0] = 1; }),                         // one twisted corner
        impossible([](FullCube &s) { s.cube.eo[5] = 1; }),                         // one flipped edge
        impossible([](FullCube &s) { std::swap(s.cube.ep[0], s.cube.ep[9]); }),    // two edges exchanged
        impossible([](FullCube &s) { std::swap(s.cube.cp[2], s.cube.cp[6]); }),    // two corners exchanged
    };
    for (const FullCube &s : cases) {
        EXPECT_FALSE(fullCubeSolvable(s));
        const CubeModel model = modelOf(s);
        FullCube read;
        EXPECT_FALSE(fullCubeFromModel(model.POLY0, read));
        std::vector<TurnTriple> turns{{1, 1, 1}};
        EXPECT_EQ(fullSolve(model.POLY0, turns), FullSolveImpossible);
        EXPECT_TRUE(turns.empty());
        EXPECT_EQ(fullSolveState(s, turns), FullSolveImpossible);
    }

    // Hand-made places: two centres exchanged (a mirror image), a corner
    // facelet turned onto a face of its neighbour, two facelets of one
    // corner on one face, a place off the puzzle.
    CubeModel model;
    const int plusX = 6 * cubieIndex(1, 0, 0) + 2, minusX = 6 * cubieIndex(-1, 0, 0) + 4;
    std::swap(model.POLY0[plusX].x, model.POLY0[minusX].x);
    std::swap(model.POLY0[plusX].dir, model.POLY0[minusX].dir);
    FullCube read;
    EXPECT_FALSE(fullCubeFromModel(model.POLY0, read));

    const int corner = 6 * cubieIndex(1, 1, 1);
    CubeModel twisted;
    twisted.POLY0[corner + 1].dir = 2;     // +z facelet onto +x
    twisted.POLY0[corner + 2].dir = 1;     // +x facelet onto +z: a mirror, not a twist
    EXPECT_FALSE(fullCubeFromModel(twisted.POLY0, read));

    CubeModel doubled;
    doubled.POLY0[corner + 1].dir = 5;
    EXPECT_FALSE(fullCubeFromModel(doubled.POLY0, read));

    CubeModel outside;
    outside.POLY0[corner + 5].y = 2;
    EXPECT_FALSE(fullCubeFromModel(outside.POLY0, read));
}

TEST_F(FullSolveTest, HomeAnswersNothing)
{
    EXPECT_EQ(solveAndPlay(CubeModel()), 0);
}

TEST_F(FullSolveTest, OneTurnAwayAnswersOneTurn)
{
    for (int a = 1; a <= 3; ++a)
        for (int l = -1; l <= 1; ++l)
            for (int d = -1; d <= 1; d += 2) {
                CubeModel model;
                turnModel(model, {int16_t(a), int16_t(l), int16_t(d)});
                std::vector<TurnTriple> turns;
                ASSERT_EQ(fullSolve(model.POLY0, turns), 1);
                EXPECT_EQ(turns[0], (TurnTriple{int16_t(a), int16_t(l), int16_t(-d)}));
            }
}

TEST_F(FullSolveTest, SpecialStatesGoHome)
{
    // Every edge flipped in place.
    FullCube flipped = homeFullCube();
    flipped.cube.eo.fill(1);
    solveAndPlay(modelOf(flipped));

    // The cube turned as a whole: one way is three turns of one axis.
    CubeModel whole;
    for (int l = -1; l <= 1; ++l)
        turnModel(whole, {2, int16_t(l), 1});
    EXPECT_EQ(solveAndPlay(whole), 3);

    // Centres moved by middle-layer turns of two axes.
    CubeModel centres;
    turnModel(centres, {1, 0, 1});
    turnModel(centres, {3, 0, -1});
    EXPECT_EQ(solveAndPlay(centres), 2);
}

TEST_F(FullSolveTest, RandomStatesGoHome)
{
    uint64_t seed = 2024;
    for (int run = 0; run < 40; ++run) {
        const int n = solveAndPlay(modelOf(randomFullCube(seed)));
        EXPECT_LE(n, 40);
    }
    std::mt19937 rng(3);
    for (int run = 0; run < 20; ++run) {
        CubeModel model;
        const int k = run % 8;
        for (int i = 0; i < k; ++i)
            turnModel(model, randomTurn(rng));
        std::vector<TurnTriple> turns;
        const int n = fullSolve(model.POLY0, turns, {}, FullSolveOptions{60000});
        EXPECT_LE(n, k);
        solveAndPlay(model);
    }
}

// With no budget the search ends at its first answer, unless that answer is
// longer than the good length and time is left: then it goes on until it
// has one as short (a near-home state has one within its scramble).
TEST_F(FullSolveTest, LongAnswersGetMoreTime)
{
    std::mt19937 rng(5);
    int longerAtOnce = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        CubeModel model;
        const int k = 11;
        for (int i = 0; i < k; ++i)
            turnModel(model, randomTurn(rng));
        FullSolveOptions options;
        options.budgetMillis = 0;
        options.searches = 1;        // one thread: the search runs the same way each time
        options.goodLength = k;
        options.hardBudgetMillis = 0;
        const FullSolveResult quick = fullSolveModel(model.POLY0, options);
        ASSERT_GT(quick.status, 0);
        longerAtOnce += quick.length > k;
        options.hardBudgetMillis = 600000;
        const FullSolveResult patient = fullSolveModel(model.POLY0, options);
        ASSERT_GT(patient.status, 0);
        EXPECT_LE(patient.length, k);
        EXPECT_LE(patient.length, quick.length);
    }
    // The fixture shows the difference: most first answers are longer.
    EXPECT_GE(longerAtOnce, 3);
}

TEST_F(FullSolveTest, CancelStopsTheSearch)
{
    uint64_t seed = 9;
    const CubeModel model = modelOf(randomFullCube(seed));
    std::vector<TurnTriple> turns;
    EXPECT_EQ(fullSolve(model.POLY0, turns, [] { return true; }), SearchCancelled);
    EXPECT_TRUE(turns.empty());
}

TEST(AnswerLength, CountsEachMetric)
{
    const TurnTriple r{1, 1, 1}, l{1, -1, -1}, m{1, 0, 1}, u{2, 1, -1};
    struct Case {
        std::vector<TurnTriple> turns;
        int rotationTurns;
        int own, quarter, face;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{r}, 0, 1, 1, 1},
        {{r, r}, 0, 2, 2, 1},             // a half turn
        {{r, l}, 0, 2, 2, 2},             // two faces of one axis
        {{r, r, u, r}, 0, 4, 4, 3},       // the same face again after another
        {{m, m, m, u, u}, 3, 2, 2, 1},    // a whole-cube turn first counts 0
        {{m}, 0, 1, 2, 2},                // a middle layer: two outer faces
        {{m, m, r}, 0, 3, 5, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.turns.size());
        EXPECT_EQ(answerLength(c.turns, c.rotationTurns, SolveMetric::Turns), c.own);
        EXPECT_EQ(answerLength(c.turns, c.rotationTurns, SolveMetric::QuarterTurns), c.quarter);
        EXPECT_EQ(answerLength(c.turns, c.rotationTurns, SolveMetric::FaceTurns), c.face);
    }
}

// Solves in an outer-face metric and checks the form of the answer: whole-
// cube turns first (three turns of one axis and direction, one per layer),
// then outer faces only, the length as counted, and home at the end.
FullSolveResult solveOuter(CubeModel model, SolveMetric metric)
{
    FullSolveOptions options;
    options.metric = metric;
    const FullSolveResult r = fullSolveModel(model.POLY0, options);
    EXPECT_GE(r.status, 0);
    EXPECT_EQ(size_t(std::max(r.status, 0)), r.turns.size());
    EXPECT_EQ(r.rotationTurns % 3, 0);
    for (int i = 0; i < r.rotationTurns; i += 3) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(r.turns[size_t(i + k)].axis, r.turns[size_t(i)].axis);
            EXPECT_EQ(r.turns[size_t(i + k)].direction, r.turns[size_t(i)].direction);
            EXPECT_EQ(r.turns[size_t(i + k)].layer, k - 1);
        }
    }
    for (size_t i = size_t(r.rotationTurns); i < r.turns.size(); ++i)
        EXPECT_NE(r.turns[i].layer, 0);
    EXPECT_EQ(r.length, answerLength(r.turns, r.rotationTurns, metric));
    for (const TurnTriple &t : r.turns)
        turnModel(model, t);
    EXPECT_TRUE(sameFacelets(model, CubeModel()));
    return r;
}

TEST_F(FullSolveTest, OuterFaceMetricsNearHome)
{
    struct Case {
        const char *name;
        std::vector<TurnTriple> shuffle;
        int quarter, face;
    };
    const Case cases[] = {
        {"home", {}, 0, 0},
        {"one face", {{2, 1, 1}}, 1, 1},
        {"half turn", {{3, -1, 1}, {3, -1, 1}}, 2, 1},
        {"middle layer", {{1, 0, 1}}, 2, 2},
        {"whole cube", {{2, -1, 1}, {2, 0, 1}, {2, 1, 1}}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CubeModel model;
        for (const TurnTriple &t : c.shuffle)
            turnModel(model, t);
        EXPECT_EQ(solveOuter(model, SolveMetric::QuarterTurns).length, c.quarter);
        EXPECT_EQ(solveOuter(model, SolveMetric::FaceTurns).length, c.face);
    }
}

TEST_F(FullSolveTest, OuterFaceMetricsRandomStatesGoHome)
{
    uint64_t seed = 77;
    for (int run = 0; run < 20; ++run) {
        const CubeModel model = modelOf(randomFullCube(seed));
        EXPECT_LE(solveOuter(model, SolveMetric::QuarterTurns).length, 40);
        EXPECT_LE(solveOuter(model, SolveMetric::FaceTurns).length, 30);
    }
}

TEST_F(FullSolveTest, CancelFlagStopsTheSearch)
{
    uint64_t seed = 10;
    const CubeModel model = modelOf(randomFullCube(seed));
    std::atomic<bool> stop{true};
    for (const SolveMetric metric : {SolveMetric::Turns, SolveMetric::FaceTurns}) {
        FullSolveOptions options;
        options.metric = metric;
        options.cancel = &stop;
        const FullSolveResult r = fullSolveModel(model.POLY0, options);
        EXPECT_EQ(r.status, SearchCancelled);
        EXPECT_TRUE(r.turns.empty());
    }
}

} // namespace
} // namespace varnex
