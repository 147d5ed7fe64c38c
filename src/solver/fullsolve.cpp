#include "solver/fullsolve.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <memory>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace varnex {

namespace {

using Clock = std::chrono::steady_clock;
using Vec = std::array<int, 3>;

// ---------------------------------------------------------------- geometry

struct Rot {
    int m[3][3] = {};
    friend bool operator==(const Rot &, const Rot &) = default;
};

Vec operator*(const Rot &r, const Vec &v)
{
    Vec out{};
    for (int i = 0; i < 3; ++i)
        out[i] = r.m[i][0] * v[0] + r.m[i][1] * v[1] + r.m[i][2] * v[2];
    return out;
}

Rot operator*(const Rot &a, const Rot &b)
{
    Rot out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return out;
}

Rot transposed(const Rot &r)
{
    Rot out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = r.m[j][i];
    return out;
}

Vec cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

int dot(const Vec &a, const Vec &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

int det(const Vec &a, const Vec &b, const Vec &c)
{
    return dot(a, cross(b, c));
}

// A quarter turn by +90 degrees * s about axis a (0..2), as the turn engine
// turns: the pair (p, q) = (y, z), (z, x), (x, y) goes to (-s q, s p).
Rot axisTurn(int a, int s)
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
Rot rotationFrom(const Vec &a, const Vec &b, const Vec &a2, const Vec &b2)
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

// Face direction numbers 1..6 of the model: +z, +x, -z, -x, +y, -y.
Vec dirVector(int d)
{
    static constexpr Vec vectors[7] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    return d >= 1 && d <= 6 ? vectors[d] : vectors[0];
}

int dirNumber(const Vec &v)
{
    for (int d = 1; d <= 6; ++d)
        if (dirVector(d) == v)
            return d;
    return 0;
}

bool isUnit(const Vec &v)
{
    return std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) == 1
        && std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])}) == 1;
}

int nonZeroCount(const Vec &v)
{
    return (v[0] != 0) + (v[1] != 0) + (v[2] != 0);
}

int cubieOf(const Vec &p)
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

bool stickersToCube(const Basic &b, const Stickers &in, FullCube &out);

const Basic &basic()
{
    static const std::unique_ptr<Basic> table = [] {
        auto t = std::make_unique<Basic>();
        Basic &b = *t;
        // The 24 orientations: signed permutation matrices of determinant 1.
        int n = 0;
        b.frames[n++] = Rot{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto &p : perms)
            for (int signs = 0; signs < 8; ++signs) {
                Rot r;
                for (int i = 0; i < 3; ++i)
                    r.m[i][p[i]] = (signs >> i) & 1 ? -1 : 1;
                Vec c0{r.m[0][0], r.m[1][0], r.m[2][0]}, c1{r.m[0][1], r.m[1][1], r.m[2][1]},
                    c2{r.m[0][2], r.m[1][2], r.m[2][2]};
                if (det(c0, c1, c2) == 1 && !(r == b.frames[0]))
                    b.frames[n++] = r;
            }
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                b.frameMul[i][j] = uint8_t(b.frameIndex(b.frames[i] * b.frames[j]));
        for (int f = 0; f < 24; ++f)
            for (int m = 0; m < QuarterMoves; ++m) {
                const MoveInfo mi = moveInfo(m);
                b.frameMove[f][m] =
                    mi.layer == 0 ? uint8_t(b.frameIndex(b.frames[f] * axisTurn(mi.axis, mi.dir))) : uint8_t(f);
            }

        b.cornerPos = {Vec{1, 1, 1},   Vec{-1, 1, 1},   Vec{-1, 1, -1},  Vec{1, 1, -1},
                       Vec{1, -1, 1},  Vec{-1, -1, 1},  Vec{-1, -1, -1}, Vec{1, -1, -1}};
        b.edgePos = {Vec{1, 1, 0},  Vec{0, 1, 1},  Vec{-1, 1, 0},  Vec{0, 1, -1},  Vec{1, -1, 0},  Vec{0, -1, 1},
                     Vec{-1, -1, 0}, Vec{0, -1, -1}, Vec{1, 0, 1}, Vec{-1, 0, 1}, Vec{-1, 0, -1}, Vec{1, 0, -1}};
        b.cornerSlot.fill(-1);
        b.edgeSlot.fill(-1);
        for (int i = 0; i < 8; ++i) {
            const Vec &v = b.cornerPos[i];
            b.cornerSlot[cubieOf(v)] = i;
            const Vec g0{0, v[1], 0}, gx{v[0], 0, 0}, gz{0, 0, v[2]};
            b.cornerFaces[i] = det(g0, gx, gz) == -1 ? std::array<Vec, 3>{g0, gx, gz} : std::array<Vec, 3>{g0, gz, gx};
        }
        for (int i = 0; i < 12; ++i) {
            const Vec &v = b.edgePos[i];
            b.edgeSlot[cubieOf(v)] = i;
            if (v[1] != 0)
                b.edgeFaces[i] = {Vec{0, v[1], 0}, v[0] != 0 ? Vec{v[0], 0, 0} : Vec{0, 0, v[2]}};
            else
                b.edgeFaces[i] = {Vec{0, 0, v[2]}, Vec{v[0], 0, 0}};
        }

        // The generators: each frame move on the home stickers.
        Stickers home{};
        int k = 0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z)
                    for (int d = 1; d <= 6; ++d)
                        if (isOuterFace(d, x, y, z)) {
                            const Vec p{x, y, z};
                            home[k++] = Sticker{p, dirVector(d), p, dirVector(d)};
                        }
        for (int m = 0; m < QuarterMoves; ++m) {
            const MoveInfo mi = moveInfo(m);
            const Rot r = axisTurn(mi.axis, mi.layer == 0 ? -mi.dir : mi.dir);
            Stickers s = home;
            for (Sticker &st : s)
                if (mi.layer == 0 ? st.pos[mi.axis] != 0 : st.pos[mi.axis] == mi.layer) {
                    st.pos = r * st.pos;
                    st.dir = r * st.dir;
                }
            FullCube c;
            stickersToCube(b, s, c);
            b.gen[m] = c.cube;
        }

        for (int st = 0; st <= 2 * AllMoves; ++st)
            for (int m = 0; m < AllMoves; ++m) {
                const MoveInfo mi = moveInfo(m);
                int out = 1 + 2 * m;
                if (st != 0) {
                    const MoveInfo last = moveInfo((st - 1) / 2);
                    const bool doubled = (st - 1) % 2 == 1;
                    if (mi.axis == last.axis) {
                        if (mi.layer < last.layer)
                            out = -1;
                        else if (mi.layer == last.layer)
                            out = mi.dir == 1 && last.dir == 1 && !doubled ? out + 1 : -1;
                    }
                }
                b.next[st][m] = int8_t(out);
            }
        return t;
    }();
    return *table;
}

