// Full Solve from the Cube menu: the answer taken over like Solve's, Return
// playing it home, Cancel, impossible arrangements and the item's state.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "options/preferences.h"
#include "solver/fullsolve.h"
#include "solver/tablecache.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "ui/turn/turncontroller.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;

namespace {

// Flattens rows 1 to PolygonCount into one list, four numbers a row in row order, so that a single
// QCOMPARE of two snapshots checks the whole table. Centre spin counts here, which suits tests
// where the model must stay exactly as it was.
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
    // Rows are picked by isFacelet() and kept in row order, so the same four entries belong to the
    // same polygon in two snapshots.
    for (int p = 1; p <= PolygonCount; ++p)
        if (poly[p].isFacelet())
            out << poly[p].x << poly[p].y << poly[p].z << poly[p].dir;
    return out;
}

// Leaves a shuffled cube at rest: settle() lets the turns finish, so callers can take snapshots of
// the model, history and list straight after.
void heavyShuffle(Session &s)
{
    test::item(s, "mnuLevel2")->trigger();
    test::item(s, "mnuShuffle")->trigger();
    QVERIFY(test::settle());
    // A shuffle that recorded nothing would leave the callers with no turns to solve or to keep.
    QVERIFY(s.history.HistoryCount > 0);
}

} // namespace

