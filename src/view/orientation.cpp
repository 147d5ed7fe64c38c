/*
 * Turns the puzzle's vertices, the reference points and the axis matrices, and converts between an
 * orientation and three angles. Turns about a view axis go through PairTurn, turns about a free
 * axis through Cdn_conv, and both overwrite the coordinates passed in. viewTurn gives the
 * vertices, the reference points and all three matrices the same turn, which keeps them in step.
 * INCset reads three angles from a matrix, and globalset2 replays them on the vertices.
 */
#include "view/orientation.h"

#include "common/messages.h"

#include <cmath>

namespace varnex {

namespace {

double radians(double degrees)
{
    return degrees / 180 * Pi;
}

double degrees(double radians)
{
    return radians / Pi * 180;
}

// The pair a screen-axis turn changes: (y, z) for x, (z, x) for y, (x, y)
// for z. (a, c) becomes (a cos - c sin, a sin + c cos).
struct PairTurn {
    int axis;
    double c, s;

    PairTurn(int axis_, double angle) : axis(axis_)
    {
        const double r = radians(angle);
        c = std::cos(r);
        s = std::sin(r);
    }

    void apply(double &x, double &y, double &z) const
    {
        // The pairs run cyclically, which keeps each turn right-handed: 90 degrees about axis 2
        // has a = z and b = x, so (0, 0, 1) becomes (1, 0, 0).
        double &a = axis == 1 ? y : axis == 2 ? z : x;
        double &b = axis == 1 ? z : axis == 2 ? x : y;
        // a and b refer to the caller's coordinates, so without these copies the second formula
        // would read the a just written.
        const double a0 = a;
        const double b0 = b;
        a = a0 * c - b0 * s;
        b = a0 * s + b0 * c;
    }

