// The turn animation: nine 10-degree steps, the blinking net markers and the
// turn-in-progress flag.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "options/preferences.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"

#include <QDialog>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

// Row of local vertex 1 of a cubie of the turning layer that is off the axis.
int trackedVertex(const TurnTriple &t)
{
    // Slot 0 is unused, so the axis, 1 to 3, indexes the array directly. The two coordinates off
    // the axis stay 1, which keeps the cubie away from the axis even in the middle layer: {3, 0,
    // 1} gives the cubie at (1, 1, 0).
    int g[4] = {0, 1, 1, 1};
    g[t.axis] = t.layer;
    return 8 * cubieIndex(g[1], g[2], g[3]) + 1;
}

// The home vertex turned by `degrees` about the turn's axis.
Vertex turnedHome(const TurnTriple &t, int row, double degrees)
{
    const CubeModel home;
    Vertex v = home.COOR0[row];
    // The two coordinates that change are taken in cyclic order, 2 and 3 for axis 1, 3 and 1 for
    // axis 2, 1 and 2 for axis 3. That gives a positive angle the same sense of rotation about
    // each axis.
    const int a = t.axis == 1 ? 2 : t.axis == 2 ? 3 : 1;
    const int c = t.axis == 1 ? 3 : t.axis == 2 ? 1 : 2;
    const double th = degrees * std::acos(-1.0) / 180;
    // Both old values are copied first, because the next line overwrites coordinate a while the
    // formula for c still needs it.
    const double va = v.coord(a), vc = v.coord(c);
    v.coord(a) = va * std::cos(th) - vc * std::sin(th);
    v.coord(c) = va * std::sin(th) + vc * std::cos(th);
    return v;
}

// Records every show and hide of the watched markers with where they were
// and how far the layer had turned.
class MarkerRecorder : public QObject {
public:
    // The geometry and the vertex are copies taken at the moment of the event, so later steps of
    // the turn do not alter what was recorded. The widget pointer only identifies the marker and
    // owns nothing.
    struct Event {
        QWidget *widget;
        bool shown;
        QRect geometry;
        Vertex tracked;
    };

    MarkerRecorder(Session &s, int row) : m_s(s), m_row(row) {}
    void watch(QWidget *w) { w->installEventFilter(this); }
    QList<Event> of(QWidget *w) const
    {
        QList<Event> list;
        for (const Event &e : events)
            if (e.widget == w)
                list.append(e);
        return list;
    }

    QList<Event> events;
    // Called once, on the first recorded event, which puts the call in the middle of a running
    // animation. It may be empty.
    std::function<void()> onFirst;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The ToParent events report a change of the widget's own shown or hidden state even when
        // its parent window is not visible. Plain Show and Hide events would not arrive while the
        // net is hidden, and that data row would record nothing.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
            auto *w = static_cast<QWidget *>(o);
            events.append({w, e->type() == QEvent::ShowToParent, w->geometry(), m_s.model.COOR0[m_row]});
            // The event is appended before the callback runs, so a size of 1 marks the very first
            // event of any watched marker.
            if (events.size() == 1 && onFirst)
                onFirst();
        }
        // False passes the event on, so watching does not change how the marker behaves.
        return false;
    }

private:
    // Held by reference, so the session has to outlive the recorder. The test declares the
    // recorder after the GuiApp, which destroys it first.
    Session &m_s;
    int m_row;
};

QList<QWidget *> allMarkers(FrmVarnex &v)
{
    return {v.linX[0], v.linX[1], v.linY, v.linZ, v.lblX[0], v.lblX[1], v.lblX[2],
            v.lblX[3], v.lblY[0], v.lblY[1], v.lblZ[0], v.lblZ[1], v.lblZ[2], v.lblZ[3]};
}

// A line's end points as a rectangle (x1, y1) - (x2, y2), else the geometry.
QRect placeOf(QWidget *w)
{
    // The two corners hold the line's ends as given, so an expected place can be written as a pair
    // of points, as the linX and linY entries in the data rows are.
    if (auto *line = qobject_cast<LineControl *>(w))
        return QRect(QPoint(int(line->x1()), int(line->y1())), QPoint(int(line->x2()), int(line->y2())));
    return w->geometry();
}

} // namespace

// Lets Qt Test store a TurnTriple in a data column and fetch it again. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TurnTriple)

