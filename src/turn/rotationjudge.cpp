/*
 * Works out what two presses on the drawn picture ask for: a turn, a mark toggle or nothing.
 * pickAt hit-tests a press against the screen tables and copies out what it found, so judgePicks
 * needs only the two picks and not the tables, and gets axis, layer and direction from chooseTurn.
 * rotationjudge chains these for a pair judged on one picture. The judging leaves the tables
 * unchanged; toggleMark is the step that writes, changing a polygon's colour and its mark slot
 * together.
 */
#include "turn/rotationjudge.h"

#include "common/messages.h"

#include <cmath>

namespace varnex {

namespace {

const Vertex &corner(const ScreenTables &screen, const ScreenPolygon &p, int k)
{
    // The references are zero-based while the rows of ScreenCOOR count from 1, hence the + 1.
    return screen.ScreenCOOR[p.ref[k] + 1];
}

// "0.000]" / "0.0]": fixed decimals and the closing bracket. A value that
// rounds to zero is written without a minus sign.
QString fmt(double v, int decimals)
{
    QString text = QString::number(v, 'f', decimals);
    // For example -0.04 with one decimal gives "-0.0"; the part after the sign reads as zero, so
    // "0.0" remains.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    return text + QLatin1Char(']');
}

QString pickPart(int j, double px, double py, double depth)
{
    // The number shown runs against the drawing order: the polygon drawn last, at position
    // PolygonCount, reads as 1. The template opens each bracket and fmt closes it.
    return QStringLiteral("[polygon=%1], [x=%2, [y=%3, [z=%4")
        .arg(PolygonCount - j + 1)
        .arg(fmt(px, 1), fmt(py, 1), fmt(depth, 1));
}

} // namespace

int hitTest(const ScreenTables &screen, double cx, double cy)
{
    for (int j = PolygonCount; j >= 1; --j) {
        const ScreenPolygon &p = screen.ScreenPOLY[j];
        if (p.away != 0)
            continue;
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            const Vertex &a = corner(screen, p, k);
            const Vertex &b = corner(screen, p, (k + 1) % 4);
            // Cross product of edge a-b with the line from a to the point, zero or more when the
            // point lies on the edge or to its left (y up). With a = (0, 0), b = (1, 0) and the
            // point (0.5, 1) it is 1. A front face must therefore list its corners
            // counterclockwise, and its border counts as inside.
            const double d = (a.x - b.x) * (a.y - cy) - (a.x - cx) * (a.y - b.y);
            inside = d >= 0;
        }
        if (inside)
            return j;
    }
    return 0;
}

PickNormal normalAndDepth(const ScreenTables &screen, int j, double px, double py)
{
    const ScreenPolygon &p = screen.ScreenPOLY[j];
    const Vertex &v1 = corner(screen, p, 0);
    const Vertex &v2 = corner(screen, p, 1);
    const Vertex &v3 = corner(screen, p, 2);
    const double ax = v1.x - v2.x, ay = v1.y - v2.y, az = v1.z - v2.z;
    const double bx = v2.x - v3.x, by = v2.y - v3.y, bz = v2.z - v3.z;
    PickNormal n;
    // Cross product of two successive edges; corners running counterclockwise on the screen give a
    // positive nz.
    n.nx = ay * bz - az * by;
    n.ny = az * bx - ax * bz;
    n.nz = ax * by - ay * bx;
    const double length = std::sqrt(n.nx * n.nx + n.ny * n.ny + n.nz * n.nz);
    n.depth = v1.z;
    if (length == 0) {
        n.nx = n.ny = n.nz = 0;
        return n;
    }
    n.nx /= length;
    n.ny /= length;
    n.nz /= length;
    // Solves the plane equation through v1 for z. With normal (0.6, 0, 0.8), v1 = (0, 0, 10) and
    // the point (4, 0) the depth is 10 + 0.6 * (0 - 4) / 0.8 = 7.
    if (n.nz != 0)
        n.depth = v1.z + (n.nx * (v1.x - px) + n.ny * (v1.y - py)) / n.nz;
    return n;
}

QString firstReadout(const PickNormal &n, int j, double px, double py)
{
    return QStringLiteral("normal vector [nx=%1, [ny=%2, [nz=%3 : No.1 ")
               .arg(fmt(n.nx, 3), fmt(n.ny, 3), fmt(n.nz, 3))
           + pickPart(j, px, py, n.depth);
}

QString secondReadout(const PickNormal &n, int j, double px, double py)
{
    return QStringLiteral(" : No.2 ") + pickPart(j, px, py, n.depth);
}

