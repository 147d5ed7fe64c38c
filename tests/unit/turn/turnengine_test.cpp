/*
 * Checks the two halves of a layer turn: rotationset, which moves polygons to new positions and
 * directions in quarter turns, and rotation2set, which turns the vertices in COOR0 by small
 * angles. Expected results come from quarterTurn, an integer rotation written independently of the
 * engine, and from outward, which gives a face direction as a unit vector. Most tests run through
 * all layer turns on a fresh model. One applies both halves in sequence and checks that vertices
 * and polygons still agree, and the last ones cover an empty layer and wrong arguments.
 */
#include "model/cubemodel.h"
#include "common/messages.h"
#include "turn/turnengine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace varnex {
namespace {

struct Vec {
    int x, y, z;
    // Axes count from 1 as in the engine; whatever is not 1 or 2 gives z.
    int &at(int axis) { return axis == 1 ? x : axis == 2 ? y : z; }
    friend bool operator==(const Vec &, const Vec &) = default;
};

Vec outward(int dir)
{
    // Indexed by direction 1 to 6: +z, +x, -z, -x, +y, -y. Entry 0 only fills the unused place.
    constexpr Vec v[7] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    return v[dir];
}

// A quarter turn about `axis`, right-handed, by direction * 90 degrees,
// written out from the pair each axis turns: (y, z), (z, x), (x, y).
Vec quarterTurn(Vec v, int axis, int direction)
{
    const int a = axis == 1 ? 2 : axis == 2 ? 3 : 1;
    const int c = axis == 1 ? 3 : axis == 2 ? 1 : 2;
    // Both values are read before either is written, as each new one needs the other's old one.
    // For +y about axis 1 with direction 1, va = 1 and vc = 0 give y = 0 and z = 1, which is +z.
    const int va = v.at(a), vc = v.at(c);
    v.at(a) = -direction * vc;
    v.at(c) = direction * va;
    return v;
}

// Three axes, three layers and two directions give 18 turns, middle layers included.
std::vector<TurnTriple> allTurns()
{
    std::vector<TurnTriple> turns;
    for (int16_t axis = 1; axis <= 3; ++axis)
        for (int16_t layer = -1; layer <= 1; ++layer)
            for (int16_t direction : {int16_t(-1), int16_t(1)})
                turns.push_back({axis, layer, direction});
    return turns;
}

bool samePolygons(const PolygonTable &a, const PolygonTable &b)
{
    // Rows count from 1. homeColour is not compared, so equal here means the same position,
    // direction, colour and corners.
    for (int i = 1; i <= PolygonCount; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z || a[i].dir != b[i].dir
            || a[i].colour != b[i].colour || a[i].ref != b[i].ref)
            return false;
    return true;
}

// The throwing switch is global: it is set so that a wrong call surfaces as an exception, and
// reset after each test so that it does not leak into others.
class TurnEngine : public ::testing::Test {
protected:
    void SetUp() override { setInternalErrorsThrow(true); }
    void TearDown() override { setInternalErrorsThrow(false); }
};

TEST_F(TurnEngine, FaceRotationTableTurnsTheOutwardDirection)
{
    for (int axis = 1; axis <= 3; ++axis)
        for (int direction : {-1, 1})
            for (int face = 1; face <= 6; ++face) {
                const Vec turned = quarterTurn(outward(face), axis, direction);
                const int result = facerotationset(axis, direction, face);
                EXPECT_EQ(outward(result), turned) << axis << " " << direction << " " << face;
            }
}

TEST_F(TurnEngine, FourQuarterTurnsAndTheInverseRestoreTheModel)
{
    const CubeModel home;
    for (const TurnTriple &t : allTurns()) {
        SCOPED_TRACE(testing::Message() << t.axis << "," << t.layer << "," << t.direction);
        CubeModel m;
        for (int k = 0; k < 4; ++k) {
            rotationset(m, t.axis, t.layer, t.direction, 90);
            // Equality must hold after the fourth turn and fail after the first three, so a turn
            // that does nothing is caught too.
            EXPECT_EQ(samePolygons(m.POLY0, home.POLY0), k == 3);
        }
        rotationset(m, t.axis, t.layer, t.direction, 90);
        rotationset(m, t.axis, t.layer, -t.direction, 90);
        EXPECT_TRUE(samePolygons(m.POLY0, home.POLY0));
    }
}

TEST_F(TurnEngine, QuarterTurnMovesEveryPolygonOfTheLayerInnerFacesIncluded)
{
    for (const TurnTriple &t : allTurns()) {
        SCOPED_TRACE(testing::Message() << t.axis << "," << t.layer << "," << t.direction);
        CubeModel m;
        const PolygonTable before = m.POLY0;
        rotationset(m, t.axis, t.layer, t.direction, 90);
        for (int i = 1; i <= PolygonCount; ++i) {
            const PolygonRow &b = before[i];
            const PolygonRow &a = m.POLY0[i];
            Vec expected{b.x, b.y, b.z};
            int expectedDir = b.dir;
            // The layer is judged by the position before the turn. Polygons outside it keep their
            // expected position and direction, so a stray move fails as well.
            if (b.pos(t.axis) == t.layer) {
                expected = quarterTurn(expected, t.axis, t.direction);
                expectedDir = facerotationset(t.axis, t.direction, b.dir);
            }
            ASSERT_EQ((Vec{a.x, a.y, a.z}), expected) << "polygon " << i;
            ASSERT_EQ(a.dir, expectedDir) << "polygon " << i;
            // Colours belong to the polygon and travel with it; a turn changes where a row is, not
            // what colour it has.
            ASSERT_EQ(a.colour, b.colour);
            ASSERT_EQ(a.homeColour, b.homeColour);
        }
    }
}

TEST_F(TurnEngine, MiddleLayerKeepsTheCentreCubieButTurnsItsFaces)
{
    CubeModel m;
    rotationset(m, 1, 0, 1, 90);
    for (int d = 1; d <= 6; ++d) {
        // Cubie 13 is the one at (0, 0, 0), and its six faces are rows 79 to 84.
        const PolygonRow &p = m.POLY0[6 * 13 + d];
        EXPECT_EQ((Vec{p.x, p.y, p.z}), (Vec{0, 0, 0}));
        EXPECT_EQ(p.dir, facerotationset(1, 1, d));
    }
    // +y went to +z, as the table says.
    EXPECT_EQ(m.POLY0[6 * 13 + 5].dir, 1);
}

TEST_F(TurnEngine, NineTenDegreeStepsTurnTheLayerGeometry)
{
    for (const TurnTriple &t : allTurns()) {
        SCOPED_TRACE(testing::Message() << t.axis << "," << t.layer << "," << t.direction);
        CubeModel m;
        const VertexTable home = m.COOR0;
        // Nine steps of 10 degrees make the quarter turn that quarterTurn gives exactly.
        for (int k = 0; k < 9; ++k)
            rotation2set(m, t.axis, t.layer, t.direction, 10);
        for (int n = 0; n < 27; ++n) {
            // Unpacks the cubie number, with z changing fastest and x slowest: n = 5 gives x = 0 -
            // 1 = -1, y = 1 - 1 = 0, z = 2 - 1 = 1.
            const int gx = n / 9 - 1, gy = n / 3 % 3 - 1, gz = n % 3 - 1;
            const int g[4] = {0, gx, gy, gz};
            const bool inLayer = g[t.axis] == t.layer;
            // Each cubie owns eight vertices of its own in a row, so cubie 0 has 1 to 8 and cubie
            // 26 has 209 to 216.
            for (int v = 8 * n + 1; v <= 8 * n + 8; ++v) {
                const Vertex &h = home[v];
                const Vec exact = inLayer ? quarterTurn(Vec{int(h.x), int(h.y), int(h.z)}, t.axis, t.direction)
                                          : Vec{int(h.x), int(h.y), int(h.z)};
                const Vertex &got = m.COOR0[v];
                // Turned vertices gather rounding errors over nine steps and get a tolerance;
                // those outside the layer must keep their exact values.
                if (inLayer) {
                    EXPECT_NEAR(got.x, exact.x, 1e-9) << "vertex " << v;
                    EXPECT_NEAR(got.y, exact.y, 1e-9) << "vertex " << v;
                    EXPECT_NEAR(got.z, exact.z, 1e-9) << "vertex " << v;
                } else {
                    EXPECT_EQ(got.x, h.x);
                    EXPECT_EQ(got.y, h.y);
                    EXPECT_EQ(got.z, h.z);
                }
                EXPECT_EQ(got.ridge, h.ridge);
            }
        }
    }
}

TEST_F(TurnEngine, GeometryAndPositionsAgreeAfterAnimatedTurns)
{
    // The animation turns COOR0, rotationset then moves the polygons: each
    // polygon's corners must lie around its new cubie position, facing its
    // new direction.
    CubeModel m;
    // The axes are mixed so that later turns act on cubies that earlier ones have already moved.
    const TurnTriple turns[] = {{1, 1, 1}, {2, -1, -1}, {3, 0, 1}, {2, 1, 1}, {1, 0, -1}};
    for (const TurnTriple &t : turns) {
        for (int k = 0; k < 9; ++k)
            rotation2set(m, t.axis, t.layer, t.direction, 10);
        rotationset(m, t.axis, t.layer, t.direction, 90);
    }
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = m.POLY0[i];
        double c[4] = {0, 0, 0, 0};
        // Averages the four corners to the face's centre; ref counts from 0, the vertex table from
        // 1.
        for (int k = 0; k < 4; ++k)
            for (int axis = 1; axis <= 3; ++axis)
                c[axis] += m.COOR0[p.ref[k] + 1].coord(axis) / 4;
        const Vec out = outward(p.dir);
        // Cubie centres are 2 apart and a face lies 1 further out: a polygon at x = 1 facing +x
        // has its centre at 2 + 1 = 3.
        EXPECT_NEAR(c[1], 2 * p.x + out.x, 1e-9) << "polygon " << i;
        EXPECT_NEAR(c[2], 2 * p.y + out.y, 1e-9) << "polygon " << i;
        EXPECT_NEAR(c[3], 2 * p.z + out.z, 1e-9) << "polygon " << i;
    }
}

