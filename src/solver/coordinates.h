/*
 * Numbers the parts of a CubieCube so that each can serve as a compact index: a reader turns one
 * part into an integer, and a setter writes an arrangement that has a given number. Templates
 * share the coding of orientations and permutations, while the slice number goes through a table
 * built on first use. In each coordinate 0 is the home arrangement. A setter touches only its own
 * array of the cube.
 */
#pragma once
// Coordinates of the two-phase search: numbers for the corner twist, the
// edge flip, the places of the four y = 0 layer edges, and the permutations
// of phase 2.

#include "solver/cubie.h"

#include <array>
#include <bit>

namespace varnex::cubie {

constexpr int TwistCount = 2187;
constexpr int FlipCount = 2048;
constexpr int SliceCount = 495;
constexpr int Perm8Count = 40320;
constexpr int Perm4Count = 24;

// Twists (base 3) and flips (base 2) read as a number, the last cubie left
// out: its orientation follows from the others.
template <int Base, size_t N>
inline int orientationOf(const std::array<uint8_t, N> &o)
{
    // The first cubie is the most significant digit: twists 0,0,0,0,0,1,2 and any last twist give
    // 1 * 3 + 2 = 5.
    int v = 0;
    for (size_t i = 0; i + 1 < N; ++i)
        v = Base * v + o[i];
    return v;
}

// The inverse: the last cubie makes the sum a multiple of the base.
template <int Base, size_t N>
inline void setOrientation(std::array<uint8_t, N> &o, int v)
{
    int sum = 0;
    for (size_t i = N - 1; i-- > 0;) {
        o[i] = uint8_t(v % Base);
        sum += o[i];
        v /= Base;
    }
    // The outer remainder turns Base into 0 when the sum is already a multiple.
    o[N - 1] = uint8_t((Base - sum % Base) % Base);
}

inline int twistOf(const CubieCube &c)
{
    return orientationOf<3>(c.co);
}

inline void setTwist(CubieCube &c, int v)
{
    setOrientation<3>(c.co, v);
}

inline int flipOf(const CubieCube &c)
{
    return orientationOf<2>(c.eo);
}

inline void setFlip(CubieCube &c, int v)
{
    setOrientation<2>(c.eo, v);
}

template <size_t N>
inline int permRank(const uint8_t *p)
{
    int rank = 0;
    for (size_t i = 0; i < N; ++i) {
        int smaller = 0;
        for (size_t j = i + 1; j < N; ++j)
            if (p[j] < p[i])
                ++smaller;
        // Mixed-radix digits: 2,0,1,3 has the counts 2,0,0,0 and ranks 2, 6, 12, 12 in turn, so
        // its rank is 12.
        rank = rank * int(N - i) + smaller;
    }
    return rank;
}

template <size_t N>
inline void permUnrank(int rank, uint8_t *p)
{
    std::array<int, N> digits{};
    for (int i = int(N) - 1; i >= 0; --i) {
        digits[i] = rank % int(N - i);
        rank /= int(N - i);
    }
    std::array<bool, N> used{};
    for (size_t i = 0; i < N; ++i) {
        // Digit d picks the d-th value, counted from 0, among those not yet used.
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
        // The home slots 8..11 get number 0 ahead of the loop, which must then skip their mask.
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

inline const SliceIndex &sliceIndex()
{
    static const SliceIndex s;
    return s;
}

inline int sliceOf(const CubieCube &c)
{
    int m = 0;
    for (int i = 0; i < 12; ++i)
        if (c.ep[i] >= 8)
            m |= 1 << i;
    return sliceIndex().ofMask[m];
}

inline void setSlice(CubieCube &c, int v)
{
    const int m = sliceIndex().mask[v];
    // The order within each group is ascending, so the result fixes the places only, not the
    // original permutation.
    int s = 8, o = 0;
    for (int i = 0; i < 12; ++i)
        c.ep[i] = uint8_t((m >> i) & 1 ? s++ : o++);
}

inline int cornerPermOf(const CubieCube &c)
{
    return permRank<8>(c.cp.data());
}

inline int udEdgePermOf(const CubieCube &c)
{
    return permRank<8>(c.ep.data());
}

inline int slicePermOf(const CubieCube &c)
{
    // Valid only while slots 8..11 hold edges 8..11; otherwise the subtraction wraps.
    uint8_t p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(c.ep[8 + i] - 8);
    return permRank<4>(p);
}

} // namespace varnex::cubie