// Each test builds its own GuiApp and so starts from a fresh session. Settings outside the
// session, the search hold and the table cache folder, are put back by the test that changes them.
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
        const QList<QAction *> items = test::find<QMenu>(app.s(), "mnuCube")->actions();
        const qsizetype solve = items.indexOf(test::item(app.s(), "mnuSolve"));
        // indexOf gives -1 when the item is missing; without this check solve + 1 would be 0 and
        // the next line would look at the menu's first item.
        QVERIFY(solve >= 0);
        QCOMPARE(items.value(solve + 1), test::item(app.s(), "mnuFullSolve"));
        QCOMPARE(test::item(app.s(), "mnuFullSolve")->text(), QStringLiteral("FullSolve"));
        QCOMPARE(test::item(app.s(), "mnuFullSolve")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
        QVERIFY(test::item(app.s(), "mnuFullSolve")->isEnabled());
        // The hold and release must stay paired. The item is checked straight after each call,
        // with no event loop between, so its state has to follow the busy set at once.
        app.s().doc.holdBusySet();
        QVERIFY(!test::item(app.s(), "mnuFullSolve")->isEnabled());
        app.s().doc.releaseBusySet();
        QVERIFY(test::item(app.s(), "mnuFullSolve")->isEnabled());
    }

    void heavyShuffleThenReturnGoesHome()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Taken before the shuffle and without the centres' spin, which an answer may leave
        // different though the cube is solved.
        const QList<int> home = faceletPlaces(s.model.POLY0);
        heavyShuffle(s);
        app.clearMessages();

        test::item(s, "mnuFullSolve")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        const Message &m = app.messages().back();
        // The count is read after the search, when the answer has replaced the shuffle's history,
        // so n is the answer's length.
        const int n = s.history.HistoryCount;
        QVERIFY(n > 0 && n <= 40);
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("information"));
        // The comparison stops before the elapsed time, which differs from run to run.
        QVERIFY2(m.text.startsWith(QStringLiteral("the solution was detected\r\n(steps=%1)\r\n(elapsed[sec]=").arg(n)),
                 qPrintable(m.text));
        // With the floor at 0 no row is a set-up turn, so lblStep shows all n turns and Return can
        // undo every one.
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QString::number(n));
        QCOMPARE(s.frmSolution->lstSolution->count(), n);
        // The first listed turn undoes the last turn of the history.
        const TurnTriple last = s.history.MoveHistory[n];
        // The comparison with 1 turns the stored direction round: a row with direction 1 is listed
        // with false, one with -1 with true, because the list shows the turn that undoes the row.
        QCOMPARE(listLines(s).front(), FrmSolution::turnLine(1, last.axis, last.layer, last.direction != 1));
        QVERIFY(!s.doc.busy());
        QVERIFY(test::find<ShapeControl>(s, "shaTimer")->isHidden());
        QVERIFY(test::item(s, "mnuFullSolve")->isEnabled());
        QVERIFY(test::item(s, "mnuReturn")->isEnabled());

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(faceletPlaces(s.model.POLY0), home);
    }

    // An answer of no steps is reported but not taken over: cube, history and list all keep what
    // they had.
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
        // A marker line no search would write; finding it alone afterwards shows that the list was
        // neither cleared nor refilled.
        s.frmSolution->lstSolution->addItem(QStringLiteral("kept"));
        const QList<int> before = places(s.model.POLY0);

        test::item(s, "mnuFullSolve")->trigger();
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
        // The hold must be set before this trigger, so the search is sure to be still running when
        // Cancel comes, and lifted before waitForSearch, so that it can end.
        test::item(s, "mnuFullSolve")->trigger();
        QVERIFY(s.solver->searchRunning());
        test::item(s, "mnuCancel")->trigger();
        SolverCommands::holdSearches(false);
        QVERIFY(app.waitForSearch());

        QVERIFY(app.messages().empty());
        QCOMPARE(places(s.model.POLY0), before);
        QCOMPARE(s.history.HistoryCount, int16_t(count));
        // After a shuffle the floor equals the count, as the turns are set-up turns. An answer
        // taken over would have moved it to 0.
        QCOMPARE(s.history.HistoryFloor, int16_t(count));
        QCOMPARE(listLines(s), lines);
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuFullSolve")->isEnabled());
    }

    // Environment > Metric: three choices kept in the preferences, Turns by
    // default; in an outer-face metric the message adds the answer's length
    // in it, and Return still plays the answer home.
    void metricMenuChoosesTheCount()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QCOMPARE(test::find<QMenu>(s, "mnuMetric")->title(), QStringLiteral("Metric"));
        QCOMPARE(test::item(s, "mnuMetric0")->text(), QStringLiteral("Turns"));
        QCOMPARE(test::item(s, "mnuMetric1")->text(), QStringLiteral("Quarter turns"));
        QCOMPARE(test::item(s, "mnuMetric2")->text(), QStringLiteral("Face turns"));
        QCOMPARE(s.prefs->solverMetric(), SolverMetric::Turns);
        QVERIFY(test::item(s, "mnuMetric0")->isChecked() && !test::item(s, "mnuMetric2")->isChecked());

        // One row ties a menu item's number to its preference value, the stored word, the label in
        // the message and the metric used to recount the answer.
        struct Case {
            int item;
            SolverMetric metric;
            const char *stored;
            const char *label;
            SolveMetric count;
        };
        const Case cases[] = {
            {2, SolverMetric::FaceTurns, "face", "face turns", SolveMetric::FaceTurns},
            {1, SolverMetric::QuarterTurns, "quarter", "quarter turns", SolveMetric::QuarterTurns},
        };
        for (const Case &c : cases) {
            test::item(s, QStringLiteral("mnuMetric%1").arg(c.item))->trigger();
            QCOMPARE(s.prefs->solverMetric(), c.metric);
            QCOMPARE(readPreference(pref::SolverMetric).toString(), QString::fromLatin1(c.stored));
            for (int i = 0; i < 3; ++i)
                QCOMPARE(test::item(s, QStringLiteral("mnuMetric%1").arg(i))->isChecked(), i == c.item);

            // The previous round ended with Return, so the cube is home again here.
            const QList<int> home = faceletPlaces(s.model.POLY0);
            heavyShuffle(s);
            app.clearMessages();
            test::item(s, "mnuFullSolve")->trigger();
            QVERIFY(app.waitForSearch());
            QCOMPARE(app.messages().size(), size_t(1));
            const int n = s.history.HistoryCount;
            // The history holds the undoing turns, last answer turn first.
            std::vector<TurnTriple> answer;
            // Reads the history backwards and negates each direction to get the answer as played:
            // rows {1,1,1}, {2,-1,-1} give {2,-1,1}, {1,1,-1}.
            for (int i = n; i >= 1; --i) {
                const TurnTriple t = s.history.MoveHistory[i];
                answer.push_back(TurnTriple{t.axis, t.layer, int16_t(-t.direction)});
            }
            // Counts the leading turns that only rotate the whole cube: three in a row with one
            // axis and direction, layers -1, 0, 1 in that order. With n = 4 and one such triple in
            // front, rotation becomes 3 and the loop ends, as 3 + 3 > 4. The bound must be tested
            // first, since it keeps the indexes inside answer.
            int rotation = 0;
            while (rotation + 3 <= n && answer[size_t(rotation)].axis == answer[size_t(rotation + 1)].axis
                   && answer[size_t(rotation)].axis == answer[size_t(rotation + 2)].axis
                   && answer[size_t(rotation)].direction == answer[size_t(rotation + 1)].direction
                   && answer[size_t(rotation)].direction == answer[size_t(rotation + 2)].direction
                   && answer[size_t(rotation)].layer == -1 && answer[size_t(rotation + 1)].layer == 0
                   && answer[size_t(rotation + 2)].layer == 1)
                rotation += 3;
            // The length is worked out from the history independently of the message. The steps
            // figure stays n, with any rotation turns included.
            const int length = answerLength(answer, rotation, c.count);
            QVERIFY2(app.messages().back().text.startsWith(
                         QStringLiteral("the solution was detected\r\n(steps=%1)\r\n(%2=%3)\r\n(elapsed[sec]=")
                             .arg(n)
                             .arg(QLatin1String(c.label))
                             .arg(length)),
                     qPrintable(app.messages().back().text));
            test::item(s, "mnuReturn")->trigger();
            QVERIFY(app.settle());
            QCOMPARE(faceletPlaces(s.model.POLY0), home);
        }
        test::item(s, "mnuMetric0")->trigger();
        QCOMPARE(readPreference(pref::SolverMetric).toString(), QStringLiteral("own"));
    }

    // The cache is pointed at a temporary folder, so the command never touches the tables the
    // other tests use.
    void clearSolverTablesRemovesTheFiles()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QTemporaryDir dir;
        const QString before = tableCacheFolder();
        setTableCacheFolder(dir.path());
        QFile file(dir.filePath(QStringLiteral("fullsolve-face.tables")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is enough, since only its existence is checked. It is closed first because
        // Windows does not delete a file that is held open.
        file.close();
        QCOMPARE(test::item(s, "mnuClearTables")->text(), QStringLiteral("Clear solver tables"));
        QVERIFY(test::find<QMenu>(s, "mnuEnvironment")->actions().contains(test::item(s, "mnuClearTables")));
        app.clearMessages();
        test::item(s, "mnuClearTables")->trigger();
        // Put back before the results are checked, so a failure below does not leave later tests
        // with the temporary folder.
        setTableCacheFolder(before);
        QVERIFY(!file.exists());
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().back().icon, MessageIcon::Information);
    }

    void impossibleArrangementIsAnError()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Gives the history one row, so the count of 1 at the end shows that the failed search
        // left it alone.
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 1, 1}));
        QVERIFY(test::settle());
        // Two facelets of one edge exchanged: a flipped edge.
        const int edge = 6 * cubieIndex(0, 1, 1);
        // Each cubie has six rows, 6 * index + 1 to 6 * index + 6; index 4 would have 25 to 30,
        // and rows 25 and 29 would trade directions. Only dir changes, so the cubie stays in its
        // place. The model is edited directly because no turns lead to this state.
        std::swap(s.model.POLY0[edge + 1].dir, s.model.POLY0[edge + 5].dir);
        // Taken after the exchange: the impossible arrangement itself is what the search must
        // leave unchanged.
        const QList<int> before = places(s.model.POLY0);

        test::item(s, "mnuFullSolve")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().back().icon, MessageIcon::Critical);
        QCOMPARE(app.messages().back().title, QStringLiteral("error"));
        QCOMPARE(app.messages().back().text, QStringLiteral("this arrangement cannot be solved"));
        QCOMPARE(places(s.model.POLY0), before);
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuFullSolve")->isEnabled());
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TstFullSolve)
#include "tst_fullsolve.moc"
