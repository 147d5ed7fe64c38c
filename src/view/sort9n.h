#pragma once
// Depth ordering: the ascending sort the renderer orders its polygons with.
//
// The items are dealt out in turn to nine buckets, each bucket is sorted by
// selection, and the buckets are merged three at a time. Equal keys
// therefore come out ordered by bucket ((n - 1) mod 9) first and by item
// number second; the mouse picking relies on exactly this order.

#include "common/messages.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace varnex {

// A row of the sorted result: (0, m) = key, (1, m) = item number.
struct SortEntry {
    double key = 0;
    int32_t item = 0;
};

// The start bound of the selection: keys are depths far below it.
inline constexpr double SortKeyBound = 1.797693E+308;

// Sorts keys[1..N] ascending into result[1..N]. Returns nothing when
// sorted; when the self-check failed, the message for the caller to show
// ("内部ｴﾗｰ(S1)" or "内部ｴﾗｰ(S2)", critical, with the title "error"), and the
// result must not be used. The working tables are kept between calls, so a
// redraw allocates nothing.
std::optional<Message> sort9N(int32_t N, std::span<const double> keys, std::span<SortEntry> result);

// The self-check of sort9N on its own: `merged` entries came out of the last
// merge; result[1..N] must hold N keys in ascending order. Returns the
// message to show when not.
std::optional<Message> sort9NSelfCheck(int32_t N, int32_t merged, std::span<const SortEntry> result);

} // namespace varnex
