/*
 * Resets vertices and faces to home, then puts the cubies where they belong in one step. One entry
 * point derives each cubie's rotation from the face directions that a FullCube produces, the other
 * accumulates positions and rotations over a turn list. Both finish by handing a matrix to
 * turnVertices, which needs freshly reset vertices to start from.
 */
#include "notation/install.h"

#include "notation/rotation.h"

#include <array>

namespace varnex {

namespace {

using namespace rotation;

// Turns the vertices of cubie n from home by m.
void turnVertices(CubeModel &model, int n, const Matrix &m)
{
    for (int v = 1; v <= 8; ++v) {
        Vertex &row = model.COOR0[8 * n + v];
        // The old coordinates are copied first, because each new one is computed from all three
        // and the row is overwritten in place.
        const double x = row.x, y = row.y, z = row.z;
        row.x = m[0][0] * x + m[0][1] * y + m[0][2] * z;
        row.y = m[1][0] * x + m[1][1] * y + m[1][2] * z;
        row.z = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    }
}

} // namespace

void installPosition(CubeModel &model, const FullCube &state)
{
    model.COOR0set();
    model.POLY0set();
    fullCubeToModel(state, model.POLY0);
    // Each cubie's turn from home, read from its faces: it carries +z to
    // the direction of its home +z face and +y to that of its +y face.
    for (int n = 0; n < 27; ++n) {
        const Vec vz = dirVector(model.POLY0[6 * n + 1].dir);
        const Vec vy = dirVector(model.POLY0[6 * n + 5].dir);
        // vy x vz completes a right-handed frame, so m is a rotation; the three vectors become its
        // columns, the images of +x, +y and +z.
        const Vec vx = {vy[1] * vz[2] - vy[2] * vz[1], vy[2] * vz[0] - vy[0] * vz[2], vy[0] * vz[1] - vy[1] * vz[0]};
        Matrix m{};
        for (int i = 0; i < 3; ++i) {
            m[i][0] = vx[i];
            m[i][1] = vy[i];
            m[i][2] = vz[i];
        }
        turnVertices(model, n, m);
    }
}

void installTurns(CubeModel &model, std::span<const TurnTriple> turns)
{
    model.COOR0set();
    model.POLY0set();
    std::array<Vec, 27> pos;
    std::array<Matrix, 27> rot;
    for (int n = 0; n < 27; ++n) {
        pos[n] = {n / 9 - 1, (n / 3) % 3 - 1, n % 3 - 1};
        rot[n] = Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    }
    for (const TurnTriple &t : turns) {
        if (t.axis < 1 || t.axis > 3 || (t.direction != 1 && t.direction != -1))
            continue;
        const Matrix m = axisTurn(t.axis - 1, t.direction);
        for (int n = 0; n < 27; ++n)
            if (pos[n][t.axis - 1] == t.layer) {
                pos[n] = turned(m, pos[n]);
                // The new turn multiplies from the left because it acts about the fixed axes,
                // after the turns the cubie has already made.
                rot[n] = multiply(m, rot[n]);
            }
    }
    for (int n = 0; n < 27; ++n) {
        for (int d = 1; d <= 6; ++d) {
            PolygonRow &row = model.POLY0[6 * n + d];
            row.x = int16_t(pos[n][0]);
            row.y = int16_t(pos[n][1]);
            row.z = int16_t(pos[n][2]);
            row.dir = int16_t(dirNumber(turned(rot[n], dirVector(d))));
        }
        turnVertices(model, n, rot[n]);
    }
}

} // namespace varnex
