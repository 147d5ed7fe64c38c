#include "history/turnhistory.h"

namespace varnex {

bool TurnHistory::append(const TurnTriple &turn)
{
    if (isFull())
        return false;
    ++HistoryCount;
    MoveHistory[HistoryCount] = turn;
    return true;
}

bool TurnHistory::load(std::span<const TurnTriple> rows, int floor)
{
    const int n = int(rows.size());
    if (n > Capacity || floor < 0 || floor > n)
        return false;
    for (int i = 0; i < n; ++i)
        MoveHistory[i + 1] = rows[i];
    HistoryCount = int16_t(n);
    HistoryFloor = int16_t(floor);
    return true;
}

} // namespace varnex
