#include "ui/solver/workerrun.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "options/preferences.h"
#include "common/messages.h"
#include "common/paths.h"
#include "protocol/processes.h"
#include "protocol/protocol.h"
#include "ui/solver/solvercommands.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QScopedValueRollback>

namespace varnex {

namespace {

// Poll intervals allowed to the manager, after the last worker has ended, to
// find the markers and write the final answer. Counted in time, not in
// checks: the folder's changes run the check far more often than the poll.
constexpr int ManagerGracePolls = 3;

// How long a launch waits for the brondel of the run before to end.
constexpr int BrondelWaitMs = 3000;

Variant chosenVariant(const Session &s)
{
    return s.prefs->x2() ? Variant::Eighteen : Variant::Nine;
}

void showError(const QString &text)
{
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
}

} // namespace

WorkerRun::WorkerRun(Session &session, QObject *parent)
    : QObject(parent), s(session), tmrSolution(new QTimer(this))
{
    tmrSolution->setObjectName(QStringLiteral("tmrSolution"));
    tmrSolution->setInterval(pollIntervalMs());
    connect(tmrSolution, &QTimer::timeout, this, &WorkerRun::tmrSolution_Timer);
    m_brondelWait.setInterval(10);
    connect(&m_brondelWait, &QTimer::timeout, this, &WorkerRun::brondelWait_Timer);
    connect(&m_watch, &FolderWatch::check, this, [this] {
        if (tmrSolution->isActive())
            tmrSolution_Timer();
    });
}

WorkerRun::~WorkerRun()
{
    m_watch.stop();
    if (m_managerPid <= 0 && m_startedWorkers.empty())
        return;
    // At once, so that the manager writes no answer after the files are gone.
    endProcess(m_managerPid, m_managerProgram, true);
    for (const qint64 pid : m_startedWorkers)
        endProcess(pid, m_workerProgram);
    const QString folder = tempFolder();
    if (!folder.isEmpty())
        deleteRunFiles(folder);
}

bool WorkerRun::launch(const SearchProblem &problem)
{
    // The brondel of the run before may still be ending that run's workers
    // (the answer is taken the moment it is there); it would end these as
    // well, since they run the same program. It ends within a second: the
    // launch waits for it, and nothing of this run is written before.
    if (programRunning(siblingProgram(QLatin1String(BrondelProgramName)))) {
        m_deferred = problem;
        m_brondelSince.start();
        m_brondelWait.start();
        return true;
    }
    return launchNow(problem);
}

void WorkerRun::brondelWait_Timer()
{
    if (!m_deferred) {
        m_brondelWait.stop();
        return;
    }
    if (programRunning(siblingProgram(QLatin1String(BrondelProgramName))) && m_brondelSince.elapsed() < BrondelWaitMs)
        return;
    m_brondelWait.stop();
    const SearchProblem problem = *m_deferred;
    m_deferred.reset();
    if (!launchNow(problem))
        s.solver->abandonWorkerRun();
}

bool WorkerRun::launchNow(const SearchProblem &problem)
{
    const Variant variant = chosenVariant(s);
    const int k = workerCount(variant);
    m_managerPid = 0;
    m_startedWorkers.clear();
    m_workerProgram = siblingProgram(workerProgramName(variant));
    m_workersGone.invalidate();

    QString error;
    const QString folder = tempFolder(&error);
    if (folder.isEmpty())
        return refuseLaunch(QStringLiteral("the search cannot be handed to the workers:\r\n%1").arg(error), folder);

    const QString worker = siblingProgram(workerProgramName(variant));
    const QString manager = siblingProgram(managerProgramName(variant));
    // Checked before anything starts, so that a missing program does not
    // leave half a run behind. brondel is the manager's, but without it the
    // workers would outlive the run.
    for (const QString &program : {worker, manager, siblingProgram(QLatin1String(BrondelProgramName))}) {
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable())
            return refuseLaunch(QStringLiteral("the program %1 cannot be found").arg(program), folder);
    }

    // 1: the problem files.
    struct File {
        const char *name;
        QByteArray bytes;
    };
    std::vector<File> files;
    if (problem.mode == QLatin1Char('S')) {
        files.push_back({StartStateFileName, startStateFileBytes(SolveDepthMax, problem.start)});
        files.push_back({TargetFileName, targetFileBytes(problem.target)});
    } else {
        files.push_back({MarkFileName, markFileBytes(MarkDepthMax, problem.markCount, problem.marks)});
    }
    for (const File &f : files) {
        const QString path = protocolPath(folder, QLatin1String(f.name));
        if (!writeFileAtomically(path, f.bytes, &error))
            return refuseLaunch(QStringLiteral("cannot write %1:\r\n%2").arg(path, error), folder);
    }

