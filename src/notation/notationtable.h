#pragma once
// The one table of standard cube notation: which of the program's layer
// turns each letter means.
//
// The program's turn triple is (axis 1 = x, 2 = y, 3 = z; layer -1, 0, +1;
// direction +1 = +90 degrees about the positive axis, right-handed). Face
// directions 1..6 are +z, +x, -z, -x, +y, -y, so the faces of the notation
// are F = +z, R = +x, B = -z, L = -x, U = +y, D = -y.
//
// A letter alone is a quarter turn clockwise as seen from outside the face
// it names: for R (the +x side) that is -90 degrees about +x, for L (the -x
// side) +90 degrees about +x. The other letters follow the usual
// conventions: the slice M turns as L, E as D, S as F; the rotations x, y, z
// turn the whole cube as R, U, F; a wide turn (Rw, or r) turns the face and
// the middle layer next to it together. Every layer of one element turns in
// the same direction, so an element is an axis, a direction and the layers
// it moves.

#include "model/cubemodel.h"

#include <QString>
#include <span>
#include <vector>

namespace varnex {

enum class NotationKind { Face, Wide, Slice, Rotation };

struct NotationElement {
    const char *name;       // "R", "Rw", "M", "x" (the writer's spelling)
    NotationKind kind;
    int16_t axis;           // 1..3
    int16_t direction;      // of the clockwise quarter turn, +1 or -1
    int16_t layerCount;     // 1, 2 or 3
    int16_t layers[3];      // in the order they are turned
};

// All 18 elements: U D F B R L, Uw Dw Fw Bw Rw Lw, M E S, x y z.
std::span<const NotationElement> notationElements();

// The element of a name as the writer spells it ("R", "Rw", "M", "x");
// nullptr for anything else.
const NotationElement *notationElement(const QString &name);

// The face element (U D F B R L) whose outer layer is `layer` (+1 or -1) of
// `axis`, and the slice element (M E S) of an axis.
const NotationElement &faceElement(int axis, int layer);
const NotationElement &sliceElement(int axis);
const NotationElement &rotationElement(int axis);

// Appends the program's turns of `element` turned `amount` quarter turns
// clockwise (1, 2, or -1, -2 for counter-clockwise): |amount| times every
// layer of the element, each turn a quarter turn. R2 is two turns, Rw four,
// x2 six.
void appendNotationTurns(const NotationElement &element, int amount, std::vector<TurnTriple> &out);

// The number of program turns of one quarter turn of the element (1, 2, 3).
inline int notationQuarterLength(const NotationElement &element) { return element.layerCount; }

} // namespace varnex
