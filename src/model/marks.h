#pragma once
// Facelet marks, the input of Move and Exchange.

#include "model/cubemodel.h"

#include <array>
#include <cstdint>

namespace varnex {

// One mark slot (MarkSlots attributes 1 and 2, and MarkTarget attribute 0
// of the slot while marking). The marked polygon lives here rather than in
// the search's own target table, so marks stay usable after a search that
// did not clear them.
struct MarkSlot {
    int16_t inUse = 0;      // MarkSlots 1: 1 while the slot is in use
    int16_t colour = 0;     // MarkSlots 2: colour code of a facelet marked through it
    int16_t polygon = 0;    // MarkTarget 0: the marked polygon
};

class MarkState {
public:
    MarkState() { reset(); }

    // Start values: all slots free; colours 1 (slot 1), 11 (slot 2), 4 (others).
    void reset()
    {
        for (int s = 1; s <= FaceletCount; ++s)
            MarkSlots[s] = MarkSlot{0, int16_t(s == 1 ? 1 : s == 2 ? 11 : 4), 0};
    }
    // Frees every slot; colours and polygons stay as they are.
    void freeAll()
    {
        for (int s = 1; s <= FaceletCount; ++s)
            MarkSlots[s].inUse = 0;
    }
    // Move and Exchange are possible when slots 1 and 2 are both in use.
    bool firstTwoInUse() const { return MarkSlots[1].inUse == 1 && MarkSlots[2].inUse == 1; }

    std::array<MarkSlot, FaceletCount + 1> MarkSlots{};
};

} // namespace varnex