    void applyToColumns(Matrix &m) const
    {
        for (int col = 1; col <= 3; ++col)
            apply(m[1][col], m[2][col], m[3][col]);
    }
};

bool validAxis(int axis)
{
    return axis >= 1 && axis <= 3;
}

// Cdn_conv on a point and a column of an orientation table.
void turnPointAbout(Point3 &p, double angle, double &ux, double &uy, double &uz)
{
    Cdn_conv(p.x, p.y, p.z, angle, ux, uy, uz);
}

} // namespace

void globalset(CubeModel &model, ViewState &view, int axis, double angle)
{
    // PairTurn treats every axis other than 1 and 2 as 3, so the range is checked here first.
    if (!validAxis(axis))
        internalError(QStringLiteral("global_pos_set"));
    const PairTurn turn(axis, angle);
    for (int v = 1; v <= VertexCount; ++v) {
        Vertex &p = model.COOR[v];
        turn.apply(p.x, p.y, p.z);
    }
    turn.applyToColumns(view.LocalAxes);
}

void axisset(ViewState &view, int axis, double angle)
{
    if (!validAxis(axis))
        internalError(QStringLiteral("axis_set"));
    PairTurn(axis, angle).applyToColumns(view.ViewAxes);
}

void RAXRNVset(ViewState &view, int axis, double angle)
{
    if (!validAxis(axis))
        internalError(QStringLiteral("RAX_RNV_set"));
    const PairTurn turn(axis, angle);
    for (int set = 1; set <= 2; ++set) {
        for (int p = 1; p <= 2; ++p) {
            Point3 &q = view.RefPointsA[set][p];
            turn.apply(q.x, q.y, q.z);
        }
        for (int p = 1; p <= 8; ++p) {
            Point3 &q = view.RefPointsB[set][p];
            turn.apply(q.x, q.y, q.z);
        }
    }
    // RefAxes takes the same turn as the points because localset later uses its columns as the
    // axes for those points.
    turn.applyToColumns(view.RefAxes);
}

void viewTurn(CubeModel &model, ViewState &view, int axis, double angle)
{
    globalset(model, view, axis, angle);
    axisset(view, axis, angle);
    RAXRNVset(view, axis, angle);
}

void localset(CubeModel &model, ViewState &view, int p, double angle)
{
    if (!validAxis(p))
        internalError(QStringLiteral("local_pos_set"));

    // The axis is taken once, before anything (LocalAxes included) turns.
    double ux = view.LocalAxes[1][p], uy = view.LocalAxes[2][p], uz = view.LocalAxes[3][p];
    for (int v = 1; v <= VertexCount; ++v) {
        Vertex &q = model.COOR[v];
        Cdn_conv(q.x, q.y, q.z, angle, ux, uy, uz);
    }
    for (Matrix *m : {&view.ViewAxes, &view.LocalAxes})
        for (int col = 1; col <= 3; ++col)
            Cdn_conv((*m)[1][col], (*m)[2][col], (*m)[3][col], angle, ux, uy, uz);

    // Cdn_conv writes the normalised axis back, so it gets local copies and RefAxes stays
    // untouched.
    double rx = view.RefAxes[1][p], ry = view.RefAxes[2][p], rz = view.RefAxes[3][p];
    for (int point = 1; point <= 2; ++point)
        for (int set = 1; set <= 2; ++set)
            turnPointAbout(view.RefPointsA[set][point], angle, rx, ry, rz);
    for (int point = 1; point <= 8; ++point)
        for (int set = 1; set <= 2; ++set)
            turnPointAbout(view.RefPointsB[set][point], angle, rx, ry, rz);
}

void globalset2(CubeModel &model, const ViewState &view)
{
    double lat = 0, lon = 0, inc = 0;
    INCset(view.ViewAxes, lat, lon, inc);
    // The three turns are applied to each vertex in turn; every step reads
    // the result of the one before, as three passes over the table would.
    const PairTurn first(3, inc);
    const PairTurn second(1, -lat);
    const PairTurn third(2, lon);
    for (int v = 1; v <= VertexCount; ++v) {
        Vertex &p = model.COOR[v];
        first.apply(p.x, p.y, p.z);
        second.apply(p.x, p.y, p.z);
        third.apply(p.x, p.y, p.z);
    }
}

void INCset(const Matrix &m, double &lat, double &lon, double &inc)
{
    XYZ2LATLON(m[1][3], m[2][3], m[3][3], lat, lon);
    double x = m[1][1], y = m[2][1], z = m[3][1];
    // With lon and lat undone, column 3 lies on +z and column 1 is (cos inc, sin inc, 0).
    PairTurn(2, -lon).apply(x, y, z);
    PairTurn(1, lat).apply(x, y, z);
    inc = degrees(Acos(x));
    // Acos covers only 0..180, so the sign of y picks the half: (0, -1) gives 90, then 270.
    if (y < 0)
        inc = 360 - inc;
}

void XYZ2LATLON(double x, double y, double z, double &lat, double &lon)
{
    const double r = std::sqrt(x * x + y * y + z * z);
    lat = r != 0 ? degrees(Asin(y / r)) : 0;
    if (z != 0) {
        // atan yields only -90..90, so directions with z < 0 are shifted by half a turn: x = 1, z
        // = -1 gives -45, then 135.
        const double t = degrees(std::atan(x / z));
        if (x >= 0 && z < 0)
            lon = t + 180;
        else if (x < 0 && z < 0)
            lon = t - 180;
        else
            lon = t;
    } else {
        lon = x > 0 ? 90 : x < 0 ? -90 : 0;
    }
}

double Asin(double v)
{
    // Rounding can push v slightly past 1; the end tests avoid a negative root and a division by
    // zero.
    if (v >= 1)
        return Pi / 2;
    if (v <= -1)
        return -Pi / 2;
    return std::atan(v / std::sqrt(1 - v * v));
}

double Acos(double v)
{
    if (v == 0)
        return Pi / 2;
    if (v >= 1)
        return 0;
    if (v <= -1)
        return Pi;
    if (v > 0)
        return std::atan(std::sqrt(1 - v * v) / v);
    // For negative v the arctangent is negative, and adding Pi moves it into the upper half: -0.5
    // gives -60, then 120 degrees.
    return std::atan(std::sqrt(1 - v * v) / v) + Pi;
}

void Cdn_conv(double &x, double &y, double &z, double angle, double &ux, double &uy, double &uz)
{
    const double L = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (L == 0)
        return;   // no axis to turn about; every caller passes a unit column
    const double a = ux / L, b = uy / L, e = uz / L;
    const double r = radians(angle);
    const double C = std::cos(r), S = std::sin(r);

    // Rotation matrix for the unit axis (a, b, e). For (0, 0, 1) and 90 degrees, R12 = -1 and R21
    // = 1, so (1, 0, 0) becomes (0, 1, 0).
    const double R11 = a * a + (1 - a * a) * C, R12 = a * b * (1 - C) - e * S, R13 = a * e * (1 - C) + b * S;
    const double R21 = a * b * (1 - C) + e * S, R22 = b * b + (1 - b * b) * C, R23 = b * e * (1 - C) - a * S;
    const double R31 = a * e * (1 - C) - b * S, R32 = b * e * (1 - C) + a * S, R33 = e * e + (1 - e * e) * C;

    const double x0 = x, y0 = y, z0 = z;
    x = R11 * x0 + R12 * y0 + R13 * z0;
    y = R21 * x0 + R22 * y0 + R23 * z0;
    z = R31 * x0 + R32 * y0 + R33 * z0;
    ux = a;
    uy = b;
    uz = e;
}

} // namespace varnex
