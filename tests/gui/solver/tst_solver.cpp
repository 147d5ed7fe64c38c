// Solve, Move, Exchange, Cancel, the Solution command, the solution list
// and the knowledge base as the commands use them.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/random.h"
#include "ui/files/filecommands.h"
#include "ui/files/frminport.h"
#include "ui/solver/frmsolution.h"
#include "ui/solver/solvercommands.h"
#include "ui/solver/waitingindicator.h"
#include "turn/rotationjudge.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QtTest>
#include <cmath>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;
using varnex::test::mark;

namespace {

// The places (attributes 8..11) of every polygon.
QList<int> places(const PolygonTable &poly)
{
    // The list takes in the polygons that are not coloured facelets too, so equal lists mean that
    // the two cubes agree in more than their visible colours. Each polygon adds four numbers in a
    // fixed order, which lets two tables be compared with one QCOMPARE.
    QList<int> out;
    for (int p = 1; p <= PolygonCount; ++p)
        out << poly[p].x << poly[p].y << poly[p].z << poly[p].dir;
    return out;
}

// Multi task is checked after start(), and triggering its item unchecks it. Searches then run in
// this process, where waitForSearch and holdSearches can steer them.
void startInProcess(GuiApp &app)
{
    app.start();
    test::item(app.s(), "mnuMultiTask")->trigger();
    QVERIFY(!test::item(app.s(), "mnuMultiTask")->isChecked());
}

// The full text including the seconds, for cases where the elapsed time is set by the test or is
// zero. After a real search the time is not known beforehand, so those tests compare just the
// start of the message.
QString found(int steps, int seconds)
{
    return QStringLiteral("the solution was detected\r\n(steps=%1)\r\n(elapsed[sec]=%2)").arg(steps).arg(seconds);
}

// The common end state of a finished, cancelled or abandoned run: the busy flag is down, the
// indicator is stopped and hidden, and input is possible again. Items of several kinds are
// sampled, since a run disables more than the command that started it.
void verifyIdle(Session &s)
{
    QVERIFY(!s.doc.busy());
    QVERIFY(!test::find<QTimer>(s, "tmrWaiting")->isActive());
    QVERIFY(test::find<ShapeControl>(s, "shaTimer")->isHidden());
    QVERIFY(test::find<QLabel>(s, "lblTimer")->isHidden());
    for (QAction *a : test::items(s, {"mnuSolve", "mnuShuffle", "mnuSave", "mnuReturn", "mnuRight6Left6"}))
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(s.frmVarnex->pic2D->isEnabled());
}

} // namespace

// Each test starts a fresh GuiApp, so cube, history, marks and knowledge do not carry over between
// tests. The hold set by holdSearches is static and does, so a test that sets it also has to lift
// it.
class TstSolver : public QObject {
    Q_OBJECT

private slots:
    // Solve on a solved cube does not answer with zero turns. The first answer it meets is one
    // layer turned four times, a full circle, so Return plays four turns and the cube ends where
    // it began.
    void solveAtHomeListsFourTurnsAndReturnGoesHome()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        const QList<int> home = places(s.model.POLY0);

