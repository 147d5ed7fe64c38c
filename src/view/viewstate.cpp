/*
 * Puts the view's frames and reference points back to their start values, the points scaled by the
 * current CubieUnit.
 */
#include "view/viewstate.h"

namespace varnex {

Matrix ViewState::identity()
{
    Matrix m{};
    for (int i = 1; i <= 3; ++i)
        m[i][i] = 1.0;
    return m;
}

void ViewState::resetOrientation()
{
    ViewAxes = identity();
    LocalAxes = identity();
}

void ViewState::resetReferencePoints()
{
    // CubieUnit must be set first: at its initial 0 every point falls on the centre.
    const double u = CubieUnit;
    RefAxes = identity();
    for (int c = 1; c <= 3; ++c)
        RefAxes[0][c] = 1.0;

    RefPointsA[1][1] = {0, 2 * u, 3 * u};
    RefPointsA[1][2] = {-2 * u, 2 * u, 3 * u};
    RefPointsA[2][1] = {0, 2 * u, 3 * u};
    RefPointsA[2][2] = {2 * u, 2 * u, 3 * u};

    const Point3 set1[9] = {
        {}, {2 * u, 0, 3 * u}, {2 * u, 2 * u, 3 * u}, {2 * u, 2 * u, 3 * u}, {0, 2 * u, 3 * u},
        {2 * u, 2 * u, 3 * u}, {2 * u, 0, 3 * u}, {0, 2 * u, 3 * u}, {2 * u, 2 * u, 3 * u},
    };
    for (int p = 1; p <= 8; ++p) {
        RefPointsB[1][p] = set1[p];
        // Mirrored in x: with u = 10, (20, 0, 30) becomes (-20, 0, 30).
        RefPointsB[2][p] = {-set1[p].x, set1[p].y, set1[p].z};
    }
}

} // namespace varnex
