#include "files/snapshot.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>
#include <cmath>

namespace varnex {
namespace {

// A state far from home in every part of the snapshot: coordinates that are
// not short decimals, colours, positions and directions changed, a history
// with a floor, a turned view and two marks.
struct LiveState {
    CubeModel model;
    TurnHistory history;
    ViewState view;
    MarkState marks;
    SnapshotCommands commands{};

    LiveState()
    {
        for (int v = 1; v <= VertexCount; ++v) {
            model.COOR0[v].x = std::cos(v * 0.37) * 3;
            model.COOR0[v].y = -std::sin(v * 0.11) / 7;
            model.COOR0[v].z += 1e-13 * v;
        }
        // The whole puzzle half a turn about y: every place but those of
        // the up and down faces changes, and it stays an arrangement.
        for (int p = 1; p <= PolygonCount; ++p) {
            PolygonRow &r = model.POLY0[p];
            r.x = int16_t(-r.x);
            r.z = int16_t(-r.z);
            constexpr int16_t halfTurn[7] = {0, 3, 4, 1, 2, 5, 6};
            r.dir = halfTurn[r.dir];
        }
        model.POLY0[3].colour = 1;       // facelet 1 marked in slot 1
        model.POLY0[161].colour = 11;    // facelet 54 marked in slot 2
        const TurnTriple rows[] = {{1, -1, 1}, {2, 0, -1}, {3, 1, 1}, {2, 1, -1}};
        history.load(rows, 1);
        const double a = 0.7;
        view.ViewAxes[1][1] = std::cos(a);
        view.ViewAxes[2][1] = std::sin(a);
        view.ViewAxes[1][2] = -std::sin(a);
        view.ViewAxes[2][2] = std::cos(a);
        marks.MarkSlots[1] = {1, 1, 3};
        marks.MarkSlots[2] = {1, 11, 161};
        marks.MarkSlots[3] = {0, 4, 57};   // a freed slot keeps its polygon
        commands = {false, true, true, false, false, true, true, false};
    }