        test::item(s, "mnuSolve")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        const Message &m = app.messages().back();
        QCOMPARE(m.icon, MessageIcon::Information);
        QCOMPARE(m.title, QStringLiteral("information"));
        QVERIFY2(m.text.startsWith(QStringLiteral("the solution was detected\r\n(steps=4)\r\n(elapsed[sec]=")),
                 qPrintable(m.text));
        const QString line = QStringLiteral("  ax=[x]  blk=[-1]  dir=[+]");
        QCOMPARE(listLines(s), (QStringList{"01" + line, "02" + line, "03" + line, "04" + line}));
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        // The history holds direction -1 while the list shows [+]. The history records how the
        // position was reached and the list how to undo it, so the two have opposite signs.
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, -1, -1}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("4"));
        verifyIdle(s);
        // The history floor is 0 after a search, which leaves no set-up turns for the Solution
        // command to undo.
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(places(s.model.POLY0), home);
    }

    void solvedTurnsAreUndoneByReturn()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        const QList<int> home = places(s.model.POLY0);
        QVERIFY(s.turns->makeUserTurn(TurnTriple{3, 1, 1}));
        QVERIFY(test::settle());
        QVERIFY(s.turns->makeUserTurn(TurnTriple{2, 0, -1}));
        QVERIFY(test::settle());
        // Guards the last check: had the two turns not moved the cube, arriving at home would
        // prove nothing.
        QVERIFY(places(s.model.POLY0) != home);

        test::item(s, "mnuSolve")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        const int steps = s.history.HistoryCount;
        // The two turns are about different axes, so no single turn undoes both and the answer has
        // at least two. It may be longer, because the usual search order does not look for the
        // shortest answer first.
        QVERIFY(steps >= 2 && steps <= 7);
        // section keeps the first two lines and drops the seconds: found(3, 0) becomes "the
        // solution was detected\r\n(steps=3)".
        QVERIFY(app.messages().back().text.startsWith(found(steps, 0).section(QStringLiteral("\r\n"), 0, 1)));
        QCOMPARE(s.frmSolution->lstSolution->count(), steps);
        // The first listed turn undoes the last turn of the history.
        const TurnTriple last = s.history.MoveHistory[steps];
        // The sign is turned round on the way to the list: a last history turn with direction 1
        // gives false and is shown as [-], one with -1 gives true and is shown as [+].
        QCOMPARE(listLines(s).front(), FrmSolution::turnLine(1, last.axis, last.layer, last.direction != 1));

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(places(s.model.POLY0), home);
    }

    void solveWhileTurningDoesNothing()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        // The running timer stands for a turn in progress, without an actual turn that could end
        // before the command is called.
        test::find<QTimer>(s, "tmrRotation")->start();
        // The handler is called directly, so its own check for a running turn is what gets tested.
        s.solver->mnuSolve_Click();
        QVERIFY(app.waitForSearch());
        test::find<QTimer>(s, "tmrRotation")->stop();
        QVERIFY(app.messages().empty());
        QVERIFY(test::item(s, "mnuSolve")->isEnabled());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(test::find<ShapeControl>(s, "shaTimer")->isHidden());
    }

    void cancelEndsTheSearchWithoutAMessage()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 0, 1}));
        QVERIFY(test::settle());
        // This line must survive. The list may be refilled when an answer is taken over, but not
        // when a search is started or cancelled.
        s.frmSolution->lstSolution->addItem(QStringLiteral("kept"));

        // The search is held before its first turn; the Cancel comes then.
        SolverCommands::holdSearches(true);
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(s.solver->searchRunning());
        // The order matters: with the search still held, Cancel is sure to come before an answer.
        // Lifting the hold first would let the search finish and make the outcome depend on
        // timing.
        test::item(s, "mnuCancel")->trigger();
        SolverCommands::holdSearches(false);
        QVERIFY(app.waitForSearch());

        QVERIFY(app.messages().empty());
        QCOMPARE(s.state.CancelFlag, int16_t(1));
        // The single entry is the user's own turn. A finished Solve would also have loaded its
        // answer into the history, so the turn itself is compared on the next line.
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, 0, 1}));
        QCOMPARE(listLines(s), QStringList{QStringLiteral("kept")});
        verifyIdle(s);
    }

    // A search runs off the window thread: held before its answer, the view
    // keys still act, and Cancel ends it at once.
    void heldSearchLeavesTheViewLiveAndCancelEndsIt_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("Solve") << false;
        QTest::newRow("FullSolve") << true;
    }

    // Runs for Solve and Full Solve alike. Two turns are made first so that there is something to
    // solve and a position that can be recognised afterwards.
    void heldSearchLeavesTheViewLiveAndCancelEndsIt()
    {
        QFETCH(bool, full);
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        QVERIFY(s.turns->makeUserTurn(TurnTriple{1, 0, 1}));
        QVERIFY(test::settle());
        QVERIFY(s.turns->makeUserTurn(TurnTriple{2, 1, -1}));
        QVERIFY(test::settle());
        const QList<int> turned = places(s.model.POLY0);
        SolverCommands::holdSearches(true);
        // The destructor lifts the hold on each way out, including the early return of a failed
        // QVERIFY. Otherwise the static hold would stall the searches of later tests.
        struct Release {
            ~Release() { SolverCommands::holdSearches(false); }
        } release;

        (full ? test::item(s, "mnuFullSolve") : test::item(s, "mnuSolve"))->trigger();
        QVERIFY(s.doc.busy());
        QVERIFY(s.solver->searchRunning());
        QVERIFY(!test::item(s, "mnuSolve")->isEnabled());

        // Key "5" aligns the view while the search waits for its answer.
        const Matrix axes = s.view.ViewAxes;
        // copy() gives the image pixels of its own, so the redraw after the key cannot change the
        // picture it is compared with.
        const QImage picture = f.picture().image().copy();
        app.typeOnPic3D('5');
        QCOMPARE(s.state.KeyMode, QStringLiteral("5"));
        QVERIFY(s.view.ViewAxes != axes);
        QVERIFY(f.picture().image() != picture);
        QVERIFY(s.solver->searchRunning());
        QVERIFY(s.doc.busy());
        QVERIFY(app.messages().empty());

        QElapsedTimer clock;
        clock.start();
        test::item(s, "mnuCancel")->trigger();
        // The wait allows a full second although the limit is 50 ms. A slow Cancel then fails at
        // the next check, whose message tells how long it took.
        QVERIFY(QTest::qWaitFor([&] { return !s.doc.busy(); }, 1000));
        const qint64 took = clock.elapsed();
        QVERIFY2(took < 50, qPrintable(QStringLiteral("Cancel took %1 ms").arg(took)));
        // The hold is still in force here, so Cancel must be able to end a search that is waiting
        // on it.
        QVERIFY(!s.solver->searchRunning());
        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(places(s.model.POLY0), turned);
        verifyIdle(s);
    }

    // Feeds made-up worker answers to finishWorkerAnswer without starting a worker. The steps
    // share one session: the history, the knowledge and the marks left by one answer are what the
    // next one starts from.
    void workerAnswersOfEveryMode()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // Entries count from 1, and just the first two are filled. The step count passed with the
        // path says how many of them belong to the answer.
        SolutionPathTable path{};
        path[1] = {1, -1, 1};
        path[2] = {3, 0, -1};

        // Not found: the elapsed seconds are the whole part of the ticks.
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        // The seconds are cut and not rounded: 2.95 is reported as 2.
        s.state.SearchElapsed = 2.95f;
        // A step count of 0 means that the search ended without finding an answer.
        s.solver->finishWorkerAnswer(QChar('S'), 0, path);
        QCOMPARE(app.messages().back().text, QStringLiteral("the solution was undetected\r\n(elapsed[sec]=2)"));
        QCOMPARE(app.messages().back().title, QStringLiteral("information"));
        verifyIdle(s);

        // Cancelled: no message, nothing taken over.
        app.clearMessages();
        // 99 in place of a step count reports a cancelled search. It must be told apart from a
        // real count before the path is read.
        s.solver->finishWorkerAnswer(QChar('S'), 99, path);
        QVERIFY(app.messages().empty());
        QCOMPARE(s.history.HistoryCount, int16_t(0));

        // Solve: the history reads the found turns, the list the undoing turns.
        s.state.SearchElapsed = 12.0f;
        s.solver->finishWorkerAnswer(QChar('S'), 2, path);
        QCOMPARE(app.messages().back().text, found(2, 12));
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, -1, 1}));
        QCOMPARE(s.history.MoveHistory[2], (TurnTriple{3, 0, -1}));
        QCOMPARE(listLines(s), (QStringList{"01  ax=[z]  blk=[0]  dir=[+]", "02  ax=[x]  blk=[-1]  dir=[-]"}));

        // Move: the history is reversed with negated directions, the list
        // shows the turns to make, the answer is stored, the marks cleared.
        mark(s, {3, 18});
        // The key has to be taken before the answer, because taking the answer over clears the
        // marks from which it is formed.
        const KnowledgeKey key = s.solver->knowledgeKey(1);
        s.solver->finishWorkerAnswer(QChar('M'), 2, path);
        // The path {1, -1, 1}, {3, 0, -1} is stored as {3, 0, 1}, {1, -1, -1}. Return undoes the
        // history from its end, so it plays exactly the path in its own order.
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{3, 0, 1}));
        QCOMPARE(s.history.MoveHistory[2], (TurnTriple{1, -1, -1}));
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        QCOMPARE(listLines(s), (QStringList{"01  ax=[x]  blk=[-1]  dir=[+]", "02  ax=[z]  blk=[0]  dir=[-]"}));
        // A count of 1 also shows that the Solve answer taken over earlier was not stored; Move
        // and Exchange answers are.
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(1));
        QCOMPARE(s.knowledge.KnowledgeKeys[1], key);
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(0));
        QCOMPARE(s.model.POLY0[3].colour, s.model.POLY0[3].homeColour);

        // An answer no search gives is not taken over.
        app.clearMessages();
        // Twelve steps is more than an answer can have. The call must refuse it before it touches
        // the history, which still holds the two turns of the Move answer.
        s.solver->finishWorkerAnswer(QChar('S'), 12, path);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().back().icon, MessageIcon::Critical);
        QVERIFY(app.messages().back().text.startsWith(QStringLiteral("the answer of the search is unusable")));
        QCOMPARE(s.history.HistoryCount, int16_t(2));
        verifyIdle(s);
    }

    // Runs a Move from marking to Return: the search finds the turn, the answer goes into history,
    // list and knowledge, the marks are cleared, and Return carries the facelet to its goal.
    void moveSearchesStoresAndClearsTheMarks()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        // Facelet 1 (polygon 3, cubie 0 facing -z) to the place of polygon
        // 18 (cubie 2 facing -y): one turn of the x = -1 layer.
        mark(s, {3, 18});
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
        const KnowledgeKey moveKey = s.solver->knowledgeKey(1);
        // The keys of the two commands differ in element 0 alone, 1 for Move and 2 for Exchange;
        // the rest describes the marks. An answer stored for one command is therefore not found by
        // the other.
        KnowledgeKey exchangeKey = moveKey;
        exchangeKey[0] = 2;
        QCOMPARE(s.solver->knowledgeKey(2), exchangeKey);
        QCOMPARE(moveKey[1 + 0], int16_t(0));

        test::item(s, "mnuMove")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY(app.messages().back().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=1)\r\n")));
        QCOMPARE(listLines(s), QStringList{QStringLiteral("01  ax=[x]  blk=[-1]  dir=[-]")});
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        // The turn to make has direction -1, as the list shows. The history holds its inverse,
        // direction 1, so that undoing it with Return makes the listed turn.
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{1, -1, 1}));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("1"));
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(1));
        // Compared with the key taken before the search, since the marks it was formed from are
        // cleared by now.
        QCOMPARE(s.knowledge.KnowledgeKeys[1], moveKey);
        // ClearMark is on: the marks are gone and Move, Exchange disabled.
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(0));
        QCOMPARE(s.marks.MarkSlots[2].inUse, int16_t(0));
        QCOMPARE(s.model.POLY0[18].colour, s.model.POLY0[18].homeColour);
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());
        QVERIFY(!test::item(s, "mnuExchange")->isEnabled());
        verifyIdle(s);

        // Return performs the listed turn: facelet 1 lies where polygon 18 lay.
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        const PolygonRow &p = s.model.POLY0[3];
        // These numbers are the place polygon 18 had before the turn: cubie 2 at (-1, -1, 1), on
        // its -y side.
        QCOMPARE((QList<int>{p.x, p.y, p.z, p.dir}), (QList<int>{-1, -1, 1, 6}));

        // The same marks for Exchange are not the stored key.
        mark(s, {3, 18});
        QVERIFY(s.solver->knowledgeKey(2) != moveKey);
        // A result of 0 means that nothing is stored under the key. Here the mode differs from
        // that of the stored entry.
        QCOMPARE(s.solver->knowledge(QStringLiteral("R"), QStringLiteral("E"), 0), 0);
        QCOMPARE(s.solver->knowledge(QStringLiteral("R"), QStringLiteral("M"), 0), 0);   // other cells now
    }

    void exchangeSearchSwapsTheMarks()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        // The top and bottom edge facelets of the front face.
        mark(s, {103, 67});
        test::item(s, "mnuExchange")->trigger();
        QVERIFY(app.waitForSearch());

        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().back().text.startsWith(QStringLiteral("the solution was detected")),
                 qPrintable(app.messages().back().text));
        // The length is not fixed by this test. It is read from the history, and the list and the
        // stored entry must agree with it.
        const int n = s.history.HistoryCount;
        QCOMPARE(s.frmSolution->lstSolution->count(), n);
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(1));
        QCOMPARE(s.knowledge.KnowledgeKeys[1][0], int16_t(2));
        QCOMPARE(int(s.knowledge.KnowledgeLength[1]), n);

        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        const PolygonRow &a = s.model.POLY0[103];
        const PolygonRow &b = s.model.POLY0[67];
        // The two facelets have changed places: polygon 103 now lies at y = -1 and polygon 67 at y
        // = 1, both still on the front face.
        QCOMPARE((QList<int>{a.x, a.y, a.z, a.dir}), (QList<int>{0, -1, 1, 1}));
        QCOMPARE((QList<int>{b.x, b.y, b.z, b.dir}), (QList<int>{0, 1, 1, 1}));
    }

    void storedAnswerIsUsedAtOnceForBothCommands_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Move") << 1;
        QTest::newRow("Exchange") << 2;
    }

    // The marks ask for something no search could find, so an answer can come from nowhere but the
    // knowledge base. Both commands must use it in the same way.
    void storedAnswerIsUsedAtOnceForBothCommands()
    {
        QFETCH(int, mode);
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        // Corner facelet to an edge place: no search could answer this.
        mark(s, {3, 10, 85});
        const std::vector<TurnTriple> stored = {{2, 1, 1}, {3, 0, -1}};
        QVERIFY(s.knowledge.store(s.solver->knowledgeKey(mode), stored));
        // Taken after storing, so the comparison below shows that using an answer neither adds an
        // entry nor rewrites one.
        const QByteArray before = s.knowledge.save();

        (mode == 1 ? test::item(s, "mnuMove") : test::item(s, "mnuExchange"))->trigger();

        // There is no waitForSearch before this check: the message has to be there as soon as the
        // trigger returns.
        QCOMPARE(app.messages().size(), size_t(1));
        // The whole message can be compared, seconds included, because a stored answer reports an
        // elapsed time of zero.
        QCOMPARE(app.messages().back().text, found(2, 0));
        QCOMPARE(listLines(s), (QStringList{"01  ax=[y]  blk=[1]  dir=[+]", "02  ax=[z]  blk=[0]  dir=[-]"}));
        // The stored turns {2, 1, 1}, {3, 0, -1} are loaded in reverse with their directions
        // turned, so Return plays them as stored.
        QCOMPARE(s.history.MoveHistory[1], (TurnTriple{3, 0, 1}));
        QCOMPARE(s.history.MoveHistory[2], (TurnTriple{2, 1, -1}));
        QCOMPARE(s.knowledge.save(), before);
        QCOMPARE(s.state.SearchElapsed, 0.0f);
        // Three polygons were marked, so the last slot is checked: clearing must reach beyond the
        // first two marks.
        QCOMPARE(s.marks.MarkSlots[3].inUse, int16_t(0));
        verifyIdle(s);
    }

    void moveAfterAShuffleFreedTheMarksDoesNothing()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        mark(s, {3, 18});
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(0));
        // Read after the shuffle, whose own turns are in the history; the commands below must
        // leave that number as it is.
        const int16_t count = s.history.HistoryCount;
        const std::pair<Command, const char *> commands[] = {{Command::Move, "mnuMove"},
                                                             {Command::Exchange, "mnuExchange"}};
        // Both items are checked after each command, so either command has to switch off the pair
        // when it finds no marks. Enabling one of them again at the top of the next round makes
        // its trigger take effect.
        for (const auto &[command, name] : commands) {
            s.doc.setCommandEnabled(command, true);   // as the shuffle may leave them
            test::item(s, name)->trigger();
            QVERIFY(!test::item(s, "mnuMove")->isEnabled());
            QVERIFY(!test::item(s, "mnuExchange")->isEnabled());
        }
        QCOMPARE(s.history.HistoryCount, count);
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(0));
        QVERIFY(app.messages().empty());
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuSolve")->isEnabled());
    }

    void abandonedRunLeavesTheMarksUsable()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        mark(s, {3, 18});
        // Builds by hand the state of a running worker search: the busy set held, the indicator
        // shown and its timer running. abandonWorkerRun has to take all of it back.
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        test::find<ShapeControl>(s, "shaTimer")->show();
        test::find<QTimer>(s, "tmrWaiting")->start();
        s.solver->abandonWorkerRun();
        verifyIdle(s);
        QVERIFY(test::item(s, "mnuMove")->isEnabled());
        QVERIFY(test::item(s, "mnuExchange")->isEnabled());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        // Unlike an answer that is taken over, an abandoned run keeps the marks, so the user can
        // start Move or Exchange again without marking anew.
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(1));
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(0));
    }

    void startUpLoadsTheKnowledgeBeforeTheDamage()
    {
        GuiApp app;
        QByteArray key = "1";
        // Builds a key in the file's form: the mode, then one number for each facelet. Facelet 1
        // carries mark 1, facelet 2 carries mark 2, and the others are 0.
        for (int p = 1; p <= FaceletCount; ++p)
            key += p == 1 ? ",1" : p == 2 ? ",2" : ",0";
        // The file announces two entries. The first is whole, with one turn. The second claims
        // twelve turns and the file ends there, so loading must keep the first and stop at the
        // second.
        app.writeWorkFile(QString::fromLatin1(KnowledgeFileName),
                          "2\r\n" + key + "\r\n1\r\n1,-1,1\r\n" + key + "\r\n12\r\n");
        // The file has to be in place before start(), which is when the knowledge is loaded.
        app.start();
        QCOMPARE(app.s().knowledge.KnowledgeCount, int16_t(1));
        QCOMPARE(app.s().knowledge.KnowledgeMoves[1][1], (TurnTriple{1, -1, 1}));
    }

    void knowledgeRejectsUnknownCommandsAndModes()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        for (auto [command, mode] : {std::pair{"X", "M"}, std::pair{"R", "S"}, std::pair{"C", ""}}) {
            try {
                s.solver->knowledge(QLatin1String(command), QLatin1String(mode), 1);
                // Reached just when the call returned instead of throwing; QFAIL then records the
                // failure and leaves the test.
                QFAIL("no internal error");
            } catch (const InternalError &e) {
                // The exception names the place that raised it, so an InternalError from elsewhere
                // does not pass.
                QCOMPARE(e.place, QStringLiteral("knowledge_search"));
            }
        }
    }

    void marksStayUsableWithClearMarkOff()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        // ClearMark is on after start-up, so one trigger turns it off.
        test::item(s, "mnuClear")->trigger();
        QVERIFY(!test::item(s, "mnuClear")->isChecked());
        mark(s, {3, 18});

        test::item(s, "mnuMove")->trigger();
        QVERIFY(app.waitForSearch());
        QCOMPARE(s.history.HistoryCount, int16_t(1));
        // The marks stay, in both views, but Move and Exchange wait for marking.
        QCOMPARE(s.marks.MarkSlots[1].inUse, int16_t(1));
        QCOMPARE(s.marks.MarkSlots[2].polygon, int16_t(18));
        QCOMPARE(s.model.POLY0[3].colour, int16_t(1));
        // The marks are still there and the answer has not been played, so forming the key again
        // gives the one under which the answer was stored.
        QCOMPARE(s.solver->knowledgeKey(1), s.knowledge.KnowledgeKeys[1]);
        QVERIFY(!test::item(s, "mnuMove")->isEnabled());
        QVERIFY(!test::item(s, "mnuExchange")->isEnabled());

        // After the answer is performed the kept marks still drive a search:
        // facelet 1 now lies on polygon 18's first place, facelet of 18 elsewhere.
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        const PolygonRow target = s.model.POLY0[18];
        app.clearMessages();
        // The menu item is disabled until facelets are marked again, so the handler is called
        // directly. It works from the kept marks.
        s.solver->mnuMove_Click();
        QVERIFY(app.waitForSearch());
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY(app.messages().back().text.startsWith(QStringLiteral("the solution was detected")));
        // The played turn moved the marked facelets to other places, so the same marks now form a
        // new key and the second answer is stored beside the first.
        QCOMPARE(s.knowledge.KnowledgeCount, int16_t(2));
        test::item(s, "mnuReturn")->trigger();
        QVERIFY(test::settle());
        const PolygonRow &p = s.model.POLY0[3];
        // target was copied before Return because the turns may move polygon 18 as well. The goal
        // is the place it had when the search began, not the one it has now.
        QCOMPARE((QList<int>{p.x, p.y, p.z, p.dir}), (QList<int>{target.x, target.y, target.z, target.dir}));
    }

    void solutionCommandUndoesTheSetUpTurns()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        const QList<int> home = places(s.model.POLY0);
        const std::vector<TurnTriple> setUp = {{1, -1, 1}, {2, 0, -1}, {3, 1, 1}};
        for (const TurnTriple &t : setUp)
            QVERIFY(test::playTurn(s, t));
        // The floor of 3 declares all three turns to be set-up turns. Solution goes by the floor
        // and would undo nothing if it were 0.
        QVERIFY(s.doc.loadHistory(setUp, 3));
        s.doc.setCommandEnabled(Command::Solution, true);

        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());

        QCOMPARE(places(s.model.POLY0), home);
        // The set-up turns in reverse with their directions turned: {3, 1, 1} was made last and
        // comes first, as the z = 1 layer with [-].
        QCOMPARE(listLines(s), (QStringList{"01  ax=[z]  blk=[1]  dir=[-]", "02  ax=[y]  blk=[0]  dir=[+]",
                                            "03  ax=[x]  blk=[-1]  dir=[-]"}));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(!s.doc.busy());
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(test::item(s, "mnuInitialyze")->isEnabled());
        QVERIFY(s.frmVarnex->pic2D->isEnabled());

        // With no set-up turns it only clears.
        s.doc.loadHistory(std::vector<TurnTriple>{{1, 0, 1}}, 0);
        // The item was disabled when the playback ended, so the handler is called directly. The
        // loaded turn lies above a floor of 0: it is dropped from the history and not undone, and
        // the cube stays at home.
        s.solver->mnuSolution_Click();
        QVERIFY(test::settle());
        QVERIFY(listLines(s).isEmpty());
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(places(s.model.POLY0), home);
    }

    void solutionAfterARealShuffleUndoesExactlyItsTurns()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        const QList<int> home = places(s.model.POLY0);
        test::item(s, "mnuLevel1")->trigger();   // Middle: several turns
        test::item(s, "mnuShuffle")->trigger();
        QVERIFY(test::settle());
        // After a shuffle the floor equals the number of its turns, and the count is the same
        // because no user turn has followed.
        const int n = s.history.HistoryFloor;
        QVERIFY(n >= 2);
        QCOMPARE(int(s.history.HistoryCount), n);
        QVERIFY(places(s.model.POLY0) != home);
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        // The shuffle's turns undone, last first: each the inverse of one
        // shuffle turn.
        QStringList expected;
        for (int i = 1; i <= n; ++i) {
            const TurnTriple t = s.history.MoveHistory[n - i + 1];
            expected << FrmSolution::turnLine(i, t.axis, t.layer, t.direction != 1);
        }

        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());

        QCOMPARE(listLines(s), expected);
        QCOMPARE(places(s.model.POLY0), home);
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuInitialyze")->isEnabled());
        QVERIFY(s.frmVarnex->pic2D->isEnabled());
    }

    void solutionWithTheFloorAtZeroOnlyClears()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        // An import installs turns above floor 0 and enables Solution.
        test::item(s, "mnuInport")->trigger();
        FrmInport *inport = s.files->frmInport();
        QVERIFY(inport);
        inport->findChild<QLineEdit *>(QStringLiteral("txtInport"))->setText(QStringLiteral("R U"));
        inport->findChild<QPushButton *>(QStringLiteral("cmdCheck"))->click();
        QCOMPARE(s.history.HistoryFloor, int16_t(0));
        // The label shows the turns above the floor: two in the history less a floor of 0 gives 2.
        // After a shuffle those turns would lie below the floor and not be counted.
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("2"));
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        // Planted so that the empty list checked below is the work of the command and not the
        // state it found.
        s.frmSolution->lstSolution->addItem(QStringLiteral("cleared"));
        const QList<int> before = places(s.model.POLY0);

        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());

        QVERIFY(listLines(s).isEmpty());
        QCOMPARE(places(s.model.POLY0), before);   // no turn
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
        verifyIdle(s);
    }

    // Plays back a long history, cancels it from inside the list's own signal and checks that
    // history, floor and cube still agree, so that a second Solution can finish the job.
    void cancelStopsTheSolutionPlaybackWithTheRestLeftToUndo()
    {
        GuiApp app;
        startInProcess(app);
        Session &s = app.s();
        std::vector<TurnTriple> setUp;
        // Walks through the three axes with alternating directions: k = 0 gives {1, -1, -1}, k = 1
        // gives {2, 0, 1}, k = 2 gives {3, 1, -1} and k = 3 gives {1, -1, 1}. No two neighbouring
        // turns share an axis, so none simply takes back the one before.
        for (int k = 0; k < 24; ++k)
            setUp.push_back(TurnTriple{int16_t(1 + k % 3), int16_t(k % 3 - 1), int16_t(k % 2 ? 1 : -1)});
        for (const TurnTriple &t : setUp)
            QVERIFY(test::playTurn(s, t));
        QVERIFY(s.doc.loadHistory(setUp, int(setUp.size())));
        s.doc.setCommandEnabled(Command::Solution, true);
        // The window must be on screen, since the checks below compare item rectangles with the
        // visible area of the list.
        s.frmSolution->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.frmSolution));
        QListWidget *list = s.frmSolution->lstSolution;
        s.turns->setStepDelay(2);

        // While it grows, the newest line is in view.
        int linesSeen = 0;
        bool newestAlwaysShown = true;
        // The handler stays connected for the second playback too. linesSeen goes on counting from
        // 20 there, so the test for exactly 20 cannot send a second Cancel.
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            ++linesSeen;
            const QRect newest = list->visualItemRect(list->item(list->count() - 1));
            newestAlwaysShown = newestAlwaysShown && list->viewport()->rect().contains(newest);
            if (linesSeen == 20)
                test::item(s, "mnuCancel")->trigger();
        });
        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());

        QCOMPARE(linesSeen, 20);   // given between two turns: none more
        QVERIFY(newestAlwaysShown);
        // The first line must have scrolled out of view. If all the lines fitted, the newest one
        // would be visible without any scrolling and the check above would show nothing.
        QVERIFY(!list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
        // What is left is still the set-up part of a history that matches the cube.
        QCOMPARE(s.history.HistoryCount, int16_t(4));
        // The floor comes down together with the count: 24 turns less the 20 undone leaves 4 for
        // both, so the remaining turns still count as set-up turns.
        QCOMPARE(s.history.HistoryFloor, int16_t(4));
        // A fresh model given the first four set-up turns directly, without the window, is the
        // position that 20 undone turns must lead back to.
        CubeModel expected;
        for (int k = 0; k < 4; ++k)
            rotationset(expected, setUp[k].axis, setUp[k].layer, setUp[k].direction, 90);
        QCOMPARE(places(s.model.POLY0), places(expected.POLY0));
        // Four turns less a floor of 4 leaves 0 to show, although the history is not empty.
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), QStringLiteral("0"));
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuSolution")->isEnabled());
        QVERIFY(s.frmVarnex->pic2D->isEnabled());

        // Taken up again, it finishes at home.
        test::item(s, "mnuSolution")->trigger();
        QVERIFY(test::settle());
        QCOMPARE(places(s.model.POLY0), places(CubeModel().POLY0));
        QCOMPARE(s.history.HistoryCount, int16_t(0));
        QVERIFY(!test::item(s, "mnuSolution")->isEnabled());
    }

    void doubleClickCopiesTheList()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        QListWidget *list = s.frmSolution->lstSolution;
        QClipboard *clipboard = QGuiApplication::clipboard();

        // Old text is placed first, so the check shows that copying an empty list replaces the
        // clipboard's content with nothing instead of leaving it alone.
        clipboard->setText(QStringLiteral("old"));
        s.frmSolution->lstSolution_DblClick();
        QCOMPARE(clipboard->text(), QString());

        list->addItem(FrmSolution::turnLine(1, 1, -1, true));
        // The numbers 1 and 10 show both forms of the line number: one digit gets a leading zero,
        // two digits stand as they are.
        list->addItem(FrmSolution::turnLine(10, 3, 0, false));
        s.frmSolution->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.frmSolution));
        const QRect first = list->visualItemRect(list->item(0));
        // Sent to the viewport because an item view receives its mouse events there and not on its
        // frame.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QCOMPARE(clipboard->text(),
                 QStringLiteral("01  ax=[x]  blk=[-1]  dir=[+]\r\n10  ax=[z]  blk=[0]  dir=[-]\r\n"));
    }

    void solutionWindowLayout()
    {
        GuiApp app;
        app.start();
        FrmSolution &w = *app.s().frmSolution;
        QCOMPARE(w.windowTitle(), QStringLiteral("Solution"));
        QCOMPARE(w.size(), QSize(249, 198));
        // The list leaves a margin of 8 on each side: 8 + 233 + 8 = 249 and 8 + 182 + 8 = 198, the
        // window size above.
        QCOMPARE(w.lstSolution->geometry(), QRect(8, 8, 233, 182));
        QCOMPARE(w.lstSolution->toolTip(), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"));
        QCOMPARE(w.lstSolution->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(w.lstSolution->palette().color(QPalette::Base), QColor(224, 224, 224));
    }

    // Checks the random start by repeating the same random numbers, then the turn at the border
    // and the seconds by calling the timer's handler by hand.
    void waitingIndicatorStartsAtRandomAndBounces()
    {
        GuiApp app;
        app.start();
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        const double centre = s.view.ViewCenter;

        seedRandom(7);
        double r[6];
        for (double &v : r)
            v = Rnd();
        // Seeding again with the same number makes waitingtimerset draw the six values just read.
        // They are used in order: the two steps, then two values for the left position and two for
        // the top, so the order of the draws inside it matters.
        seedRandom(7);
        s.solver->waitingtimerset();
        WaitingIndicator &w = s.solver->waiting();
        QCOMPARE(int(w.WaitStepX), r[0] < 0.5 ? -1 : 1);
        QCOMPARE(int(w.WaitStepY), r[1] < 0.5 ? -1 : 1);
        // The first value picks the side and the second the distance. With a centre of 200 and b =
        // 0.5, part is 50, so the result is 50 for a below 0.5 and 250 otherwise.
        const auto expect = [&](double a, double b) {
            const double part = std::floor(centre / 2 * b);
            return int(std::nearbyint(a < 0.5 ? part : centre + part));
        };
        QCOMPARE(int(w.WaitLeft), expect(r[2], r[3]));
        QCOMPARE(int(w.WaitTop), expect(r[4], r[5]));
        QCOMPARE(test::find<ShapeControl>(s, "shaTimer")->pos(), QPoint(w.WaitLeft, w.WaitTop));
        QCOMPARE(test::find<QLabel>(s, "lblTimer")->pos(), QPoint(w.WaitLeft + 8, w.WaitTop + 23));

        // At the right edge the step turns round before the move.
        w.WaitLeft = int16_t(f.picture().width() - test::find<ShapeControl>(s, "shaTimer")->width());
        w.WaitStepX = 1;
        w.WaitTop = 0;
        w.WaitStepY = -1;
        s.state.SearchElapsed = 0;
        s.solver->tmrWaiting_Timer();
        QCOMPARE(int(w.WaitStepX), -1);
        // The step is turned before the move, so the indicator goes straight back inside: one less
        // than the border on the left position, and 0 + 1 = 1 at the top.
        QCOMPARE(int(w.WaitLeft), f.picture().width() - test::find<ShapeControl>(s, "shaTimer")->width() - 1);
        QCOMPARE(int(w.WaitStepY), 1);
        QCOMPARE(int(w.WaitTop), 1);
        QCOMPARE(test::find<ShapeControl>(s, "shaTimer")->pos(), QPoint(w.WaitLeft, 1));
        QCOMPARE(test::find<QLabel>(s, "lblTimer")->text(), QStringLiteral("0"));
        // With the tick above this makes 21, and the label shows the whole part of the time. It
        // goes from 0 to 1, so a tick stands for at least 1/21 and less than 2/21 of a second.
        for (int i = 0; i < 20; ++i)
            s.solver->tmrWaiting_Timer();
        QCOMPARE(test::find<QLabel>(s, "lblTimer")->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TstSolver)
#include "tst_solver.moc"