    // 2: markers of an earlier run would announce stale answers.
    QStringList markers;
    for (int n = 1; n <= k; ++n)
        markers << workerMarkerName(n);
    markers << QLatin1String(FinalMarkerName);
    deleteQuietly(folder, markers);

    // Watched before the first worker starts, so that no marker can come
    // unnoticed. Without notification the poll alone finds the answer.
    m_watch.watch(folder);

    // 3: the workers in number order, then the manager.
    for (int n = 1; n <= k; ++n) {
        qint64 pid = 0;
        if (!QProcess::startDetached(worker, workerArguments(variant, problem.mode, n), QString(), &pid))
            return refuseLaunch(QStringLiteral("the program %1 cannot be started").arg(worker), folder);
        m_startedWorkers.push_back(pid);
    }
    m_managerProgram = manager;
    qint64 managerPid = 0;
    if (!QProcess::startDetached(manager, managerArguments(problem.mode), QString(), &managerPid))
        return refuseLaunch(QStringLiteral("the program %1 cannot be started").arg(manager), folder);
    m_managerPid = managerPid;

    // 4.
    tmrSolution->start();
    return true;
}

bool WorkerRun::refuseLaunch(const QString &text, const QString &folder)
{
    m_watch.stop();
    // Workers started before the failure would search for nobody.
    for (const qint64 pid : m_startedWorkers)
        endProcess(pid, m_workerProgram);
    m_startedWorkers.clear();
    m_managerPid = 0;
    if (!folder.isEmpty())
        deleteRunFiles(folder);
    showError(text);
    return false;
}

void WorkerRun::tmrSolution_Timer()
{
    // A message box shown below runs the event loop: no second check then.
    if (m_checking)
        return;
    const QScopedValueRollback<bool> checking(m_checking, true);
    QString error;
    const QString folder = tempFolder(&error);
    if (folder.isEmpty()) {
        abandon(QStringLiteral("the answer of the workers cannot be read:\r\n%1").arg(error), folder);
        s.frmCube->focusPic3D();
        return;
    }
    const QString marker = protocolPath(folder, QLatin1String(FinalMarkerName));
    if (!QFile::exists(marker)) {
        // A manager that has ended without its marker will never answer.
        // The marker is looked for once more: it may have come just now.
        if (m_managerPid > 0 && !processRunsProgram(m_managerPid, m_managerProgram) && !QFile::exists(marker)) {
            abandon(QStringLiteral("the task manager ended without an answer"), folder);
        } else if (m_managerPid > 0 && !anyWorkerRunning()) {
            // A worker that ended without its marker is never counted as
            // finished, and the manager would wait for it for ever. Half an
            // interval of slack, so that the grace ends at a poll, not one
            // poll later because a timer came a little early.
            const qint64 interval = tmrSolution->interval();
            if (!m_workersGone.isValid())
                m_workersGone.start();
            else if (m_workersGone.elapsed() >= ManagerGracePolls * interval - interval / 2)
                abandon(QStringLiteral("a worker ended without an answer; the search was abandoned"), folder);
        }
        s.frmCube->focusPic3D();
        return;
    }

    stopWaiting();
    m_managerPid = 0;
    m_startedWorkers.clear();
    const QString path = protocolPath(folder, QLatin1String(FinalAnswerFileName));
    const auto data = readWholeFile(path);
    QString problem = QStringLiteral("it cannot be read");
    const auto answer = data ? readAnswerFile(*data, &problem) : std::nullopt;
    if (!answer) {
        abandon(QStringLiteral("the answer of the workers is unusable:\r\n%1: %2").arg(path, problem), folder);
    } else {
        s.solver->finishWorkerAnswer(answer->mode, answer->count, answer->path);
        deleteRunFiles(folder);
    }
    s.frmCube->focusPic3D();
}

bool WorkerRun::anyWorkerRunning() const
{
    for (const qint64 pid : m_startedWorkers)
        if (processRunsProgram(pid, m_workerProgram))
            return true;
    return false;
}

void WorkerRun::stopWaiting()
{
    tmrSolution->stop();
    m_watch.stop();
}

void WorkerRun::abandon(const QString &text, const QString &folder)
{
    stopWaiting();
    // At once: a manager asked to end would cancel and write a final answer
    // after this run's files are gone.
    endProcess(m_managerPid, m_managerProgram, true);
    m_managerPid = 0;
    // Without a manager nobody would end the workers still searching, and
    // their answers would come after this run's files are gone.
    for (const qint64 pid : m_startedWorkers)
        endProcess(pid, m_workerProgram);
    m_startedWorkers.clear();
    showError(text);
    s.solver->abandonWorkerRun();
    if (!folder.isEmpty())
        deleteRunFiles(folder);
}

void WorkerRun::deleteRunFiles(const QString &folder)
{
    // The variant chosen now, not at the launch.
    deleteQuietly(folder, answerCleanupNames(workerCount(chosenVariant(s))));
}

} // namespace varnex
