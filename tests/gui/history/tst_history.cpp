// Backward and Return: undoing the user's turns down to the history floor.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/solver/frmsolution.h"
#include "turn/turnengine.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"
#include "ui/view/viewcontrol.h"

#include <QtTest>
#include <cmath>
#include <vector>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// The tests drive the running program through its menu items, buttons and turn entry points and
// check what undo and redo do to the turn history and to the cube. Each test starts its own
// GuiApp, makes turns and lets test::settle() play the queue out before it reads the model, the
// history and the enabled commands. Entries up to HistoryFloor count as the shuffle, entries above
// it as turns of the user, and lblStep shows how many lie above. Expected cubes are either copies
// of the table taken earlier or a plain CubeModel turned with rotationset.
bool samePolygons(const PolygonTable &a, const PolygonTable &b)
{
    // Rows are numbered from 1 up to and including PolygonCount. Colour counts here, so a cube
    // that differs only in the colour of one marked facelet is not the same, while samePlaces
    // would accept it.
    for (int i = 1; i <= PolygonCount; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z || a[i].dir != b[i].dir
            || a[i].colour != b[i].colour)
            return false;
    return true;
}

bool nearVertices(const VertexTable &a, const VertexTable &b)
{
    // The tolerance is there because vertices are turned in floating point: a turn followed by its
    // inverse can leave a tiny remainder that an exact comparison would reject.
    for (int v = 1; v <= VertexCount; ++v)
        if (std::abs(a[v].x - b[v].x) > 1e-9 || std::abs(a[v].y - b[v].y) > 1e-9 || std::abs(a[v].z - b[v].z) > 1e-9)
            return false;
    return true;
}

// Polygon of the +z facelet of the cubie at (x, y, 1) and its centre on the
// picture, in the home view.
QPoint frontCentre(Session &s, int x, int y)
{
    // A cubie owns six polygon numbers in a row, starting at 6 * index + 1, and this is the first
    // of them. Index 2, for example, gives polygon 13.
    const int p = 6 * cubieIndex(x, y, 1) + 1;
    for (int j = 1; j <= PolygonCount; ++j) {
        const ScreenPolygon &sp = s.screen.ScreenPOLY[j];
        // A row of the screen table names its model polygon in `row`, so the table has to be
        // searched for p and cannot be indexed by it. A facelet turned away from the viewer is
        // passed over and ends in the fallback below.
        if (sp.row != p || sp.away != 0)
            continue;
        double cx = 0, cy = 0;
        // The centre is the mean of the four corners, a quarter of each added up. The corner
        // references count from 0 and the coordinate table from 1, hence the + 1.
        for (int k = 0; k < 4; ++k) {
            cx += s.screen.ScreenCOOR[sp.ref[k] + 1].x / 4;
            cy += s.screen.ScreenCOOR[sp.ref[k] + 1].y / 4;
        }
        // Picture pixels grow downwards and the projected y upwards, so cy is subtracted where cx
        // is added. With a ViewCenter of 200, cx = 50 and cy = 30 the pixel is (250, 170).
        return QPoint(int(std::lround(s.view.ViewCenter + cx)), int(std::lround(s.view.ViewCenter - cy)));
    }
    // No visible polygon matched; the point lies outside the picture.
    return {-1, -1};
}

// The set-up of a shuffle: n turns below the floor.
void setUp(Session &s, const std::vector<TurnTriple> &turns)
{
    // playTurn leaves the history alone, so the turns are first played on the cube and then loaded
    // as entries. Passing their number as the floor puts all of them below it: three turns give
    // HistoryCount 3, HistoryFloor 3 and a step label of 0. Both halves are needed, or cube and
    // history would not agree.
    for (const TurnTriple &t : turns)
        QVERIFY(test::playTurn(s, t));
    QVERIFY(s.doc.loadHistory(turns, int(turns.size())));
}

} // namespace