class TstAnimation : public QObject {
    Q_OBJECT

private slots:
    // Names and places are parallel lists: places[i] is where the marker names[i] must stand. The
    // values follow the layer in steps of 16 pixels: linY is at height 112 for layer 1 and 144 for
    // layer -1, and linZ shrinks from 113 to 81 pixels wide between layers 0 and 1, 16 on each
    // side.
    void markersBlinkAtTheTurningLayer_data()
    {
        QTest::addColumn<TurnTriple>("turn");
        QTest::addColumn<QList<QString>>("names");
        QTest::addColumn<QList<QRect>>("places");
        QTest::addColumn<int>("stepDelay");
        QTest::addColumn<bool>("netHidden");
        QTest::newRow("y, +1, +1") << TurnTriple{2, 1, 1} << QList<QString>{"lblY1", "linY"}
                                   << QList<QRect>{{240, 107, 17, 9}, {QPoint(16, 112), QPoint(248, 112)}} << 0
                                   << false;
        QTest::newRow("y, -1, -1, net hidden")
            << TurnTriple{2, -1, -1} << QList<QString>{"lblY0", "linY"}
            << QList<QRect>{{8, 139, 17, 9}, {QPoint(16, 144), QPoint(248, 144)}} << 0 << true;
        QTest::newRow("z, 0, +1") << TurnTriple{3, 0, 1} << QList<QString>{"linZ", "lblZ1", "lblZ3"}
                                  << QList<QRect>{{48, 72, 113, 113}, {156, 80, 9, 17}, {44, 168, 9, 17}} << 0
                                  << false;
        QTest::newRow("z, +1, -1, paced")
            << TurnTriple{3, 1, -1} << QList<QString>{"linZ", "lblZ0", "lblZ2"}
            << QList<QRect>{{64, 88, 81, 81}, {60, 96, 9, 17}, {140, 152, 9, 17}} << 15 << false;
        QTest::newRow("x, +1, -1") << TurnTriple{1, 1, -1} << QList<QString>{"linX0", "linX1", "lblX0", "lblX2"}
                                   << QList<QRect>{{QPoint(120, 40), QPoint(120, 216)},
                                                   {QPoint(200, 40), QPoint(200, 216)},
                                                   {116, 32, 9, 17},
                                                   {196, 216, 9, 17}}
                                   << 0 << false;
        QTest::newRow("x, -1, +1") << TurnTriple{1, -1, 1} << QList<QString>{"linX0", "linX1", "lblX1", "lblX3"}
                                   << QList<QRect>{{QPoint(88, 40), QPoint(88, 216)},
                                                   {QPoint(232, 40), QPoint(232, 216)},
                                                   {84, 216, 9, 17},
                                                   {228, 32, 9, 17}}
                                   << 0 << false;
    }

