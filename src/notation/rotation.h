#pragma once
// Whole-cube rotations as integer 3×3 matrices over the model's axes (the
// face directions as vectors come from the model). Shared by the position string, the writer's relabelling of faces and the
// installer.

#include "model/facedirection.h"

#include <array>

namespace varnex::rotation {

using Vec = std::array<int, 3>;
using Matrix = std::array<std::array<int, 3>, 3>;

using varnex::dirNumber;
using varnex::dirVector;

inline Vec turned(const Matrix &m, const Vec &v)
{
    Vec out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

// The inverse rotation applied to v (a rotation's inverse is its transpose).
inline Vec applyTransposed(const Matrix &m, const Vec &v)
{
    Vec out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
    return out;
}

// +90 degrees * s about axis a (0..2), as the turn engine turns: the pair
// (y, z), (z, x), (x, y) goes to (-s c, s a).
inline Matrix axisTurn(int a, int s)
{
    const int p = (a + 1) % 3;
    const int q = (a + 2) % 3;
    Matrix r{};
    r[a][a] = 1;
    r[p][q] = -s;
    r[q][p] = s;
    return r;
}

inline Matrix multiply(const Matrix &a, const Matrix &b)
{
    Matrix c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

} // namespace varnex::rotation
