#pragma once
// The turn history: the turns made since the puzzle was set up.

#include "model/cubemodel.h"

#include <array>
#include <cstdint>
#include <span>

namespace varnex {

class TurnHistory {
public:
    static constexpr int Capacity = 500;

    // Appends a turn. A full history takes no more: the caller then refuses
    // the turn, so the history always matches the puzzle. False when full.
    bool append(const TurnTriple &turn);
    // Replaces the history by rows 1..n with the given floor; false (and
    // nothing changes) when n exceeds the capacity or the floor is out of 0..n.
    bool load(std::span<const TurnTriple> rows, int floor);
    void clear() { HistoryCount = 0; HistoryFloor = 0; }
    bool isFull() const { return HistoryCount >= Capacity; }
    // What lblStep shows: the user's turns above the floor.
    int userTurns() const { return HistoryCount - HistoryFloor; }

    std::array<TurnTriple, Capacity + 1> MoveHistory{};   // rows 1..HistoryCount
    int16_t HistoryCount = 0;
    int16_t HistoryFloor = 0;   // rows 1..HistoryFloor set the puzzle up
};

} // namespace varnex
