#include "history/turnhistory.h"

namespace varnex {

bool TurnHistory::append(const TurnTriple &turn)
{
    if (isFull())
        return false;
    ++HistoryCount;
    MoveHistory[HistoryCount] = turn;
    RedoCount = 0;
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
    RedoCount = 0;
    return true;
}

bool TurnHistory::takeBack(TurnTriple &taken)
{
    if (HistoryCount <= HistoryFloor)
        return false;
    taken = MoveHistory[HistoryCount];
    --HistoryCount;
    // A history edited from outside (a snapshot read) may leave more to redo
    // than there is room; the oldest redo is then the one given up.
    if (RedoCount >= Capacity) {
        for (int i = 1; i < Capacity; ++i)
            RedoTurns[i] = RedoTurns[i + 1];
        RedoCount = Capacity - 1;
    }
    ++RedoCount;
    RedoTurns[RedoCount] = taken;
    return true;
}

bool TurnHistory::redo(TurnTriple &turn)
{
    if (RedoCount <= 0 || isFull())
        return false;
    turn = RedoTurns[RedoCount];
    --RedoCount;
    ++HistoryCount;
    MoveHistory[HistoryCount] = turn;
    return true;
}

} // namespace varnex
