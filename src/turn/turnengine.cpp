#include "turn/turnengine.h"

#include "common/messages.h"

#include <cmath>

namespace varnex {

namespace {

const double Pi = 4 * std::atan(1.0);

// The pair of coordinates a turn about `axis` changes, in the order (a, c)
// for which a positive angle carries a towards c: (y, z), (z, x), (x, y).
struct Pair {
    int a;
    int c;
};
constexpr Pair pairOf(int axis)
{
    return axis == 1 ? Pair{2, 3} : axis == 2 ? Pair{3, 1} : Pair{1, 2};
}

} // namespace

void rotationset(CubeModel &model, int axis, int layer, int direction, double angle)
{
    if (axis < 1 || axis > 3)
        internalError(QStringLiteral("rotation_set"));
    const Pair pair = pairOf(axis);
    for (int i = 1; i <= PolygonCount; ++i) {
        PolygonRow &p = model.POLY0[i];
        if (p.pos(axis) != layer)
            continue;
        if (direction != -1 && direction != 1)
            internalError(QStringLiteral("rotation_set"));
        const double theta = direction * angle * Pi / 180;
        const double a = p.pos(pair.a);
        const double c = p.pos(pair.c);
        // Ties go to the even integer; with 90 degrees the values are whole
        // up to rounding noise anyway.
        const double a2 = std::nearbyint(a * std::cos(theta) - c * std::sin(theta));
        const double c2 = std::nearbyint(a * std::sin(theta) + c * std::cos(theta));
        p.pos(pair.a) = int16_t(a2);
        p.pos(pair.c) = int16_t(c2);
        p.dir = int16_t(facerotationset(axis, direction, p.dir));
    }
}

void rotation2set(CubeModel &model, int axis, int layer, int direction, double angle)
{
    if (axis < 1 || axis > 3)
        internalError(QStringLiteral("rotation2_set"));
    const Pair pair = pairOf(axis);
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = model.POLY0[i];
        if (p.pos(axis) != layer)
            continue;
        if (direction != -1 && direction != 1)
            internalError(QStringLiteral("rotation2_set"));
        // Each cubie has exactly one polygon that faced +z at home; its first
        // corner reference + 1 .. + 8 are the cubie's eight vertex rows, so
        // every cubie of the layer turns exactly once.
        if (p.homeDir != 1)
            continue;
        const double theta = direction * angle * Pi / 180;
        const double cs = std::cos(theta);
        const double sn = std::sin(theta);
        for (int v = p.ref[0] + 1; v <= p.ref[0] + 8; ++v) {
            Vertex &w = model.COOR0[v];
            const double a = w.coord(pair.a);
            const double c = w.coord(pair.c);
            w.coord(pair.a) = a * cs - c * sn;
            w.coord(pair.c) = a * sn + c * cs;
        }
    }
}

} // namespace varnex