    // Plays the turn, its inverse and the turn again, but records only the first. The recorded
    // events are then checked against the expected markers, and the final model against a single
    // quarter turn.
    void markersBlinkAtTheTurningLayer()
    {
        QFETCH(TurnTriple, turn);
        QFETCH(QList<QString>, names);
        QFETCH(QList<QRect>, places);
        QFETCH(int, stepDelay);
        QFETCH(bool, netHidden);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmVarnex &v = *s.frmVarnex;
        // With the net hidden the markers must still go through the same sequence of state
        // changes, so this row shares all the checks below.
        if (netHidden) {
            test::item(s, "mnuVarnex")->trigger();
            QVERIFY(v.isHidden());
        }
        s.turns->setStepDelay(stepDelay);
        const int row = trackedVertex(turn);
        MarkerRecorder rec(s, row);
        for (QWidget *w : allMarkers(v))
            rec.watch(w);
        // A turn queued while this one animates waits for it: the events
        // below are this turn's alone.
        const TurnTriple next{turn.axis, turn.layer, int16_t(-turn.direction)};
        bool firstApplied = false;
        // The signal comes for all three turns played here, so the flag limits the work to the
        // first. The filters are removed at that point, before the queued turn can add events of
        // its own.
        connect(s.player, &TurnPlayer::turnFinished, this, [&](const TurnTriple &t) {
            if (!firstApplied) {
                firstApplied = true;
                QCOMPARE(t, turn);
                rec.onFirst = nullptr;
                for (QWidget *w : allMarkers(v))
                    w->removeEventFilter(&rec);
            }
        });
        // Queues the inverse from inside the first marker's show event, which is when the first
        // turn has begun but is far from finished.
        rec.onFirst = [&] { s.player->enqueue({next, {}, {}}); };

        s.player->enqueue({turn, {}, {}});
        // The turn is in progress as soon as enqueue returns, before the event loop has run.
        QVERIFY(s.turning());
        QTRY_VERIFY(firstApplied);
        // The queued turn takes the layer back once it has been played.
        QVERIFY(app.settle());
        QVERIFY(test::samePlaces(s.model, CubeModel()));
        // Played once more with recording off, so that the model ends one quarter turn from home
        // for the checks at the end.
        s.player->enqueue({turn, {}, {}});
        QVERIFY(app.settle());

        QVERIFY(!s.turning());
        // isHidden reads the marker's own state, so it does not pass merely because the net window
        // around it is hidden.
        for (QWidget *w : allMarkers(v))
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        for (LineControl *line : test::pickOutlines(s))
            QVERIFY(line->isHidden());

        for (QWidget *w : allMarkers(v)) {
            const QList<MarkerRecorder::Event> events = rec.of(w);
            // The position in names also selects the expected place. A marker that is not listed
            // must have produced no event at all.
            const int index = names.indexOf(w->objectName());
            if (index < 0) {
                QVERIFY2(events.isEmpty(), qPrintable(w->objectName()));
                continue;
            }
            // Shown after steps 1, 3, 5, 7, 9, hidden after the others and at the end.
            QCOMPARE(events.size(), 10);
            for (int i = 0; i < 10; ++i) {
                const MarkerRecorder::Event &e = events[i];
                QCOMPARE(e.shown, i % 2 == 0);
                // Event i follows step i + 1, and the tenth comes at the end with no further step,
                // hence the limit of 9. For direction -1, event 2 expects -30 degrees, and events
                // 8 and 9 both expect -90.
                const double angle = turn.direction * 10.0 * std::min(i + 1, 9);
                const Vertex expected = turnedHome(turn, row, angle);
                // A small tolerance is needed because the expected vertex is rotated once by the
                // whole angle, while the model gets there in steps that each round.
                QVERIFY2(std::abs(e.tracked.x - expected.x) < 1e-9 && std::abs(e.tracked.y - expected.y) < 1e-9
                             && std::abs(e.tracked.z - expected.z) < 1e-9,
                         qPrintable(QStringLiteral("%1 event %2").arg(w->objectName()).arg(i)));
                if (e.shown)
                    QCOMPARE(placeOf(w), places[index]);
            }
        }

        // One quarter turn in the geometry, and the model turned with it.
        const Vertex quarter = turnedHome(turn, row, 90.0 * turn.direction);
        QVERIFY(std::abs(s.model.COOR0[row].x - quarter.x) < 1e-9);
        QVERIFY(std::abs(s.model.COOR0[row].y - quarter.y) < 1e-9);
        QVERIFY(std::abs(s.model.COOR0[row].z - quarter.z) < 1e-9);
        CubeModel turned;
        // The reference is a fresh cube given the same quarter turn directly, without the player
        // or its animation.
        rotationset(turned, turn.axis, turn.layer, turn.direction, 90);
        // The polygon arrays count from 1, so the loop includes PolygonCount.
        for (int i = 1; i <= PolygonCount; ++i) {
            QCOMPARE(s.model.POLY0[i].x, turned.POLY0[i].x);
            QCOMPARE(s.model.POLY0[i].dir, turned.POLY0[i].dir);
        }
    }

