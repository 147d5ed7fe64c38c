#include "model/cubemodel.h"
#include "model/marks.h"
#include "common/messages.h"
#include "turn/rotationjudge.h"
#include "turn/turnengine.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// Screen tables built by hand: drawing position j is a square of side
// 2 * half centred at (cx, cy), corners counter-clockwise from the top left
// (the winding of a face turned towards the viewer), depth z at each corner.
// Positions not built face away, so they are never hit.
struct ScreenBuilder {
    ScreenTables t;
    int next = 1;

    ScreenBuilder()
    {
        for (ScreenPolygon &p : t.ScreenPOLY)
            p.away = 1;
    }

    int square(double cx, double cy, double half, std::array<double, 4> z = {0, 0, 0, 0}, int away = 0)
    {
        const int j = next++;
        const double xs[4] = {cx - half, cx - half, cx + half, cx + half};
        const double ys[4] = {cy + half, cy - half, cy - half, cy + half};
        ScreenPolygon &p = t.ScreenPOLY[j];
        p.corners = 4;
        for (int k = 0; k < 4; ++k) {
            const int row = 4 * (j - 1) + k + 1;
            t.ScreenCOOR[row] = Vertex{0, xs[k], ys[k], z[k]};
            p.ref[k] = int16_t(row - 1);
        }
        p.away = int16_t(away);
        p.row = int16_t(j);
        return j;
    }
};

TEST(HitTest, LaterDrawnFrontFacingPolygonWins)
{
    ScreenBuilder b;
    const int back = b.square(0, 0, 10);
    const int front = b.square(5, 0, 10);
    b.square(0, 0, 3, {0, 0, 0, 0}, 1);   // drawn last but facing away
    EXPECT_EQ(hitTest(b.t, -8, 0), back);
    EXPECT_EQ(hitTest(b.t, 0, 0), front);
    EXPECT_EQ(hitTest(b.t, 40, 0), 0);
    EXPECT_EQ(hitTest(b.t, -10, 10), back);   // a corner counts as inside
    EXPECT_EQ(hitTest(b.t, -10.001, 0), 0);
}

TEST(HitTest, SharedEdgeBelongsToThePolygonDrawnLater)
{
    ScreenBuilder b;
    const int left = b.square(-5, 0, 5);
    const int rightSq = b.square(5, 0, 5);
    EXPECT_EQ(hitTest(b.t, 0, 2), rightSq);
    EXPECT_EQ(hitTest(b.t, -0.001, 2), left);
}

TEST(Readout, NormalDepthAndFormat)
{
    ScreenBuilder b;
    // The plane z = 10 + x, seen from the front.
    const int j = b.square(0, 0, 1, {9, 9, 11, 11});
    const PickNormal n = normalAndDepth(b.t, j, 0.5, -0.25);
    EXPECT_NEAR(n.nx, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n.ny, 0, 1e-12);
    EXPECT_NEAR(n.nz, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n.depth, 10.5, 1e-12);
    EXPECT_EQ(firstReadout(n, j, 0.5, -0.25),
              QStringLiteral("normal vector [nx=-0.707], [ny=0.000], [nz=0.707] : No.1 [polygon=162], "
                             "[x=0.5], [y=-0.3], [z=10.5]"));
    EXPECT_EQ(secondReadout(n, 162, 12, 3.04), QStringLiteral(" : No.2 [polygon=1], [x=12.0], [y=3.0], [z=10.5]"));
}

TEST(Readout, DegenerateAndEdgeOnPolygonsReadTheFirstCornerDepth)
{
    ScreenBuilder b;
    const int flat = b.square(0, 0, 0, {4, 4, 4, 4});   // all corners in one point
    const PickNormal zero = normalAndDepth(b.t, flat, 0, 0);
    EXPECT_EQ(zero.nx, 0);
    EXPECT_EQ(zero.nz, 0);
    EXPECT_EQ(zero.depth, 4);

    ScreenBuilder e;
    const int j = e.square(0, 0, 1);
    // Turn it edge-on: corners 1 and 2 share x and y with 4 and 3 and only differ in depth.
    e.t.ScreenCOOR[3] = Vertex{0, 1, -1, 0};
    e.t.ScreenCOOR[4] = Vertex{0, 1, 1, 0};
    e.t.ScreenCOOR[1] = Vertex{0, 1, 1, 7};
    e.t.ScreenCOOR[2] = Vertex{0, 1, -1, 7};
    const PickNormal edgeOn = normalAndDepth(e.t, j, 1, 0);
    EXPECT_NEAR(std::abs(edgeOn.nx), 1, 1e-12);
    EXPECT_EQ(edgeOn.nz, 0);
    EXPECT_EQ(edgeOn.depth, 7);
}

