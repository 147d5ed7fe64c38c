#pragma once
// What two presses on the 3D picture mean: the facelet under each press (hit
// test over the tables the last redraw left), the turn that moves the first
// facelet towards the second, the mark toggle of a double pick, and the
// normal-vector readout of the tool tip. No widgets: the caller applies the
// outcome to the window.

#include "model/cubemodel.h"
#include "model/marks.h"

#include <QString>

namespace varnex {

// Pick coordinates are relative to the picture centre, x right and y up:
// a press at pixel (X, Y) is (X - ViewCenter, ViewCenter - Y), the frame of
// ScreenCOOR.

// The drawing position (1..162) of the front-facing polygon under (cx, cy),
// the one drawn last winning; 0 when the point hits nothing.
int hitTest(const ScreenTables &screen, double cx, double cy);

// Unit normal of the polygon at drawing position j and the depth of its
// plane at (px, py). A degenerate polygon has a zero normal and the depth of
// its first corner; so does a polygon seen exactly edge-on (zero depth
// component), whose plane has no depth at a single screen point.
struct PickNormal {
    double nx = 0, ny = 0, nz = 0;
    double depth = 0;
};
PickNormal normalAndDepth(const ScreenTables &screen, int j, double px, double py);

// The tool tip texts: the first pick with its normal, and the second pick
// (appended to the first).
QString firstReadout(const PickNormal &n, int j, double px, double py);
QString secondReadout(const PickNormal &n, int j, double px, double py);

// The turn that carries the facelet at P1 towards the one at P2 on a face of
// direction `dir`. Returns false when they are not in one row or column of
// the face (or lie on the same spot of it). A direction outside 1..6 is the
// internal error "rotation_judge".
bool chooseTurn(int dir, const ScreenPolygon &p1, const ScreenPolygon &p2, TurnTriple &turn);

// What a pick pair asks for. Unscoped, with the values the window code
// compares against, so that the window and the core read the same numbers.
enum JudgeResult : int {
    JudgeTurn = 0,          // turn chosen
    JudgeNothing = 1,       // nothing to do
    JudgeToggleMark = 2,    // toggle the mark of pos1
};

struct JudgeOutcome {
    JudgeResult result = JudgeNothing;
    TurnTriple turn;        // when result is 0
    int pos1 = 0;           // drawing positions hit (0: none)
    int pos2 = 0;
    QString toolTip;        // what the tool tip of pic3D shows now
};

// rotationjudge for picks (px1, py1) and (px2, py2); `normalVector` is the
// check mark of mnuNormalVector.
JudgeOutcome rotationjudge(const ScreenTables &screen, double px1, double py1, double px2, double py2,
                           bool normalVector);

// One press judged when it was made: the polygon under it (pos 0: none) as
// drawn then, with where it sat in the puzzle and its normal readout. A pair
// of picks means the same whatever the view did between them.
struct Pick {
    int pos = 0;                // drawing position then (0: nothing hit)
    ScreenPolygon polygon;      // that position's row of ScreenPOLY then
    double px = 0, py = 0;      // the press, from the picture centre
    PickNormal normal;
};
Pick pickAt(const ScreenTables &screen, double px, double py);

// rotationjudge for two picks made earlier: the same outcome as
// rotationjudge of their presses when both were made on the same picture.
// A double pick is two picks of the same polygon row.
JudgeOutcome judgePicks(const Pick &first, const Pick &second, bool normalVector);

// The mark toggle of polygon p: unmark it if a slot holds it, else mark it
// through the lowest free slot (nothing when all are taken).
void toggleMark(PolygonTable &POLY0, MarkState &marks, int p);

} // namespace varnex
