#pragma once
// The turn history: the turns made since the puzzle was set up, and the
// turns taken back by Backward that Forward can make again.

#include "model/cubemodel.h"

#include <array>
#include <cstdint>
#include <span>

namespace varnex {

class TurnHistory {
public:
    static constexpr int Capacity = 500;

    // Appends a new turn. A full history takes no more: the caller then
    // refuses the turn, so the history always matches the puzzle. False when
    // full. A new turn starts a new line of play: nothing is left to redo.
    bool append(const TurnTriple &turn);
    // Replaces the history by rows 1..n with the given floor; false (and
    // nothing changes) when n exceeds the capacity or the floor is out of 0..n.
    // The turns to redo belong to the history replaced and are dropped.
    bool load(std::span<const TurnTriple> rows, int floor);
    void clear() { HistoryCount = 0; HistoryFloor = 0; RedoCount = 0; }
    bool isFull() const { return HistoryCount >= Capacity; }
    // What lblStep shows: the user's turns above the floor.
    int userTurns() const { return HistoryCount - HistoryFloor; }

    // Takes the latest user turn off the history and keeps it for redo; the
    // caller turns the puzzle back by its inverse. False (nothing changes)
    // when no user turn is above the floor.
    bool takeBack(TurnTriple &taken);
    // Puts the turn taken back last on the history again; the caller makes
    // it. False when nothing is left to redo.
    bool redo(TurnTriple &turn);
    bool canRedo() const { return RedoCount > 0; }
    int redoCount() const { return RedoCount; }
    // Drops the turns kept for redo (the history itself stays).
    void dropRedo() { RedoCount = 0; }

    std::array<TurnTriple, Capacity + 1> MoveHistory{};   // rows 1..HistoryCount
    int16_t HistoryCount = 0;
    int16_t HistoryFloor = 0;   // rows 1..HistoryFloor set the puzzle up

private:
    // Turns taken back, the latest at RedoCount. They fit: each one left a
    // place free in MoveHistory.
    std::array<TurnTriple, Capacity + 1> RedoTurns{};
    int16_t RedoCount = 0;
};

} // namespace varnex