bool chooseTurn(int dir, const ScreenPolygon &p1, const ScreenPolygon &p2, TurnTriple &turn)
{
    // Per face direction: the first test's axis (the coordinates that must
    // agree), the coordinate compared for its direction and the sign for
    // which "second below first" means +1; then the same for the second test.
    struct Test {
        int axis;       // turn axis = the coordinate that must agree
        int compare;    // coordinate whose order gives the direction
        int plusWhen;   // +1: direction +1 when p2 > p1; -1: when p2 < p1
    };
    struct Row {
        Test first, second;
    };
    // Row 0 is a filler so that directions 1 to 6 index the table directly.
    static constexpr Row Rows[7] = {
        {},
        {{1, 2, -1}, {2, 1, +1}},   // +z
        {{2, 3, -1}, {3, 2, +1}},   // +x
        {{1, 2, +1}, {2, 1, -1}},   // -z
        {{2, 3, +1}, {3, 2, -1}},   // -x
        {{1, 3, +1}, {3, 1, -1}},   // +y
        {{1, 3, -1}, {3, 1, +1}},   // -y
    };
    if (dir < 1 || dir > 6)
        internalError(QStringLiteral("rotation_judge"));
    const auto pos = [](const ScreenPolygon &p, int axis) { return axis == 1 ? p.x : axis == 2 ? p.y : p.z; };
    for (const Test &t : {Rows[dir].first, Rows[dir].second}) {
        if (pos(p1, t.axis) != pos(p2, t.axis))
            continue;
        // On face 1, p1 at x 1, y 0 and p2 at x 1, y 1 agree on axis 1; delta 1 times plusWhen -1
        // gives direction -1 in layer 1. Delta can be 0 only in the first test, because the second
        // compares the coordinate the first found different.
        const int delta = pos(p2, t.compare) - pos(p1, t.compare);
        // Equal in both in-plane coordinates: only a hidden inner face drawn
        // on top can do that, and it names no direction.
        if (delta == 0)
            return false;
        turn.axis = int16_t(t.axis);
        turn.layer = pos(p1, t.axis);
        turn.direction = int16_t(delta * t.plusWhen > 0 ? 1 : -1);
        return true;
    }
    return false;
}

Pick pickAt(const ScreenTables &screen, double px, double py)
{
    Pick pick;
    pick.px = px;
    pick.py = py;
    pick.pos = hitTest(screen, px, py);
    if (pick.pos != 0) {
        // A copy, so a redraw before the second press cannot change what this pick means.
        pick.polygon = screen.ScreenPOLY[pick.pos];
        pick.normal = normalAndDepth(screen, pick.pos, px, py);
    }
    return pick;
}

JudgeOutcome judgePicks(const Pick &first, const Pick &second, bool normalVector)
{
    JudgeOutcome out;
    out.pos1 = first.pos;
    if (out.pos1 == 0)
        return out;
    const QString firstText = firstReadout(first.normal, first.pos, first.px, first.py);
    if (normalVector)
        out.toolTip = firstText;
    out.pos2 = second.pos;
    if (out.pos2 == 0)
        return out;
    if (normalVector)
        out.toolTip = firstText + secondReadout(second.normal, second.pos, second.px, second.py);
    const ScreenPolygon &p1 = first.polygon;
    const ScreenPolygon &p2 = second.polygon;
    // Compares rows rather than drawing positions, which may differ between pictures for the same
    // polygon.
    if (p1.row == p2.row) {
        out.result = JudgeToggleMark;
        return out;
    }
    if (p1.dir != p2.dir)
        return out;
    if (!chooseTurn(p1.dir, p1, p2, out.turn))
        return out;
    out.result = JudgeTurn;
    return out;
}

JudgeOutcome rotationjudge(const ScreenTables &screen, double px1, double py1, double px2, double py2,
                           bool normalVector)
{
    const Pick first = pickAt(screen, px1, py1);
    // The second press is not hit-tested when the first hit nothing.
    const Pick second = first.pos == 0 ? Pick{} : pickAt(screen, px2, py2);
    return judgePicks(first, second, normalVector);
}

void toggleMark(PolygonTable &POLY0, MarkState &marks, int p)
{
    // The whole list is searched for p before a free slot is taken. If slot 1 is free and slot 2
    // holds p, a single pass would mark p twice.
    for (int i = 1; i <= FaceletCount; ++i) {
        MarkSlot &slot = marks.MarkSlots[i];
        if (slot.inUse == 1 && slot.polygon == p) {
            POLY0[p].colour = POLY0[p].homeColour;
            slot.inUse = 0;
            return;
        }
    }
    for (int i = 1; i <= FaceletCount; ++i) {
        MarkSlot &slot = marks.MarkSlots[i];
        if (slot.inUse == 0) {
            POLY0[p].colour = slot.colour;
            slot.inUse = 1;
            slot.polygon = int16_t(p);
            return;
        }
    }
}

} // namespace varnex
