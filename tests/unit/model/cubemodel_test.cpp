#include "model/cubemodel.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(CubeModel, VertexRowsOfTheFirstCubie)
{
    const CubeModel m;
    struct Row { int row; double ridge, x, y, z; };
    // Row 1 lies on the plane x = -3 only; row 2 on no outer plane; row 8 is the corner.
    const Row rows[] = {{1, 0, -3, -1, -1}, {2, 0, -1, -1, -1}, {8, 1, -3, -3, -3}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(m.COOR0[r.row].ridge, r.ridge);
        EXPECT_EQ(m.COOR0[r.row].x, r.x);
        EXPECT_EQ(m.COOR0[r.row].y, r.y);
        EXPECT_EQ(m.COOR0[r.row].z, r.z);
    }
}

TEST(CubeModel, PolygonCornersAndColours)
{
    const CubeModel m;
    EXPECT_EQ(m.POLY0[1].ref, (std::array<int16_t, 4>{0, 4, 5, 1}));
    EXPECT_EQ(m.POLY0[162].ref, (std::array<int16_t, 4>{212, 215, 214, 213}));
    EXPECT_EQ(m.POLY0[1].colour, 8);    // inner face of cubie 0
    EXPECT_EQ(m.POLY0[3].colour, 9);    // facelet 1, -z
    EXPECT_EQ(m.faceletPolygon(1), 3);
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(m.POLY0[6 * 13 + d].homeColour, 8) << "centre cubie face " << d;
}

TEST(CubeModel, FaceletTableMatchesPolygonOrder)
{
    const CubeModel m;
    struct Spot { int facelet, polygon, x, y, z, dir; };
    const Spot spots[] = {{1, 3, -1, -1, -1, 3}, {11, 28, -1, 0, 0, 4}, {28, 85, 0, 0, 1, 1},
                          {31, 101, 0, 1, 0, 5}, {54, 161, 1, 1, 1, 5}};
    for (const Spot &sp : spots) {
        SCOPED_TRACE(sp.facelet);
        EXPECT_EQ(m.faceletPolygon(sp.facelet), sp.polygon);
        EXPECT_EQ(m.SolveFacelets[sp.facelet], (Facelet{int16_t(sp.x), int16_t(sp.y), int16_t(sp.z), int16_t(sp.dir)}));
    }
    int facelets = 0;
    for (int p = 1; p <= PolygonCount; ++p)
        facelets += m.POLY0[p].isFacelet() ? 1 : 0;
    EXPECT_EQ(facelets, FaceletCount);
}

TEST(CubeModel, RidgeFlagsMarkThePuzzleEdges)
{
    const CubeModel m;
    int ridges = 0;
    for (int v = 1; v <= VertexCount; ++v) {
        const Vertex &p = m.COOR0[v];
        const int outer = (std::abs(p.x) == 3) + (std::abs(p.y) == 3) + (std::abs(p.z) == 3);
        EXPECT_EQ(p.ridge, outer >= 2 ? 1 : 0) << "vertex " << v;
        ridges += int(p.ridge);
    }
    // A corner cubie has 4 vertices on two or three outer planes, an edge cubie 2.
    EXPECT_EQ(ridges, 8 * 4 + 12 * 2);
}

TEST(CubeModel, WorkingCopies)
{
    CubeModel m;
    m.COOR0[5].x = 42;
    m.POLY0[7].colour = 1;
    m.COORset();
    m.POLYset();
    EXPECT_EQ(m.COOR[5].x, 42);
    EXPECT_EQ(m.COOR[8].ridge, 1);      // the ridge flag travels with the copy
    EXPECT_EQ(m.POLY[7].colour, 1);
    EXPECT_EQ(m.POLY[7].number, 7);     // attribute 12 of POLY: own number
    EXPECT_EQ(m.POLY0[7].homeColour, 8);

    m.POLY0[3].homeColour = 1;          // POLY0set never touches attribute 12
    m.COOR0set();
    m.POLY0set();
    EXPECT_EQ(m.COOR0[5].x, -3);
    EXPECT_EQ(m.POLY0[7].colour, 8);
    EXPECT_EQ(m.POLY0[3].homeColour, 1);
}

} // namespace
} // namespace varnex
