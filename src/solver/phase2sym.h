#pragma once
// The large phase 2 bound of Full Solve: the exact phase 2 distance of
// (corner permutation, permutation of the eight edges off the y = 0 layer),
// the corner permutation reduced to its classes under the 16 symmetries
// that keep the y axis. 2768 classes x 40320 edge permutations, 4 bits an
// entry (about 56 MB a metric). The places of the y = 0 layer edges and the
// frame are left out, so it is a lower bound of the whole phase 2.

#include "solver/phase1sym.h"

namespace varnex::twophase {

struct SymPhase2 {
    SymMetric metric = SymMetric::Face;
    int classes = 0;
    // corner permutation -> class << 4 | u, where symmetry u carries it to
    // the class representative
    std::vector<uint32_t> classOf;
    std::vector<uint16_t> rep;
    std::vector<uint16_t> stabiliser;
    // edge permutation seen through each symmetry
    std::vector<std::array<uint16_t, SymCount>> edgeConj;
    std::vector<uint8_t> dist;    // 4 bits an entry: class * 40320 + edge permutation

    int entry(size_t i) const { return (dist[i >> 1] >> ((i & 1) * 4)) & 15; }

    // A lower bound of the phase 2 distance in the table's metric (15 means
    // at least 15).
    int bound(int cornerPerm, int edgePerm) const
    {
        const uint32_t cu = classOf[size_t(cornerPerm)];
        return entry(size_t(cu >> 4) * Perm8Count + edgeConj[size_t(edgePerm)][cu & 15]);
    }
};

// The classes and the conjugation table only (quick; for tests).
void makeSymPhase2Classes(SymPhase2 &p);

// Builds the table (reads it from the table folder when it is there, and
// writes it there after building). The move tables come from `own`.
struct Tables;
SymPhase2 *buildSymPhase2(const Tables &own, SymMetric metric);

} // namespace varnex::twophase
