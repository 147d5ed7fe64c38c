#pragma once
// Putting a position into the model at once, without animation: the cubies'
// places and face directions (POLY0 attributes 8..11) and their vertices
// (COOR0) exactly as the turns leave them, with no rounding drift however
// many turns. Colours go back to the home colours (marks are the caller's,
// as are the history and the windows).

#include "model/cubemodel.h"
#include "solver/fullsolve.h"

#include <span>

namespace varnex {

// The model at home, then every cubie turned to its place in `state`
// (Paste position, Paint > Set). Centres and the core stay home.
void installPosition(CubeModel &model, const FullCube &state);

// The model at home, then `turns` applied at once (Set as scramble): the
// same places as the turn engine gives, centres and core included, and the
// vertices turned exactly.
void installTurns(CubeModel &model, std::span<const TurnTriple> turns);

} // namespace varnex
