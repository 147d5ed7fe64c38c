#include "solver/fullsolve.h"
#include "solver/phase1sym.h"

#include <gtest/gtest.h>

namespace varnex::twophase {
namespace {

// Every twist and flip number names one orientation of the cubies, the last
// cubie making the sum whole; reading it back gives the number.
TEST(Phase1Coordinates, TwistAndFlipRoundTrip)
{
    const auto roundTrip = [](int count, int modulus, auto set, auto get, auto orientations) {
        for (int v = 0; v < count; ++v) {
            CubieCube c = homeCube();
            set(c, v);
            ASSERT_EQ(get(c), v);
            int sum = 0;
            for (const uint8_t o : orientations(c)) {
                ASSERT_LT(o, modulus);
                sum += o;
            }
            ASSERT_EQ(sum % modulus, 0) << v;
        }
    };
    roundTrip(TwistCount, 3, setTwist, twistOf, [](const CubieCube &c) { return c.co; });
    roundTrip(FlipCount, 2, setFlip, flipOf, [](const CubieCube &c) { return c.eo; });
    // The digits run from the first slot: slot 0 is the most significant.
    CubieCube c = homeCube();
    setTwist(c, 2 * 729);
    EXPECT_EQ(c.co[0], 2);
    EXPECT_EQ(c.co[7], 1);
    setFlip(c, 1);
    EXPECT_EQ(c.eo[10], 1);
    EXPECT_EQ(c.eo[11], 1);
}

// Every symmetry carries each frame move to a frame move (of the same layer
// kind), respects products, and agrees with the frame axis it moves.
TEST(Phase1Symmetries, AreConjugationsOfTheMoveGroup)
{
    const Basic &b = basic();
    const Symmetries &y = symmetries();
    uint64_t seed = 7;
    for (int s = 0; s < SymCount; ++s) {
        EXPECT_EQ(conjugate(conjugate(homeCube(), s), y.inverse[size_t(s)]), homeCube());
        for (int m = 0; m < QuarterMoves; ++m) {
            const CubieCube c = conjugate(b.gen[size_t(m)], s);
            int found = -1;
            for (int m2 = 0; m2 < QuarterMoves; ++m2)
                if (b.gen[size_t(m2)] == c)
                    found = m2;
            ASSERT_GE(found, 0) << "sym " << s << " move " << m;
            EXPECT_EQ(moveInfo(found).layer == 0, moveInfo(m).layer == 0);
        }
        for (int k = 0; k < 20; ++k) {
            const CubieCube a = randomFullCube(seed).cube, c = randomFullCube(seed).cube;
            EXPECT_EQ(conjugate(multiply(a, c), s), multiply(conjugate(a, s), conjugate(c, s)));
            EXPECT_EQ(conjugate(conjugate(a, s), y.inverse[size_t(s)]), a);
            EXPECT_TRUE(cubeSolvable(conjugate(a, s)));
        }
    }
    // Exactly the mirrors turn twists the other way.
    int mirrors = 0;
    for (int s = 0; s < SymCount; ++s)
        mirrors += y.mirror[size_t(s)];
    EXPECT_EQ(mirrors, 8);
}

} // namespace
} // namespace varnex::twophase
