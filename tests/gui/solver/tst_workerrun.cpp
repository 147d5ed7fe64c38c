// Searches handed to the real worker and manager programs: the launch, the
// answer poll and the runs that cannot answer.
#include "guitest.h"

#include "app/ui/frmcube.h"
#include "common/paths.h"
#include "protocol/processes.h"
#include "protocol/protocol.h"
#include "solver/ui/workerrun.h"
#include "app/ui/session.h"
#include "turn/rotationjudge.h"
#include "turn/ui/frmvarnex.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>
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
    setChecked(app.s().frmCube->mnuMultiTask, true);
    setChecked(app.s().frmCube->mnuX2, x2);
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
        s.frmCube->mnuSolve->trigger();
        QVERIFY(s.frmCube->tmrSolution->isActive());
        QCOMPARE(s.state.BusyFlag, int16_t(1));
        QVERIFY(QFile::exists(QDir(app.tempDir()).filePath(QLatin1String(StartStateFileName))));

        QTRY_VERIFY_WITH_TIMEOUT(!app.messages().empty(), 60000);
        QCOMPARE(app.messages().front().title, QStringLiteral("information"));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the solution was detected\r\n(steps=4)")),
                 qPrintable(app.messages().front().text));
        QVERIFY(!s.frmCube->tmrSolution->isActive());
        QCOMPARE(s.state.BusyFlag, int16_t(0));
        QCOMPARE(int(s.history.HistoryCount), 4);
        QVERIFY(s.frmCube->mnuSolve->isEnabled());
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
        s.frmCube->mnuMove->setEnabled(true);
        s.frmCube->mnuMove->trigger();
        QVERIFY(s.frmCube->tmrSolution->isActive());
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
        s.frmCube->mnuSolve->trigger();
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QCOMPARE(app.messages().front().icon, MessageIcon::Critical);
        QVERIFY(app.messages().front().text.contains(QLatin1String(StartStateFileName)));
        QVERIFY(!s.frmCube->tmrSolution->isActive());
        QCOMPARE(s.state.BusyFlag, int16_t(0));
        QVERIFY(s.frmCube->mnuSolve->isEnabled());
    }

    // A manager that dies without its marker must not leave the main
    // program polling for ever, nor its workers searching for nobody.
    void managerGoneWithoutAnswer()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        const QString worker = siblingProgram(QStringLiteral("varnex_mt"));
        s.frmCube->mnuSolve->trigger();
        QVERIFY(s.frmCube->tmrSolution->isActive());
        // Held before they can answer, so that they outlive the manager.
        const int held = signalProgram(worker, SIGSTOP);
        signalProgram(siblingProgram(QStringLiteral("varnex_mg")));
        QTRY_VERIFY_WITH_TIMEOUT(!s.frmCube->tmrSolution->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QVERIFY(app.messages().front().text.contains(QStringLiteral("ended without an answer")));
        QCOMPARE(s.state.BusyFlag, int16_t(0));
        QVERIFY(s.frmCube->mnuSolve->isEnabled());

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
        s.frmCube->mnuSolve->trigger();
        QVERIFY(s.frmCube->tmrSolution->isActive());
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
        QTRY_VERIFY_WITH_TIMEOUT(!s.frmCube->tmrSolution->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QVERIFY2(app.messages().front().text.startsWith(QStringLiteral("the answer of the workers cannot be read")),
                 qPrintable(app.messages().front().text));
        QCOMPARE(s.state.BusyFlag, int16_t(0));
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
            app.s().frmCube->mnuSolve->trigger();
            QVERIFY(app.s().frmCube->tmrSolution->isActive());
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
        s.frmCube->disableBusySet();
        s.state.BusyFlag = 1;
        // A mark problem no worker accepts (no rows): each ends at once with
        // a message and without its marker.
        SearchProblem problem;
        problem.mode = QLatin1Char('E');
        problem.markCount = 2;
        QVERIFY(s.workers->launch(problem));
        QVERIFY(s.frmCube->tmrSolution->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!s.frmCube->tmrSolution->isActive(), 20000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QVERIFY2(app.messages().front().text.contains(QStringLiteral("a worker ended without an answer")),
                 qPrintable(app.messages().front().text));
        QCOMPARE(s.state.BusyFlag, int16_t(0));
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
        // The manager was ended with the run.
        QTest::qWait(300);
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }

    // A final answer that cannot be used is reported, not taken over.
    void damagedFinalAnswer()
    {
        GuiApp app;
        startMultiTask(app, false);
        Session &s = app.s();
        s.frmCube->disableBusySet();
        s.state.BusyFlag = 1;
        const QDir temp(app.tempDir());
        QVERIFY(writeFileAtomically(temp.filePath(QLatin1String(FinalAnswerFileName)), "\"S\",3\r\n1,0,1\r\n"));
        QVERIFY(createEmptyFile(temp.filePath(QLatin1String(FinalMarkerName))));
        QVERIFY(createEmptyFile(temp.filePath(workerMarkerName(9))));
        s.frmCube->tmrSolution->start();
        QTRY_VERIFY_WITH_TIMEOUT(!s.frmCube->tmrSolution->isActive(), 5000);
        QCOMPARE(app.messages().size(), size_t(1));
        QCOMPARE(app.messages().front().title, QStringLiteral("error"));
        QCOMPARE(int(s.history.HistoryCount), 0);
        QCOMPARE(s.state.BusyFlag, int16_t(0));
        QCOMPARE(protocolFilesLeft(app.tempDir()), QStringList());
    }
};

QTEST_MAIN(TestWorkerRun)
#include "tst_workerrun.moc"
