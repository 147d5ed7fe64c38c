#pragma once
// The unfolded net of frmVarnex: which cell shows a facelet, and which layer
// turn a click on a strip of the net means.
//
// The net is a cross of six 3 x 3 arrays of cells, one array per face
// direction. Cell n of an array sits in column n / 3 (from the left) and row
// n % 3 (from the bottom). The middle band shows -x, +z, +x, -z from left to
// right, each seen from outside with +y up; +y lies above +z (with -z at its
// top) and -y below it (with +z at its top):
//
//                 +y
//           -x    +z    +x    -z
//                 -y

#include "model/cubemodel.h"

#include <optional>

namespace varnex {

// Pixel origin (left of column 0, top of row 0) of each face direction's
// array in pic2D, on a pitch of 16 pixels: column c is at left + 16 c, row r
// at top - 16 r.
struct NetOrigin {
    int left = 0;
    int top = 0;
};
NetOrigin netOrigin(int dir);

// The cell (0..8) of the array of face direction `dir` that shows a polygon
// at grid (x, y, z) facing `dir`; nullopt when the polygon faces inward at
// that position (an inner grey face, which has no cell). x, y, z must be in
// -1..1.
std::optional<int> netCell(int dir, int x, int y, int z);

// True when every coordinate is -1, 0 or +1.
constexpr bool onGrid(int x, int y, int z)
{
    return x >= -1 && x <= 1 && y >= -1 && y <= 1 && z >= -1 && z <= 1;
}

// The direction a net click turns its strip, as AppState::NetMode holds it.
enum NetClickMode : int { NetDown = 1, NetUp = 2, NetRight = 3, NetLeft = 4 };

// The turn of a left click at pic2D pixel (x, y) in net mode 1 (down),
// 2 (up), 3 (right) or 4 (left): modes 1 and 2 look at x alone (vertical
// strips over the whole height), modes 3 and 4 at y alone. Bounds are
// inclusive; nullopt for a click between or beside the strips, and for a
// mode outside 1..4 (the caller reports that one).
std::optional<TurnTriple> netStripTurn(int mode, double x, double y);

} // namespace varnex
