#pragma once
// The random part of the shuffle: how many turns, and which.

#include "model/cubemodel.h"

#include <functional>
#include <vector>

namespace varnex {

// A source of uniform numbers in [0, 1) (the program's Rnd in use).
using RandomSource = std::function<double()>;

enum class ShuffleLevel { Light = 0, Middle = 1, Heavy = 2 };

// Number of shuffle turns for a level, one draw: Light 1..5, Middle 6..20,
// Heavy 21..35.
int shuffleTurnCount(ShuffleLevel level, const RandomSource &rnd);

// Draws n turns. Each turn takes its draws in this order: the axis (drawn
// again while it equals the previous turn's axis), the layer, the direction.
// The layer bounds are compared in single precision, as the program always
// has, so a given sequence of draws gives the same turns.
std::vector<TurnTriple> drawShuffleTurns(int n, const RandomSource &rnd);

// The largest n any level gives, and the room of the draw table.
constexpr int ShuffleTurnsMax = 35;
constexpr int ShuffleTableRoom = 300;

} // namespace varnex
