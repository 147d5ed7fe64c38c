#pragma once
// The two searches written out the plain way, as the reference the fast
// engine must agree with: a table of 54 rows per depth, each candidate turn
// applied by rotating the coordinate pair with cos/sin and rounding, the goal
// compared row by row. Hopelessly slow beyond a few turns, so tests and
// benchmarks give it a small depth bound.

#include "solver/search.h"

#include <cstdint>
#include <random>
#include <vector>

namespace varnex::literal {

// Same arguments, results and SolutionPath as varnex::solve1. The cancel
// probe is asked once per expanded node (where the program yields); `nodes`,
// when given, receives the number of generated turns.
int solve(const FaceletTable &start, const FaceletTable &target, int depthMax, SolutionPathTable &path,
          FirstTurn first = FirstTurn::any(), const CancelProbe &cancel = {}, uint64_t *nodes = nullptr);

// Same arguments, results and SolutionPath as varnex::MEsolve1.
int markSolve(MarkMode mode, const MarkTable &target, int markCount, int depthMax, SolutionPathTable &path,
              FirstTurn first = FirstTurn::any(), const CancelProbe &cancel = {}, uint64_t *nodes = nullptr);

// The home state, facelets 1..54.
const FaceletTable &homeFacelets();

// One quarter turn applied to every facelet of the layer.
void turnFacelets(FaceletTable &facelets, const TurnTriple &turn);

// A mark problem as the Move and Exchange commands build it from the current
// facelet places: rows 1..n are the marked facelets (facelet numbers, in
// slot order), then the other facelets in polygon order; attribute 0 is the
// position code of the row's place, 5 its home colour.
MarkTable markProblem(const FaceletTable &current, const std::vector<int> &markedFacelets);

// Test problems: a random turn, a table shuffled by random turns from home,
// and the turns of a search answer (none for 0, 99 or a bad count).
TurnTriple randomTurn(std::mt19937 &rng);
FaceletTable shuffled(std::mt19937 &rng, int turns);
// n different facelet numbers 1..54 in the order drawn (the facelets to mark).
std::vector<int> distinctFacelets(std::mt19937 &rng, int n);
std::vector<TurnTriple> pathOf(const SolutionPathTable &path, int result);

} // namespace varnex::literal
