// OptimalSolve from the Cube menu: the proven answer taken over like Full
// Solve's, Return playing it home, Cancel keeping the best answer known, the
// progress line, and a machine with too little memory for the corner table.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "options/preferences.h"
#include "solver/fullsolve.h"
#include "solver/optimal.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "ui/turn/turncontroller.h"

#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;

namespace {

// The places of the coloured polygons only: the spin of a centre is not
// part of the puzzle's state.
QList<int> faceletPlaces(const PolygonTable &poly)
{
    QList<int> out;
    for (int p = 1; p <= PolygonCount; ++p)
        if (poly[p].isFacelet())
            out << poly[p].x << poly[p].y << poly[p].z << poly[p].dir;
    return out;
}

QLabel *progressLine(Session &s)
{
    return s.frmCube->picture().findChild<QLabel *>(QStringLiteral("lblOptimalProgress"));
}

} // namespace

class TstOptimalSolve : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Once per process; the first search would wait for them anyway.
        waitFullSolveTables();
    }

    void itemFollowsFullSolve()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QAction *optimal = test::item(s, "mnuOptimalSolve");
        const QList<QAction *> items = test::find<QMenu>(s, "mnuCube")->actions();
        const qsizetype full = items.indexOf(test::item(s, "mnuFullSolve"));
        QVERIFY(full >= 0);
        QCOMPARE(items.value(full + 1), optimal);
        QCOMPARE(optimal->text(), QStringLiteral("OptimalSolve"));
        QCOMPARE(optimal->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
        QVERIFY(optimal->isEnabled());
        app.s().doc.holdBusySet();
        QVERIFY(!optimal->isEnabled());
        QVERIFY(!test::item(s, "mnuFullSolve")->isEnabled());
        app.s().doc.releaseBusySet();
        QVERIFY(optimal->isEnabled());
        QVERIFY(progressLine(app.s()) && progressLine(app.s())->isHidden());
    }

    // Short scrambles in each metric: the proven length in the message, the
    // answer in the history and the list as Full Solve's, Return brings the
    // cube home. A middle-layer turn is answered by whole-cube turns
    // (counted 0) and two face turns.
    void shortScrambleIsProvenAndReturnGoesHome_data()
    {
        QTest::addColumn<int>("metricItem");
        QTest::addColumn<QList<int>>("scramble");   // axis, layer, direction of each turn
        QTest::addColumn<QString>("lengthLine");
        QTest::addColumn<bool>("ownNote");
        const QList<int> rUf2{2, 1, 1, 3, 1, -1, 1, 1, 1, 1, 1, 1};   // R U' F2
        const QList<int> middle{2, 0, 1};
        QTest::newRow("face turns") << 2 << rUf2 << QStringLiteral("(face turns=3)") << false;
        QTest::newRow("quarter turns") << 1 << rUf2 << QStringLiteral("(quarter turns=4)") << false;
        QTest::newRow("own turns answered in face turns") << 0 << rUf2 << QStringLiteral("(face turns=3)") << true;
        QTest::newRow("middle layer, quarter turns") << 1 << middle << QStringLiteral("(quarter turns=2)") << false;
    }

    void shortScrambleIsProvenAndReturnGoesHome()
    {
        QFETCH(int, metricItem);
        QFETCH(QList<int>, scramble);
        QFETCH(QString, lengthLine);
        QFETCH(bool, ownNote);
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, QStringLiteral("mnuMetric%1").arg(metricItem))->trigger();
        const QList<int> home = faceletPlaces(s.model.POLY0);
        for (int i = 0; i + 2 < scramble.size(); i += 3) {
            QVERIFY(s.turns->makeUserTurn(TurnTriple{int16_t(scramble[i]), int16_t(scramble[i + 1]),
                                                     int16_t(scramble[i + 2])}));
            QVERIFY(test::settle());
        }
        app.clearMessages();

        test::item(s, "mnuOptimalSolve")->trigger();
        QVERIFY(s.doc.busy());
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        const Message &m = app.messages().back();
        const int n = s.history.HistoryCount;
        QVERIFY(n > 0);
        QCOMPARE(m.icon, MessageIcon::Information);
        QVERIFY2(m.text.startsWith(QStringLiteral("the solution was detected\r\n(steps=%1)\r\n%2\r\n(optimal)\r\n")
                                       .arg(n)
                                       .arg(lengthLine)),
                 qPrintable(m.text));
        QCOMPARE(m.text.contains(QStringLiteral("counted in face turns")), ownNote);
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QString::number(n));
        QCOMPARE(s.frmSolution->lstSolution->count(), n);
        const TurnTriple last = s.history.MoveHistory[n];
        QCOMPARE(listLines(s).front(), FrmSolution::turnLine(1, last.axis, last.layer, last.direction != 1));
        QVERIFY(!s.doc.busy());
        QVERIFY(test::find<QWidget>(s, "shaTimer")->isHidden());
        QVERIFY(progressLine(s)->isHidden());
        QVERIFY(test::item(s, "mnuOptimalSolve")->isEnabled());

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(faceletPlaces(s.model.POLY0), home);
    }

    // A search held after Full Solve's answer is known: the progress line
    // shows the bound, the speed and the best length; Cancel loads that
    // answer, saying it is not proven, and Return still brings the cube home.
    void cancelLoadsTheBestAnswerKnown()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        test::item(s, "mnuMetric2")->trigger();
        const QList<int> home = faceletPlaces(s.model.POLY0);
        test::item(s, "mnuLevel2")->trigger();
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        app.clearMessages();

        SolverCommands::holdSearches(true);
        struct Release {
            ~Release() { SolverCommands::holdSearches(false); }
        } release;
        test::item(s, "mnuOptimalSolve")->trigger();
        QVERIFY(s.solver->searchRunning());
        QLabel *line = progressLine(s);
        // Full Solve's answer may come after the first report (which then
        // shows "best -"); the search is held at the first report with it.
        const QRegularExpression shown(QStringLiteral("^proving \\d+ · \\d+\\.\\d\\d M nodes/s · best (\\d+)$"));
        QVERIFY(QTest::qWaitFor([&] { return line->isVisible() && shown.match(line->text()).hasMatch(); }, 60000));
        const QRegularExpressionMatch match = shown.match(line->text());
        QVERIFY2(match.hasMatch(), qPrintable(line->text()));
        const int best = match.captured(1).toInt();
        QVERIFY(best > 0 && best <= 30);
        // Beside the waiting indicator, inside the picture.
        PictureBox &pic = s.frmCube->picture();
        const QRect circle = pic.overlayRect(test::find<QWidget>(s, "shaTimer")), at = pic.overlayRect(line);
        QVERIFY(at.top() == circle.bottom() + 4 || at.top() == circle.top() - 4 - at.height());
        QVERIFY(at.left() >= 0 && at.right() < pic.logicalWidth());
        QVERIFY(app.messages().empty());

        test::item(s, "mnuCancel")->trigger();
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), size_t(1));
        const QString text = app.messages().back().text;
        const int n = s.history.HistoryCount;
        QVERIFY(n > 0);
        QVERIFY2(text.startsWith(QStringLiteral("the solution was detected\r\n(steps=%1)\r\n(face turns=%2)\r\n"
                                                "(not proven optimal: at least ")
                                     .arg(n)
                                     .arg(best)),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("(optimal)")));
        QVERIFY(line->isHidden());
        QVERIFY(!s.doc.busy());
        QCOMPARE(s.frmSolution->lstSolution->count(), n);

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(faceletPlaces(s.model.POLY0), home);
    }

    // Too little memory for the corner table: nothing is built, the search
    // still answers and the message says why it went without the table.
    void tooLittleMemoryForTheCornerTable()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        setOptimalCornerTablesAllowed(true);
        setAvailableMemoryForTests(64u << 20);
        struct Reset {
            ~Reset()
            {
                setOptimalCornerTablesAllowed(false);
                setAvailableMemoryForTests(0);
            }
        } reset;
        test::item(s, "mnuMetric2")->trigger();
        QVERIFY(s.turns->makeUserTurn(TurnTriple{2, 1, 1}));
        QVERIFY(test::settle());
        app.clearMessages();

        test::item(s, "mnuOptimalSolve")->trigger();
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), size_t(1));
        const QString text = app.messages().back().text;
        QVERIFY2(text.contains(QStringLiteral("(face turns=1)\r\n(optimal)\r\n(the corner table needs %1 MB of free "
                                              "memory, only 64 MB are free: searched without it)")
                                   .arg(optimalCornerTableNeededBytes() >> 20)),
                 qPrintable(text));
        QVERIFY(!optimalCornerTableReady(SolveMetric::FaceTurns));
        QCOMPARE(startOptimalCornerTable(SolveMetric::FaceTurns), CornerTableStart::TooLittleMemory);
    }
};

QTEST_MAIN(TstOptimalSolve)
#include "tst_optimalsolve.moc"
