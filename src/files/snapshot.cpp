/*
 * Saves the puzzle's state as record text and restores it. captureSnapshot copies the live objects
 * into a Snapshot and writeSnapshot turns that into bytes; readSnapshot parses and checks bytes
 * into a new Snapshot, and installSnapshot copies one into the live objects. Reading and
 * installing are separate, so a bad file is refused before live state changes. The records carry
 * no labels, so writer and reader must go through the same fields in the same order: vertices,
 * polygons, history, view axes, mark slots, commands.
 */
#include "files/snapshot.h"

#include "common/recordtext.h"
#include "model/arrangement.h"

#include <cmath>
#include <optional>

namespace varnex {

Snapshot captureSnapshot(const CubeModel &model, const TurnHistory &history, const ViewState &view,
                         const MarkState &marks, const SnapshotCommands &commands)
{
    Snapshot s;
    s.COOR0 = model.COOR0;
    s.POLY0 = model.POLY0;
    s.history = history;
    s.ViewAxes = view.ViewAxes;
    s.marks = marks.MarkSlots;
    s.commands = commands;
    return s;
}

QByteArray writeSnapshot(const Snapshot &s)
{
    RecordWriter w;
    // The tables here are used from index 1; entry 0 is not written.
    for (int v = 1; v <= VertexCount; ++v) {
        const Vertex &r = s.COOR0[v];
        w.real(r.ridge).real(r.x).real(r.y).real(r.z).endRecord();
    }
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &r = s.POLY0[p];
        w.integer(r.corners);
        for (int16_t ref : r.ref)
            w.integer(ref);
        w.integer(r.homeDir).integer(r.colour).integer(r.x).integer(r.y).integer(r.z).integer(r.dir);
        w.integer(r.homeColour).endRecord();
    }
    // The count goes first because the reader needs it to know how many turn records follow.
    w.integer(s.history.HistoryCount).integer(s.history.HistoryFloor).endRecord();
    for (int i = 1; i <= s.history.HistoryCount; ++i) {
        const TurnTriple &t = s.history.MoveHistory[i];
        w.integer(t.axis).integer(t.layer).integer(t.direction).endRecord();
    }
    // Each record holds one column of the matrix, so the row index changes fastest; the reader
    // fills ViewAxes in the same order.
    for (int c = 1; c <= 3; ++c)
        w.real(s.ViewAxes[1][c]).real(s.ViewAxes[2][c]).real(s.ViewAxes[3][c]).endRecord();
    for (int m = 1; m <= FaceletCount; ++m) {
        const MarkSlot &slot = s.marks[m];
        w.integer(slot.inUse).integer(slot.colour).integer(slot.polygon).endRecord();
    }
    for (int c = 1; c <= SnapshotCommandCount; ++c)
        w.boolean(s.commands[c]).endRecord();
    return w.bytes();
}

namespace {

QString snapshotProblem(ValueProblem problem, const QString &what, long long value, long long low, long long high)
{
    switch (problem) {
    case ValueProblem::EndOfData:
        return QStringLiteral("the file ends before %1").arg(what);
    case ValueProblem::NotReal:
        return QStringLiteral("%1 is not a number").arg(what);
    case ValueProblem::OutOfRange:
        return QStringLiteral("%1 is %2, outside %3..%4").arg(what).arg(value).arg(low).arg(high);
    case ValueProblem::NotBoolean:
        return QStringLiteral("%1 is not #TRUE# or #FALSE#").arg(what);
    // Both share the wording after the switch. Missing belongs to string reads, which readSnapshot
    // does not make.
    case ValueProblem::NotInteger:
    case ValueProblem::Missing:
        break;
    }
    return QStringLiteral("%1 is not an integer").arg(what);
}

} // namespace

