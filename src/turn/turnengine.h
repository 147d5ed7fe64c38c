#pragma once
// The turn engine: a layer turn applied to the model tables.

#include "model/cubemodel.h"

namespace varnex {

// Face direction after a quarter turn of `axis` in `direction` (+1/-1) of a
// face pointing to `face` (1..6). Anything else is the internal error
// "face_rotation_set".
int facerotationset(int axis, int direction, int face);

// The logical quarter turn: every polygon of the layer gets its new cubie
// position and face direction in POLY0 (attributes 8..11). Redrawing the net
// is the caller's part.
void rotationset(CubeModel &model, int axis, int layer, int direction, double angle);

// The geometric turn by `angle` degrees: turns the eight vertices of every
// cubie of the layer in COOR0.
void rotation2set(CubeModel &model, int axis, int layer, int direction, double angle);

} // namespace varnex
