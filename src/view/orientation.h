#pragma once
// View orientation and the small coordinate helpers around it.
//
// View space: x to the right of pic3D, y up, z towards the viewer, in model
// units. The orientation is kept as ViewAxes (column c = where model axis c
// points in view space). Angles passed in and out are degrees; every
// rotation is right-handed (positive = counter-clockwise seen from the
// positive end of the axis).

#include "model/cubemodel.h"
#include "view/viewstate.h"

namespace varnex {

// 4 * arctan 1; angles become radians as d / 180 * Pi.
inline const double Pi = 3.141592653589793;

// Turns COOR (view space, rows 1..VertexCount) and the columns of LocalAxes
// about view axis `axis` (1..3). Other axes: internal error "global_pos_set".
void globalset(CubeModel &model, ViewState &view, int axis, double angle);
// Turns the columns of ViewAxes about view axis `axis`; "axis_set".
void axisset(ViewState &view, int axis, double angle);
// Turns RefPointsA, RefPointsB and the columns of RefAxes; "RAX_RNV_set".
void RAXRNVset(ViewState &view, int axis, double angle);
// A view turn as the drag and the keys make it: globalset, axisset and
// RAXRNVset with the same axis and angle.
void viewTurn(CubeModel &model, ViewState &view, int axis, double angle);

// Turns the puzzle (COOR), ViewAxes and LocalAxes about the model's own axis
// p (column p of LocalAxes), and the reference points about column p of
// RefAxes; RefAxes stays. Other axes: internal error "local_pos_set".
void localset(CubeModel &model, ViewState &view, int p, double angle);

// Rebuilds COOR (a fresh copy of COOR0 made by COORset) in view space from
// ViewAxes, through the three angles of INCset.
void globalset2(CubeModel &model, const ViewState &view);

// Decomposes an orientation into latitude and longitude of its column 3 and
// the inclination (0..360) of its column 1, degrees.
void INCset(const Matrix &m, double &lat, double &lon, double &inc);
// Latitude (-90..90) and longitude (-180..180, from +z towards +x) of a
// direction, degrees. The zero vector gives (0, 0).
void XYZ2LATLON(double x, double y, double z, double &lat, double &lon);
// Arc sine and arc cosine in radians, clamped at the ends of -1..1.
double Asin(double v);
double Acos(double v);
// Turns (x, y, z) in place by `angle` about the axis (ux, uy, uz), which is
// left normalised. A zero axis leaves the point as it is.
void Cdn_conv(double &x, double &y, double &z, double angle, double &ux, double &uy, double &uz);

} // namespace varnex
