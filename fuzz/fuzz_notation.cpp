// Standard notation text: accepted text expands to at most the turn limit of
// valid turns; its notation, written and read back, gives the same cube
// (up to orientation with outer turns only); the turns installed at once
// make the same cube, and once the Full Solve tables are built (in the
// background), Full Solve answers it and the answer is played home.
#include "fuzzcommon.h"
#include "notation/notationreader.h"
#include "notation/notationwriter.h"
#include "notation/install.h"
#include "notation/positionstring.h"
#include "solver/fullsolve.h"

#include <memory>

using namespace varnex;

namespace {

FullCube play(const std::vector<TurnTriple> &turns)
{
    FullCube s = homeFullCube();
    for (const TurnTriple &t : turns)
        s = applyTurn(s, t);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    NotationRead read;
    fuzz::acceptedStep("read", [&] { read = readNotation(text); });
    if (read.error) {
        if (!read.turns.empty() || notationErrorText(*read.error).isEmpty() || read.error->line < 1
            || read.error->column < 1)
            std::abort();
        return 0;
    }
    if (read.turns.size() > size_t(NotationTurnMax))
        std::abort();
    for (const TurnTriple &t : read.turns)
        if (t.axis < 1 || t.axis > 3 || t.layer < -1 || t.layer > 1 || (t.direction != 1 && t.direction != -1))
            std::abort();

    fuzz::acceptedStep("write", [&] {
        const FullCube target = play(read.turns);
        const NotationRead back = readNotation(writeNotation(read.turns));
        if (back.error || !(play(back.turns) == target))
            std::abort();
        const NotationRead outer = readNotation(writeNotation(read.turns, NotationWriteOptions{true}));
        if (outer.error || !(play(outer.turns).cube == target.cube))
            std::abort();

        // Set as scramble: the turns installed at once give the same cube;
        // Full Solve answers it and the answer brings it home.
        auto model = std::make_unique<CubeModel>();
        installTurns(*model, read.turns);
        FullCube installed;
        if (!fullCubeFromModel(model->POLY0, installed) || !(installed == target))
            std::abort();
        if (fuzz::fullSolveReady())
            fuzz::solveHome(*model);
    });
    return 0;
}
