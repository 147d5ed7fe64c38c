/*
 * Checks the steps that carry a cube into the solver and its answer back out. The model's polygons
 * become a target table for Solve or, together with the marks, a mark table, and a found path then
 * fills the history rows. A fresh CubeModel stands at home, which gives known numbers to compare
 * with; other states are made by writing into POLY0 before the build call.
 */
#include "solver/solvertables.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(SolverTables, TurnLineFormats)
{
    struct Case {
        int i, axis, layer;
        bool plus;
        const char *line;
    };
    // The number is padded to two digits and grows to three at 100; axes 1, 2 and 3 are written as
    // x, y and z.
    const Case cases[] = {
        {1, 1, -1, true, "01  ax=[x]  blk=[-1]  dir=[+]"},
        {9, 2, 0, false, "09  ax=[y]  blk=[0]  dir=[-]"},
        {10, 3, 1, true, "10  ax=[z]  blk=[1]  dir=[+]"},
        {99, 1, 1, false, "99  ax=[x]  blk=[1]  dir=[-]"},
        {100, 2, -1, false, "100  ax=[y]  blk=[-1]  dir=[-]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(turnLineText(c.i, c.axis, c.layer, c.plus), QString::fromLatin1(c.line));
}

TEST(SolverTables, SolveTargetOfTheHomeModelIsTheHomeState)
{
    CubeModel model;
    FaceletTable target{};
    ASSERT_TRUE(buildSolveTarget(model.POLY0, target));
    for (int f = 1; f <= FaceletCount; ++f)
        EXPECT_EQ(target[f], model.SolveFacelets[f]) << f;
}

TEST(SolverTables, SolveTargetFollowsTheCurrentPlaces)
{
    CubeModel model;
    // Facelet 1 is polygon 3; give it another place.
    model.POLY0[3].x = 1;
    model.POLY0[3].dir = 2;
    FaceletTable target{};
    ASSERT_TRUE(buildSolveTarget(model.POLY0, target));
    EXPECT_EQ(target[1], (Facelet{1, -1, -1, 2}));
    EXPECT_EQ(target[2], model.SolveFacelets[2]);
}

TEST(SolverTables, SolveTargetNeeds54Facelets)
{
    CubeModel model;
    model.POLY0[1].homeColour = 10;   // an inner face that claims a colour
    FaceletTable target{};
    EXPECT_FALSE(buildSolveTarget(model.POLY0, target));
    CubeModel fewer;
    // This leaves 53 coloured faces where the first model had 55, so a wrong count is refused on
    // either side of 54.
    fewer.POLY0[3].homeColour = InnerColour;
    EXPECT_FALSE(buildSolveTarget(fewer.POLY0, target));
}

// Slots are filled from 1 in list order and nothing is checked, so unusable polygons such as 0 or
// 1 reach buildMarkTarget as given.
MarkState marksOn(std::initializer_list<int> polygons)
{
    MarkState marks;
    int slot = 0;
    for (int p : polygons) {
        ++slot;
        marks.MarkSlots[slot].inUse = 1;
        marks.MarkSlots[slot].polygon = int16_t(p);
    }
    return marks;
}

TEST(SolverTables, MarkTargetPutsTheMarksFirstInSlotOrder)
{
    CubeModel model;
    // Slot 1 on polygon 161 (facelet 54), slot 2 on polygon 3, slot 3 on 85.
    const MarkState marks = marksOn({161, 3, 85});
    MarkTable target{};
    int markCount = 0;
    ASSERT_TRUE(buildMarkTarget(model.POLY0, marks, target, markCount));
    EXPECT_EQ(markCount, 3);
    // At home a place's position code is the number of the polygon there.
    EXPECT_EQ(target[1].code, 161);
    EXPECT_EQ(target[2].code, 3);
    EXPECT_EQ(target[3].code, 85);
    EXPECT_EQ(target[1].colour, 15);
    EXPECT_EQ(target[1].dir, 5);
    // Then the other facelets in polygon order: 4, 6, 10, ...
    EXPECT_EQ(target[4].code, 4);
    EXPECT_EQ(target[5].code, 6);
    // Polygon 161 would come last in polygon order, but slot 1 already took it, so the rows end
    // with 158.
    EXPECT_EQ(target[54].code, 158);
    for (int r = 1; r <= FaceletCount; ++r)
        EXPECT_EQ(target[r].colour, model.POLY0[target[r].code].homeColour) << r;
}

TEST(SolverTables, MarkTargetCodesAreTheCurrentPlaces)
{
    CubeModel model;
    // Polygon 3 (cubie 0, facing -z) now sits on cubie 26 facing +x.
    model.POLY0[3].x = 1;
    model.POLY0[3].y = 1;
    model.POLY0[3].z = 1;
    model.POLY0[3].dir = 2;
    MarkTable target{};
    int markCount = 0;
    ASSERT_TRUE(buildMarkTarget(model.POLY0, marksOn({3, 4}), target, markCount));
    // A place's code is six times the cubie number plus the direction, here 158. Polygon 158 is
    // still there too: two polygons on one place are not refused.
    EXPECT_EQ(target[1].code, 26 * 6 + 2);
    EXPECT_EQ(target[1].colour, 9);
}

TEST(SolverTables, MarkTargetRefusesSlotsWithoutADistinctFacelet)
{
    CubeModel model;
    MarkTable target{};
    int markCount = 0;
    // Slot 1 is good in each of these calls, so the refusal comes from slot 2.
    EXPECT_FALSE(buildMarkTarget(model.POLY0, marksOn({3, 1}), target, markCount));   // inner face
    EXPECT_FALSE(buildMarkTarget(model.POLY0, marksOn({3, 3}), target, markCount));   // same facelet twice
    EXPECT_FALSE(buildMarkTarget(model.POLY0, marksOn({3, 0}), target, markCount));
}

TEST(SolverTables, SolveAnswerLoadsTheHistoryAndReversesThePath)
{
    SolutionPathTable path{};
    path[1] = {1, -1, 1};
    path[2] = {2, 0, -1};
    path[3] = {3, 1, 1};
    path[4] = {3, 0, 1};   // stale beyond n
    HistoryRows rows{};
    takeOverSolveAnswer(path, 3, rows);
    EXPECT_EQ(rows[1], (TurnTriple{1, -1, 1}));
    EXPECT_EQ(rows[3], (TurnTriple{3, 1, 1}));
    EXPECT_EQ(path[1], (TurnTriple{3, 1, 1}));
    EXPECT_EQ(path[2], (TurnTriple{2, 0, -1}));
    EXPECT_EQ(path[3], (TurnTriple{1, -1, 1}));
    // Only the first n rows are turned round; with row 4 included, its turn would have landed in
    // path[1].
    EXPECT_EQ(path[4], (TurnTriple{3, 0, 1}));
}

TEST(SolverTables, MarkAnswerFillsTheHistoryReversedWithNegatedDirections)
{
    SolutionPathTable path{};
    path[1] = {1, -1, 1};
    path[2] = {2, 0, -1};
    HistoryRows rows{};
    takeOverMarkAnswer(path, 2, rows);
    // Last turn first with the sign flipped is the sequence that undoes the path: {2, 0, -1} is
    // taken back by {2, 0, 1} before the first turn is.
    EXPECT_EQ(rows[1], (TurnTriple{2, 0, 1}));
    EXPECT_EQ(rows[2], (TurnTriple{1, -1, -1}));
    EXPECT_EQ(path[1], (TurnTriple{1, -1, 1}));
}

} // namespace
} // namespace varnex