SnapshotRead readSnapshot(const QByteArray &data)
{
    auto s = std::make_unique<Snapshot>();
    // With the end check on, a file cut short is reported as ending before the named value and not
    // as holding a bad number.
    CheckedRecordReader in(data, snapshotProblem, true);

    // The loops test for failure only between rows. Within a row the remaining reads give nullopt
    // after a problem and leave their fields alone, so no test is needed after each value.
    for (int v = 1; v <= VertexCount && !in.failed(); ++v) {
        const QString what = QStringLiteral("a coordinate of vertex %1").arg(v);
        Vertex &r = s->COOR0[v];
        for (double *field : {&r.ridge, &r.x, &r.y, &r.z})
            if (const auto value = in.real(what))
                *field = *value;
    }

    int facelets = 0;
    for (int p = 1; p <= PolygonCount && !in.failed(); ++p) {
        const QString of = QStringLiteral(" of polygon %1").arg(p);
        PolygonRow &r = s->POLY0[p];
        auto take = [&](int16_t &field, const QString &what, int lo, int hi) {
            if (const auto value = in.int16(what + of, lo, hi))
                field = *value;
        };
        // Equal bounds make this a fixed value: any polygon without exactly four corners is
        // refused.
        take(r.corners, QStringLiteral("the number of corners"), 4, 4);
        for (int16_t &ref : r.ref)
            take(ref, QStringLiteral("a vertex reference"), 0, VertexCount - 1);
        take(r.homeDir, QStringLiteral("the home face direction"), 1, 6);
        take(r.colour, QStringLiteral("the colour"), 0, 15);
        take(r.x, QStringLiteral("the x position"), -1, 1);
        take(r.y, QStringLiteral("the y position"), -1, 1);
        take(r.z, QStringLiteral("the z position"), -1, 1);
        take(r.dir, QStringLiteral("the face direction"), 1, 6);
        take(r.homeColour, QStringLiteral("the home colour"), 0, 15);
        if (r.isFacelet())
            ++facelets;
    }
    // Every reader of the facelets (net, searches, knowledge keys) expects 54.
    if (!in.failed() && facelets != FaceletCount)
        in.fail(QStringLiteral("the home colours give %1 facelets instead of %2").arg(facelets).arg(FaceletCount));
    // Turns, searches and the net all assume one arrangement of the puzzle.
    if (!in.failed()) {
        // Runs only after each field has passed its own range check, so the arrangement test gets
        // complete rows.
        const QString problem = polygonArrangementProblem(s->POLY0);
        if (!problem.isEmpty())
            in.fail(problem);
    }

    TurnHistory &h = s->history;
    if (const auto count = in.int16(QStringLiteral("the number of history turns"), 0, TurnHistory::Capacity))
        h.HistoryCount = *count;
    // The upper bound is the count just read, so the count must come first: with 5 turns a floor
    // of 6 is refused as outside 0..5.
    if (const auto floor = in.int16(QStringLiteral("the history floor"), 0, h.HistoryCount))
        h.HistoryFloor = *floor;
    for (int i = 1; i <= h.HistoryCount && !in.failed(); ++i) {
        const QString of = QStringLiteral(" of history turn %1").arg(i);
        TurnTriple &t = h.MoveHistory[i];
        if (const auto axis = in.int16(QStringLiteral("the axis") + of, 1, 3))
            t.axis = *axis;
        if (const auto layer = in.int16(QStringLiteral("the layer") + of, -1, 1))
            t.layer = *layer;
        if (const auto dir = in.int16(QStringLiteral("the direction") + of, -1, 1)) {
            // The range -1..1 lets 0 through, which is no direction, so it needs a test of its
            // own.
            if (*dir == 0)
                in.fail(QStringLiteral("the direction") + of + QStringLiteral(" is 0, not 1 or -1"));
            t.direction = *dir;
        }
    }

    for (int c = 1; c <= 3 && !in.failed(); ++c)
        for (int r = 1; r <= 3; ++r)
            if (const auto value = in.real(QStringLiteral("a value of view axis %1").arg(c)))
                s->ViewAxes[r][c] = *value;

    // Lets a repeated polygon be found in one pass: if slot 3 marks polygon 12, entry 12 holds 3,
    // and slot 7 naming 12 again is reported together with slot 3.
    std::array<int, PolygonCount + 1> markedBy{};   // slot marking each polygon, 0 none
    for (int m = 1; m <= FaceletCount && !in.failed(); ++m) {
        const QString of = QStringLiteral(" of mark slot %1").arg(m);
        MarkSlot &slot = s->marks[m];
        // int16 reads "#TRUE#" as -1, which falls outside 0..1, so a slot in use must be written
        // as 1.
        if (const auto inUse = in.int16(QStringLiteral("the in-use flag") + of, 0, 1))
            slot.inUse = *inUse;
        if (const auto colour = in.int16(QStringLiteral("the colour") + of, 0, 15))
            slot.colour = *colour;
        // 0 is accepted here because a slot that is not in use need not name a polygon; the next
        // check refuses it for one that is.
        if (const auto polygon = in.int16(QStringLiteral("the marked polygon") + of, 0, PolygonCount))
            slot.polygon = *polygon;
        // The comparison with 1 comes first, so entry 0 of POLY0 is not consulted. The upper bound
        // was already checked by the read.
        if (!in.failed() && slot.inUse == 1 && (slot.polygon < 1 || !s->POLY0[slot.polygon].isFacelet()))
            in.fail(QStringLiteral("mark slot %1 is in use but names no coloured polygon").arg(m));
        // Failure is tested again because the check just above may have failed, and the slot's
        // polygon would then be no valid mark.
        if (!in.failed() && slot.inUse == 1) {
            if (markedBy[slot.polygon] != 0)
                in.fail(QStringLiteral("mark slots %1 and %2 both name polygon %3")
                            .arg(markedBy[slot.polygon])
                            .arg(m)
                            .arg(slot.polygon));
            markedBy[slot.polygon] = m;
        }
    }

    // The order matches the command indexes 1 to SnapshotCommandCount; the names serve only for
    // messages.
    static const char *const commandNames[SnapshotCommandCount + 1] = {
        nullptr, "Shuffle", "Backward", "Return", "Solution", "Solve", "Move", "Exchange"};
    for (int c = 1; c <= SnapshotCommandCount && !in.failed(); ++c)
        if (const auto enabled = in.boolean(QStringLiteral("the state of %1").arg(QLatin1String(commandNames[c]))))
            s->commands[c] = *enabled;

    // Blanks and line ends do not count as data, so the CR LF of the last record passes.
    if (!in.failed() && !in.atEnd())
        in.fail(QStringLiteral("there is more data after the last record"));

    // The partly filled snapshot is dropped on failure, so a caller gets either a complete one or
    // a null pointer with the problem.
    if (in.failed())
        return SnapshotRead{nullptr, in.problem()};
    return SnapshotRead{std::move(s), {}};
}

