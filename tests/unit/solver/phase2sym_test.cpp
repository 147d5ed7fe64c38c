#include "solver/fullsolve.h"
#include "solver/fullsolvetables.h"
#include "solver/phase2sym.h"

#include <gtest/gtest.h>

namespace varnex::twophase {
namespace {

// Every phase 2 move table entry, the y half turns included, is the move
// made on the cubies, on random states of the phase 2 group.
TEST(Phase2Moves, AgreeWithTheCubieMoves)
{
    waitFullSolveTables();
    const Tables &t = *readyTables();
    const Basic &b = basic();
    uint64_t seed = 11;
    for (int run = 0; run < 200; ++run) {
        FullCube f = homeFullCube();
        // a random walk of phase 2 moves from home keeps the state in the group
        for (int k = 0; k < 30; ++k) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            const Phase2Move mv = phase2Move(int((seed >> 33) % Phase2Moves));
            for (int n = 0; n < mv.times; ++n) {
                f.cube = multiply(f.cube, b.gen[size_t(mv.quarter)]);
                f.frame = b.frameMove[size_t(f.frame)][size_t(mv.quarter)];
            }
        }
        ASSERT_EQ(t.frameAxis[size_t(f.frame)], 0);
        ASSERT_EQ(sliceOf(f.cube), 0);
        for (int i = 0; i < Phase2Moves; ++i) {
            const Phase2Move mv = phase2Move(i);
            FullCube g = f;
            for (int n = 0; n < mv.times; ++n) {
                g.cube = multiply(g.cube, b.gen[size_t(mv.quarter)]);
                g.frame = b.frameMove[size_t(g.frame)][size_t(mv.quarter)];
            }
            EXPECT_EQ(moveInfo(mv.quarter).axis, mv.axis);
            EXPECT_EQ(moveInfo(mv.quarter).layer, mv.layer);
            EXPECT_EQ(t.cornerPermMove[size_t(cornerPermOf(f.cube))][size_t(i)], cornerPermOf(g.cube)) << i;
            EXPECT_EQ(t.edgePermMove[size_t(udEdgePermOf(f.cube))][size_t(i)], udEdgePermOf(g.cube)) << i;
            EXPECT_EQ(t.slicePermMove[size_t(slicePermOf(f.cube))][size_t(i)], slicePermOf(g.cube)) << i;
            EXPECT_EQ(t.yFrameMove[size_t(t.yFrame[size_t(f.frame)])][size_t(i)], t.yFrame[size_t(g.frame)]) << i;
        }
    }
    // the y half turns are there, one per layer
    int yHalves = 0;
    for (int i = 0; i < Phase2Moves; ++i)
        yHalves += phase2Move(i).axis == 1 && phase2Move(i).times == 2;
    EXPECT_EQ(yHalves, 3);
}

// The corner permutation classes: the symmetry of each permutation carries
// the whole state (edges too, by the conjugation table) to the class
// representative, and the stabiliser fixes it.
TEST(Phase2Symmetries, CarryEachStateToItsRepresentative)
{
    SymPhase2 p;
    makeSymPhase2Classes(p);
    EXPECT_GT(p.classes, Perm8Count / SymCount);
    EXPECT_LT(p.classes, Perm8Count / 8);
    uint64_t seed = 5;
    for (int run = 0; run < 2000; ++run) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        CubieCube h = homeCube();
        permUnrank<8>(int((seed >> 20) % Perm8Count), h.cp.data());
        permUnrank<8>(int((seed >> 40) % Perm8Count), h.ep.data());
        const uint32_t cu = p.classOf[size_t(cornerPermOf(h))];
        const CubieCube s = conjugate(h, int(cu & 15));
        EXPECT_EQ(cornerPermOf(s), p.rep[cu >> 4]);
        EXPECT_EQ(udEdgePermOf(s), p.edgeConj[size_t(udEdgePermOf(h))][cu & 15]);
        CubieCube r = homeCube();
        permUnrank<8>(p.rep[cu >> 4], r.cp.data());
        for (int s2 = 0; s2 < SymCount; ++s2)
            EXPECT_EQ(cornerPermOf(conjugate(r, s2)) == p.rep[cu >> 4], bool(p.stabiliser[cu >> 4] >> s2 & 1));
    }
}

} // namespace
} // namespace varnex::twophase
