// The workers' problem files: an accepted start, target or mark file goes
// to the start of the search with a tight bound, as the worker hands it on.
#include "fuzzcommon.h"
#include "protocol/protocol.h"
#include "solver/search.h"
#include "solver/solvertables.h"

using namespace varnex;

// The first byte modulo 3 picks the start, target or mark reader and the remaining bytes are the
// file's text, so one corpus serves the three formats. What a reader accepts is searched with a
// bound of 1, then written by the matching writer and read again. A start or target must come back
// equal; marks need only be accepted again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    static const CubeModel model;
    const FaceletTable &home = model.SolveFacelets;
    if (size < 1)
        return 0;
    // Relies on the size check above: with no bytes there is no data[0], and size - 1 would wrap
    // round to a huge length.
    const QByteArray text = fuzz::bytes(data + 1, size - 1);
    SolutionPathTable path{};
    switch (data[0] % 3) {
    case 0:
        if (const auto start = readStartStateFile(text)) {
            fuzz::acceptedStep("solve1", [&] { solve1(start->rows, home, 1, path, FirstTurn::any()); });
            if (readStartStateFile(startStateFileBytes(start->depthMax, start->rows))->rows != start->rows)
                std::abort();
        }
        break;
    case 1:
        if (const auto target = readTargetFile(text)) {
            fuzz::acceptedStep("solve1", [&] { solve1(home, *target, 1, path, FirstTurn::any()); });
            if (readTargetFile(targetFileBytes(*target)) != target)
                std::abort();
        }
        break;
    default:
        if (const auto marks = readMarkFile(text)) {
            fuzz::acceptedStep("MEsolve1", [&] {
                MEsolve1(MarkMode::Move, marks->rows, marks->markCount, 1, path, FirstTurn::any());
                MEsolve1(MarkMode::Exchange, marks->rows, marks->markCount, 1, path, FirstTurn::any());
            });
            if (!readMarkFile(markFileBytes(marks->depthMax, marks->markCount, marks->rows)))
                std::abort();
        }
        break;
    }
    return 0;
}
