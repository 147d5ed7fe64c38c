#pragma once
// Shared by the fuzz targets: messages go nowhere, and an internal error
// reached from input that a reader accepted is a finding (the process
// aborts, so the fuzzer keeps the input).

#include "common/messages.h"
#include "model/cubemodel.h"
#include "solver/fullsolve.h"
#include "turn/turnengine.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace varnex::fuzz {

inline void quiet()
{
    static const bool done = [] {
        setMessageHandler([](const Message &) {});
        setInternalErrorsThrow(true);
        return true;
    }();
    (void)done;
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Runs the step the program takes with accepted input; an internal error
// there is a fault of the reader that let the input through.
template <class F>
void acceptedStep(const char *what, F step)
{
    try {
        step();
    } catch (const InternalError &e) {
        std::fprintf(stderr, "internal error %s after accepted input (%s)\n", qPrintable(e.place), what);
        std::abort();
    }
}

// The Full Solve tables take minutes to build under the sanitizers: they
// are started in the background by the first call, and the targets that
// solve do so once they are there.
inline bool fullSolveReady()
{
    startFullSolveTables();
    return fullSolveTablesReady();
}

// Full Solve on the model, the answer played by the turn engine: the cube
// must be home (up to its orientation as a whole).
inline void solveHome(CubeModel &model)
{
    std::vector<TurnTriple> answer;
    if (fullSolve(model.POLY0, answer, {}, FullSolveOptions{0}) < 0)
        std::abort();
    for (const TurnTriple &t : answer)
        rotationset(model, t.axis, t.layer, t.direction, 90);
    FullCube solved;
    if (!fullCubeFromModel(model.POLY0, solved) || !(solved.cube == homeFullCube().cube))
        std::abort();
}

} // namespace varnex::fuzz
