// Input made while a turn animates: net clicks, picks on the 3D picture and
// Backward presses are kept and carried out in order once the turn is over.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "ui/main/inputqueue.h"
#include "turn/netlayout.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"
#include "ui/view/viewcontrol.h"

#include <QTimer>
#include <QtTest>
#include <cmath>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::samePlaces;

namespace {

// The cube the history describes: its rows made on a fresh model.
CubeModel madeFromHistory(const Session &s)
{
    CubeModel m;
    for (int k = 1; k <= s.history.HistoryCount; ++k) {
        const TurnTriple &t = s.history.MoveHistory[k];
        rotationset(m, t.axis, t.layer, t.direction, 90);
    }
    return m;
}

// Polygon of the +z facelet of the cubie at (x, y, 1).
int front(int x, int y)
{
    return 6 * cubieIndex(x, y, 1) + 1;
}

// The picture pixel at the centre of polygon p as last drawn.
QPoint centreOf(Session &s, int p)
{
    for (int j = 1; j <= PolygonCount; ++j) {
        const ScreenPolygon &sp = s.screen.ScreenPOLY[j];
        if (sp.row != p || sp.away != 0)
            continue;
        double x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += s.screen.ScreenCOOR[sp.ref[k] + 1].x / 4;
            y += s.screen.ScreenCOOR[sp.ref[k] + 1].y / 4;
        }
        const double c = s.view.ViewCenter;
        return QPoint(int(std::lround(c + x)), int(std::lround(c - y)));
    }
    return {-1, -1};
}

void clickNet(Session &s, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(s.frmVarnex->pic2D, button, Qt::NoModifier, at);
}

bool settled(Session &s)
{
    return !s.turning() && s.input->size() == 0;
}

// Strips of the net in mode 1 (down): columns of the -x face, of +z and of +x.
const QList<QPoint> Strips = {{32, 5}, {104, 250}, {48, 5}, {120, 5}, {88, 5}, {64, 5}};

} // namespace

