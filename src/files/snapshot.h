#pragma once
// The snapshot "$cube.csv" of Save and Restore: the model, the turn history,
// the view orientation, the marks and the enabled state of seven commands,
// as record text in a fixed order without header or version.
//
// Reading goes into a scratch Snapshot and checks every value, so a short or
// damaged file is refused as a whole and the live tables stay as they were.

#include "model/cubemodel.h"
#include "model/marks.h"
#include "history/turnhistory.h"
#include "view/viewstate.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

namespace varnex {

inline constexpr char SnapshotFileName[] = "$cube.csv";

// The seven command records, in file order (index 0 unused).
enum SnapshotCommand {
    SnapshotShuffle = 1,
    SnapshotBackward,
    SnapshotReturn,
    SnapshotSolution,
    SnapshotSolve,
    SnapshotMove,
    SnapshotExchange,
    SnapshotCommandCount = SnapshotExchange
};
using SnapshotCommands = std::array<bool, SnapshotCommandCount + 1>;

struct Snapshot {
    VertexTable COOR0{};        // rows 1..216, attributes 0..3
    PolygonTable POLY0{};       // rows 1..162, attributes 1..12
    TurnHistory history;        // HistoryCount, HistoryFloor, rows 1..HistoryCount
    Matrix ViewAxes{};          // columns 1..3
    std::array<MarkSlot, FaceletCount + 1> marks{};   // slots 1..54
    SnapshotCommands commands{};                        // enabled states 1..7
};

// The live state as Save sees it.
Snapshot captureSnapshot(const CubeModel &model, const TurnHistory &history, const ViewState &view,
                         const MarkState &marks, const SnapshotCommands &commands);

// The record text of Save.
QByteArray writeSnapshot(const Snapshot &snapshot);

// A checked snapshot, or empty with `problem` saying what is wrong first.
struct SnapshotRead {
    std::unique_ptr<Snapshot> snapshot;
    QString problem;
};
SnapshotRead readSnapshot(const QByteArray &data);

// Copies a checked snapshot into the live tables. LocalAxes follows the
// restored ViewAxes, so the quarter-turn keys act about the axes the user
// sees, and the macro commands' reference points and frame turn with the
// view, so they keep clicking the same face of the puzzle. The command
// states are left to the caller (they live in the menu).
void installSnapshot(const Snapshot &snapshot, CubeModel &model, TurnHistory &history, ViewState &view,
                     MarkState &marks);

} // namespace varnex
