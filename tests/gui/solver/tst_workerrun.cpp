// Searches handed to the real worker and manager programs: the launch, the
// answer poll and the runs that cannot answer.
#include "guitest.h"

#include "ui/main/frmcube.h"
#include "common/paths.h"
#include "protocol/processes.h"
#include "protocol/protocol.h"
#include "ui/solver/workerrun.h"
#include "ui/main/session.h"
#include "turn/rotationjudge.h"
#include "ui/turn/frmvarnex.h"

#include <QDir>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>
#include <cmath>
#include <signal.h>
#include <unistd.h>

using namespace varnex;
using varnex::test::GuiApp;

namespace {

void setChecked(QAction *item, bool checked)
{
    if (item->isChecked() != checked)
        item->trigger();
    QCOMPARE(item->isChecked(), checked);
}

void startMultiTask(GuiApp &app, bool x2)
{
    app.start();
    setChecked(test::item(app.s(), "mnuMultiTask"), true);
    setChecked(test::item(app.s(), "mnuX2"), x2);
}

// Starts a worker Solve whose workers wait `delayMs` before they search. The
// launch itself may wait for the brondel of the run before, so the delay is
// kept in the environment until the workers have been started with it.
void solveWithWorkerDelay(Session &s, int delayMs)
{
    qputenv("VARNEX_TEST_WORKER_DELAY_MS", QByteArray::number(delayMs));
    const auto unset = qScopeGuard([] { qunsetenv("VARNEX_TEST_WORKER_DELAY_MS"); });
    test::item(s, "mnuSolve")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(test::find<QTimer>(s, "tmrSolution")->isActive(), 5000);
}

QStringList protocolFilesLeft(const QString &folder)
{
    QStringList left;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name.startsWith(QLatin1String("###_cube")) || name.startsWith(QLatin1String("%%%_cube")))
            left << name;
    return left;
}

// Sends `signal` to every process of this user that runs `program`; SIGKILL
// ends them at once and without letting them clean up. The number of
// processes found.
int signalProgram(const QString &program, int signal = SIGKILL)
{
    int found = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && processRunsProgram(pid, program)) {
            ::kill(pid_t(pid), signal);
            ++found;
        }
    }
    return found;
}

// Holds (SIGSTOP) the workers and the manager of a run in one pass over the
// processes; the number of workers held.
int holdRun(const QString &worker, const QString &manager)
{
    int held = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        if (processRunsProgram(pid, worker)) {
            ::kill(pid_t(pid), SIGSTOP);
            ++held;
        } else if (processRunsProgram(pid, manager)) {
            ::kill(pid_t(pid), SIGSTOP);
        }
    }
    return held;
}

// True when every process running `program` handles SIGTERM itself (the
// manager, once it is ready to turn it into its cancel button), and there
// is at least one.
bool catchesTerm(const QString &program)
{
    int found = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || !processRunsProgram(pid, program))
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        bool caught = false;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("SigCgt:"))
                caught = (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        if (!caught)
            return false;
        ++found;
    }
    return found > 0;
}

// Sets the test hooks of the programs for one test: the poll interval
// (nullptr: the real 5000 ms) and whether change notification is off.
class Hooks {
public:
    Hooks(const char *pollMs, bool noWatch)
        : m_poll(qgetenv("VARNEX_TEST_POLL_MS")), m_hadPoll(qEnvironmentVariableIsSet("VARNEX_TEST_POLL_MS"))
    {
        if (pollMs)
            qputenv("VARNEX_TEST_POLL_MS", pollMs);
        else
            qunsetenv("VARNEX_TEST_POLL_MS");
        if (noWatch)
            qputenv("VARNEX_TEST_NO_WATCH", "1");
    }
    ~Hooks()
    {
        if (m_hadPoll)
            qputenv("VARNEX_TEST_POLL_MS", m_poll);
        else
            qunsetenv("VARNEX_TEST_POLL_MS");
        qunsetenv("VARNEX_TEST_NO_WATCH");
    }

private:
    QByteArray m_poll;
    bool m_hadPoll;
};

// Far below the 5000 ms polls: only an answer noticed as the files appear
// comes in time.
constexpr int AtOnceMs = 3000;

} // namespace

class TestWorkerRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test hook: poll every 100 ms instead of every 5 s, in the main
        // program and in the managers it starts.
        qputenv("VARNEX_TEST_POLL_MS", "100");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void solveAtHomeThroughWorkers_data()
    {
        QTest::addColumn<bool>("x2");
        QTest::newRow("9 workers") << false;
        QTest::newRow("18 workers") << true;
    }

    // At home every first turn leads back in four turns, so whichever worker
    // wins the answer has four.
    void solveAtHomeThroughWorkers()
    {
        QFETCH(bool, x2);
        GuiApp app;
        startMultiTask(app, x2);
        Session &s = app.s();
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(s.doc.busy());
        QVERIFY(QFile::exists(QDir(app.tempDir()).filePath(QLatin1String(StartStateFileName))));

        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        QCOMPARE(app.messages().front().title, QStringLiteral("information"));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=4)")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(!s.doc.busy());
        QCOMPARE(int(s.history.HistoryCount), 4);
        QVERIFY(test::item(s, "mnuSolve")->isEnabled());
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // The answer is taken as soon as its files are there, with both polls
    // left at 5000 ms. Without change notification (test hook) the polls
    // alone still deliver it.
    void answerAsSoonAsTheFilesAreThere_data()
    {
        QTest::addColumn<bool>("x2");
        QTest::addColumn<bool>("watch");
        QTest::newRow("9 workers") << false << true;
        QTest::newRow("18 workers") << true << true;
        QTest::newRow("9 workers, polls only") << false << false;
        QTest::newRow("18 workers, polls only") << true << false;
    }

    void answerAsSoonAsTheFilesAreThere()
    {
        QFETCH(bool, x2);
        QFETCH(bool, watch);
        const Hooks hooks(watch ? nullptr : "100", !watch);
        GuiApp app;
        startMultiTask(app, x2);
        Session &s = app.s();
        QCOMPARE(test::find<QTimer>(s, "tmrSolution")->interval(), watch ? 5000 : 100);
        QElapsedTimer clock;
        clock.start();
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), (watch ? AtOnceMs : 60000));
        qInfo("Solve through %d workers%s: answer after %lld ms", x2 ? 18 : 9, watch ? "" : " (polls only)",
              clock.elapsed());
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=4)")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(!s.doc.busy());
        QCOMPARE(int(s.history.HistoryCount), 4);
    }

    // The manager's cancel (here through its termination, which acts as its
    // button) reaches the main program at once, with the polls at 5000 ms.
    void cancelInTheManagerAnswersAtOnce()
    {
        const Hooks hooks(nullptr, false);
        const QString manager = siblingProgram(QStringLiteral("varnex_mg"));
        const auto endManager = qScopeGuard([&manager] { signalProgram(manager); });
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        // A problem no worker accepts: each ends at once without its marker,
        // and the manager waits until it is cancelled.
        SearchProblem problem;
        problem.mode = QLatin1Char('E');
        problem.markCount = 2;
        QVERIFY(s.workers->launch(problem));
        QTRY_VERIFY_WITH_TIMEOUT(catchesTerm(manager), 20000);
        QVERIFY(app.messages().empty());

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(signalProgram(manager, SIGTERM), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), AtOnceMs);
        qInfo("cancel in the manager: message after %lld ms", clock.elapsed());
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was undetected")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(!s.doc.busy());
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // A Move answered by the workers is stored like one of the main program.
    void moveThroughWorkers()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        // Polygon 10 (an edge facelet of the left face) to the place of
        // polygon 22.
        toggleMark(s.model.POLY0, s.marks, 10);
        toggleMark(s.model.POLY0, s.marks, 22);
        s.doc.setCommandEnabled(Command::Move, true);
        test::item(s, "mnuMove")->trigger();
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(QFile::exists(QDir(app.tempDir()).filePath(QLatin1String(MarkFileName))));

        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected")),
                 qPrintable(app.messages().front().text));
        QVERIFY(s.history.HistoryCount >= 1);
        QCOMPARE(s.knowledge.KnowledgeCount, 1);
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // A temporary folder that cannot take the problem: a clear message and
    // nothing started.
    void launchThatCannotWrite()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        const QString notAFolder = QDir(app.workDir()).filePath(QStringLiteral("plain-file"));
        QVERIFY(createEmptyFile(notAFolder));
        qputenv("TEMP", notAFolder.toLocal8Bit());
        test::item(s, "mnuSolve")->trigger();
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QCOMPARE(app.messages().front().icon, MessageIcon::Critical);
        QVERIFY(app.messages().front().text.contains(QLatin1String(StartStateFileName)));
        QVERIFY(!test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuSolve")->isEnabled());
    }

    // A manager that dies without its marker must not leave the main
    // program polling for ever, nor its workers searching for nobody.
    void managerGoneWithoutAnswer()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        const QString worker = siblingProgram(QStringLiteral("varnex_mt"));
        // The workers start their search late, so that none can answer
        // before they are held, however busy the machine is.
        solveWithWorkerDelay(s, 3000);
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        // Held so that they outlive the manager; the manager is held in the
        // same pass over the processes, since it takes an answer the moment
        // it is there.
        const int held = holdRun(worker, siblingProgram(QStringLiteral("varnex_mg")));
        signalProgram(siblingProgram(QStringLiteral("varnex_mg")));
        QTRY_VERIFY_WITH_TIMEOUT(!test::find<QTimer>(s, "tmrSolution")->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QVERIFY(app.messages().front().text.contains(QStringLiteral("ended without an answer")));
        QVERIFY(!s.doc.busy());
        QVERIFY(test::item(s, "mnuSolve")->isEnabled());

        // Released, the workers end as they were told, without answering.
        signalProgram(worker, SIGCONT);
        QTRY_COMPARE_WITH_TIMEOUT(signalProgram(worker, 0), 0, 10000);
        QVERIFY2(held > 0, "no worker was left to hold");
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // A temporary folder refused while the workers search: the run is given
    // up, and its manager with it, which would otherwise poll for ever.
    void folderRefusedWhileWaiting()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        const QString manager = siblingProgram(QStringLiteral("varnex_mg"));
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        // Held, so that it cannot answer first; ended in any case.
        QCOMPARE(signalProgram(manager, SIGSTOP), 1);
        const auto endManager = qScopeGuard([&manager] { signalProgram(manager); });
        // Without TEMP the folder is varnex-<uid> of the system's temporary
        // folder, refused here because it is a plain file.
        const QDir system(QDir(app.workDir()).filePath(QStringLiteral("system-tmp")));
        QVERIFY(system.mkpath(QStringLiteral(".")));
        QVERIFY(createEmptyFile(system.filePath(QStringLiteral("varnex-%1").arg(::getuid()))));
        const QByteArray temp = qgetenv("TEMP");
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] {
            qputenv("TEMP", temp);
            if (tmpdir.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmpdir);
        });
        qunsetenv("TEMP");
        qputenv("TMPDIR", system.path().toLocal8Bit());
        QVERIFY(tempFolder().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!test::find<QTimer>(s, "tmrSolution")->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the answer of the workers cannot be read")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!s.doc.busy());
        QTRY_COMPARE_WITH_TIMEOUT(signalProgram(manager, 0), 0, 10000);
    }

    // The program ending while it waits for the workers ends their run too.
    void endingTheProgramEndsTheRun()
    {
        const QString worker = siblingProgram(QStringLiteral("varnex_mt"));
        const QString manager = siblingProgram(QStringLiteral("varnex_mg"));
        const auto endAll = qScopeGuard([&] {
            signalProgram(manager);
            signalProgram(worker);
        });
        {
            GuiApp app;
            startMultiTask(app, false);
            test::item(app.s(), "mnuSolve")->trigger();
            QVERIFY(test::find<QTimer>(app.s(), "tmrSolution")->isActive());
            // Held, so that the run is still going when the program ends.
            signalProgram(worker, SIGSTOP);
            QCOMPARE(signalProgram(manager, SIGSTOP), 1);
        }
        signalProgram(worker, SIGCONT);
        QTRY_COMPARE_WITH_TIMEOUT(signalProgram(manager, 0), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(signalProgram(worker, 0), 0, 10000);
    }

    // A worker that ends without its marker keeps the manager waiting; once
    // every worker has ended the main program stops waiting.
    void workersGoneWithoutAnswer()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        // A mark problem no worker accepts (no rows): each ends at once with
        // a message and without its marker.
        SearchProblem problem;
        problem.mode = QLatin1Char('E');
        problem.markCount = 2;
        QVERIFY(s.workers->launch(problem));
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!test::find<QTimer>(s, "tmrSolution")->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QVERIFY2(app.messages().front().text.contains(QStringLiteral("a worker ended without an answer")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!s.doc.busy());
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
        // The manager was ended with the run.
        QTest::qWait(300);
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // Cancel while the workers search changes nothing the user sees: the
    // menus, the history, the list and the step label stay as they are, the
    // indicator keeps moving, no message comes; the answer of the workers is
    // then taken over as without Cancel.
    void cancelWhileWaitingChangesNothingSeen()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        FrmCube &f = *s.frmCube;
        auto menuStates = [&f] {
            QStringList states;
            for (const QAction *a : f.findChildren<QAction *>())
                if (!a->objectName().isEmpty())
                    states << QStringLiteral("%1=%2%3").arg(a->objectName()).arg(a->isEnabled()).arg(a->isChecked());
            states.sort();
            return states;
        };
        // The workers start late, so that the run is surely still waited
        // for when Cancel comes.
        solveWithWorkerDelay(s, 2000);
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QTest::qWait(120);
        const QStringList menus = menuStates();
        const QString step = test::find<QLabel>(s, "lblStep")->text();
        const QStringList list = test::listLines(s);
        const int count = s.history.HistoryCount, floor = s.history.HistoryFloor;
        const bool netEnabled = s.frmVarnex->pic2D->isEnabled();

        test::item(s, "mnuCancel")->trigger();
        const QPoint at = test::find<ShapeControl>(s, "shaTimer")->pos();
        QTest::qWait(300);
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QVERIFY(test::find<QTimer>(s, "tmrWaiting")->isActive());
        QVERIFY(!test::find<ShapeControl>(s, "shaTimer")->isHidden() && !test::find<QLabel>(s, "lblTimer")->isHidden());
        QVERIFY(test::find<ShapeControl>(s, "shaTimer")->pos() != at);
        QCOMPARE(menuStates(), menus);
        QCOMPARE(test::find<QLabel>(s, "lblStep")->text(), step);
        QCOMPARE(test::listLines(s), list);
        QCOMPARE(int(s.history.HistoryCount), count);
        QCOMPARE(int(s.history.HistoryFloor), floor);
        QCOMPARE(s.frmVarnex->pic2D->isEnabled(), netEnabled);
        QVERIFY(s.doc.busy());
        QVERIFY(app.messages().empty());

        // The answer is the first worker's to finish: at home every branch
        // has one of four turns, but a branch may report a longer one first.
        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("^the solution was detected\r\n\\(steps=(\\d+)\\)"))
                .match(app.messages().front().text);
        QVERIFY2(found.hasMatch(), qPrintable(app.messages().front().text));
        QVERIFY(found.captured(1).toInt() >= 4);
        QCOMPARE(int(s.history.HistoryCount), found.captured(1).toInt());
        QVERIFY(test::find<ShapeControl>(s, "shaTimer")->isHidden());
        QVERIFY(!s.doc.busy());
    }

    // The elapsed time of a worker run counts the indicator's 50 ms ticks
    // from the launch, not the clock: time in which the program could not
    // serve its timers is not counted.
    void elapsedTimeCountsTheTicksSinceTheLaunch()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        QCOMPARE(test::find<QTimer>(s, "tmrWaiting")->interval(), 50);
        int ticks = 0;
        connect(test::find<QTimer>(s, "tmrWaiting"), &QTimer::timeout, this, [&ticks] { ++ticks; });
        s.state.SearchElapsed = 100;   // left by an earlier search
        QElapsedTimer clock;
        clock.start();
        solveWithWorkerDelay(s, 2500);
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        // Busy elsewhere for 1.5 s: at most one tick comes of it.
        QThread::msleep(1500);
        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        const qint64 wallMs = clock.elapsed();
        float elapsed = 0;
        for (int i = 0; i < ticks; ++i)
            elapsed += 0.05f;
        qInfo("worker run: %d ticks, %lld ms on the clock", ticks, wallMs);
        QVERIFY2(app.messages().front().text.endsWith(
                     QStringLiteral("(elapsed[sec]=%1)").arg(static_cast<long long>(std::floor(elapsed)))),
                 qPrintable(app.messages().front().text));
        QVERIFY(ticks > 0);
        QVERIFY2(qint64(ticks) * 50 <= wallMs - 1000, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(wallMs)));
    }

    // MT(x2) unchecked between the launch and the answer: the clean-up goes
    // by the check mark as it is then and deletes the files of workers 1 to
    // 9 only.
    void uncheckingX2BeforeTheAnswerCleansWorkersOneToNine()
    {
        GuiApp app;
        startMultiTask(app, true);
        Session &s = app.s();
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        const QDir temp(app.tempDir());
        // What an 18-way run leaves at its answer.
        Answer answer;
        answer.mode = QLatin1Char('S');
        answer.count = 1;
        answer.path[1] = {1, -1, 1};
        for (int n = 1; n <= 18; ++n) {
            QVERIFY(writeFileAtomically(temp.filePath(workerAnswerFileName(n)), answerFileBytes(answer)));
            QVERIFY(createEmptyFile(temp.filePath(workerMarkerName(n))));
        }
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(StartStateFileName)), "start"));
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(TargetFileName)), "target"));
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(FinalAnswerFileName)), answerFileBytes(answer)));
        QVERIFY(createEmptyFile(temp.filePath(QLatin1String(FinalMarkerName))));
        setChecked(test::item(s, "mnuX2"), false);
        test::find<QTimer>(s, "tmrSolution")->start();
        QTRY_VERIFY_WITH_TIMEOUT(!test::find<QTimer>(s, "tmrSolution")->isActive(), 5000);
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=1)")),
                 qPrintable(app.messages().front().text));
        QStringList expected;
        for (int n = 10; n <= 18; ++n)
            expected << workerAnswerFileName(n) << workerMarkerName(n);
        expected.sort();
        QStringList left = protocolFilesLeft(app.tempDir());
        left.sort();
        QCOMPARE(left, expected);
    }

    // Markers and answers of an earlier run are deleted by the main program
    // before its workers start; otherwise the manager, which looks at once,
    // or the main program's first check would take the stale answer (one
    // turn here, where the puzzle at home needs four).
    void staleFilesOfAnEarlierRunAreNotTaken_data()
    {
        QTest::addColumn<bool>("x2");
        QTest::newRow("9 workers") << false;
        QTest::newRow("18 workers") << true;
    }

    void staleFilesOfAnEarlierRunAreNotTaken()
    {
        QFETCH(bool, x2);
        GuiApp app;
        startMultiTask(app, x2);
        Session &s = app.s();
        const QDir temp(app.tempDir());
        Answer stale;
        stale.mode = QLatin1Char('S');
        stale.count = 1;
        stale.path[1] = {1, -1, 1};
        for (int n = 1; n <= 18; ++n) {
            QVERIFY(writeFileAtomically(temp.filePath(workerAnswerFileName(n)), answerFileBytes(stale)));
            QVERIFY(createEmptyFile(temp.filePath(workerMarkerName(n))));
        }
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(FinalAnswerFileName)), answerFileBytes(stale)));
        QVERIFY(createEmptyFile(temp.filePath(QLatin1String(FinalMarkerName))));
        test::item(s, "mnuSolve")->trigger();
        QVERIFY(test::find<QTimer>(s, "tmrSolution")->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=4)")),
                 qPrintable(app.messages().front().text));
        QCOMPARE(int(s.history.HistoryCount), 4);
    }

    // A final answer that cannot be used is reported, not taken over.
    void damagedFinalAnswer()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        s.doc.holdBusySet();
        s.doc.setBusy(true);
        const QDir temp(app.tempDir());
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(FinalAnswerFileName)), "\"S\",3\r\n1,0,1\r\n"));
        QVERIFY(createEmptyFile(temp.filePath(QLatin1String(FinalMarkerName))));
        QVERIFY(createEmptyFile(temp.filePath(workerMarkerName(9))));
        test::find<QTimer>(s, "tmrSolution")->start();
        QTRY_VERIFY_WITH_TIMEOUT(!test::find<QTimer>(s, "tmrSolution")->isActive(), 5000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QCOMPARE(int(s.history.HistoryCount), 0);
        QVERIFY(!s.doc.busy());
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }
};

QTEST_MAIN(TestWorkerRun)
#include "tst_workerrun.moc"