class TstInputQueue : public QObject {
    Q_OBJECT

private slots:
    void sixNetClicks60msApartGiveSixTurnsInOrder()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.turns->setStepDelay(33);   // the real pace: a quarter turn takes about 0.3 s
        QList<TurnTriple> expected;
        for (const QPoint &p : Strips)
            expected << *netStripTurn(1, p.x(), p.y());
        // One timer per click, as separate presses of the user: a timer does
        // not fire again while its own handler is still running the turn.
        int clicks = 0;
        int keptAtOnce = 0;
        for (int k = 0; k < Strips.size(); ++k)
            QTimer::singleShot(60 * k, this, [&, k] {
                clickNet(s, Strips[k]);
                ++clicks;
                keptAtOnce = std::max(keptAtOnce, s.input->size());
            });
        QTRY_VERIFY_WITH_TIMEOUT(clicks == Strips.size() && settled(s), 30000);
        QCOMPARE(int(s.history.HistoryCount), 6);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(s.history.MoveHistory[k + 1], expected[k]);
        QVERIFY(samePlaces(s.model, madeFromHistory(s)));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("6"));
        // Some of them did wait: otherwise this proved nothing.
        QVERIFY(keptAtOnce > 0);
    }

    void picksDuringATurnPairUpAsIfMadeAfterIt()
    {
        // The same two picks, once while a back-layer turn animates and once
        // after it: both give the same second turn.
        QList<TurnTriple> outcomes;
        for (bool duringTheTurn : {false, true}) {
            GuiApp app;
            app.start();
            Session &s = app.s();
            s.viewControl->frmCube_KeyPress('5');
            const QPoint a = centreOf(s, front(-1, 1));
            const QPoint b = centreOf(s, front(1, 1));
            s.turns->setStepDelay(duringTheTurn ? 20 : 0);
            bool pressed = false;
            QTimer probe;
            probe.setInterval(5);
            connect(&probe, &QTimer::timeout, this, [&] {
                if (pressed || !s.turning())
                    return;
                pressed = true;
                app.pressPic3D(Qt::LeftButton, a);
                app.pressPic3D(Qt::LeftButton, b);
                QCOMPARE(s.history.HistoryCount, int16_t(1));
                QCOMPARE(s.input->size(), 2);
            });
            if (duringTheTurn)
                probe.start();
            QVERIFY(s.turns->makeUserTurn({3, -1, 1}));
            QVERIFY(app.settle());
            probe.stop();
            if (!duringTheTurn) {
                app.pressPic3D(Qt::LeftButton, a);
                app.pressPic3D(Qt::LeftButton, b);
            }
            QCOMPARE(pressed, duringTheTurn);
            QTRY_VERIFY(settled(s));
            QCOMPARE(s.history.HistoryCount, int16_t(2));
            QCOMPARE(s.state.pick, PickState::Idle);
            QVERIFY(samePlaces(s.model, madeFromHistory(s)));
            outcomes << s.history.MoveHistory[2];
        }
        QCOMPARE(outcomes[1], outcomes[0]);
    }

    void backwardPressesDuringTurnsUndoOneTurnEach()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        for (int k = 0; k < 5; ++k) {
            QVERIFY(s.turns->makeUserTurn(*netStripTurn(1, Strips[k].x(), Strips[k].y())));
            QVERIFY(app.settle());
        }
        s.turns->setStepDelay(20);
        int presses = 0;
        QTimer presser;
        presser.setInterval(30);
        connect(&presser, &QTimer::timeout, this, [&] {
            QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
            if (++presses == 6)
                presser.stop();
        });
        presser.start();
        clickNet(s, Strips[5]);
        QTRY_VERIFY_WITH_TIMEOUT(presses == 6 && settled(s), 30000);
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePlaces(s.model, CubeModel()));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(!test::item(s, "mnuBackward")->isEnabled());

        // Pressed during the first turn, while Backward is not enabled yet:
        // it undoes that turn once it is.
        bool pressed = false;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (pressed || !s.turning())
                return;
            pressed = true;
            QVERIFY(!test::item(s, "mnuBackward")->isEnabled());
            QTest::mouseClick(test::find<QPushButton>(s, "cmdBackward"), Qt::LeftButton);
        });
        probe.start();
        clickNet(s, Strips[0]);
        QTRY_VERIFY(pressed);
        probe.stop();
        QTRY_VERIFY(settled(s));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(samePlaces(s.model, CubeModel()));
    }

    void theQueueHoldsSixteenAndTheBusyStateRefuses()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        s.turns->setStepDelay(20);
        int offered = 0;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (offered > 0 || !s.turning())
                return;
            for (; offered < 20; ++offered)
                clickNet(s, QPoint(104, 250));
        });
        probe.start();
        QVERIFY(s.turns->makeUserTurn({2, 0, 1}));
        QTRY_VERIFY(offered > 0);
        probe.stop();
        QCOMPARE(offered, 20);
        QTRY_VERIFY_WITH_TIMEOUT(settled(s), 30000);
        QCOMPARE(int(s.history.HistoryCount), 1 + InputQueue::Capacity);

        // A turn made while the busy state is held (a shuffle, a playback):
        // clicks are refused as before.
        s.doc.setBusy(true);
        bool clicked = false;
        QTimer busyProbe;
        busyProbe.setInterval(5);
        connect(&busyProbe, &QTimer::timeout, this, [&] {
            if (clicked || !s.turning())
                return;
            clicked = true;
            clickNet(s, QPoint(104, 250));
            QCOMPARE(s.input->size(), 0);
        });
        busyProbe.start();
        s.player->enqueue({{2, 0, -1}, {}, {}});
        QVERIFY(app.settle());
        busyProbe.stop();
        s.doc.setBusy(false);
        QVERIFY(clicked);
        QTest::qWait(50);
        QCOMPARE(int(s.history.HistoryCount), 1 + InputQueue::Capacity);
    }
};

QTEST_MAIN(TstInputQueue)
#include "tst_inputqueue.moc"
