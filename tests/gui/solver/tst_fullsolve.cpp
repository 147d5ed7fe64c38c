// Full Solve from the Cube menu: the answer taken over like Solve's, Return
// playing it home, Cancel, impossible arrangements and the item's state.
#include "guitest.h"

#include "app/ui/frmcube.h"
#include "solver/fullsolve.h"
#include "solver/ui/frmsolution.h"
#include "solver/ui/solvercommands.h"
#include "turn/ui/turncontroller.h"

#include <QTimer>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;

namespace {

QList<int> places(const PolygonTable &poly)
{
    QList<int> out;
    for (int p = 1; p <= PolygonCount; ++p)
        out << poly[p].x << poly[p].y << poly[p].z << poly[p].dir;
    return out;
}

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

void heavyShuffle(Session &s)
{
    s.frmCube->mnuLevel[2]->trigger();
    s.frmCube->mnuShuffle->trigger();
    QVERIFY(test::settle());
    QVERIFY(s.history.HistoryCount > 0);
}

} // namespace

class TstFullSolve : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Once per process; the first Full Solve would wait for them anyway.
        waitFullSolveTables();
    }

    void itemFollowsSolve()
    {
        GuiApp app;
        app.start();
        FrmCube &f = *app.s().frmCube;
        const QList<QAction *> items = f.mnuCube->actions();
        const qsizetype solve = items.indexOf(f.mnuSolve);
        QVERIFY(solve >= 0);
        QCOMPARE(items.value(solve + 1), f.mnuFullSolve);
        QCOMPARE(f.mnuFullSolve->text(), QStringLiteral("FullSolve"));
        QCOMPARE(f.mnuFullSolve->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
        QVERIFY(f.mnuFullSolve->isEnabled());
        app.s().doc.holdBusySet();
        QVERIFY(!f.mnuFullSolve->isEnabled());
        app.s().doc.releaseBusySet();
        QVERIFY(f.mnuFullSolve->isEnabled());
    }

    void heavyShuffleThenReturnGoesHome()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        const QList<int> home = faceletPlaces(s.model.POLY0);
        heavyShuffle(s);
        app.clearMessages();

        s.frmCube->mnuFullSolve->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        const Message &m = app.messages().back();
        const int n = s.history.HistoryCount;
        QVERIFY(n > 0 && n <= 40);
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("information"));
        QVERIFY2(m.text.startsWith(QStringLiteral("the solution was detected\r\n(steps=%1)\r\n(elapsed[sec]=").arg(n)),
                 qPrintable(m.text));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(s.frmCube->lblStep->text(), QString::number(n));
        QCOMPARE(s.frmSolution->lstSolution->count(), n);
        // The first listed turn undoes the last turn of the history.
        const TurnTriple last = s.history.MoveHistory[n];
        QCOMPARE(listLines(s).front(), FrmSolution::turnLine(1, last.axis, last.layer, last.direction != 1));
        QVERIFY(!s.doc.busy());
        QVERIFY(s.frmCube->shaTimer->isHidden());
        QVERIFY(s.frmCube->mnuFullSolve->isEnabled());
        QVERIFY(s.frmCube->mnuReturn->isEnabled());

        s.frmCube->mnuReturn->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(faceletPlaces(s.model.POLY0), home);
    }

    void atHomeAnswersNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Four turns of one layer: home again, with a history.
        for (int i = 0; i < 4; ++i) {
            QVERIFY(s.turns->makeUserTurn(TurnTriple{2, 1, 1}));
            QVERIFY(test::settle());
        }
        s.frmSolution->lstSolution->addItem(QStringLiteral("kept"));
        const QList<int> before = places(s.model.POLY0);

        s.frmCube->mnuFullSolve->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY(app.messages().back().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=0)\r\n")));
        QCOMPARE(places(s.model.POLY0), before);
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        QCOMPARE(listLines(s), QStringList{QStringLiteral("kept")});
    }

    void cancelChangesNothing()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        heavyShuffle(s);
        app.clearMessages();
        const QList<int> before = places(s.model.POLY0);
        const int count = s.history.HistoryCount;
        const QStringList lines = listLines(s);

        // The search is held at its start; the Cancel comes then.
        SolverCommands::holdSearches(true);
        s.frmCube->mnuFullSolve->trigger();
        QVERIFY(s.solver->searchRunning());
        s.frmCube->mnuCancel->trigger();
        SolverCommands::holdSearches(false);
        QVERIFY(app.waitForSearch());

        QVERIFY(app.messages().empty());
        QCOMPARE(places(s.model.POLY0), before);
        QCOMPARE(s.history.HistoryCount, int16_t(count));
        QCOMPARE(s.history.HistoryFloor, int16_t(count));
        QCOMPARE(listLines(s), lines);
        QVERIFY(!s.doc.busy());
        QVERIFY(s.frmCube->mnuFullSolve->isEnabled());
    }

    void impossibleArrangementIsAnError()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 1, 1}));
        QVERIFY(test::settle());
        // Two facelets of one edge exchanged: a flipped edge.
        const int edge = 6 * cubieIndex(0, 1, 1);
        std::swap(s.model.POLY0[edge + 1].dir, s.model.POLY0[edge + 5].dir);
        const QList<int> before = places(s.model.POLY0);

        s.frmCube->mnuFullSolve->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().back().icon, MessageIcon::Critical);
        QCOMPARE(app.messages().back().title, QStringLiteral("error"));
        QCOMPARE(app.messages().back().text, QStringLiteral("this arrangement cannot be solved"));
        QCOMPARE(places(s.model.POLY0), before);
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QVERIFY(!s.doc.busy());
        QVERIFY(s.frmCube->mnuFullSolve->isEnabled());
    }
};

QTEST_MAIN(TstFullSolve)
#include "tst_fullsolve.moc"