    void timerIsOffBeforeAndAfterAndOnDuringTheTurn()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(!s.turning());
        s.turns->setStepDelay(10);
        int seen = 0;
        QTimer probe;
        // The probe fires more often than the 10 ms steps, so it gets several chances to see the
        // turn in progress.
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (s.turning())
                ++seen;
        });
        probe.start();
        s.player->enqueue({{2, 0, -1}, {}, {}});
        QVERIFY(test::find<QTimer>(s, "tmrRotation")->isActive());
        QVERIFY(app.settle());
        probe.stop();
        QVERIFY(seen > 0);
        QVERIFY(!s.turning());
        QVERIFY(!test::find<QTimer>(s, "tmrRotation")->isActive());
        // The player still reports the last turn after it has finished.
        QCOMPARE(s.player->currentTurn(), (TurnTriple{2, 0, -1}));
    }

    void aTurnQueuedDuringAnAnimationWaitsForIt()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.turns->setStepDelay(10);
        bool queued = false;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            // Waits until a turn is running, then queues exactly one more. Without the flag, each
            // further tick of the probe would add another.
            if (!s.turning() || queued)
                return;
            queued = true;
            s.player->enqueue({{1, 1, 1}, {}, {}});
        });
        // The running turn is not disturbed: when it ends, the model holds
        // it alone.
        QList<TurnTriple> finished;
        bool firstAlone = false;
        connect(s.player, &TurnPlayer::turnFinished, this, [&](const TurnTriple &t) {
            finished << t;
            // The model can be compared with the first turn alone only now, because the second
            // turn changes it afterwards.
            if (finished.size() == 1) {
                CubeModel turned;
                rotationset(turned, 3, -1, 1, 90);
                firstAlone = test::samePlaces(s.model, turned);
            }
        });
        probe.start();
        s.player->enqueue({{3, -1, 1}, {}, {}});
        QVERIFY(app.settle());
        probe.stop();
        QVERIFY(queued);
        QCOMPARE(finished, (QList<TurnTriple>{{3, -1, 1}, {1, 1, 1}}));
        QVERIFY(firstAlone);
        CubeModel turned;
        // The order matters: these two layers share cubies, so turning x before z would give a
        // different cube.
        rotationset(turned, 3, -1, 1, 90);
        rotationset(turned, 1, 1, 1, 90);
        for (int i = 1; i <= PolygonCount; ++i)
            QCOMPARE(s.model.POLY0[i].dir, turned.POLY0[i].dir);
    }

    void commandsRightAfterTheAnimationFindTheTurnApplied()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.turns->setStepDelay(0);
        QTimer *timer = test::find<QTimer>(s, "tmrRotation");
        int gaps = 0;
        bool appliedInGap = false;
        // Connected after the animation handler, so it runs in the same tick,
        // once the animation has stopped its timer: what an event handled at
        // that moment sees. The turn is applied and drawn by then.
        const TurnTriple first{3, 1, -1};
        const TurnTriple second{1, -1, 1};
        connect(timer, &QTimer::timeout, this, [&] {
            // Ordinary steps leave the timer running. Only the tick that ends a turn gets past
            // this line, so gaps counts finished animations.
            if (timer->isActive())
                return;
            ++gaps;
            if (gaps == 2) {
                CubeModel turned;
                rotationset(turned, first.axis, first.layer, first.direction, 90);
                rotationset(turned, second.axis, second.layer, second.direction, 90);
                appliedInGap = !s.turning() && test::samePlaces(s.model, turned)
                               && s.history.HistoryCount == 2;
                // Triggered from within the timer's own tick, which is the earliest moment a
                // command could arrive after the second turn. Its own animation later makes the
                // third gap.
                test::item(s, "mnuBackward")->trigger();
            }
        });
        QVERIFY(s.turns->makeUserTurn(first));
        QVERIFY(app.settle());
        QVERIFY(test::item(s, "mnuBackward")->isEnabled());
        QVERIFY(s.turns->makeUserTurn(second));
        QVERIFY(app.settle());
        QCOMPARE(gaps, 3);   // the third: the end of Backward's turn
        QVERIFY(appliedInGap);
        // Backward undid the second turn, and the first stands.
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        CubeModel turned;
        rotationset(turned, first.axis, first.layer, first.direction, 90);
        QVERIFY(test::samePlaces(s.model, turned));
        QVERIFY(!s.turning());
    }

    // A tick that comes while a modal box is open waits until it closes.
    void aTurnWaitsWhileAModalBoxIsOpen()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QDialog box(s.frmCube);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QApplication::activeModalWidget() == &box);
        const TurnTriple turn{1, 0, 1};
        const int row = trackedVertex(turn);
        // A copy, so it keeps the position from before the turn for the comparisons below.
        const Vertex home = s.model.COOR0[row];
        s.player->enqueue({turn, {}, {}});
        // The event loop runs during this wait, so the timer has ample time to tick. The turn must
        // stay in progress while the vertex does not move.
        QTest::qWait(300);
        QVERIFY(s.turning());
        QCOMPARE(s.model.COOR0[row].x, home.x);
        QCOMPARE(s.model.COOR0[row].y, home.y);
        QCOMPARE(s.model.COOR0[row].z, home.z);
        box.close();
        QVERIFY(app.settle());
        CubeModel turned;
        rotationset(turned, turn.axis, turn.layer, turn.direction, 90);
        QVERIFY(test::samePlaces(s.model, turned));
    }

    void speedInstantTurnsWithoutTimerStepsAndIsKept()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Normal is the default, and the slower and faster ones differ from it.
        QCOMPARE(s.turns->speed(), TurnController::Speed::Normal);
        QVERIFY(test::item(s, "mnuSpeedLevel1")->isChecked());
        test::item(s, "mnuSpeedLevel0")->trigger();
        const int slow = s.turns->stepDelay();
        test::item(s, "mnuSpeedLevel2")->trigger();
        const int fast = s.turns->stepDelay();
        test::item(s, "mnuSpeedLevel1")->trigger();
        // Level 1 was selected again just before, so stepDelay() here gives the Normal delay,
        // which must lie strictly between the other two.
        QVERIFY(slow > s.turns->stepDelay() && s.turns->stepDelay() > fast && fast > 0);

        test::item(s, "mnuSpeedLevel3")->trigger();
        QCOMPARE(s.turns->speed(), TurnController::Speed::Instant);
        QVERIFY(test::item(s, "mnuSpeedLevel3")->isChecked());
        QVERIFY(!test::item(s, "mnuSpeedLevel1")->isChecked());
        // The spy is attached before the turn, so a single tick of the animation timer would be
        // counted.
        QSignalSpy ticks(test::find<QTimer>(s, "tmrRotation"), &QTimer::timeout);
        const TurnTriple turn{2, 1, -1};
        s.prefs->setSetting(SettingPolygonFrame, true);
        // The outline is put on show first, so that finding it hidden later proves the turn took
        // it away.
        test::find<LineControl>(s, "linRidge0")->show();
        QVERIFY(s.turns->makeUserTurn(turn));
        // No events are processed between makeUserTurn and these checks, so the whole turn must be
        // complete when the call returns.
        QCOMPARE(ticks.count(), 0);
        QVERIFY(!test::find<QTimer>(s, "tmrRotation")->isActive());
        QVERIFY(!s.turning());
        QVERIFY(test::find<LineControl>(s, "linRidge0")->isHidden());
        // The same places and geometry as an animated turn's.
        CubeModel turned;
        // The geometry is built from the same nine 10-degree rotations an animated turn makes, so
        // rounding falls the same way and the coordinates can be compared without an explicit
        // tolerance. The 90-degree call then moves the places.
        for (int step = 1; step <= 9; ++step)
            rotation2set(turned, turn.axis, turn.layer, turn.direction, 10);
        rotationset(turned, turn.axis, turn.layer, turn.direction, 90);
        QVERIFY(test::samePlaces(s.model, turned));
        for (int v = 1; v <= VertexCount; ++v) {
            QCOMPARE(s.model.COOR0[v].x, turned.COOR0[v].x);
            QCOMPARE(s.model.COOR0[v].y, turned.COOR0[v].y);
            QCOMPARE(s.model.COOR0[v].z, turned.COOR0[v].z);
        }
        // Backward too is instant and exact.
        test::item(s, "mnuBackward")->trigger();
        // Going forward and back leaves rounding residue, so the geometry is compared with home
        // within a tolerance, while the places must match exactly.
        QCOMPARE(ticks.count(), 0);
        const CubeModel home;
        QVERIFY(test::samePlaces(s.model, home));
        for (int v = 1; v <= VertexCount; ++v)
            QVERIFY(std::abs(s.model.COOR0[v].x - home.COOR0[v].x) < 1e-9
                    && std::abs(s.model.COOR0[v].y - home.COOR0[v].y) < 1e-9
                    && std::abs(s.model.COOR0[v].z - home.COOR0[v].z) < 1e-9);

        // The choice is kept for the next run, outside the settings file.
        QCOMPARE(readPreference(pref::TurnSpeed).toString(), QStringLiteral("instant"));
        // After the restart the session is fetched again through app.s(), because the reference s
        // was taken from the earlier run.
        app.restart();
        QCOMPARE(app.s().turns->speed(), TurnController::Speed::Instant);
        QVERIFY(test::item(app.s(), "mnuSpeedLevel3")->isChecked());
        QVERIFY(!test::item(app.s(), "mnuSpeedLevel1")->isChecked());
    }
};

QTEST_MAIN(TstAnimation)
#include "tst_animation.moc"