// Qt Test runs each private slot as one test; a slot whose name ends in _data only fills the table
// for the test of the same name. The GuiApp is local to the slot, so no folder, history or option
// passes from one test to the next.
class TstHistory : public QObject {
    Q_OBJECT

private slots:
    void backwardUndoesAPickedTurnExactly()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // frontCentre works out its pixels for the home view, so the view key comes before the
        // presses.
        s.viewControl->frmCube_KeyPress('5');
        const PolygonTable home = s.model.POLY0;
        const VertexTable homeGeometry = s.model.COOR0;
        // The two presses pick facelets in the same column, x = 1, and together give one turn of
        // layer 1 about axis 1. pressPic3D follows the turn until it has been played, so no
        // settle() is needed before the checks.
        app.pressPic3D(Qt::LeftButton, frontCentre(s, 1, 1));
        app.pressPic3D(Qt::LeftButton, frontCentre(s, 1, -1));
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 1, 1}));
        QVERIFY(!samePolygons(s.model.POLY0, home));
        // Without a line in the list, the count of 0 checked after Backward would prove nothing
        // about clearing.
        s.frmSolution->lstSolution->addItem(QStringLiteral("listed"));

        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());

        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePolygons(s.model.POLY0, home));
        QVERIFY(nearVertices(s.model.COOR0, homeGeometry));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QCOMPARE(s.frmSolution->lstSolution->count(), 0);
        // With the count back at the floor there is nothing left to undo: Backward and Return go
        // off and Solution comes on.
        QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(!test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(!s.turning());
    }

    void forwardRedoesWhatBackwardUndidUntilANewTurn()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // One entry below the floor keeps the count and the step label apart: from here on
        // HistoryCount is one higher than lblStep.
        setUp(s, {{1, 1, 1}});
        QVERIFY(!test::item(s, "mnuForward")->isEnabled());
        const std::vector<TurnTriple> user = {{2, 1, 1}, {1, 0, -1}, {3, 1, 1}, {2, -1, -1}};
        // after[k] is the cube after k turns of the user, and after[0] the set-up alone. Undoing
        // three of four turns must therefore give after[1]. Each copy is taken once settle() has
        // returned, so it never shows a turn half made.
        std::vector<PolygonTable> after = {s.model.POLY0};
        for (const TurnTriple &t : user) {
            QVERIFY(s.turns->makeUserTurn(t));
            QVERIFY(test::settle());
            after.push_back(s.model.POLY0);
        }

        // Undo three, by menu and button.
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
        QVERIFY(test::settle());
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QVERIFY(samePolygons(s.model.POLY0, after[1]));
        QVERIFY(test::item(s, "mnuForward")->isEnabled());

        // Redo two, by menu and button: the same turns in the same order.
        test::item(s, "mnuForward")->trigger();
        QVERIFY(test::settle());
        QVERIFY(samePolygons(s.model.POLY0, after[2]));
        QTest::mouseClick(test::find<QPushButton>(s, "cmdForward"), Qt::LeftButton);
        QVERIFY(test::settle());
        QVERIFY(samePolygons(s.model.POLY0, after[3]));
        // One set-up turn and four user turns make 5; three undone and two redone leave 4. The
        // newest entry is then the third user turn, user[2], and the label shows 4 - 1 = 3.
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        QCOMPARE(s.history.MoveHistory[4], user[2]);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("3"));
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(test::item(s, "mnuForward")->isEnabled());
        QCOMPARE(test::item(s, "mnuForward")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));

        // A new turn drops the one left to redo.
        QVERIFY(s.turns->makeUserTurn({3, -1, 1}));
        QVERIFY(test::settle());
        QVERIFY(!test::item(s, "mnuForward")->isEnabled());
        const PolygonTable afterNew = s.model.POLY0;
        QTest::mouseClick(test::find<QPushButton>(s, "cmdForward"), Qt::LeftButton);
        QVERIFY(test::settle());
        // A disabled QAction does not emit its signal when triggered. Switching the item on by
        // hand lets the trigger reach the command itself, which must find nothing to redo and
        // leave count and cube alone.
        s.doc.setCommandEnabled(Command::Forward, true);
        test::item(s, "mnuForward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(5));
        QVERIFY(samePolygons(s.model.POLY0, afterNew));

        // Save keeps what can be redone; Restore replaces the history and
        // drops it.
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        test::item(s, "mnuSave")->trigger();
        QVERIFY(test::item(s, "mnuForward")->isEnabled());
        test::item(s, "mnuForward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(5));
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        // The count is 4 before and after Restore, so it is the Forward item and canRedo() that
        // show the undone turn has been dropped.
        test::item(s, "mnuRestore")->trigger();
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        QVERIFY(!test::item(s, "mnuForward")->isEnabled());
        QVERIFY(!s.history.canRedo());
        QVERIFY(app.messages().empty());
    }

    void forwardWaitsWhileTheBusySetIsHeld()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(s.turns->makeUserTurn({3, 1, -1}));
        QVERIFY(test::settle());
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QVERIFY(test::item(s, "mnuForward")->isEnabled());
        // One turn can be redone here, so it is the busy set alone that switches Forward off.
        s.doc.holdBusySet();
        QVERIFY(!test::item(s, "mnuForward")->isEnabled());
        // Forced on again to reach the command's own check: it must refuse while the busy set is
        // held, whatever the item shows.
        s.doc.setCommandEnabled(Command::Forward, true);
        test::item(s, "mnuForward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        // The refused Forward must not have used up the redo turn: releasing the set brings the
        // item back, and one trigger raises the count from 0 to 1.
        s.doc.releaseBusySet();
        QVERIFY(test::item(s, "mnuForward")->isEnabled());
        test::item(s, "mnuForward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QVERIFY(!test::item(s, "mnuForward")->isEnabled());
    }

    // The entry point of other command groups: turns of the user queued
    // behind the one animating, recorded as they start, and refused from
    // the first one the history has no room for.
    void playUserTurnsQueuesTurnsOfTheUser()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        const std::vector<TurnTriple> turns = {{1, 1, -1}, {3, 0, 1}, {2, -1, 1}};
        // No settle() follows, so this turn is still under way when playUserTurns is called and
        // the three others have to queue behind it.
        QVERIFY(s.turns->makeUserTurn({2, 1, 1}));
        // Added after the first turn was started, so that its removal must come from the turns
        // queued later.
        s.frmSolution->lstSolution->addItem(QStringLiteral("listed"));
        s.turns->playUserTurns(turns);
        QCOMPARE(s.history.HistoryCount, int16_t(1));   // recorded as they start
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        CubeModel expected;
        rotationset(expected, 2, 1, 1, 90);
        for (int k = 0; k < 3; ++k) {
            // Entry 1 holds the turn made before the queue, so turns[0] is expected in entry 2,
            // turns[1] in 3 and turns[2] in 4. The plain model gets the same turns in the same
            // order, a full 90 degrees each.
            QCOMPARE(s.history.MoveHistory[k + 2], turns[size_t(k)]);
            rotationset(expected, turns[size_t(k)].axis, turns[size_t(k)].layer, turns[size_t(k)].direction, 90);
        }
        QVERIFY(samePolygons(s.model.POLY0, expected.POLY0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("4"));
        QCOMPARE(s.frmSolution->lstSolution->count(), 0);
        // Turns above the floor make Backward and Return available and keep Solution off.
        QVERIFY(test::item(s, "mnuBackward")->isEnabled() && test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(3));

        // Room for one of them: the first is made, the rest refused.
        std::vector<TurnTriple> rows(TurnHistory::Capacity - 1, TurnTriple{3, 1, 1});
        QVERIFY(s.doc.loadHistory(rows, 0));
        const PolygonTable before = s.model.POLY0;
        s.turns->playUserTurns(turns);
        QVERIFY(test::settle());
        QCOMPARE(int(s.history.HistoryCount), TurnHistory::Capacity);
        QCOMPARE(s.history.MoveHistory[TurnHistory::Capacity], turns[0]);
        // The loaded rows were not played on this cube, so replaying the history would give a
        // wrong expectation. The model starts from the table copied before the call and gets only
        // the one turn that found room.
        CubeModel m;
        m.POLY0 = before;
        rotationset(m, turns[0].axis, turns[0].layer, turns[0].direction, 90);
        QVERIFY(samePolygons(s.model.POLY0, m.POLY0));
    }

    void returnStopsAtTheFloor()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        setUp(s, {{1, 1, 1}, {3, -1, -1}, {2, 0, 1}});
        // Copied after the set-up and before any user turn: this is the state Return has to come
        // back to, not the solved cube.
        const PolygonTable shuffled = s.model.POLY0;
        const std::vector<TurnTriple> user = {{2, 1, 1}, {1, 0, -1}, {3, 1, 1}, {2, 1, 1}, {1, -1, -1}};
        for (const TurnTriple &t : user) {
            QVERIFY(s.turns->makeUserTurn(t));
            QVERIFY(test::settle());
        }
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("5"));
        QCOMPARE(s.history.HistoryCount, int16_t(8));

        // The button acts because the menu item is enabled.
        QTest::mouseClick(test::find<QPushButton>(s, "cmdReturn"), Qt::LeftButton);
        QVERIFY(test::settle());

        // Of the eight entries the five above the floor are undone; the three of the set-up stay,
        // and the floor does not move.
        QCOMPARE(s.history.HistoryCount, int16_t(3));
        QCOMPARE(s.history.HistoryFloor, int16_t(3));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(samePolygons(s.model.POLY0, shuffled));
        QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(!test::item(s, "mnuReturn")->isEnabled());
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());

        // Nothing above the floor: Backward does nothing.
        s.doc.setCommandEnabled(Command::Backward, true);
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(3));
        QVERIFY(samePolygons(s.model.POLY0, shuffled));
    }

    void buttonsDoNothingWhileTheirMenuItemIsDisabled()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(s.turns->makeUserTurn({3, 1, -1}));
        QVERIFY(test::settle());
        const PolygonTable turned = s.model.POLY0;
        // There is a turn to undo, so only the state of the two items can keep the buttons from
        // acting.
        s.doc.setCommandEnabled(Command::Return, false);
        s.doc.setCommandEnabled(Command::Backward, false);
        QTest::mouseClick(test::find<QPushButton>(s, "cmdReturn"), Qt::LeftButton);
        QVERIFY(test::settle());
        QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QVERIFY(samePolygons(s.model.POLY0, turned));

        // With its item on again, the same click undoes the turn and the cube is solved, which
        // shows that the earlier clicks failed for no other reason.
        s.doc.setCommandEnabled(Command::Backward, true);
        QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePolygons(s.model.POLY0, CubeModel().POLY0));
    }

    void backwardDuringAnAnimationWaitsForItAndReturnIsIgnored()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(s.turns->makeUserTurn({2, -1, 1}));
        QVERIFY(test::settle());
        // Test animations run without delay; this slows the turn so that the 5 ms probe is sure of
        // a tick while it is still moving. It is set after the first turn, which may pass quickly.
        s.turns->setStepDelay(15);
        bool probed = false;
        QTimer probe;
        probe.setInterval(5);
        // Runs from the event loop inside settle(). The timer keeps ticking, so `probed` limits
        // the presses to one occasion, during the second turn.
        connect(&probe, &QTimer::timeout, this, [&] {
            if (probed || !s.turning())
                return;
            probed = true;
            test::item(s, "mnuBackward")->trigger();
            test::item(s, "mnuReturn")->trigger();
            QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
            // The moving turn was recorded when it started, so the count is already 2, and none of
            // the three inputs has changed it.
            QCOMPARE(s.history.HistoryCount, int16_t(2));
        });
        // The count when the turn has been made, before the kept input.
        int countAfterTurn = -1;
        // The undoing turns also end in turnFinished, so only the first signal is noted; -1 means
        // none has come yet. A count of 2 at that moment shows that the kept presses take effect
        // after the turn and not during it.
        connect(s.player, &TurnPlayer::turnFinished, this, [&] {
            if (countAfterTurn < 0)
                countAfterTurn = s.history.HistoryCount;
        });
        probe.start();
        QVERIFY(s.turns->makeUserTurn({3, 0, -1}));
        QVERIFY(test::settle());
        QVERIFY(probed);
        QCOMPARE(countAfterTurn, 2);
        // Both Backward presses were kept and undo a turn each once the turn
        // is made; Return was not kept.
        QTRY_COMPARE(s.history.HistoryCount, int16_t(0));
        QTRY_VERIFY(!s.turning());
        QVERIFY(samePolygons(s.model.POLY0, CubeModel().POLY0));
    }

    void cancelStopsReturnAfterTheTurnBeingUndone_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStopsReturnAfterTheTurnBeingUndone()
    {
        QFETCH(bool, byEscape);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        const std::vector<TurnTriple> turns = {{1, -1, 1}, {2, 0, -1}, {3, 1, 1}, {1, 1, -1}, {2, -1, 1},
                                               {3, 0, -1}, {1, 0, 1},  {2, 1, 1}};
        for (const TurnTriple &t : turns) {
            QVERIFY(s.turns->makeUserTurn(t));
            QVERIFY(test::settle());
        }
        test::item(s, "mnuCancel")->trigger();   // given before Return: no effect on it
        // Slowed only now, so the eight turns above are quick and just the undoing leaves time for
        // a Cancel in mid-turn.
        s.turns->setStepDelay(5);
        int countAtCancel = -1;
        QTimer probe;
        probe.setInterval(1);
        connect(&probe, &QTimer::timeout, this, [&] {
            // Cancel is given once, during an undo, and only when the count has fallen to 5 or
            // less. Return has then taken back some of the eight turns and still has others to go.
            if (countAtCancel >= 0 || !s.turning() || s.history.HistoryCount > 5)
                return;
            countAtCancel = s.history.HistoryCount;
            if (byEscape)
                QTest::keyClick(&f.picture(), Qt::Key_Escape);
            else
                test::item(s, "mnuCancel")->trigger();
        });
        probe.start();
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        probe.stop();
        QVERIFY(countAtCancel > 0);
        // The turn being undone when Cancel came was finished; nothing more.
        QCOMPARE(int(s.history.HistoryCount), countAtCancel - 1);
        CubeModel expected;
        for (int k = 0; k < countAtCancel - 1; ++k)
            rotationset(expected, turns[k].axis, turns[k].layer, turns[k].direction, 90);
        QVERIFY(samePolygons(s.model.POLY0, expected.POLY0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QString::number(countAtCancel - 1));
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());

        // Return again goes the whole way.
        s.turns->setStepDelay(0);
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePolygons(s.model.POLY0, CubeModel().POLY0));
    }

    void fullHistoryRefusesAUserTurn()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        // The last row differs from the others and from the turn tried below, so entry 500 would
        // show an overwritten or shifted history.
        std::vector<TurnTriple> rows(TurnHistory::Capacity, TurnTriple{1, 0, 1});
        rows.back() = {2, 1, -1};
        QVERIFY(s.doc.loadHistory(rows, 0));
        // Solution on and one listed line are states that an accepted turn would change; both must
        // survive the refusal.
        s.doc.setCommandEnabled(Command::Solution, true);
        s.frmSolution->lstSolution->addItem(QStringLiteral("kept"));
        const PolygonTable before = s.model.POLY0;

        QVERIFY(!s.turns->makeUserTurn({3, 1, 1}));
        QVERIFY(test::settle());

        QCOMPARE(s.history.HistoryCount, int16_t(500));
        QCOMPARE(s.history.MoveHistory[500], (TurnTriple{2, 1, -1}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("500"));
        // Told, not only beeped.
        QVERIFY(test::find<QLabel>(s, "lblHistoryFull")->isVisibleTo(&f.picture()));
        QCOMPARE(test::find<QLabel>(s, "lblHistoryFull")->text(), QStringLiteral("history full (500)"));
        QVERIFY(samePolygons(s.model.POLY0, before));
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        QCOMPARE(s.frmSolution->lstSolution->count(), 1);

        // After one Backward there is room again.
        s.doc.setCommandEnabled(Command::Backward, true);
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(499));
        QVERIFY(test::find<QLabel>(s, "lblHistoryFull")->isHidden());
        // The one Backward freed entry 500 and hid the label; the turn refused before is now
        // accepted into that entry.
        QVERIFY(s.turns->makeUserTurn({3, 1, 1}));
        QVERIFY(test::settle());
        QCOMPARE(s.history.MoveHistory[500], (TurnTriple{3, 1, 1}));
    }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TstHistory)
#include "tst_history.moc"