// The facelet of face `dir` at in-plane offsets (u, v) as a screen polygon:
// only the model position and face direction matter to the turn choice.
ScreenPolygon facelet(int dir, int u, int v)
{
    ScreenPolygon p;
    p.dir = int16_t(dir);
    const int axis = faceAxis(dir);
    const int sign = faceSign(dir);
    int pos[4] = {0, 0, 0, 0};
    pos[axis] = sign;
    pos[axis == 1 ? 2 : 1] = u;
    pos[axis == 3 ? 2 : 3] = v;
    p.x = int16_t(pos[1]);
    p.y = int16_t(pos[2]);
    p.z = int16_t(pos[3]);
    return p;
}

TEST(ChooseTurn, FirstFaceletMovesTowardsTheSecondOnEveryFace)
{
    setInternalErrorsThrow(true);
    for (int dir = 1; dir <= 6; ++dir)
        for (int u1 = -1; u1 <= 1; ++u1)
            for (int v1 = -1; v1 <= 1; ++v1)
                for (int u2 = -1; u2 <= 1; ++u2)
                    for (int v2 = -1; v2 <= 1; ++v2) {
                        const ScreenPolygon p1 = facelet(dir, u1, v1);
                        const ScreenPolygon p2 = facelet(dir, u2, v2);
                        SCOPED_TRACE(testing::Message() << "face " << dir << " (" << u1 << "," << v1 << ") -> ("
                                                        << u2 << "," << v2 << ")");
                        TurnTriple t;
                        const bool chosen = chooseTurn(dir, p1, p2, t);
                        const bool line = (u1 == u2) != (v1 == v2);
                        ASSERT_EQ(chosen, line);
                        if (!chosen)
                            continue;
                        // Apply the chosen quarter turn to the first facelet's
                        // cubie in a real model: it must move towards the second.
                        CubeModel m;
                        const int p = 6 * cubieIndex(p1.x, p1.y, p1.z) + dir;
                        ASSERT_EQ(t.layer, m.POLY0[p].pos(t.axis));
                        ASSERT_EQ(t.layer, t.axis == 1 ? p2.x : t.axis == 2 ? p2.y : p2.z);
                        ASSERT_NE(t.axis, faceAxis(dir));
                        rotationset(m, t.axis, t.layer, t.direction, 90);
                        const int dx = m.POLY0[p].x - p1.x, dy = m.POLY0[p].y - p1.y, dz = m.POLY0[p].z - p1.z;
                        const int towards = dx * (p2.x - p1.x) + dy * (p2.y - p1.y) + dz * (p2.z - p1.z);
                        ASSERT_GT(towards, 0);
                    }
    setInternalErrorsThrow(false);
}

TEST(ChooseTurn, FaceDirectionOutsideTheTableIsAnInternalError)
{
    setInternalErrorsThrow(true);
    TurnTriple t;
    try {
        chooseTurn(7, facelet(1, 0, 0), facelet(1, 1, 0), t);
        ADD_FAILURE() << "no error";
    } catch (const InternalError &e) {
        EXPECT_EQ(e.place, QStringLiteral("rotation_judge"));
    }
    setInternalErrorsThrow(false);
}

// The nine facelets of the +z face in a home view: position (x, y) drawn
// as a square of side 20 at (20x, 20y), drawing position 1 + 3(x+1) + (y+1).
ScreenBuilder plusZFace()
{
    ScreenBuilder b;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            const int j = b.square(20 * x, 20 * y, 10, {60, 60, 60, 60});
            ScreenPolygon &p = b.t.ScreenPOLY[j];
            p.x = int16_t(x);
            p.y = int16_t(y);
            p.z = 1;
            p.dir = 1;
            p.row = int16_t(6 * cubieIndex(x, y, 1) + 1);
        }
    return b;
}

