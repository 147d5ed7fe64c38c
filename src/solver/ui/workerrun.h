#pragma once
// A search handed to worker processes: the launch and the answer poll.

#include "solver/search.h"

#include <QChar>
#include <QObject>

namespace varnex {

struct Session;

// What a worker run needs to know of the problem.
struct SearchProblem {
    QChar mode;                 // 'S', 'M' or 'E'
    FaceletTable start{};       // 'S': the home state (depth 1 of SolveFacelets)
    FaceletTable target{};      // 'S': SolveTarget
    MarkTable marks{};          // 'M', 'E': MarkTarget
    int markCount = 0;          // 'M', 'E'
};

class WorkerRun : public QObject {
    Q_OBJECT
public:
    explicit WorkerRun(Session &session, QObject *parent = nullptr);

    // Writes the problem files, deletes old markers, starts 18 (MT(x2)) or 9
    // workers and the manager, starts tmrSolution. False, after a message,
    // when the run cannot start; nothing is left running then.
    bool launch(const SearchProblem &problem);

public slots:
    // Every 5000 ms: when the final marker exists, reads the answer, hands
    // it to SolverCommands and deletes the run's files.
    void tmrSolution_Timer();

private:
    Session &s;
};

} // namespace varnex
