// The solution list's lines for every command that fills it: Solve, Move,
// Exchange (in-process and from the workers), a knowledge hit, the Solution
// playback and Full Solve, each from a fixed position, to the letter.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "solver/fullsolve.h"
#include "ui/solver/solvercommands.h"
#include "ui/turn/turncontroller.h"

#include <QtTest>

using namespace varnex;
using varnex::test::GuiApp;
using varnex::test::listLines;
using varnex::test::mark;

namespace {

// The program started, its searches run in-process.
Session &startInProcess(GuiApp &app)
{
    // The item starts checked, so one trigger unchecks it. QVERIFY cannot be used here because it
    // expands to a plain return, which a function returning a reference does not allow; qFatal
    // stops the run instead.
    app.start();
    Session &s = app.s();
    test::item(s, "mnuMultiTask")->trigger();
    if (test::item(s, "mnuMultiTask")->isChecked())
        qFatal("Multi task is still checked");
    return s;
}

void turn(Session &s, std::initializer_list<TurnTriple> turns)
{
    for (const TurnTriple &t : turns) {
        QVERIFY(s.turns->makeUserTurn(t));
        // Each turn has to come to rest before the next one is made.
        QVERIFY(test::settle());
    }
}

// A worker's answer taken over as the answer poll does.
void workerAnswer(Session &s, QChar mode)
{
    // The path counts from 1; entry 0 stays zero and is not part of the answer.
    SolutionPathTable path{};
    path[1] = TurnTriple{1, -1, 1};
    path[2] = TurnTriple{3, 0, -1};
    path[3] = TurnTriple{2, 1, 1};
    // The busy state is set by hand, as it stands while a worker is searching, because
    // finishWorkerAnswer ends such a run.
    s.doc.holdBusySet();
    s.doc.setBusy(true);
    s.solver->finishWorkerAnswer(mode, 3, path);
}

} // namespace

class TstSolutionList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { waitFullSolveTables(); }

    // One row for each way of filling the list. The strings end in m or p for the sign of the
    // direction, and the line number is put in front.
    void linesOfEveryWriter_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QStringList>("lines");
        const auto row = [](const char *writer, QStringList lines) {
            QTest::newRow(writer) << QString::fromLatin1(writer) << lines;
        };
        const QString xm = QStringLiteral("  ax=[x]  blk=[-1]  dir=[-]"), xp = QStringLiteral("  ax=[x]  blk=[-1]  dir=[+]");
        const QString ym = QStringLiteral("  ax=[y]  blk=[1]  dir=[-]"), yp = QStringLiteral("  ax=[y]  blk=[1]  dir=[+]");
        const QString zm = QStringLiteral("  ax=[z]  blk=[0]  dir=[-]"), zp = QStringLiteral("  ax=[z]  blk=[0]  dir=[+]");
        // Solve's usual order finds six turns here, the last four one layer's full circle.
        row("Solve", {"01" + xm, "02" + ym, "03" + xp, "04" + xp, "05" + xp, "06" + xp});
        // Solve's list undoes the path: (x -1 +), (z 0 -), (y 1 +) is read backwards with the
        // signs turned, giving y -, z +, x -.
        row("worker S", {"01" + ym, "02" + zp, "03" + xm});
        // For Move and Exchange the same path holds the turns to make, so it is listed in its own
        // order with its own signs.
        row("worker M", {"01" + xp, "02" + zm, "03" + yp});
        row("worker E", {"01" + xp, "02" + zm, "03" + yp});
        row("Move", {"01" + xm});
        row("Exchange", {"01" + xm, "02" + xm, "03" + xm, "04" + xm, "05" + xm, "06" + xm, "07" + xm, "08" + ym,
                         "09  ax=[x]  blk=[1]  dir=[+]", "10" + ym, "11  ax=[z]  blk=[1]  dir=[+]"});
        row("knowledge hit", {"01" + yp, "02" + zm});
        row("Solution", {"01" + xm, "02" + ym});
        row("Full Solve", {"01" + xm, "02" + ym});
    }

    // Each branch sets up its own position and runs one command; the comparison at the end is
    // shared. A writer name without a branch would leave no lines and fail there.
    void linesOfEveryWriter()
    {
        QFETCH(QString, writer);
        QFETCH(QStringList, lines);
        GuiApp app;
        Session &s = startInProcess(app);

        if (writer == QLatin1String("Solve")) {
            turn(s, {{2, 1, 1}, {1, -1, 1}});
            test::item(s, "mnuSolve")->trigger();
            QVERIFY(app.waitForSearch());
        } else if (writer.startsWith(QLatin1String("worker "))) {
            // Move and Exchange answers belong to marked facelets, so the marks must be set first;
            // Solve works without them.
            if (writer != QLatin1String("worker S"))
                mark(s, {3, 18});
            // The last letter of the row name is the mode, so "worker M" passes 'M'.
            workerAnswer(s, writer.back());
        } else if (writer == QLatin1String("Move") || writer == QLatin1String("Exchange")) {
            turn(s, {{2, 1, 1}, {3, 0, -1}});
            mark(s, {3, 18});
            (writer == QLatin1String("Move") ? test::item(s, "mnuMove") : test::item(s, "mnuExchange"))->trigger();
            QVERIFY(app.waitForSearch());
        } else if (writer == QLatin1String("knowledge hit")) {
            mark(s, {3, 10, 85});
            const std::vector<TurnTriple> stored = {{2, 1, 1}, {3, 0, -1}};
            QVERIFY(s.knowledge.store(s.solver->knowledgeKey(1), stored));
            // A stored answer is taken over within the trigger itself, so there is no search to
            // wait for.
            test::item(s, "mnuMove")->trigger();
        } else if (writer == QLatin1String("Solution")) {
            // Two set-up turns, as a shuffle leaves them.
            turn(s, {{2, 1, 1}, {1, -1, 1}});
            const std::vector<TurnTriple> setUp = {{2, 1, 1}, {1, -1, 1}};
            // The second argument is the history floor: both turns count as set-up turns, which is
            // what the Solution command undoes.
            s.doc.loadHistory(setUp, 2);
            s.doc.setCommandEnabled(Command::Solution, true);
            test::item(s, "mnuSolution")->trigger();
            QVERIFY(app.settle());
        } else if (writer == QLatin1String("Full Solve")) {
            turn(s, {{2, 1, 1}, {1, -1, 1}});
            test::item(s, "mnuFullSolve")->trigger();
            QVERIFY(app.waitForSearch());
        }
        QCOMPARE(listLines(s), lines);
    }
};

QTEST_MAIN(TstSolutionList)
#include "tst_solutionlist.moc"