namespace {

// Turns the macro commands' reference points and frame by the change of the
// view, R = new * old^T, as every view turn does, so that they stay on the
// same face of the puzzle.
void carryReferenceFrames(ViewState &view, const Matrix &oldAxes, const Matrix &newAxes)
{
    // Must start at zero, since the loops add into it. The transpose stands in for the inverse,
    // which holds for a rotation matrix; with equal old and new axes the result is the identity
    // and nothing moves.
    Matrix r{};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k)
                r[i][j] += newAxes[i][k] * oldAxes[j][k];
    auto turn = [&r](double &x, double &y, double &z) {
        // The old coordinates are copied first because x is overwritten before y and z are
        // computed from it.
        const double v[4] = {0, x, y, z};
        x = r[1][1] * v[1] + r[1][2] * v[2] + r[1][3] * v[3];
        y = r[2][1] * v[1] + r[2][2] * v[2] + r[2][3] * v[3];
        z = r[3][1] * v[1] + r[3][2] * v[2] + r[3][3] * v[3];
    };
    for (int set = 1; set <= 2; ++set) {
        for (int p = 1; p <= 2; ++p)
            turn(view.RefPointsA[set][p].x, view.RefPointsA[set][p].y, view.RefPointsA[set][p].z);
        for (int p = 1; p <= 8; ++p)
            turn(view.RefPointsB[set][p].x, view.RefPointsB[set][p].y, view.RefPointsB[set][p].z);
    }
    // The frame's vectors are the columns of RefAxes, so each call takes one column across the
    // three rows.
    for (int c = 1; c <= 3; ++c)
        turn(view.RefAxes[1][c], view.RefAxes[2][c], view.RefAxes[3][c]);
}

} // namespace

// Does no checks of its own, so the snapshot should come from captureSnapshot or a successful
// readSnapshot. The command states in s.commands are not applied here and are left to the caller.
void installSnapshot(const Snapshot &s, CubeModel &model, TurnHistory &history, ViewState &view, MarkState &marks)
{
    for (int v = 1; v <= VertexCount; ++v)
        model.COOR0[v] = s.COOR0[v];
    for (int p = 1; p <= PolygonCount; ++p)
        model.POLY0[p] = s.POLY0[p];
    // The span starts at entry 1, skipping the unused entry 0, and covers just the HistoryCount
    // turns in use.
    history.load(std::span<const TurnTriple>(s.history.MoveHistory.data() + 1, s.history.HistoryCount),
                 s.history.HistoryFloor);
    // Must come before ViewAxes is replaced: afterwards old and new axes would be equal and the
    // reference points would stay behind while the view turns.
    carryReferenceFrames(view, view.ViewAxes, s.ViewAxes);
    view.ViewAxes = s.ViewAxes;
    view.LocalAxes = s.ViewAxes;
    for (int m = 1; m <= FaceletCount; ++m)
        marks.MarkSlots[m] = s.marks[m];
}

} // namespace varnex
