#pragma once
// What the solver commands build from the model before a search and from a
// search's answer afterwards: the search targets, the history rows and the
// text of a solution line.

#include "model/cubemodel.h"
#include "model/marks.h"
#include "solver/search.h"

#include <QString>
#include <array>

namespace varnex {

// SolveTarget: attributes 8..11 of the coloured polygons of POLY0, in
// polygon order. False when there are not 54 of them.
bool buildSolveTarget(const PolygonTable &POLY0, FaceletTable &target);

// MarkTarget: the facelets marked in the slots in use (slot order) first,
// then the other coloured facelets in polygon order; attribute 0 is the
// position code of each facelet's place now. False when there are not 54
// coloured polygons, or a slot in use names no coloured polygon or one
// already taken by a lower slot.
bool buildMarkTarget(const PolygonTable &POLY0, const MarkState &marks, MarkTable &target, int &markCount);

using HistoryRows = std::array<TurnTriple, MarkDepthMax + 1>;

// Solve answer of n turns (path[1..n] carries home to the current state):
// rows[1..n] := path[1..n], so that undoing the history brings the puzzle
// home, then path is reversed in place (column n - i + 1 := row i).
void takeOverSolveAnswer(SolutionPathTable &path, int n, HistoryRows &rows);

// Mark answer of n turns (path[1..n] are the turns to make, in order):
// row n - i + 1 := path[i] with its direction negated, so that undoing the
// history performs the turns in order.
void takeOverMarkAnswer(const SolutionPathTable &path, int n, HistoryRows &rows);

// "01  ax=[x]  blk=[-1]  dir=[+]": line number i (at least two digits), the
// axis letter, the layer and the sign shown.
QString turnLineText(int i, int axis, int layer, bool plus);

} // namespace varnex
