#pragma once
// Writes the program's turns in standard cube notation.
//
// Consecutive turns of one axis commute, so they are taken together and
// counted per layer modulo four. The same amount on all three layers is a
// rotation x, y or z; otherwise each outer layer is written as its face and
// the middle layer as M, E or S, in the order +1 layer, -1 layer, middle
// (R L M, U D E, F B S). Half turns are written with 2, counter-clockwise
// quarters with '. The result reads back (readNotation) to the same cube.
//
// With `outerOnly`, a middle-layer turn is written as the two outer turns
// of its axis the other way, and instead of the whole-cube turn that would
// complete it the later turns are relabelled; the text then has faces only
// and brings the cube to the same state up to its orientation as a whole.

#include "model/cubemodel.h"

#include <QString>
#include <span>
#include <vector>

namespace varnex {

struct NotationWriteOptions {
    bool outerOnly = false;
};

QString writeNotation(std::span<const TurnTriple> turns, const NotationWriteOptions &options = {});

// The turns of `outerOnly`: no middle-layer turn, the same cube up to its
// orientation as a whole.
std::vector<TurnTriple> outerTurnsOnly(std::span<const TurnTriple> turns);

} // namespace varnex
