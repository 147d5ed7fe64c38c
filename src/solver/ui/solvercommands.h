#pragma once
// Solve, Move, Exchange, Cancel and Solution: the searches run from the
// main window, with the waiting indicator and the busy state they share.

#include "solver/search.h"

#include <QChar>
#include <QObject>

namespace varnex {

struct Session;

class SolverCommands : public QObject {
    Q_OBJECT
public:
    explicit SolverCommands(Session &session, QObject *parent = nullptr);

    // Places the waiting indicator at a random start.
    void waitingtimerset();
    // An answer that arrived from the workers (answer poll, after reading
    // the final answer file): shows it, loads the history and the list,
    // stores "M"/"E" answers, clears marks if ClearMark, restores the menus.
    void finishWorkerAnswer(QChar mode, int n, const SolutionPathTable &path);
    // A worker run that cannot answer (a program that did not start, an
    // unreadable answer): stops the indicator, restores the menus.
    void abandonWorkerRun();

public slots:
    void mnuSolve_Click();
    void mnuCancel_Click();
    void mnuMove_Click();
    void mnuExchange_Click();
    void mnuSolution_Click();
    void tmrWaiting_Timer();

private:
    Session &s;
};

} // namespace varnex