    Snapshot capture() const { return captureSnapshot(model, history, view, marks, commands); }
};

TEST(Snapshot, RoundTripGivesBackEveryValueExactly)
{
    const LiveState saved;
    const QByteArray text = writeSnapshot(saved.capture());

    SnapshotRead read = readSnapshot(text);
    ASSERT_TRUE(read.snapshot) << read.problem.toStdString();

    LiveState restored;
    restored.model = CubeModel();
    restored.history.clear();
    restored.view = ViewState();
    restored.marks.reset();
    installSnapshot(*read.snapshot, restored.model, restored.history, restored.view, restored.marks);

    for (int v = 1; v <= VertexCount; ++v) {
        const Vertex &a = saved.model.COOR0[v], &b = restored.model.COOR0[v];
        EXPECT_TRUE(a.ridge == b.ridge && a.x == b.x && a.y == b.y && a.z == b.z) << "vertex " << v;
    }
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &a = saved.model.POLY0[p], &b = restored.model.POLY0[p];
        EXPECT_TRUE(a.corners == b.corners && a.ref == b.ref && a.homeDir == b.homeDir && a.colour == b.colour
                    && a.x == b.x && a.y == b.y && a.z == b.z && a.dir == b.dir && a.homeColour == b.homeColour)
            << "polygon " << p;
    }
    EXPECT_EQ(restored.history.HistoryCount, 4);
    EXPECT_EQ(restored.history.HistoryFloor, 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(restored.history.MoveHistory[i], saved.history.MoveHistory[i]);
    EXPECT_EQ(restored.view.ViewAxes, saved.view.ViewAxes);
    EXPECT_EQ(restored.view.LocalAxes, saved.view.ViewAxes);
    for (int m = 1; m <= FaceletCount; ++m) {
        const MarkSlot &a = saved.marks.MarkSlots[m], &b = restored.marks.MarkSlots[m];
        EXPECT_TRUE(a.inUse == b.inUse && a.colour == b.colour && a.polygon == b.polygon) << "slot " << m;
    }
    EXPECT_EQ(read.snapshot->commands, saved.commands);
}

TEST(Snapshot, ReferencePointsTurnWithTheRestoredView)
{
    LiveState saved;
    saved.view = ViewState();   // identity
    Snapshot snapshot = saved.capture();
    // The saved view: a quarter turn about the viewing axis z.
    snapshot.ViewAxes = Matrix{};
    snapshot.ViewAxes[2][1] = 1;
    snapshot.ViewAxes[1][2] = -1;
    snapshot.ViewAxes[3][3] = 1;

    ViewState view;
    view.CubieUnit = 10;
    view.resetReferencePoints();
    CubeModel model;
    TurnHistory history;
    MarkState marks;
    installSnapshot(snapshot, model, history, view, marks);

    // (0, 2u, 3u) turned by +90 degrees about z is (-2u, 0, 3u).
    EXPECT_NEAR(view.RefPointsA[1][1].x, -20, 1e-12);
    EXPECT_NEAR(view.RefPointsA[1][1].y, 0, 1e-12);
    EXPECT_NEAR(view.RefPointsA[1][1].z, 30, 1e-12);
    // (2u, 0, 3u) becomes (0, 2u, 3u).
    EXPECT_NEAR(view.RefPointsB[1][1].x, 0, 1e-12);
    EXPECT_NEAR(view.RefPointsB[1][1].y, 20, 1e-12);
    EXPECT_NEAR(view.RefPointsB[2][1].y, -20, 1e-12);
    // RefAxes column 1 turns to the y direction; its row 0 stays.
    EXPECT_NEAR(view.RefAxes[2][1], 1, 1e-12);
    EXPECT_NEAR(view.RefAxes[1][1], 0, 1e-12);
    EXPECT_EQ(view.RefAxes[0][1], 1.0);
}

TEST(Snapshot, RecordsComeInTheFixedOrder)
{
    LiveState state;
    state.model = CubeModel();
    state.history.clear();
    const QList<QByteArray> lines = writeSnapshot(state.capture()).split('\n');
    // 216 vertices, 162 polygons, the history header, no history rows,
    // 3 view columns, 54 marks and 7 booleans, then the empty rest after
    // the last CR LF.
    ASSERT_EQ(lines.size(), 216 + 162 + 1 + 3 + 54 + 7 + 1);
    EXPECT_EQ(lines[0], "0,-3,-1,-1\r");
    EXPECT_EQ(lines[7], "1,-3,-3,-3\r");
    // Polygon 1: 4 corners, references 0 4 5 1, home direction 1, inner
    // colour, cubie (-1, -1, -1), direction 1, home colour 8.
    EXPECT_EQ(lines[216], "4,0,4,5,1,1,8,-1,-1,-1,1,8\r");
    EXPECT_EQ(lines[218], "4,2,6,7,3,3,9,-1,-1,-1,3,9\r");
    EXPECT_EQ(lines[378], "0,0\r");
    EXPECT_EQ(lines[382], "1,1,3\r");
    EXPECT_EQ(lines[384], "0,4,57\r");
    EXPECT_EQ(lines[436], "#TRUE#\r");
    EXPECT_EQ(lines[438], "#FALSE#\r");
    EXPECT_EQ(lines[440], "#TRUE#\r");
    EXPECT_EQ(lines[442], "#FALSE#\r");
}

TEST(Snapshot, ReaderIgnoresTheLineDivision)
{
    const LiveState saved;
    QByteArray text = writeSnapshot(saved.capture());
    text.replace("\r\n", ",");
    SnapshotRead read = readSnapshot(text);
    ASSERT_TRUE(read.snapshot) << read.problem.toStdString();
    EXPECT_EQ(read.snapshot->history.HistoryCount, 4);
}

// Snapshots whose every value is in range but which are not one arrangement
// of the puzzle, or whose marks name one polygon twice: the searches ended
// the program on them after a Restore. Each is refused, naming the problem.
TEST(Snapshot, RefusesWhatIsNotOneArrangement)
{
    struct Case {
        const char *what;
        std::function<void(Snapshot &)> damage;
        const char *problem;
    };
    const Case cases[] = {
        {"a second facelet on the place of the first",
         [](Snapshot &s) {
             PolygonRow &second = s.POLY0[161];
             second.x = s.POLY0[3].x, second.y = s.POLY0[3].y, second.z = s.POLY0[3].z, second.dir = s.POLY0[3].dir;
         },
         "polygons 3 and 161 are both at"},
        {"mark slot 2 naming the polygon of slot 1", [](Snapshot &s) { s.marks[2].polygon = s.marks[1].polygon; },
         "mark slots 1 and 2 both name polygon 3"},
        {"a facelet on an inner place", [](Snapshot &s) { s.POLY0[161].y = 0; }, "coloured polygon 161 is at"},
        {"a face direction that does not belong to the place", [](Snapshot &s) { s.POLY0[161].dir = 1; },
         "coloured polygon 161 is at"},
        {"a grey face on the surface",
         [](Snapshot &s) {
             // Polygon 6 * 13 + 1: the hidden centre's face towards +z.
             s.POLY0[79].z = 1;
             s.POLY0[79].dir = 1;
         },
         "grey polygon 79 is at"},
    };
    const LiveState live;
    ASSERT_TRUE(readSnapshot(writeSnapshot(live.capture())).snapshot);
    for (const Case &c : cases) {
        Snapshot damaged = live.capture();
        c.damage(damaged);
        const SnapshotRead read = readSnapshot(writeSnapshot(damaged));
        EXPECT_FALSE(read.snapshot) << c.what;
        EXPECT_TRUE(read.problem.contains(QLatin1String(c.problem))) << c.what << ": " << read.problem.toStdString();
    }
}

} // namespace
} // namespace varnex
