/*
 * Checks the rotation maths behind the view: helpers that turn directions and matrices into
 * angles, and operations that turn the vertex table together with the axis frames. COORset puts
 * fresh vertices into COOR, and globalset2 then applies ViewAxes to them, so it must follow a
 * COORset or earlier turns would count twice. viewTurn keeps COOR and ViewAxes in step, while
 * localset also carries LocalAxes and the reference points. Tables and matrices are indexed from
 * 1.
 */
#include "view/orientation.h"

#include "common/messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnex {
namespace {

// Rounding leaves a cosine of 90 degrees near 6e-17 instead of 0, so turned values are compared
// within a tolerance.
constexpr double Eps = 1e-9;

// The throw setting outlives a single test, so TearDown switches it off again. Otherwise later
// tests would also get exceptions.
class ThrowingInternalErrors : public ::testing::Test {
protected:
    void SetUp() override { setInternalErrorsThrow(true); }
    void TearDown() override { setInternalErrorsThrow(false); }
};

ViewState homeView()
{
    ViewState v;
    v.ViewCenter = 256.5;
    v.CubieUnit = 18;
    v.UnitFloor = 9;
    v.UnitCeiling = 18;
    // Comes after the sizes are set, because the reference points are measured in CubieUnit: one
    // of them is checked at three units below.
    v.resetReferencePoints();
    return v;
}

// The row index comes first, so column c holds the place to which axis c is carried.
void expectColumn(const Matrix &m, int c, double x, double y, double z)
{
    EXPECT_NEAR(m[1][c], x, Eps) << "column " << c;
    EXPECT_NEAR(m[2][c], y, Eps) << "column " << c;
    EXPECT_NEAR(m[3][c], z, Eps) << "column " << c;
}

TEST(AngleHelpers, LatitudeAndLongitude)
{
    // Latitude rises towards +y and longitude turns from +z towards +x, so (1, 0, 1) lies at 0 and
    // 45. On the y axis, and for the zero vector, longitude is 0.
    struct Case { double x, y, z, lat, lon; };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0, 0, -1, 0, 180},
        {-1, 0, -1, 0, -135},
        {1, 0, 0, 0, 90},
        {-1, 0, 0, 0, -90},
        {0, 1, 0, 90, 0},
        {0, -2, 0, -90, 0},
        {1, 0, 1, 0, 45},
        {1, 0, -1, 0, 135},
        {0, 1, 1, 45, 0},
    };
    for (const Case &c : cases) {
        // No row expects -1, so an output that is left unwritten fails the check.
        double lat = -1, lon = -1;
        XYZ2LATLON(c.x, c.y, c.z, lat, lon);
        EXPECT_NEAR(lat, c.lat, Eps) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(lon, c.lon, Eps) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(AngleHelpers, ArcSineAndCosineClampAtTheEnds)
{
    EXPECT_EQ(Acos(0), Pi / 2);
    // Rounding can push a cosine slightly past 1, where the library function returns NaN. Clamping
    // yields the end value instead.
    EXPECT_EQ(Acos(1.0000001), 0);
    EXPECT_EQ(Acos(1), 0);
    EXPECT_EQ(Acos(-2), Pi);
    EXPECT_NEAR(Acos(0.5), Pi / 3, Eps);
    EXPECT_NEAR(Acos(-0.5), 2 * Pi / 3, Eps);
    EXPECT_EQ(Asin(1), Pi / 2);
    EXPECT_EQ(Asin(5), Pi / 2);
    EXPECT_EQ(Asin(-1), -Pi / 2);
    EXPECT_NEAR(Asin(0.5), Pi / 6, Eps);
    EXPECT_EQ(Pi, 4 * std::atan(1.0));
}

TEST(AngleHelpers, IncsetOfTheIdentityIsZero)
{
    double lat = -1, lon = -1, inc = -1;
    INCset(ViewState::identity(), lat, lon, inc);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(inc, 0);
}

TEST(AngleHelpers, IncsetGivesTheTurnAboutTheViewingAxis)
{
    ViewState v = homeView();
    axisset(v, 3, 30);
    double lat, lon, inc;
    INCset(v.ViewAxes, lat, lon, inc);
    EXPECT_NEAR(lat, 0, Eps);
    EXPECT_NEAR(lon, 0, Eps);
    EXPECT_NEAR(inc, 30, Eps);
    // Turns add up: 30 and then -60 leave -30, which is reported as 330, not as a negative angle.
    axisset(v, 3, -60);
    INCset(v.ViewAxes, lat, lon, inc);
    EXPECT_NEAR(inc, 330, Eps);
}

TEST(AngleHelpers, CdnConvTurnsAboutAnAxisAndNormalisesIt)
{
    // The point is turned in place, and the axis is also passed by reference: its length of 5 must
    // come back as 1.
    double x = 1, y = 0, z = 0, ux = 0, uy = 0, uz = 5;
    Cdn_conv(x, y, z, 90, ux, uy, uz);
    EXPECT_NEAR(x, 0, Eps);
    EXPECT_NEAR(y, 1, Eps);
    EXPECT_NEAR(z, 0, Eps);
    EXPECT_EQ(uz, 1);
    // About the diagonal, 120 degrees carries x to y.
    double a = 1, b = 0, c = 0, dx = 1, dy = 1, dz = 1;
    Cdn_conv(a, b, c, 120, dx, dy, dz);
    EXPECT_NEAR(a, 0, Eps);
    EXPECT_NEAR(b, 1, Eps);
    EXPECT_NEAR(c, 0, Eps);
    EXPECT_NEAR(dx, 1 / std::sqrt(3.0), Eps);
}

TEST(ViewOrientation, GlobalsetTwoOfTheIdentityLeavesTheModel)
{
    CubeModel m;
    const ViewState v = homeView();
    m.COORset();
    globalset2(m, v);
    // Exact equality is intended, since multiplying by ones and zeros and adding brings in no
    // rounding.
    for (int r = 1; r <= VertexCount; ++r) {
        EXPECT_EQ(m.COOR[r].x, m.COOR0[r].x);
        EXPECT_EQ(m.COOR[r].y, m.COOR0[r].y);
        EXPECT_EQ(m.COOR[r].z, m.COOR0[r].z);
        EXPECT_EQ(m.COOR[r].ridge, m.COOR0[r].ridge);
    }
}

TEST(ViewOrientation, AxissetQuarterTurnAboutX)
{
    ViewState v = homeView();
    axisset(v, 1, 90);
    expectColumn(v.ViewAxes, 1, 1, 0, 0);
    expectColumn(v.ViewAxes, 2, 0, 0, 1);
    expectColumn(v.ViewAxes, 3, 0, -1, 0);
    expectColumn(v.LocalAxes, 2, 0, 1, 0);   // only ViewAxes turns
}

TEST(ViewOrientation, GlobalsetTwoAppliesViewAxes)
{
    // After any sequence of view turns, globalset2 of a fresh copy gives the
    // same view-space vertices as turning COOR along: ViewAxes x model.
    CubeModel m;
    ViewState v = homeView();
    m.COORset();
    // Mixed axes and uneven angles, because turns about different axes do not commute and a
    // product taken in the wrong order would show.
    const struct { int axis; double angle; } turns[] = {{2, -17.3}, {1, 6.7}, {3, 33}, {1, -120}, {2, 95}};
    for (const auto &t : turns)
        viewTurn(m, v, t.axis, t.angle);
    // Copied now, because the COORset that follows overwrites the vertices turned step by step.
    const VertexTable turned = m.COOR;
    m.COORset();
    globalset2(m, v);
    for (int r = 1; r <= VertexCount; ++r) {
        const Vertex &p = m.COOR0[r];
        const double ex = v.ViewAxes[1][1] * p.x + v.ViewAxes[1][2] * p.y + v.ViewAxes[1][3] * p.z;
        const double ey = v.ViewAxes[2][1] * p.x + v.ViewAxes[2][2] * p.y + v.ViewAxes[2][3] * p.z;
        const double ez = v.ViewAxes[3][1] * p.x + v.ViewAxes[3][2] * p.y + v.ViewAxes[3][3] * p.z;
        EXPECT_NEAR(m.COOR[r].x, ex, 1e-9);
        EXPECT_NEAR(m.COOR[r].y, ey, 1e-9);
        EXPECT_NEAR(m.COOR[r].z, ez, 1e-9);
        EXPECT_NEAR(m.COOR[r].x, turned[r].x, 1e-9);
        EXPECT_NEAR(m.COOR[r].z, turned[r].z, 1e-9);
    }
}

TEST(ViewOrientation, LocalsetQuarterTurnAboutX)
{
    CubeModel m;
    ViewState v = homeView();
    m.COORset();
    // The old axes and the old point are copied before the turn, since localset changes the view
    // in place.
    const Matrix refAxes = v.RefAxes;
    const Point3 a11 = v.RefPointsA[1][1];
    localset(m, v, 1, 90);
    // (x, y, z) -> (x, -z, y): vertex row 1 at (-3, -1, -1) goes to (-3, 1, -1).
    EXPECT_NEAR(m.COOR[1].x, -3, Eps);
    EXPECT_NEAR(m.COOR[1].y, 1, Eps);
    EXPECT_NEAR(m.COOR[1].z, -1, Eps);
    // Both frames start as the identity, so the same quarter turn must leave them equal.
    for (const Matrix *t : {&v.ViewAxes, &v.LocalAxes}) {
        expectColumn(*t, 1, 1, 0, 0);
        expectColumn(*t, 2, 0, 0, 1);
        expectColumn(*t, 3, 0, -1, 0);
    }
    // RefAxes stays exactly as it was, although the reference points move with the turn.
    EXPECT_EQ(v.RefAxes, refAxes);
    EXPECT_NEAR(v.RefPointsA[1][1].x, a11.x, Eps);
    EXPECT_NEAR(v.RefPointsA[1][1].y, -a11.z, Eps);
    EXPECT_NEAR(v.RefPointsA[1][1].z, a11.y, Eps);
    // The new y is the old z negated, so this point started at z of three units.
    EXPECT_NEAR(v.RefPointsB[2][8].y, -v.CubieUnit * 3, Eps);
}

TEST(ViewOrientation, TurnAndInverseRestoreEveryTable)
{
    CubeModel m;
    ViewState v = homeView();
    m.COORset();
    viewTurn(m, v, 2, -17);
    localset(m, v, 1, 90);   // some state that is not the identity
    // Taken after two turns, so the comparison starts from a state where the frames differ from
    // the identity and from each other.
    const CubeModel before = m;
    const ViewState vBefore = v;
    for (int axis = 1; axis <= 3; ++axis) {
        viewTurn(m, v, axis, 37.5);
        viewTurn(m, v, axis, -37.5);
        localset(m, v, axis, 90);
        localset(m, v, axis, -90);
    }
    for (int r = 1; r <= VertexCount; ++r) {
        EXPECT_NEAR(m.COOR[r].x, before.COOR[r].x, 1e-9);
        EXPECT_NEAR(m.COOR[r].y, before.COOR[r].y, 1e-9);
        EXPECT_NEAR(m.COOR[r].z, before.COOR[r].z, 1e-9);
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            // Entries of a rotation matrix never exceed 1 in size, so they get a tighter bound
            // than the points, which run to dozens of units.
            EXPECT_NEAR(v.ViewAxes[r][c], vBefore.ViewAxes[r][c], 1e-12);
            EXPECT_NEAR(v.LocalAxes[r][c], vBefore.LocalAxes[r][c], 1e-12);
            EXPECT_NEAR(v.RefAxes[r][c], vBefore.RefAxes[r][c], 1e-12);
        }
    for (int set = 1; set <= 2; ++set) {
        for (int p = 1; p <= 2; ++p) {
            EXPECT_NEAR(v.RefPointsA[set][p].x, vBefore.RefPointsA[set][p].x, 1e-9);
            EXPECT_NEAR(v.RefPointsA[set][p].y, vBefore.RefPointsA[set][p].y, 1e-9);
            EXPECT_NEAR(v.RefPointsA[set][p].z, vBefore.RefPointsA[set][p].z, 1e-9);
        }
        for (int p = 1; p <= 8; ++p) {
            EXPECT_NEAR(v.RefPointsB[set][p].x, vBefore.RefPointsB[set][p].x, 1e-9);
            EXPECT_NEAR(v.RefPointsB[set][p].y, vBefore.RefPointsB[set][p].y, 1e-9);
            EXPECT_NEAR(v.RefPointsB[set][p].z, vBefore.RefPointsB[set][p].z, 1e-9);
        }
    }
}

TEST_F(ThrowingInternalErrors, WrongAxesAreInternalErrors)
{
    CubeModel m;
    ViewState v = homeView();
    // Returns the place named by the error, or a null string when nothing was thrown, which
    // matches none of the expected names.
    const auto placeOf = [](auto call) {
        try {
            call();
        } catch (const InternalError &e) {
            return e.place;
        }
        return QString();
    };
    // Valid axes are 1 to 3. The calls use 0, 4 and -1 to cover both sides, and the expected
    // places are the names carried by the errors, not those of the functions.
    EXPECT_EQ(placeOf([&] { globalset(m, v, 0, 1); }), QStringLiteral("global_pos_set"));
    EXPECT_EQ(placeOf([&] { axisset(v, 4, 1); }), QStringLiteral("axis_set"));
    EXPECT_EQ(placeOf([&] { RAXRNVset(v, -1, 1); }), QStringLiteral("RAX_RNV_set"));
    EXPECT_EQ(placeOf([&] { localset(m, v, 0, 90); }), QStringLiteral("local_pos_set"));
}

} // namespace
} // namespace varnex