TEST(RotationJudge, PicksOnTheFrontFace)
{
    const ScreenBuilder b = plusZFace();
    struct Case {
        double x1, y1, x2, y2;
        int result;
        TurnTriple turn;
    };
    const Case cases[] = {
        {-20, 20, 20, 20, 0, {2, 1, 1}},     // top row, left to right
        {20, 20, -20, 20, 0, {2, 1, -1}},    // and back
        {-20, 20, -20, -20, 0, {1, -1, 1}},  // left column downwards
        {-20, 20, 20, -20, 1, {}},           // diagonal
        {0, 0, 0, 0, 2, {}},                 // the same facelet twice
        {0, 0, 100, 100, 1, {}},             // second pick on the background
        {100, 0, 0, 0, 1, {}},               // first pick on the background
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        const JudgeOutcome o = rotationjudge(b.t, c.x1, c.y1, c.x2, c.y2, false);
        EXPECT_EQ(o.result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(o.turn, c.turn);
        }
        EXPECT_TRUE(o.toolTip.isEmpty());
    }
}

TEST(RotationJudge, ToolTipShowsTheReadoutsOfWhatWasHit)
{
    ScreenBuilder b = plusZFace();
    const JudgeOutcome both = rotationjudge(b.t, -20, 20, 20, 20, true);
    EXPECT_EQ(both.toolTip, QStringLiteral("normal vector [nx=0.000], [ny=0.000], [nz=1.000] : No.1 [polygon=160], "
                                           "[x=-20.0], [y=20.0], [z=60.0] : No.2 [polygon=154], [x=20.0], "
                                           "[y=20.0], [z=60.0]"));
    const JudgeOutcome firstOnly = rotationjudge(b.t, -20, 20, 200, 20, true);
    EXPECT_EQ(firstOnly.result, 1);
    EXPECT_EQ(firstOnly.toolTip, both.toolTip.left(both.toolTip.indexOf(QStringLiteral(" : No.2"))));
    const JudgeOutcome none = rotationjudge(b.t, 200, 20, -20, 20, true);
    EXPECT_EQ(none.result, 1);
    EXPECT_TRUE(none.toolTip.isEmpty());
}

TEST(RotationJudge, DifferentFacesOrTheSameSpotGiveNoTurn)
{
    ScreenBuilder b = plusZFace();
    b.t.ScreenPOLY[9].dir = 2;   // the top right facelet now on +x
    EXPECT_EQ(rotationjudge(b.t, -20, 20, 20, 20, false).result, 1);
    // A hidden inner face drawn on top at the same model position (x, y).
    ScreenBuilder c = plusZFace();
    const int inner = c.square(20, 20, 10);
    c.t.ScreenPOLY[inner].x = -1;
    c.t.ScreenPOLY[inner].y = 1;
    c.t.ScreenPOLY[inner].z = 0;
    c.t.ScreenPOLY[inner].dir = 1;
    EXPECT_EQ(rotationjudge(c.t, -20, 20, 20, 20, false).result, 1);
}

TEST(MarkToggle, SlotsColoursAndReuse)
{
    CubeModel m;
    MarkState marks;
    const int a = m.faceletPolygon(1), b = m.faceletPolygon(2), c = m.faceletPolygon(3), d = m.faceletPolygon(4);
    toggleMark(m.POLY0, marks, a);
    EXPECT_EQ(m.POLY0[a].colour, 1);
    EXPECT_FALSE(marks.firstTwoInUse());
    toggleMark(m.POLY0, marks, b);
    toggleMark(m.POLY0, marks, c);
    EXPECT_EQ(m.POLY0[b].colour, 11);
    EXPECT_EQ(m.POLY0[c].colour, 4);
    EXPECT_TRUE(marks.firstTwoInUse());
    toggleMark(m.POLY0, marks, a);   // unmark the first
    EXPECT_EQ(m.POLY0[a].colour, m.POLY0[a].homeColour);
    EXPECT_FALSE(marks.firstTwoInUse());
    toggleMark(m.POLY0, marks, d);   // takes slot 1 again
    EXPECT_EQ(m.POLY0[d].colour, 1);
    EXPECT_EQ(marks.MarkSlots[1].polygon, d);
    EXPECT_TRUE(marks.firstTwoInUse());
}

TEST(MarkToggle, NoFreeSlotChangesNothing)
{
    CubeModel m;
    MarkState marks;
    for (int f = 1; f <= FaceletCount; ++f)
        toggleMark(m.POLY0, marks, m.faceletPolygon(f));
    // Every slot is taken by a facelet; an inner face finds none.
    const PolygonTable before = m.POLY0;
    toggleMark(m.POLY0, marks, 1);
    EXPECT_EQ(m.POLY0[1].colour, before[1].colour);
    for (int s = 1; s <= FaceletCount; ++s)
        EXPECT_EQ(marks.MarkSlots[s].polygon, m.faceletPolygon(s));
}

} // namespace
} // namespace varnex
