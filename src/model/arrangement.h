#pragma once
// Whether tables that come from outside (a snapshot, a worker's problem file)
// describe one arrangement of the puzzle, as every turn keeps it: each face
// of a cubie on its own place (cubie position and face direction), the
// coloured faces on the outer places, the grey ones inside. The searches and
// the knowledge keys rely on it; a table built from the model always is one.

#include "model/cubemodel.h"

#include <QString>
#include <span>

namespace varnex {

// Empty when the 162 polygons of `poly` (rows 1..162) are one arrangement;
// otherwise the first problem, naming the polygon.
QString polygonArrangementProblem(const PolygonTable &poly);

// Empty when the facelet rows (54 of them, in row order) sit on 54 different
// outer places, each with that place's face direction; otherwise the first
// problem, naming the row (counted from 1).
QString faceletArrangementProblem(std::span<const Facelet> rows);

} // namespace varnex
