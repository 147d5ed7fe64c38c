// The macro turns: presses at the reference points through pic3D's pick
// handler, relative to the reference face.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "turn/turnengine.h"
#include "ui/turn/turncontroller.h"
#include "history/turnhistory.h"
#include "view/orientation.h"
#include "ui/view/viewcontrol.h"

#include <QTimer>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::samePlaces;

namespace {

using Turns = QList<TurnTriple>;

Turns historyFrom(Session &s, int first)
{
    Turns turns;
    for (int k = first; k <= s.history.HistoryCount; ++k)
        turns.append(s.history.MoveHistory[k]);
    return turns;
}

const Turns RotateRightAtHome = {{1, 1, -1}, {2, 1, -1}, {1, 1, 1}, {2, 1, 1}};
const Turns RotateLeftAtHome = {{1, -1, -1}, {2, 1, 1}, {1, -1, 1}, {2, 1, -1}};

bool samePoint(const Point3 &a, const Point3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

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

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template <>
char *toString(const TurnTriple &t)
{
    return qstrdup(QStringLiteral("(%1,%2,%3)").arg(t.axis).arg(t.layer).arg(t.direction).toLatin1().constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TstMacro : public QObject {
    Q_OBJECT

private slots:
    void rotateRightAndLeftAtStart_data()
    {
        QTest::addColumn<bool>("homeView");
        QTest::addColumn<bool>("right");
        QTest::newRow("right, oblique start view") << false << true;
        QTest::newRow("right, home view") << true << true;
        QTest::newRow("left, oblique start view") << false << false;
        QTest::newRow("left, home view") << true << false;
    }

    void rotateRightAndLeftAtStart()
    {
        QFETCH(bool, homeView);
        QFETCH(bool, right);
        GuiApp app;
        app.start();
        Session &s = app.s();
        if (homeView)
            app.typeOnPic3D('5');
        (right ? test::item(s, "mnuRotateR") : test::item(s, "mnuRotateL"))->trigger();
        QVERIFY(test::settle());
        QCOMPARE(historyFrom(s, 1), right ? RotateRightAtHome : RotateLeftAtHome);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("4"));
        // The frame gives everything back but Solution, Move and Exchange.
        QVERIFY(test::item(s, "mnuShuffle")->isEnabled());
        QVERIFY(test::item(s, "mnuInitialyze")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
    }

    void sixRotateRightRestoreTheCube()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        test::item(s, "mnuRotateR")->trigger();   // start away from home
        QVERIFY(test::settle());
        test::item(s, "mnuRotateL")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(8));
        const CubeModel before = s.model;
        for (int i = 0; i < 6; ++i) {
            test::item(s, "mnuRotateR")->trigger();
            QVERIFY(test::settle());
        }
        QCOMPARE(s.history.HistoryCount, int16_t(32));
        QVERIFY(samePlaces(s.model, before));
        // And not already after five.
        for (int i = 0; i < 5; ++i) {
            test::item(s, "mnuRotateR")->trigger();
            QVERIFY(test::settle());
        }
        QVERIFY(!samePlaces(s.model, before));
    }

    void layer2RightMovesTheReferenceFace()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        const Matrix refAxes = s.view.RefAxes;
        const auto pointsB = s.view.RefPointsB;
        test::item(s, "mnuLayer2R")->trigger();
        QVERIFY(test::settle());
        // The opening pair, RotateRight on +z, then RotateLeft on the face
        // that was on the left (-x), whose columns are z layers.
        const Turns expected = {{2, 1, -1}, {1, 1, -1}, {2, 1, -1}, {1, 1, 1}, {2, 1, 1},
                                {3, -1, -1}, {2, 1, 1}, {3, -1, 1}, {2, 1, -1}};
        QCOMPARE(historyFrom(s, 1), expected);
        // The reference frame stays on the screen while the cube turned.
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(s.view.RefAxes[r][c], refAxes[r][c]);
        for (int p = 1; p <= 8; ++p) {
            QVERIFY(qAbs(s.view.RefPointsB[1][p].x - pointsB[1][p].x) < 1e-9);
            QVERIFY(qAbs(s.view.RefPointsB[2][p].y - pointsB[2][p].y) < 1e-9);
        }
        // The view turned a quarter: model axis 1 now points away from the viewer.
        QVERIFY(qAbs(s.view.ViewAxes[3][1] + 1) < 1e-9);

        test::item(s, "mnuRotateR")->trigger();
        QVERIFY(test::settle());
        const Turns onMinusX = {{3, 1, -1}, {2, 1, -1}, {3, 1, 1}, {2, 1, 1}};
        QCOMPARE(historyFrom(s, 10), onMinusX);
    }

    void layer2LeftAndRight3Left3()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        test::item(s, "mnuLayer2L")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(9));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{2, 1, 1}));
        // -90 degrees: the face that was on the right (+x) is in front.
        QVERIFY(qAbs(s.view.ViewAxes[3][1] - 1) < 1e-9);

        app.typeOnPic3D('5');
        test::item(s, "mnuRight3Left3")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(9 + 24));
        QCOMPARE(historyFrom(s, 10).mid(0, 4), RotateRightAtHome);
        // Right6Left6: 48 turns that amount to R, L, R', L'.
        app.typeOnPic3D('5');
        const CubeModel before = s.model;
        test::item(s, "mnuRight6Left6")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(33 + 48));
        // It amounts to RotateRight, RotateLeft and the inverse of each.
        CubeModel expected = before;
        Turns sequence = RotateRightAtHome + RotateLeftAtHome;
        for (const Turns &macro : {RotateRightAtHome, RotateLeftAtHome})
            for (auto it = macro.crbegin(); it != macro.crend(); ++it)
                sequence.append(TurnTriple{it->axis, it->layer, int16_t(-it->direction)});
        for (const TurnTriple &t : sequence)
            rotationset(expected, t.axis, t.layer, t.direction, 90);
        QVERIFY(samePlaces(s.model, expected));
        QVERIFY(!samePlaces(s.model, before));
    }

    void pendingFirstPickShiftsThePressesByOne()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        // A first pick on the centre of the front face waits for its pair.
        const int c = int(s.view.ViewCenter);
        app.pressPic3D(Qt::LeftButton, QPoint(c, c));
        QCOMPARE(s.state.pick, PickState::FirstPick);

        test::item(s, "mnuRotateR")->trigger();
        QVERIFY(test::settle());

        // The pairs are (pick, 1), (2, 3), (4, 5), (6, 7), and 8 waits.
        // Centre to right middle: the middle row to the right. Top right
        // twice: a mark. Top middle to top right: the top row to the right.
        // Right middle to top middle: neither a row nor a column, no turn.
        QCOMPARE(historyFrom(s, 1), (Turns{{2, 0, 1}, {2, 1, 1}}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("2"));
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(1));
        QCOMPARE(s.marks.MarkSlots[1].polygon, int16_t(6 * cubieIndex(1, 1, 1) + 1));
        QCOMPARE(s.state.pick, PickState::FirstPick);
    }

    void referencePointsKeepTheirPlacesAfterAZoom()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        const double unit = s.view.CubieUnit;
        const auto pointsA = s.view.RefPointsA;
        const auto pointsB = s.view.RefPointsB;
        QCOMPARE(pointsB[1][1].x, 2 * unit);

        app.typeOnPic3D('s');
        app.typeOnPic3D('s');
        QCOMPARE(s.view.CubieUnit, unit - 6);
        for (int set = 1; set <= 2; ++set) {
            for (int p = 1; p <= 2; ++p)
                QVERIFY(samePoint(s.view.RefPointsA[set][p], pointsA[set][p]));
            for (int p = 1; p <= 8; ++p)
                QVERIFY(samePoint(s.view.RefPointsB[set][p], pointsB[set][p]));
        }

        // A quarter-turn view key sets them again with the unit of the moment.
        app.typeOnPic3D('2');
        app.typeOnPic3D('8');
        QCOMPARE(s.view.RefPointsB[1][1].x, 2 * (unit - 6));
        QCOMPARE(s.view.RefPointsB[1][1].z, 3 * (unit - 6));
        QCOMPARE(s.view.RefPointsA[1][2].x, -2 * (unit - 6));
    }

    void cancelStopsAMacroAfterTheTurnBeingMade_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStopsAMacroAfterTheTurnBeingMade()
    {
        QFETCH(bool, byEscape);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        QVERIFY(test::item(s, "mnuCancel")->shortcuts().contains(QKeySequence(Qt::Key_Escape)));
        test::item(s, "mnuCancel")->trigger();   // a Cancel given before does not stop the next macro
        app.typeOnPic3D('5');
        s.turns->setStepDelay(2);
        int countAtCancel = -1;
        QTimer probe;
        probe.setInterval(1);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (countAtCancel >= 0 || !s.turning() || s.history.HistoryCount < 6)
                return;
            countAtCancel = s.history.HistoryCount;
            if (byEscape)
                QTest::keyClick(&f.picture(), Qt::Key_Escape);
            else
                test::item(s, "mnuCancel")->trigger();
        });
        probe.start();
        test::item(s, "mnuRight6Left6")->trigger();
        QVERIFY(test::settle());
        probe.stop();
        QVERIFY(countAtCancel >= 6);
        QVERIFY(countAtCancel < 48);
        // The turn being made was finished, nothing after it.
        QCOMPARE(int(s.history.HistoryCount), countAtCancel);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QString::number(countAtCancel));
        QVERIFY(samePlaces(s.model, madeFromHistory(s)));
        QCOMPARE(s.state.pick, PickState::Idle);
        QVERIFY(!s.turning());
        for (QAction *a : test::items(s, {"mnuShuffle", "mnuRight6Left6", "mnuBackward", "mnuReturn"}))
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));

        // The next macro runs whole.
        s.turns->setStepDelay(0);
        app.typeOnPic3D('5');
        test::item(s, "mnuRotateR")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(int(s.history.HistoryCount), countAtCancel + 4);
        QVERIFY(samePlaces(s.model, madeFromHistory(s)));
    }

    void macroWithoutRoomInTheHistoryIsRefusedUpFront_data()
    {
        QTest::addColumn<QString>("macro");
        QTest::addColumn<int>("turns");
        QTest::newRow("RotateRight") << "mnuRotateR" << 4;
        QTest::newRow("RotateLeft") << "mnuRotateL" << 4;
        QTest::newRow("Layer2Right") << "mnuLayer2R" << 9;
        QTest::newRow("Layer2Left") << "mnuLayer2L" << 9;
        QTest::newRow("Right3Left3") << "mnuRight3Left3" << 24;
        QTest::newRow("Right6Left6") << "mnuRight6Left6" << 48;
    }

    void macroWithoutRoomInTheHistoryIsRefusedUpFront()
    {
        QFETCH(QString, macro);
        QFETCH(int, turns);
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        QAction *item = f.findChild<QAction *>(macro);
        QVERIFY(item);
        // One turn short of room: refused with a message, nothing turned.
        const int filled = TurnHistory::Capacity - turns + 1;
        QVERIFY(s.doc.loadHistory(std::vector<TurnTriple>(filled, TurnTriple{3, 0, 1}), 0));
        s.doc.setCommandEnabled(Command::Backward, true);
        const CubeModel before = s.model;
        app.typeOnPic3D('5');
        const Matrix viewBefore = s.view.ViewAxes;
        app.clearMessages();
        item->trigger();
        QVERIFY(test::settle());
        QCOMPARE(int(s.history.HistoryCount), filled);
        QVERIFY(samePlaces(s.model, before));
        QCOMPARE(s.view.ViewAxes, viewBefore);
        QCOMPARE(app.messages().size(), std::size_t(1));
        QVERIFY(app.messages()[0].text.startsWith(QStringLiteral("history full (500)")));
        QVERIFY(item->isEnabled());

        // With exactly the room it needs, it runs whole and fills the history.
        test::item(s, "mnuBackward")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(int(s.history.HistoryCount), filled - 1);
        app.typeOnPic3D('5');
        app.clearMessages();
        item->trigger();
        QVERIFY(test::settle());
        QCOMPARE(app.messages().size(), std::size_t(0));
        QCOMPARE(int(s.history.HistoryCount), TurnHistory::Capacity);
        QVERIFY(test::find<QLabel>(s, "lblHistoryFull")->isVisibleTo(&f.picture()));
        QCOMPARE(test::find<QLabel>(s, "lblHistoryFull")->text(), QStringLiteral("history full (500)"));
    }

    void nothingWhenTheReferenceFaceLooksAway()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        app.typeOnPic3D('5');
        viewTurn(s.model, s.view, 2, 120);   // as a drag would: the frame turns along
        s.viewControl->standardRedraw();
        QVERIFY(s.view.RefAxes[3][3] < 0);
        for (QAction *a :
             test::items(s, {"mnuRotateR", "mnuRotateL", "mnuLayer2R", "mnuLayer2L", "mnuRight3Left3", "mnuRight6Left6"}))
            a->trigger();
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(qAbs(s.view.ViewAxes[3][1] + std::sin(120 * Pi / 180)) < 1e-9);  // no view turn either
        QVERIFY(test::item(s, "mnuShuffle")->isEnabled());
    }
};

QTEST_MAIN(TstMacro)
#include "tst_macro.moc"
