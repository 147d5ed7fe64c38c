// The ways in and out together: a scramble typed in standard notation or a
// pasted position string, installed, answered by Full Solve, and the answer
// written as notation; the scramble followed by that text is home.
#include "notation/install.h"
#include "notation/notationreader.h"
#include "notation/notationwriter.h"
#include "notation/positionstring.h"
#include "solver/fullsolve.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// Each test runs a whole solve and judges the answer by replaying it with applyTurn from a known
// state, so the result does not rest on the CubeModel the solver was given. Turns, notation text
// and FullCube states are the common currency between reader, installer, solver and writer. The
// fixture waits for the solver tables once, before the first test of the suite.
class SolveFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { waitFullSolveTables(); }
};

FullCube play(const std::vector<TurnTriple> &turns)
{
    FullCube s = homeFullCube();
    for (const TurnTriple &t : turns)
        s = applyTurn(s, t);
    return s;
}

TEST_F(SolveFlow, ScrambleThenCopiedAnswerIsHome)
{
    const QString scrambles[] = {
        "D2 F2 U' B2 R2 U' F2 L2 D' R2 U B' L' F' U' R' B U2 L' F' D2",
        "(R U R' U')3 x y' M2 E S' Rw u' z2",
    };
    for (const QString &scramble : scrambles) {
        const NotationRead in = readNotation(scramble);
        ASSERT_FALSE(in.error);
        CubeModel model;
        installTurns(model, in.turns);
        std::vector<TurnTriple> answer;
        ASSERT_GE(fullSolve(model.POLY0, answer), 0);
        for (const bool outerOnly : {false, true}) {
            const QString text = writeNotation(answer, NotationWriteOptions{outerOnly});
            const NotationRead both = readNotation(scramble + "\n" + text);
            ASSERT_FALSE(both.error) << qPrintable(text);
            const FullCube end = play(both.turns);
            EXPECT_EQ(end.cube, homeFullCube().cube) << qPrintable(text);
            // With outer turns only, a slice is written as two face turns, M as R L', which leaves
            // the cube turned differently in space. The cubies must still be home, but the frame
            // may not be, so the full state is compared only for the default writing.
            if (!outerOnly) {
                EXPECT_EQ(end, homeFullCube()) << qPrintable(text);
            }
        }
    }
}

TEST_F(SolveFlow, PastedPositionIsSolved)
{
    const PositionCheck check = readPositionString("DRLUUBFBR BLURRLRUB LRDDFDLFU FUFFDBRDU BRUFLLFDD BFLUBLRBD");
    ASSERT_TRUE(check.ok()) << qPrintable(positionProblemText(check.problem));
    CubeModel model;
    installPosition(model, check.state);
    std::vector<TurnTriple> answer;
    ASSERT_GE(fullSolve(model.POLY0, answer), 0);
    FullCube s = check.state;
    for (const TurnTriple &t : answer)
        s = applyTurn(s, t);
    EXPECT_EQ(s, homeFullCube());
}

} // namespace
} // namespace varnex
