/*
 * Builds the home geometry and faces of the 27 cubies once as templates, then fills the puzzle's
 * tables from them. COOR0set and POLY0set copy the templates into the state, so buildTemplates has
 * to run before them; COORset and POLYset then copy the state into the tables for drawing. The
 * loops run x, y, z from the outside in, which makes the running row numbers agree with
 * cubieIndex.
 */
#include "model/cubemodel.h"

#include "common/messages.h"

namespace varnex {

namespace {

// Local vertex 1..8: which side (-1 = X-, +1 = X+) of each axis it lies on.
constexpr int LocalVertexSide[9][3] = {
    {0, 0, 0},
    {-1, +1, +1}, {+1, +1, +1}, {+1, +1, -1}, {-1, +1, -1},
    {-1, -1, +1}, {+1, -1, +1}, {+1, -1, -1}, {-1, -1, -1},
};

// Corners of each face direction, in an order whose cross product
// (c1 - c2) x (c1 - c3) points outward.
constexpr int FaceCorners[7][4] = {
    {0, 0, 0, 0},
    {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 8, 4}, {4, 8, 5, 1}, {4, 1, 2, 3}, {5, 8, 7, 6},
};

// Visits the rows of a table laid out by cubie: the 27 cubies with x, then
// y, then z running from -1 to 1, and `perCubie` rows k = 1.. of each, as
// f(x, y, z, k, row) with row counting from 1. Returns the rows visited.
template <typename F>
int forEachCubieRow(int perCubie, F f)
{
    // Row k of cubie n comes out as perCubie * n + k: for 8 vertices per cubie, vertex 1 of the
    // centre cubie (n = 13) is row 105.
    int row = 0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z)
                for (int k = 1; k <= perCubie; ++k)
                    f(x, y, z, k, ++row);
    return row;
}

} // namespace

CubeModel::CubeModel()
{
    buildTemplates();
    COOR0set();
    COORset();
    POLY0set();
    // POLY0set leaves homeColour alone, so it is taken here while colour still holds the home
    // colour. It must be set before POLYset copies the rows; left at 0 it would make isFacelet()
    // true for the grey faces too.
    for (int p = 1; p <= PolygonCount; ++p)
        POLY0[p].homeColour = POLY0[p].colour;
    POLYset();
}

void CubeModel::buildTemplates()
{
    int facelets = 0;
    // Starts one cubie early because it is raised before use; within the loop it equals 8n. Corner
    // 1 of the centre cubie gets reference 104 + 1 - 1 = 104, which is vertex row 105.
    int base = -8;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                const int n = cubieIndex(x, y, z);
                const int grid[3] = {x, y, z};
                for (int v = 1; v <= 8; ++v) {
                    Vertex &t = m_vertexTemplate[n][v];
                    int onOuterPlanes = 0;
                    for (int a = 0; a < 3; ++a) {
                        const int side = LocalVertexSide[v][a];
                        const double coord = 2 * grid[a] + side;
                        (a == 0 ? t.x : a == 1 ? t.y : t.z) = coord;
                        // A middle position (0) never equals a side of -1 or +1, so only outer
                        // planes count. In cubie (1, 1, 0) vertex 2 matches on x and y and is a
                        // ridge vertex; in cubie (1, 0, 0) no vertex matches more than once.
                        if (grid[a] == side)
                            ++onOuterPlanes;
                    }
                    t.ridge = onOuterPlanes >= 2 ? 1 : 0;
                }
                base += 8;
                for (int d = 1; d <= 6; ++d) {
                    PolygonRow &f = m_faceTemplate[n][d];
                    f.corners = 4;
                    for (int k = 0; k < 4; ++k)
                        f.ref[k] = int16_t(base + FaceCorners[d][k] - 1);
                    f.homeDir = int16_t(d);
                    const bool outer = isOuterFace(d, x, y, z);
                    f.colour = outer ? homeColourOfDirection(d) : InnerColour;
                    if (outer) {
                        ++facelets;
                        // Counting goes on past the end of the tables while writing stops, so the
                        // check after the loops can report a wrong total without an overrun.
                        if (facelets <= FaceletCount) {
                            SolveFacelets[facelets] = Facelet{int16_t(x), int16_t(y), int16_t(z), int16_t(d)};
                            // The same number as the row POLY0set gives this face. Cubie 0 has
                            // outer faces in directions 3, 4 and 6, so facelets 1, 2 and 3 are
                            // polygons 3, 4 and 6.
                            m_faceletPolygon[facelets] = int16_t(6 * n + d);
                        }
                    }
                }
            }
        }
    }
    if (facelets != SolveFaceletCount)
        internalError(QStringLiteral("main"));
}

const Vertex &CubeModel::cubieVertexTemplate(int v, int z, int y, int x) const
{
    return m_vertexTemplate[cubieIndex(x, y, z)][v];
}

const PolygonRow &CubeModel::cubieFaceTemplate(int d, int z, int y, int x) const
{
    return m_faceTemplate[cubieIndex(x, y, z)][d];
}

void CubeModel::COOR0set()
{
    const int rows = forEachCubieRow(8, [this](int x, int y, int z, int v, int row) {
        if (row <= VertexCount)
            COOR0[row] = m_vertexTemplate[cubieIndex(x, y, z)][v];
    });
    if (rows != VertexCount)
        internalError(QStringLiteral("COOR0_set"));
}

void CubeModel::COORset()
{
    for (int v = 1; v <= VertexCount; ++v)
        COOR[v] = COOR0[v];
}

void CubeModel::POLY0set()
{
    const int rows = forEachCubieRow(6, [this](int x, int y, int z, int d, int row) {
        if (row > PolygonCount)
            return;
        const PolygonRow &t = m_faceTemplate[cubieIndex(x, y, z)][d];
        // Copied field by field because the template's homeColour is 0, and assigning the whole
        // row would wipe the home colours. Resetting colour also removes any mark colour.
        PolygonRow &p = POLY0[row];
        p.corners = t.corners;
        p.ref = t.ref;
        p.homeDir = t.homeDir;
        p.colour = t.colour;
        p.x = int16_t(x);
        p.y = int16_t(y);
        p.z = int16_t(z);
        p.dir = t.homeDir;
    });
    if (rows != PolygonCount)
        internalError(QStringLiteral("POLY0_set"));
}

void CubeModel::POLYset()
{
    for (int p = 1; p <= PolygonCount; ++p) {
        PolygonRow row = POLY0[p];
        // Only the copy is numbered. It carries homeColour along, so isFacelet() works on POLY as
        // well.
        row.number = int16_t(p);
        POLY[p] = row;
    }
}

} // namespace varnex
