// The import text: accepted turns become history rows that undo them, and
// their face letters check back to the same turns.
#include "files/importer.h"
#include "fuzzcommon.h"

using namespace varnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    ImportCheck check;
    fuzz::acceptedStep("check", [&] { check = checkImportText(text); });
    if (check.status != ImportCheck::Status::Ok)
        return 0;
    // A text of blanks alone holds no turn and is accepted as such.
    if (int(check.turns.size()) > ImportTurnMax)
        std::abort();
    const std::vector<TurnTriple> rows = importHistoryRows(check.turns);
    if (rows.size() != check.turns.size())
        std::abort();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TurnTriple &t = check.turns[check.turns.size() - 1 - i];
        if (rows[i].axis != t.axis || rows[i].layer != t.layer || rows[i].direction != -t.direction)
            std::abort();
    }
    return 0;
}
