#pragma once
// The orientation of the 3D view and the frames turned with it.

#include <array>

namespace varnex {

// A 3x3 table kept with an unused row and column 0: (row, column) 1..3.
// Column c of an orientation table is a vector whose components are rows 1..3.
using Matrix = std::array<std::array<double, 4>, 4>;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

struct ViewState {
    ViewState() { resetOrientation(); }

    // ViewAxes and LocalAxes := identity.
    void resetOrientation();
    // RefPointsA, RefPointsB and RefAxes := their start values with the
    // current CubieUnit (the reference point reset of the view keys).
    void resetReferencePoints();

    Matrix ViewAxes{};      // column c: view-space direction of model axis c
    Matrix LocalAxes{};     // column c: the model's own axis c, for the quarter-turn keys
    Matrix RefAxes{};       // frame of the reference points; row 0 of columns 1..3 is 1
    std::array<std::array<Point3, 3>, 3> RefPointsA{};  // [set 1..2][point 1..2], pixels from the centre
    std::array<std::array<Point3, 9>, 3> RefPointsB{};  // [set 1..2][point 1..8]

    double ViewCenter = 0;  // half the inner width of pic3D: the centre in both directions
    double CubieUnit = 0;   // pixels per model unit (the renderer's scale)
    double UnitFloor = 0;   // lower zoom bound
    double UnitCeiling = 0; // upper zoom bound

    static Matrix identity();
};

} // namespace varnex