CubieCube multiply(const CubieCube &a, const CubieCube &b)
{
    CubieCube c;
    for (int i = 0; i < 8; ++i) {
        c.cp[i] = a.cp[b.cp[i]];
        c.co[i] = uint8_t((a.co[b.cp[i]] + b.co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        c.ep[i] = a.ep[b.ep[i]];
        c.eo[i] = uint8_t((a.eo[b.ep[i]] + b.eo[i]) & 1);
    }
    return c;
}

CubieCube homeCube()
{
    CubieCube c;
    for (int i = 0; i < 8; ++i)
        c.cp[i] = uint8_t(i);
    for (int i = 0; i < 12; ++i)
        c.ep[i] = uint8_t(i);
    return c;
}

template <size_t N>
int parity(const std::array<uint8_t, N> &p)
{
    int s = 0;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (p[i] > p[j])
                ++s;
    return s & 1;
}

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

bool cubeSolvable(const CubieCube &c)
{
    if (!isPermutation(c.cp) || !isPermutation(c.ep))
        return false;
    int twist = 0, flip = 0;
    for (uint8_t t : c.co) {
        if (t > 2)
            return false;
        twist += t;
    }
    for (uint8_t f : c.eo) {
        if (f > 1)
            return false;
        flip += f;
    }
    return twist % 3 == 0 && flip % 2 == 0 && parity(c.cp) == parity(c.ep);
}

// Reads stickers (home place, place now) into the frame of the centres.
bool stickersToCube(const Basic &b, const Stickers &in, FullCube &out)
{
    // The frame: where the +x and +y centres are; the rest must agree.
    Vec cx{}, cy{};
    for (const Sticker &s : in) {
        if (nonZeroCount(s.home) != 1)
            continue;
        if (!isUnit(s.pos) || s.dir != s.pos)
            return false;
        if (s.home == Vec{1, 0, 0})
            cx = s.pos;
        if (s.home == Vec{0, 1, 0})
            cy = s.pos;
    }
    if (!isUnit(cx) || !isUnit(cy) || dot(cx, cy) != 0)
        return false;
    const Rot q = rotationFrom({1, 0, 0}, {0, 1, 0}, cx, cy);
    const int frame = b.frameIndex(q);
    if (frame < 0)
        return false;
    const Rot qt = transposed(q);

    CubieCube c;
    std::array<bool, 8> cornerTaken{};
    std::array<bool, 12> edgeTaken{};
    std::array<int, 8> cornerSlotOf;
    std::array<int, 12> edgeSlotOf;
    cornerSlotOf.fill(-1);
    edgeSlotOf.fill(-1);
    // Where each cubie's first facelet is; then every facelet must agree.
    std::array<Sticker, FaceletCount> local{};
    for (int i = 0; i < FaceletCount; ++i) {
        const Sticker &s = in[i];
        local[i] = Sticker{s.home, s.homeDir, qt * s.pos, qt * s.dir};
        if (nonZeroCount(s.home) == 1) {
            if (local[i].pos != s.home)
                return false;
        }
    }
    for (const Sticker &s : local) {
        const int kind = nonZeroCount(s.home);
        if (kind == 1)
            continue;
        for (int a = 0; a < 3; ++a)
            if (s.pos[a] < -1 || s.pos[a] > 1)
                return false;
        if (nonZeroCount(s.pos) != kind || !isUnit(s.dir) || dot(s.pos, s.dir) != 1)
            return false;
        if (kind == 3) {
            const int cubie = b.cornerSlot[cubieOf(s.home)];
            const int slot = b.cornerSlot[cubieOf(s.pos)];
            if (cornerSlotOf[cubie] == -1) {
                if (cornerTaken[slot])
                    return false;
                cornerTaken[slot] = true;
                cornerSlotOf[cubie] = slot;
                c.cp[slot] = uint8_t(cubie);
            } else if (cornerSlotOf[cubie] != slot) {
                return false;
            }
        } else {
            const int cubie = b.edgeSlot[cubieOf(s.home)];
            const int slot = b.edgeSlot[cubieOf(s.pos)];
            if (edgeSlotOf[cubie] == -1) {
                if (edgeTaken[slot])
                    return false;
                edgeTaken[slot] = true;
                edgeSlotOf[cubie] = slot;
                c.ep[slot] = uint8_t(cubie);
            } else if (edgeSlotOf[cubie] != slot) {
                return false;
            }
        }
    }
    // Orientation: home face u of a cubie on face g of its slot gives the
    // twist (u - g) mod 3 or the flip (u - g) mod 2; every facelet of the
    // cubie must give the same, each on a face of its own.
    std::array<int8_t, 8> twist;
    std::array<int8_t, 12> flip;
    twist.fill(-1);
    flip.fill(-1);
    std::array<std::array<bool, 3>, 8> cornerFaceUsed{};
    std::array<std::array<bool, 2>, 12> edgeFaceUsed{};
    for (const Sticker &s : local) {
        const int kind = nonZeroCount(s.home);
        if (kind == 1)
            continue;
        const bool corner = kind == 3;
        const int cubie = corner ? b.cornerSlot[cubieOf(s.home)] : b.edgeSlot[cubieOf(s.home)];
        const int slot = corner ? cornerSlotOf[cubie] : edgeSlotOf[cubie];
        const int faces = corner ? 3 : 2;
        int u = -1, g = -1;
        for (int i = 0; i < faces; ++i) {
            if ((corner ? b.cornerFaces[cubie][i] : b.edgeFaces[cubie][i]) == s.homeDir)
                u = i;
            if ((corner ? b.cornerFaces[slot][i] : b.edgeFaces[slot][i]) == s.dir)
                g = i;
        }
        if (u < 0 || g < 0)
            return false;
        const int t = (u - g + faces) % faces;
        int8_t &known = corner ? twist[slot] : flip[slot];
        bool &used = corner ? cornerFaceUsed[slot][g] : edgeFaceUsed[slot][g];
        if ((known >= 0 && known != t) || used)
            return false;
        known = int8_t(t);
        used = true;
    }
    for (int i = 0; i < 8; ++i)
        c.co[i] = uint8_t(twist[i]);
    for (int i = 0; i < 12; ++i)
        c.eo[i] = uint8_t(flip[i]);
    out.cube = c;
    out.frame = frame;
    return true;
}

// ---------------------------------------------------------------- coordinates

constexpr int TwistCount = 2187;
constexpr int FlipCount = 2048;
constexpr int SliceCount = 495;
constexpr int Perm8Count = 40320;
constexpr int Perm4Count = 24;

int twistOf(const CubieCube &c)
{
    int v = 0;
    for (int i = 0; i < 7; ++i)
        v = 3 * v + c.co[i];
    return v;
}

void setTwist(CubieCube &c, int v)
{
    int sum = 0;
    for (int i = 6; i >= 0; --i) {
        c.co[i] = uint8_t(v % 3);
        sum += c.co[i];
        v /= 3;
    }
    c.co[7] = uint8_t((3 - sum % 3) % 3);
}

int flipOf(const CubieCube &c)
{
    int v = 0;
    for (int i = 0; i < 11; ++i)
        v = 2 * v + c.eo[i];
    return v;
}

void setFlip(CubieCube &c, int v)
{
    int sum = 0;
    for (int i = 10; i >= 0; --i) {
        c.eo[i] = uint8_t(v & 1);
        sum += c.eo[i];
        v >>= 1;
    }
    c.eo[11] = uint8_t(sum & 1);
}

template <size_t N>
int permRank(const uint8_t *p)
{
    int rank = 0;
    for (size_t i = 0; i < N; ++i) {
        int smaller = 0;
        for (size_t j = i + 1; j < N; ++j)
            if (p[j] < p[i])
                ++smaller;
        rank = rank * int(N - i) + smaller;
    }
    return rank;
}

template <size_t N>
void permUnrank(int rank, uint8_t *p)
{
    std::array<int, N> digits{};
    for (int i = int(N) - 1; i >= 0; --i) {
        digits[i] = rank % int(N - i);
        rank /= int(N - i);
    }
    std::array<bool, N> used{};
    for (size_t i = 0; i < N; ++i) {
        int d = digits[i];
        for (size_t v = 0; v < N; ++v)
            if (!used[v] && d-- == 0) {
                p[i] = uint8_t(v);
                used[v] = true;
                break;
            }
    }
}

struct SliceIndex {
    std::array<int16_t, 4096> ofMask{};
    std::array<uint16_t, SliceCount> mask{};
    SliceIndex()
    {
        ofMask.fill(-1);
        int n = 0;
        const uint16_t homeMask = 0xF00;
        mask[n] = homeMask;
        ofMask[homeMask] = int16_t(n++);
        for (int m = 0; m < 4096; ++m)
            if (std::popcount(unsigned(m)) == 4 && m != homeMask) {
                mask[n] = uint16_t(m);
                ofMask[m] = int16_t(n++);
            }
    }
};

const SliceIndex &sliceIndex()
{
    static const SliceIndex s;
    return s;
}

int sliceOf(const CubieCube &c)
{
    int m = 0;
    for (int i = 0; i < 12; ++i)
        if (c.ep[i] >= 8)
            m |= 1 << i;
    return sliceIndex().ofMask[m];
}

void setSlice(CubieCube &c, int v)
{
    const int m = sliceIndex().mask[v];
    int s = 8, o = 0;
    for (int i = 0; i < 12; ++i)
        c.ep[i] = uint8_t((m >> i) & 1 ? s++ : o++);
}

int cornerPermOf(const CubieCube &c)
{
    return permRank<8>(c.cp.data());
}

int udEdgePermOf(const CubieCube &c)
{
    return permRank<8>(c.ep.data());
}

int slicePermOf(const CubieCube &c)
{
    uint8_t p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(c.ep[8 + i] - 8);
    return permRank<4>(p);
}

// ---------------------------------------------------------------- the search tables

// Phase 2 moves: the six y-axis quarter turns, then the six half turns.
constexpr int Phase2Moves = 12;
constexpr int phase2Move(int i)
{
    return i < 6 ? 6 + i : 18 + (i - 6);
}

constexpr int SliceFrames = 3;  // which axis the frame's y axis lies on
constexpr int YFrames = 8;      // frames that keep the y axis

struct Tables {
    std::vector<std::array<uint16_t, QuarterMoves>> twistMove, flipMove, sliceMove;
    std::array<std::array<uint8_t, QuarterMoves>, SliceFrames> axisMove{};
    std::array<uint8_t, 24> frameAxis{};      // axis of the y axis seen from the frame
    std::array<int8_t, 24> yFrame{};          // frame -> 0..7, -1 off the y axis
    std::array<uint8_t, YFrames> yFrameOf{};  // 0..7 -> frame
    std::vector<std::array<uint16_t, Phase2Moves>> cornerPermMove, edgePermMove;
    std::array<std::array<uint8_t, Phase2Moves>, Perm4Count> slicePermMove{};
    std::array<std::array<uint8_t, Phase2Moves>, YFrames> yFrameMove{};
    // distances in quarter turns
    std::vector<uint8_t> twistSlice, flipSlice;        // (coord * 495 + slice) * 3 + frame axis
    std::vector<uint8_t> twistFlip;                     // twist * 2048 + flip
    std::vector<uint8_t> cornerSlicePerm, edgeSlicePerm;  // (perm * 24 + slice perm) * 8 + y frame
};

// Fills `dist` by breadth-first search from index 0, moves of cost 1 or 2.
template <typename Next>
void fillDistances(std::vector<uint8_t> &dist, size_t size, int moves, const int *cost, Next next)
{
    dist.assign(size, 0xFF);
    dist[0] = 0;
    int deepest = 0;
    for (int d = 0; d <= deepest; ++d) {
        for (size_t i = 0; i < size; ++i) {
            if (dist[i] != d)
                continue;
            for (int m = 0; m < moves; ++m) {
                const size_t j = next(i, m);
                const int nd = d + cost[m];
                if (nd < dist[j]) {
                    dist[j] = uint8_t(nd);
                    deepest = std::max(deepest, nd);
                }
            }
        }
    }
}

Tables *buildTables()
{
    const Basic &b = basic();
    auto *t = new Tables;
    t->twistMove.resize(TwistCount);
    t->flipMove.resize(FlipCount);
    t->sliceMove.resize(SliceCount);
    for (int v = 0; v < TwistCount; ++v) {
        CubieCube c = homeCube();
        setTwist(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->twistMove[v][m] = uint16_t(twistOf(multiply(c, b.gen[m])));
    }
    for (int v = 0; v < FlipCount; ++v) {
        CubieCube c = homeCube();
        setFlip(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->flipMove[v][m] = uint16_t(flipOf(multiply(c, b.gen[m])));
    }
    for (int v = 0; v < SliceCount; ++v) {
        CubieCube c = homeCube();
        setSlice(c, v);
        for (int m = 0; m < QuarterMoves; ++m)
            t->sliceMove[v][m] = uint16_t(sliceOf(multiply(c, b.gen[m])));
    }
    // The frame's y axis: the axis of frame^-1 * y; a pair move of another
    // axis carries it to the third axis.
    int y = 0;
    for (int f = 0; f < 24; ++f) {
        const Vec v = transposed(b.frames[f]) * Vec{0, 1, 0};
        // coded 0 for y (the goal), 1 for z, 2 for x
        t->frameAxis[f] = uint8_t(v[1] != 0 ? 0 : v[2] != 0 ? 1 : 2);
        t->yFrame[f] = -1;
        if (t->frameAxis[f] == 0) {
            t->yFrame[f] = int8_t(y);
            t->yFrameOf[y++] = uint8_t(f);
        }
    }
    for (int f = 0; f < 24; ++f)
        for (int m = 0; m < QuarterMoves; ++m)
            t->axisMove[t->frameAxis[f]][m] = t->frameAxis[b.frameMove[f][m]];

    t->cornerPermMove.resize(Perm8Count);
    t->edgePermMove.resize(Perm8Count);
    std::array<CubieCube, Phase2Moves> gen2;
    for (int i = 0; i < Phase2Moves; ++i) {
        const MoveInfo mi = moveInfo(phase2Move(i));
        gen2[i] = mi.cost == 1 ? b.gen[mi.quarter] : multiply(b.gen[mi.quarter], b.gen[mi.quarter]);
    }
    for (int v = 0; v < Perm8Count; ++v) {
        CubieCube c = homeCube();
        permUnrank<8>(v, c.cp.data());
        permUnrank<8>(v, c.ep.data());
        for (int i = 0; i < Phase2Moves; ++i) {
            const CubieCube d = multiply(c, gen2[i]);
            t->cornerPermMove[v][i] = uint16_t(cornerPermOf(d));
            t->edgePermMove[v][i] = uint16_t(udEdgePermOf(d));
        }
    }
    for (int v = 0; v < Perm4Count; ++v) {
        CubieCube c = homeCube();
        uint8_t p[4] = {};
        permUnrank<4>(v, p);
        for (int i = 0; i < 4; ++i)
            c.ep[8 + i] = uint8_t(8 + p[i]);
        for (int i = 0; i < Phase2Moves; ++i)
            t->slicePermMove[v][i] = uint8_t(slicePermOf(multiply(c, gen2[i])));
    }
    for (int h = 0; h < YFrames; ++h)
        for (int i = 0; i < Phase2Moves; ++i) {
            const MoveInfo mi = moveInfo(phase2Move(i));
            int f = b.frameMove[t->yFrameOf[h]][mi.quarter];
            if (mi.cost == 2)
                f = b.frameMove[f][mi.quarter];
            t->yFrameMove[h][i] = uint8_t(t->yFrame[f]);
        }

    int cost1[QuarterMoves];
    std::fill(std::begin(cost1), std::end(cost1), 1);
    fillDistances(t->twistSlice, size_t(TwistCount) * SliceCount * SliceFrames, QuarterMoves, cost1,
                  [t](size_t i, int m) {
                      const size_t k = i % SliceFrames, s = (i / SliceFrames) % SliceCount,
                                   c = i / (SliceFrames * SliceCount);
                      return (size_t(t->twistMove[c][m]) * SliceCount + t->sliceMove[s][m]) * SliceFrames
                           + t->axisMove[k][m];
                  });
    fillDistances(t->flipSlice, size_t(FlipCount) * SliceCount * SliceFrames, QuarterMoves, cost1,
                  [t](size_t i, int m) {
                      const size_t k = i % SliceFrames, s = (i / SliceFrames) % SliceCount,
                                   c = i / (SliceFrames * SliceCount);
                      return (size_t(t->flipMove[c][m]) * SliceCount + t->sliceMove[s][m]) * SliceFrames
                           + t->axisMove[k][m];
                  });
    fillDistances(t->twistFlip, size_t(TwistCount) * FlipCount, QuarterMoves, cost1, [t](size_t i, int m) {
        return size_t(t->twistMove[i / FlipCount][m]) * FlipCount + t->flipMove[i % FlipCount][m];
    });
    int cost2[Phase2Moves];
    for (int i = 0; i < Phase2Moves; ++i)
        cost2[i] = moveInfo(phase2Move(i)).cost;
    fillDistances(t->cornerSlicePerm, size_t(Perm8Count) * Perm4Count * YFrames, Phase2Moves, cost2,
                  [t](size_t i, int m) {
                      const size_t h = i % YFrames, s = (i / YFrames) % Perm4Count, c = i / (YFrames * Perm4Count);
                      return (size_t(t->cornerPermMove[c][m]) * Perm4Count + t->slicePermMove[s][m]) * YFrames
                           + t->yFrameMove[h][m];
                  });
    fillDistances(t->edgeSlicePerm, size_t(Perm8Count) * Perm4Count * YFrames, Phase2Moves, cost2,
                  [t](size_t i, int m) {
                      const size_t h = i % YFrames, s = (i / YFrames) % Perm4Count, c = i / (YFrames * Perm4Count);
                      return (size_t(t->edgePermMove[c][m]) * Perm4Count + t->slicePermMove[s][m]) * YFrames
                           + t->yFrameMove[h][m];
                  });
    return t;
}

std::atomic<int> tablesState{0};    // 0 not started, 1 building, 2 ready
std::atomic<Tables *> tablesPtr{nullptr};

void buildAndPublish()
{
    // Never freed: a build thread may still run while the program ends.
    tablesPtr.store(buildTables(), std::memory_order_release);
    tablesState.store(2, std::memory_order_release);
}

// ---------------------------------------------------------------- the search

thread_local FullSolveStats lastStats;

constexpr int MaxLength = 64;
// Phase 2 answers longer than this are not looked for (while no answer is
// known, the bound grows by one per phase 1 depth past the first two): a
// short phase 2 after a longer phase 1 is both quicker to find and shorter.
constexpr int Phase2Cap = 15;

class Search {
public:
    Search(const Tables &t, const FullCube &start, const CancelProbe &probe, int budgetMillis)
        : m_t(t), m_b(basic()), m_start(start), m_probe(probe), m_budget(budgetMillis), m_begin(Clock::now()),
          m_lastProbe(m_begin)
    {
    }

    // Runs the search; false when cancelled.
    bool run()
    {
        const CubieCube &c = m_start.cube;
        const int twist = twistOf(c), flip = flipOf(c), slice = sliceOf(c);
        const int axis = m_t.frameAxis[m_start.frame];
        const int h = std::max({m_t.twistSlice[index1(twist, slice, axis)], m_t.flipSlice[index1(flip, slice, axis)],
                                m_t.twistFlip[size_t(twist) * FlipCount + flip]});
        for (int depth = h; depth < m_best && depth < MaxLength; ++depth) {
            // Phase 2 gets a short budget, so that many phase 1 answers are
            // tried; it grows slowly while no answer is found.
            m_phase2Cap = Phase2Cap + (m_best == MaxLength ? std::max(0, depth - h - 2) : 0);
            if (phase1(0, depth, twist, flip, slice, m_start.frame, 0))
                break;
            if (m_cancelled)
                return false;
        }
        return !m_cancelled;
    }

    int bestLength() const { return m_best; }
    // The answer as quarter frame moves.
    const std::array<uint8_t, MaxLength> &bestMoves() const { return m_bestMoves; }
    int firstLength() const { return m_first; }
    uint64_t nodes() const { return m_nodes; }
    int answers() const { return m_answers; }

private:
    static size_t index1(int coord, int slice, int axis)
    {
        return (size_t(coord) * SliceCount + slice) * SliceFrames + axis;
    }
    static size_t index2(int perm, int slicePerm, int yFrame)
    {
        return (size_t(perm) * Perm4Count + slicePerm) * YFrames + yFrame;
    }

    // Counts a node; true when the search must stop (cancelled, or out of
    // time with an answer in hand).
    bool tick()
    {
        if ((++m_nodes & 1023) != 0)
            return m_stop;
        const auto now = Clock::now();
        if (m_probe && now - m_lastProbe >= std::chrono::milliseconds(10)) {
            m_lastProbe = now;
            if (m_probe()) {
                m_cancelled = true;
                m_stop = true;
            }
        }
        if (m_best < MaxLength && now - m_begin >= std::chrono::milliseconds(m_budget))
            m_stop = true;
        return m_stop;
    }

    // True to end the whole search.
    bool phase1(int depth, int togo, int twist, int flip, int slice, int frame, int state)
    {
        if (togo == 0) {
            if (twist != 0 || flip != 0 || slice != 0 || m_t.frameAxis[frame] != 0)
                return false;
            if (depth > 0) {
                const MoveInfo last = moveInfo(m_moves[depth - 1]);
                // A last move of phase 2 (or a half turn) means a shorter
                // phase 1 reaches the same subgroup.
                if (last.axis == 1 || (state - 1) % 2 == 1)
                    return false;
            }
            return startPhase2(depth, frame, state);
        }
        for (int m = 0; m < QuarterMoves; ++m) {
            const int ns = m_b.next[state][m];
            if (ns < 0)
                continue;
            if (tick())
                return true;
            const int tw = m_t.twistMove[twist][m], fl = m_t.flipMove[flip][m], sl = m_t.sliceMove[slice][m];
            const int fr = m_b.frameMove[frame][m];
            const int ax = m_t.frameAxis[fr];
            if (m_t.twistSlice[index1(tw, sl, ax)] >= togo || m_t.flipSlice[index1(fl, sl, ax)] >= togo
                || m_t.twistFlip[size_t(tw) * FlipCount + fl] >= togo)
                continue;
            m_moves[depth] = uint8_t(m);
            if (phase1(depth + 1, togo - 1, tw, fl, sl, fr, ns))
                return true;
        }
        return false;
    }

    bool startPhase2(int depth1, int frame, int state)
    {
        CubieCube c = m_start.cube;
        for (int i = 0; i < depth1; ++i)
            c = multiply(c, m_b.gen[m_moves[i]]);
        const int cp = cornerPermOf(c), ep = udEdgePermOf(c), sp = slicePermOf(c);
        const int h = m_t.yFrame[frame];
        const int bound = std::min(m_best - 1 - depth1, m_phase2Cap);
        const int estimate =
            std::max(m_t.cornerSlicePerm[index2(cp, sp, h)], m_t.edgeSlicePerm[index2(ep, sp, h)]);
        for (int d2 = estimate; d2 <= bound; ++d2) {
            if (phase2(depth1, d2, cp, ep, sp, h, state)) {
                m_best = m_length;
                std::copy(m_moves.begin(), m_moves.begin() + m_best, m_bestMoves.begin());
                if (m_first == 0)
                    m_first = m_best;
                ++m_answers;
                return m_stop;
            }
            if (m_stop)
                return true;
        }
        return m_stop;
    }

    bool phase2(int length, int togo, int cp, int ep, int sp, int h, int state)
    {
        if (cp == 0 && ep == 0 && sp == 0 && h == 0) {
            m_length = length;
            return true;
        }
        for (int i = 0; i < Phase2Moves; ++i) {
            const int m = phase2Move(i);
            const MoveInfo mi = moveInfo(m);
            if (mi.cost > togo)
                continue;
            const int ns = m_b.next[state][m];
            if (ns < 0)
                continue;
            if (tick())
                return false;
            const int ncp = m_t.cornerPermMove[cp][i], nep = m_t.edgePermMove[ep][i], nsp = m_t.slicePermMove[sp][i];
            const int nh = m_t.yFrameMove[h][i];
            const int left = togo - mi.cost;
            if (m_t.cornerSlicePerm[index2(ncp, nsp, nh)] > left || m_t.edgeSlicePerm[index2(nep, nsp, nh)] > left)
                continue;
            if (mi.cost == 1) {
                m_moves[length] = uint8_t(m);
                if (phase2(length + 1, left, ncp, nep, nsp, nh, ns))
                    return true;
            } else {
                m_moves[length] = uint8_t(mi.quarter);
                m_moves[length + 1] = uint8_t(mi.quarter);
                if (phase2(length + 2, left, ncp, nep, nsp, nh, ns))
                    return true;
            }
        }
        return false;
    }

    const Tables &m_t;
    const Basic &m_b;
    FullCube m_start;
    const CancelProbe &m_probe;
    int m_budget;
    Clock::time_point m_begin;
    Clock::time_point m_lastProbe;
    std::array<uint8_t, MaxLength + 2> m_moves{};
    std::array<uint8_t, MaxLength> m_bestMoves{};
    int m_best = MaxLength;
    int m_phase2Cap = 0;
    int m_length = 0;
    int m_first = 0;
    int m_answers = 0;
    uint64_t m_nodes = 0;
    bool m_stop = false;
    bool m_cancelled = false;
};

// The program's turn for a frame move made with the frame `frame`.
TurnTriple worldTurn(const Basic &b, int frame, int move)
{
    const MoveInfo mi = moveInfo(move);
    const Rot &q = b.frames[frame];
    for (int a = 0; a < 3; ++a) {
        const int sigma = q.m[a][mi.axis];
        if (sigma != 0)
            return TurnTriple{int16_t(a + 1), int16_t(sigma * mi.layer), int16_t(sigma * mi.dir)};
    }
    return {};
}

uint64_t nextRandom(uint64_t &seed)
{
    uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

FullCube homeFullCube()
{
    FullCube f;
    f.cube = homeCube();
    f.frame = 0;
    return f;
}

bool fullCubeSolvable(const FullCube &state)
{
    return state.frame >= 0 && state.frame < 24 && cubeSolvable(state.cube);
}

bool fullCubeFromModel(const PolygonTable &POLY0, FullCube &out)
{
    const Basic &b = basic();
    Stickers s{};
    int k = 0;
    for (int p = 1; p <= PolygonCount; ++p) {
        const int n = (p - 1) / 6;
        const int d = p - 6 * n;
        const Vec home{n / 9 - 1, (n / 3) % 3 - 1, n % 3 - 1};
        if (!isOuterFace(d, home[0], home[1], home[2]))
            continue;
        const PolygonRow &row = POLY0[p];
        if (k >= FaceletCount || row.dir < 1 || row.dir > 6)
            return false;
        s[k++] = Sticker{home, dirVector(d), Vec{row.x, row.y, row.z}, dirVector(row.dir)};
    }
    if (k != FaceletCount)
        return false;
    FullCube c;
    if (!stickersToCube(b, s, c) || !fullCubeSolvable(c))
        return false;
    out = c;
    return true;
}

void fullCubeToModel(const FullCube &state, PolygonTable &POLY0)
{
    const Basic &b = basic();
    const Rot &q = b.frames[state.frame];
    auto place = [&](const Vec &home, const Vec &pos, const Rot &turn) {
        const int n = cubieOf(home);
        for (int d = 1; d <= 6; ++d) {
            PolygonRow &row = POLY0[6 * n + d];
            row.x = int16_t(pos[0]);
            row.y = int16_t(pos[1]);
            row.z = int16_t(pos[2]);
            row.dir = int16_t(dirNumber(turn * dirVector(d)));
        }
    };
    for (int slot = 0; slot < 8; ++slot) {
        const int cubie = state.cube.cp[slot];
        const int t = state.cube.co[slot];
        const auto &f = b.cornerFaces[cubie];
        const auto &g = b.cornerFaces[slot];
        const Rot r = rotationFrom(f[0], f[1], g[(3 - t) % 3], g[(4 - t) % 3]);
        place(b.cornerPos[cubie], q * b.cornerPos[slot], q * r);
    }
    for (int slot = 0; slot < 12; ++slot) {
        const int cubie = state.cube.ep[slot];
        const int t = state.cube.eo[slot];
        const auto &f = b.edgeFaces[cubie];
        const auto &g = b.edgeFaces[slot];
        const Rot r = rotationFrom(f[0], f[1], g[t], g[1 - t]);
        place(b.edgePos[cubie], q * b.edgePos[slot], q * r);
    }
    for (int d = 1; d <= 6; ++d)
        place(dirVector(d), q * dirVector(d), q);
    place(Vec{0, 0, 0}, Vec{0, 0, 0}, q);
}

FullCube randomFullCube(uint64_t &seed)
{
    FullCube f = homeFullCube();
    CubieCube &c = f.cube;
    for (int i = 7; i > 0; --i)
        std::swap(c.cp[i], c.cp[nextRandom(seed) % (i + 1)]);
    for (int i = 11; i > 0; --i)
        std::swap(c.ep[i], c.ep[nextRandom(seed) % (i + 1)]);
    if (parity(c.cp) != parity(c.ep))
        std::swap(c.ep[0], c.ep[1]);
    setTwist(c, int(nextRandom(seed) % TwistCount));
    setFlip(c, int(nextRandom(seed) % FlipCount));
    f.frame = int(nextRandom(seed) % 24);
    return f;
}

FullCube applyTurn(const FullCube &state, const TurnTriple &turn)
{
    const Basic &b = basic();
    const Rot &q = b.frames[state.frame];
    const int a = turn.axis - 1;
    for (int fa = 0; fa < 3; ++fa) {
        const int sigma = q.m[a][fa];
        if (sigma == 0)
            continue;
        const int m = moveId(fa, sigma * turn.layer, sigma * turn.direction);
        FullCube out;
        out.cube = multiply(state.cube, b.gen[m]);
        out.frame = b.frameMove[state.frame][m];
        return out;
    }
    return state;
}

void startFullSolveTables()
{
    int expected = 0;
    if (tablesState.compare_exchange_strong(expected, 1))
        std::thread([] {
#ifdef __linux__
            // Built at the lowest priority: the windows and any other work
            // of the program come first (on Linux the nice value is per thread).
            setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
            buildAndPublish();
        }).detach();
}

bool fullSolveTablesReady()
{
    return tablesState.load(std::memory_order_acquire) == 2;
}

void waitFullSolveTables()
{
    int expected = 0;
    if (tablesState.compare_exchange_strong(expected, 1)) {
        buildAndPublish();
        return;
    }
    while (!fullSolveTablesReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

const FullSolveStats &lastFullSolveStats()
{
    return lastStats;
}

int fullSolveState(const FullCube &state, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
                   const FullSolveOptions &options)
{
    turns.clear();
    lastStats = {};
    // No search could end on a state outside the group the turns generate.
    if (!fullCubeSolvable(state))
        return FullSolveImpossible;
    if (cancel && cancel())
        return SearchCancelled;
    if (!fullSolveTablesReady()) {
        startFullSolveTables();
        auto lastProbe = Clock::now();
        while (!fullSolveTablesReady()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (cancel && Clock::now() - lastProbe >= std::chrono::milliseconds(10)) {
                lastProbe = Clock::now();
                if (cancel())
                    return SearchCancelled;
            }
        }
    }
    const Tables &t = *tablesPtr.load(std::memory_order_acquire);
    const Basic &b = basic();
    Search search(t, state, cancel, options.budgetMillis);
    if (!search.run())
        return SearchCancelled;
    lastStats.firstLength = search.firstLength();
    lastStats.nodes = search.nodes();
    lastStats.answers = search.answers();
    const int n = search.bestLength();
    turns.reserve(n);
    int frame = state.frame;
    for (int i = 0; i < n; ++i) {
        const int m = search.bestMoves()[i];
        turns.push_back(worldTurn(b, frame, m));
        frame = b.frameMove[frame][m];
    }
    return n;
}

int fullSolve(const PolygonTable &POLY0, std::vector<TurnTriple> &turns, const CancelProbe &cancel,
              const FullSolveOptions &options)
{
    turns.clear();
    FullCube state;
    if (!fullCubeFromModel(POLY0, state))
        return FullSolveImpossible;
    return fullSolveState(state, turns, cancel, options);
}

} // namespace varnex
