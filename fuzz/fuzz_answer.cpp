// Worker and final answer files: an accepted answer writes back to the same
// answer, and its turns are turns the history can hold.
#include "fuzzcommon.h"
#include "protocol/protocol.h"

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const auto answer = readAnswerFile(fuzz::bytes(data, size));
    if (!answer)
        return 0;
    if (answer->count < 0 || answer->count > maxTurnCount(answer->mode))
        std::abort();
    for (int i = 1; i <= answer->count; ++i) {
        const TurnTriple &t = answer->path[i];
        if (t.axis < 1 || t.axis > 3 || t.layer < -1 || t.layer > 1 || (t.direction != 1 && t.direction != -1))
            std::abort();
    }
    const auto back = readAnswerFile(answerFileBytes(*answer));
    if (!back || back->mode != answer->mode || back->count != answer->count || back->path != answer->path)
        std::abort();
    return 0;
}
