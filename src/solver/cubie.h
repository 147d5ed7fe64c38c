#pragma once
// The cubie level of Full Solve: corners and edges in the frame of the
// centres, the frame moves that act on them, and the geometry they are
// derived from.
//
// A middle-layer quarter turn, seen from the centres, turns both outer
// layers of its axis the other way and carries the frame along; so the 20
// corner and edge cubies see 12 face quarter turns and 6 "pair" quarter turns
// (both outer layers of one axis), and the frame is one of the 24
// orientations of the whole cube.

#include "common/permutation.h"
#include "model/cubemodel.h"
#include "model/facedirection.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace varnex {

// Corners and edges in the frame of the centres: cp/ep[slot] = the cubie in
// the slot (by home slot), co/eo[slot] = its twist (0..2) / flip (0..1).
struct CubieCube {
    std::array<uint8_t, 8> cp{};
    std::array<uint8_t, 8> co{};
    std::array<uint8_t, 12> ep{};
    std::array<uint8_t, 12> eo{};
    friend bool operator==(const CubieCube &, const CubieCube &) = default;
};

// The cubies and the frame (0..23, 0 = home): an orientation of the whole
// cube that carries frame coordinates to the model's.
struct FullCube {
    CubieCube cube;
    int frame = 0;
    friend bool operator==(const FullCube &, const FullCube &) = default;
};

namespace cubie {

using Vec = std::array<int, 3>;

// ---------------------------------------------------------------- geometry

struct Rot {
    int m[3][3] = {};
    friend bool operator==(const Rot &, const Rot &) = default;
};

inline Vec operator*(const Rot &r, const Vec &v)
{
    Vec out{};
    for (int i = 0; i < 3; ++i)
        out[i] = r.m[i][0] * v[0] + r.m[i][1] * v[1] + r.m[i][2] * v[2];
    return out;
}

inline Rot operator*(const Rot &a, const Rot &b)
{
    Rot out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return out;
}

inline Rot transposed(const Rot &r)
{
    Rot out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = r.m[j][i];
    return out;
}

inline Vec cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline int dot(const Vec &a, const Vec &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline int det(const Vec &a, const Vec &b, const Vec &c)
{
    return dot(a, cross(b, c));
}

// A quarter turn by +90 degrees * s about axis a (0..2), as the turn engine
// turns: the pair (p, q) = (y, z), (z, x), (x, y) goes to (-s q, s p).
inline Rot axisTurn(int a, int s)
{
    const int p = (a + 1) % 3;
    const int q = (a + 2) % 3;
    Rot r;
    r.m[a][a] = 1;
    r.m[p][q] = -s;
    r.m[q][p] = s;
    return r;
}

// The rotation that carries a to a2 and b to b2 (a, b perpendicular units).
inline Rot rotationFrom(const Vec &a, const Vec &b, const Vec &a2, const Vec &b2)
{
    const Vec c = cross(a, b);
    const Vec c2 = cross(a2, b2);
    const Vec *from[3] = {&a, &b, &c};
    const Vec *to[3] = {&a2, &b2, &c2};
    Rot r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r.m[i][j] += (*to[k])[i] * (*from[k])[j];
    return r;
}

inline bool isUnit(const Vec &v)
{
    return std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) == 1
        && std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])}) == 1;
}

inline int nonZeroCount(const Vec &v)
{
    return (v[0] != 0) + (v[1] != 0) + (v[2] != 0);
}

inline int cubieOf(const Vec &p)
{
    return cubieIndex(p[0], p[1], p[2]);
}

// ---------------------------------------------------------------- the basic tables

// Frame moves: axis a (0..2), layer l (-1, 0, +1), direction s (-1, +1) of
// the frame's own axes; id a * 6 + (l + 1) * 2 + (s > 0). Layer 0 is the
// pair move: both outer layers turn by -s and the frame by +s. Ids 18..23
// are half turns for phase 2: axis x then z, layers -1, 0, +1.
constexpr int QuarterMoves = 18;
constexpr int AllMoves = 24;

constexpr int moveId(int a, int l, int s)
{
    return a * 6 + (l + 1) * 2 + (s > 0 ? 1 : 0);
}

struct MoveInfo {
    int axis;
    int layer;
    int dir;    // 0 for half turns
    int cost;
    int quarter;    // the quarter move a half turn is made of (direction +1)
};

constexpr MoveInfo moveInfo(int id)
{
    if (id < QuarterMoves)
        return {id / 6, (id % 6) / 2 - 1, id % 2 ? 1 : -1, 1, id};
    const int a = id < 21 ? 0 : 2;
    const int l = (id - 18) % 3 - 1;
    return {a, l, 0, 2, moveId(a, l, +1)};
}

struct Sticker {
    Vec home;
    Vec homeDir;
    Vec pos;
    Vec dir;
};
using Stickers = std::array<Sticker, FaceletCount>;

struct Basic {
    std::array<Rot, 24> frames{};           // frame 0 is the identity
    std::array<std::array<uint8_t, 24>, 24> frameMul{};
    std::array<std::array<uint8_t, QuarterMoves>, 24> frameMove{};
    std::array<Vec, 8> cornerPos{};
    std::array<Vec, 12> edgePos{};
    std::array<std::array<Vec, 3>, 8> cornerFaces{};   // y face first, clockwise from outside
    std::array<std::array<Vec, 2>, 12> edgeFaces{};    // reference face first
    std::array<int, 27> cornerSlot{};       // by cubie index; -1 when not a corner
    std::array<int, 27> edgeSlot{};
    std::array<CubieCube, QuarterMoves> gen{};
    // The canonical order of moves: next state after a move from a state
    // (0 = none yet; 1 + 2 * move + doubled), -1 when the move is not made.
    std::array<std::array<int8_t, AllMoves>, 1 + 2 * AllMoves> next{};

    int frameIndex(const Rot &r) const
    {
        for (int i = 0; i < 24; ++i)
            if (frames[i] == r)
                return i;
        return -1;
    }
};

const Basic &basic();

CubieCube multiply(const CubieCube &a, const CubieCube &b);
CubieCube homeCube();

template <size_t N>
bool isPermutation(const std::array<uint8_t, N> &p)
{
    std::array<bool, N> seen{};
    for (uint8_t v : p) {
        if (v >= N || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}

bool cubeSolvable(const CubieCube &c);

// Reads stickers (home place, place now) into the frame of the centres.
bool stickersToCube(const Basic &b, const Stickers &in, FullCube &out);

// The program's turn for a frame move made with the frame `frame`.
TurnTriple worldTurn(const Basic &b, int frame, int move);

// The state seen from the whole cube turned by r^-1 (every facelet's home
// and place turned by r^-1), and inverted when asked (every facelet's home
// and place swapped). Turns that bring the result home bring the state home
// after rotatedTurn (and, for an inverse, in reverse order with their
// directions negated).
bool transformedCube(const FullCube &in, const Rot &r, bool inverse, FullCube &out);
// The turn r t r^-1.
TurnTriple rotatedTurn(const Rot &r, const TurnTriple &t);

} // namespace cubie
} // namespace varnex
