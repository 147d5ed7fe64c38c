// The settings file: whatever is read, the values written back read the same.
#include "fuzzcommon.h"
#include "model/settings.h"

using namespace varnex;

// Lays the values found in the input over the defaults, writes the full set and aborts unless it
// reads back equal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::quiet();
    const SettingsRead read = readSettings(fuzz::bytes(data, size));
    SettingsValues values = defaultSettings();
    for (int r = 1; r <= SettingsRecordCount; ++r)
        if (read.values[r])
            values[r] = *read.values[r];
    const SettingsRead back = readSettings(writeSettings(values));
    if (!back.problem.isEmpty())
        std::abort();
    // A record missing from the reread is an empty optional, which equals no value, so it aborts
    // too.
    for (int r = 1; r <= SettingsRecordCount; ++r)
        if (back.values[r] != values[r])
            std::abort();
    return 0;
}
