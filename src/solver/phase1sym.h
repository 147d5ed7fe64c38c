#pragma once
// The large phase 1 bound of Full Solve: the exact phase 1 distance of
// (flip x slice, twist [, frame axis]), with flip x slice reduced to its
// classes under the 16 symmetries that keep the y axis (the quarter turns
// about y, the half turns that swap the y = +1 and y = -1 layers, and their
// mirror images). About 64 000 classes x 2187 twists, 4 bits an entry.

#include "solver/coordinates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>


namespace varnex::twophase {

using namespace cubie;

constexpr int SymCount = 16;
constexpr int FlipSliceCount = FlipCount * SliceCount;   // slice * 2048 + flip

struct Symmetries {
    std::array<Rot, SymCount> matrix{};            // 0 is the identity
    std::array<uint8_t, SymCount> inverse{};
    std::array<bool, SymCount> mirror{};
    std::array<std::array<uint8_t, 8>, SymCount> cornerMap{};
    std::array<std::array<uint8_t, 12>, SymCount> edgeMap{};
    // 1 when the symmetry carries the edge slot's reference face off the
    // reference face of the slot it goes to
    std::array<std::array<uint8_t, 12>, SymCount> edgeTurn{};
    // which axis (0 y, 1 z, 2 x: the frame axis code) an axis goes to
    std::array<std::array<uint8_t, 3>, SymCount> axisMap{};
};
const Symmetries &symmetries();

// The state seen through symmetry s: the cubie of slot i, as S turns it,
// stands in slot S(i).
CubieCube conjugate(const CubieCube &c, int s);

// Splits the coordinates 0..count-1 into classes under the 16 symmetries.
// A class is represented by its smallest coordinate (rep); classOf[raw] =
// class << 4 | the symmetry that carries raw back to the representative;
// stabiliser holds, per class, the symmetries that leave the representative
// where it is. cubeOf(raw) gives a cube with that coordinate, coordOf(cube)
// reads it back.
template <class Rep, class CubeOf, class CoordOf>
void splitIntoClasses(int count, std::vector<uint32_t> &classOf, std::vector<Rep> &rep,
                      std::vector<uint16_t> &stabiliser, CubeOf cubeOf, CoordOf coordOf)
{
    const Symmetries &y = symmetries();
    classOf.assign(size_t(count), 0xFFFFFFFFu);
    rep.clear();
    stabiliser.clear();
    for (int raw = 0; raw < count; ++raw) {
        if (classOf[size_t(raw)] != 0xFFFFFFFFu)
            continue;
        const uint32_t c = uint32_t(rep.size());
        rep.push_back(Rep(raw));
        const CubieCube cube = cubeOf(raw);
        uint16_t stab = 0;
        for (int s = 0; s < SymCount; ++s) {
            const int other = coordOf(conjugate(cube, s));
            if (other == raw)
                stab = uint16_t(stab | (1u << s));
            if (classOf[size_t(other)] == 0xFFFFFFFFu)
                classOf[size_t(other)] = c << 4 | y.inverse[size_t(s)];
        }
        stabiliser.push_back(stab);
    }
}

// twistConjugates()[t][s]: the twist of a cube with twist t seen through
// symmetry s (the same whatever the corners' places).
std::vector<std::array<uint16_t, SymCount>> twistConjugates();

// The move set a table is built for; every move costs one step of the
// table.
enum class SymMetric { Own, Quarter, Face };

// A symmetry-reduced table in the table folder: its entries `dist` are read
// from "fullsolve-{turns,quarter,face}-<kind>.tables" when that file is there,
// of this version and sound; otherwise `fill` computes them and the file is
// written for the next start.
void readOrFillSymTable(std::vector<uint8_t> &dist, SymMetric metric, const char *kind, uint32_t version,
                        const std::function<void()> &fill);

struct SymPhase1 {
    SymMetric metric = SymMetric::Face;
    int extra = 1;          // 3 in the own metric (the frame axis), else 1
    int classes = 0;
    // raw flip-slice -> class << 4 | u, where symmetry u carries it to the
    // class representative
    std::vector<uint32_t> classOf;
    std::vector<uint32_t> rep;
    std::vector<uint16_t> stabiliser;                    // symmetries fixing the representative
    std::vector<std::array<uint16_t, SymCount>> twistConj;
    std::vector<uint8_t> dist;     // 4 bits an entry: (class * 2187 + twist) * extra + axis

    int entry(size_t i) const { return (dist[i >> 1] >> ((i & 1) * 4)) & 15; }

    // The entry of a state, from its raw flip-slice (slice * 2048 + flip).
    size_t index(size_t flipSlice, int twist, int axis) const
    {
        const uint32_t cu = classOf[flipSlice];
        const int u = int(cu & 15);
        return (size_t(cu >> 4) * TwistCount + twistConj[size_t(twist)][size_t(u)]) * size_t(extra)
             + (extra == 1 ? 0 : symmetries().axisMap[size_t(u)][size_t(axis)]);
    }

    // A lower bound of the phase 1 distance in the table's metric (15 means
    // at least 15).
    int bound(int twist, int flip, int slice, int axis = 0) const
    {
        return entry(index(size_t(slice) * FlipCount + size_t(flip), twist, axis));
    }
};

// Builds the table (reads it from the table folder when it is there, and
// writes it there after building). The move tables come from `own`.
struct Tables;
SymPhase1 *buildSymPhase1(const Tables &own, SymMetric metric);

} // namespace varnex::twophase
