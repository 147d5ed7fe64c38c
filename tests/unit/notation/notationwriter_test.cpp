#include "notation/notationwriter.h"

#include "notation/notationreader.h"
#include "solver/fullsolve.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

namespace varnex {
namespace {

QString write(std::vector<TurnTriple> turns, bool outerOnly = false)
{
    return writeNotation(turns, NotationWriteOptions{outerOnly});
}

TEST(NotationWriter, OneAxisIsCountedPerLayer)
{
    const TurnTriple r{1, 1, -1}, rInv{1, 1, 1}, l{1, -1, 1}, m{1, 0, 1}, u{2, 1, -1}, f{3, 1, -1};
    EXPECT_EQ(write({r}), "R");
    EXPECT_EQ(write({rInv}), "R'");
    EXPECT_EQ(write({r, r}), "R2");
    EXPECT_EQ(write({rInv, rInv}), "R2");
    EXPECT_EQ(write({r, r, r}), "R'");
    EXPECT_EQ(write({r, rInv}), "");
    EXPECT_EQ(write({r, r, r, r, u}), "U");
    // Turns of one axis commute: taken together, written R L M.
    EXPECT_EQ(write({m, r, l, l, u}), "R L2 M U");
    EXPECT_EQ(write({r, TurnTriple{1, -1, -1}}), "R L'");
    // The same amount on all three layers is a rotation.
    EXPECT_EQ(write({{1, -1, -1}, {1, 0, -1}, {1, 1, -1}}), "x");
    EXPECT_EQ(write({{2, 1, 1}, {2, 0, 1}, {2, -1, 1}, {3, 0, -1}}), "y' S");
    EXPECT_EQ(write({{3, 1, 1}, {3, 0, 1}, {3, -1, 1}, {3, 1, 1}, {3, 0, 1}, {3, -1, 1}}), "z2");
    EXPECT_EQ(write({{2, 0, 1}, {2, -1, 1}, f}), "D E F");
    EXPECT_EQ(write({}), "");
}

TEST(NotationWriter, OuterOnlyWritesFacesAndRelabelsLaterTurns)
{
    // M = R L' with the cube turned as x'; that turn brings B up, so the U
    // after it is B of the cube left unturned.
    const std::vector<TurnTriple> mThenU = {{1, 0, 1}, {2, 1, -1}};
    EXPECT_EQ(write(mThenU), "M U");
    EXPECT_EQ(write(mThenU, true), "R L' B");
    // A rotation alone is no turn at all up to orientation.
    EXPECT_EQ(write({{1, -1, -1}, {1, 0, -1}, {1, 1, -1}}, true), "");
    EXPECT_EQ(write({{2, 0, 1}, {2, 0, 1}}, true), "U2 D2");
}

TurnTriple randomTurn(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> axis(1, 3), layer(-1, 1), flag(0, 1);
    return TurnTriple{int16_t(axis(rng)), int16_t(layer(rng)), int16_t(flag(rng) ? 1 : -1)};
}

FullCube play(const std::vector<TurnTriple> &turns)
{
    FullCube s = homeFullCube();
    for (const TurnTriple &t : turns)
        s = applyTurn(s, t);
    return s;
}

// Written and read back, random sequences give the same cube: exactly by
// default, up to the orientation of the whole cube with outer turns only.
TEST(NotationWriter, RoundTripThroughTheReader)
{
    std::mt19937 rng(20);
    for (int n = 0; n < 300; ++n) {
        std::vector<TurnTriple> turns(size_t(rng() % 80));
        for (TurnTriple &t : turns)
            t = randomTurn(rng);
        // Runs of one axis, so that rotations and cancellations occur.
        if (n % 3 == 0)
            for (size_t i = 1; i < turns.size(); ++i)
                if (rng() % 2)
                    turns[i].axis = turns[i - 1].axis;
        const FullCube target = play(turns);

        const QString text = write(turns);
        const NotationRead back = readNotation(text);
        ASSERT_FALSE(back.error) << qPrintable(text);
        EXPECT_EQ(play(back.turns), target) << qPrintable(text);

        const QString outer = write(turns, true);
        EXPECT_FALSE(outer.contains(QRegularExpression("[MESxyz]"))) << qPrintable(outer);
        const NotationRead outerBack = readNotation(outer);
        ASSERT_FALSE(outerBack.error) << qPrintable(outer);
        for (const TurnTriple &t : outerBack.turns)
            ASSERT_NE(t.layer, 0) << qPrintable(outer);
        EXPECT_EQ(play(outerBack.turns).cube, target.cube) << qPrintable(outer);
    }
}

} // namespace
} // namespace varnex
