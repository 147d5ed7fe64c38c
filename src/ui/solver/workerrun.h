#pragma once
// A search handed to worker processes: the launch and the answer poll.

#include "protocol/folderwatch.h"
#include "solver/search.h"

#include <QChar>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

namespace varnex {

struct Session;

// What a worker run needs to know of the problem.
struct SearchProblem {
    QChar mode;                 // 'S', 'M' or 'E'
    FaceletTable start{};       // 'S': the home state (depth 1 of SolveFacelets)
    FaceletTable target{};      // 'S': SolveTarget
    MarkTable marks{};          // 'M', 'E': MarkTarget
    int markCount = 0;          // 'M', 'E'

    // Solve ('S') from the home state `start` to `target`.
    static SearchProblem forSolve(const FaceletTable &start, const FaceletTable &target)
    {
        SearchProblem p;
        p.mode = QChar('S');
        p.start = start;
        p.target = target;
        return p;
    }
    // Move ('M') or Exchange ('E') of the first `count` marks of `marks`.
    static SearchProblem forMarks(QChar mode, const MarkTable &marks, int count)
    {
        SearchProblem p;
        p.mode = mode;
        p.marks = marks;
        p.markCount = count;
        return p;
    }
};

class WorkerRun : public QObject {
    Q_OBJECT
public:
    // Connects tmrSolution. Its interval is 5000 ms, or the test hook
    // VARNEX_TEST_POLL_MS when set.
    explicit WorkerRun(Session &session, QObject *parent = nullptr);
    // A run still waited for when the program ends is ended with it: nobody
    // would read its answer, and its processes would search on for nobody.
    ~WorkerRun() override;

    // Writes the problem files, deletes old markers, watches the temporary
    // folder, starts 18 (MT(x2)) or 9 workers and the manager, starts
    // tmrSolution. False, after a message, when the run cannot start;
    // nothing is left running then.
    // While the brondel of the run before is still ending that run's
    // workers, all of this is deferred (without holding up the window)
    // until it has ended, for at most BrondelWaitMs: true then, and a
    // deferred launch that fails ends the search (abandonWorkerRun).
    bool launch(const SearchProblem &problem);
    // True while a launch waits for the brondel of the run before.
    bool launchDeferred() const { return m_deferred.has_value(); }
    // True while a launched run is waited for (tmrSolution runs).
    bool polling() const { return tmrSolution->isActive(); }

public slots:
    // Every 5000 ms: when the final marker exists, reads the answer, hands
    // it to SolverCommands and deletes the run's files. A run that can no
    // longer answer ends the wait with a message: the manager has ended
    // without its final marker, or every worker has ended and the manager
    // still has no answer a few polls later (a worker failed).
    // The same check also runs whenever the temporary folder changes while
    // the run is waited for, so that an answer is taken at once; it never
    // runs inside itself.
    void tmrSolution_Timer();

private:
    bool launchNow(const SearchProblem &problem);
    // Every 10 ms while a launch is deferred.
    void brondelWait_Timer();
    bool refuseLaunch(const QString &text, const QString &folder);
    void abandon(const QString &text, const QString &folder);
    void deleteRunFiles(const QString &folder);
    bool anyWorkerRunning() const;
    void stopWaiting();

    Session &s;
    // The answer poll: every 5000 ms (VARNEX_TEST_POLL_MS) from launch to answer.
    QTimer *tmrSolution;
    // The manager of the run being waited for, to notice when it is gone.
    qint64 m_managerPid = 0;
    QString m_managerProgram;
    // The workers of the run (also those a failing launch must end).
    std::vector<qint64> m_startedWorkers;
    QString m_workerProgram;
    // Since when every worker has ended without a final answer (invalid
    // while some still run).
    QElapsedTimer m_workersGone;
    // Changes of the run's temporary folder, between launch and answer.
    FolderWatch m_watch;
    bool m_checking = false;
    // A launch waiting for the brondel of the run before, and since when.
    std::optional<SearchProblem> m_deferred;
    QTimer m_brondelWait;
    QElapsedTimer m_brondelSince;
};

} // namespace varnex
