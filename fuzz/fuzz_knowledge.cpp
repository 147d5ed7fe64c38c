// The knowledge file: the entries loaded save and load back unchanged and
// without a problem, and every loaded key is found again.
#include "fuzzcommon.h"
#include "solver/knowledge.h"

#include <memory>

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    auto kb = std::make_unique<KnowledgeBase>();
    const auto result = kb->load(fuzz::bytes(data, size));
    if (result.loaded != kb->KnowledgeCount)
        std::abort();
    const QByteArray saved = kb->save();
    auto back = std::make_unique<KnowledgeBase>();
    const auto again = back->load(saved);
    if (!again.problem.isEmpty() || again.loaded != result.loaded || back->save() != saved)
        std::abort();
    std::array<TurnTriple, MarkDepthMax + 1> path{};
    for (int e = 1; e <= kb->KnowledgeCount; ++e)
        if (kb->lookup(kb->KnowledgeKeys[e], path) < 1)
            std::abort();
    return 0;
}