TEST_F(TurnEngine, LayerThatNoPolygonHasChangesNothing)
{
    CubeModel m;
    const CubeModel home;
    // Layer 5 is outside -1 to 1 but is not an error: it matches no polygon, so both calls must
    // return without changing anything.
    rotationset(m, 2, 5, 1, 90);
    rotation2set(m, 2, 5, 1, 10);
    EXPECT_TRUE(samePolygons(m.POLY0, home.POLY0));
    for (int v = 1; v <= VertexCount; ++v)
        EXPECT_EQ(m.COOR0[v].x, home.COOR0[v].x);
}

TEST_F(TurnEngine, WrongArgumentsAreInternalErrors)
{
    struct Case {
        bool geometric;
        int axis, layer, direction;
        const char *place;
    };
    // Each row has one wrong value, either an axis outside 1 to 3 or a direction other than -1 and
    // 1. The place text tells which of the two functions raised the error.
    const Case cases[] = {
        {false, 0, 1, 1, "rotation_set"},  {false, 4, 1, 1, "rotation_set"}, {false, 1, 1, 2, "rotation_set"},
        {true, 0, 1, 1, "rotation2_set"},  {true, 1, 0, 0, "rotation2_set"},
    };
    for (const Case &c : cases) {
        CubeModel m;
        try {
            if (c.geometric)
                rotation2set(m, c.axis, c.layer, c.direction, 10);
            else
                rotationset(m, c.axis, c.layer, c.direction, 90);
            // Reached only if the call returned without throwing. It records the failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "no error for " << c.axis << "," << c.layer << "," << c.direction;
        } catch (const InternalError &e) {
            EXPECT_EQ(e.place.toStdString(), c.place);
        }
    }
    // The arguments are axis, direction and face, and the wrong one moves along: axis 0, then
    // direction 0, then face 7.
    for (const auto &bad : {std::array<int, 3>{0, 1, 1}, {1, 0, 1}, {1, 1, 7}}) {
        try {
            facerotationset(bad[0], bad[1], bad[2]);
            ADD_FAILURE() << "no error";
        } catch (const InternalError &e) {
            EXPECT_EQ(e.place, QStringLiteral("face_rotation_set"));
        }
    }
}

} // namespace
} // namespace varnex
