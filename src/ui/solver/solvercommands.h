#pragma once
// Solve, Move, Exchange, Cancel and Solution: the searches run from the
// main window, with the waiting indicator and the busy state they share.

#include "solver/knowledge.h"
#include "solver/search.h"

#include <QChar>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace varnex {

struct Session;
struct SearchProblem;
class WaitingIndicator;

class SolverCommands : public QObject {
    Q_OBJECT
public:
    explicit SolverCommands(Session &session, QObject *parent = nullptr);
    // A search still running is told to stop.
    ~SolverCommands() override;

    // Asks the search running now (if any) to stop, without waiting for it:
    // its answer then comes back as cancelled.
    void cancelSearch();
    // True while a search of this window runs on the search thread.
    bool searchRunning() const { return m_searchRunning; }
    // Test hook: while held, every search waits at its first cancel probe
    // until it is released or cancelled.
    static void holdSearches(bool held);

    // Places the waiting indicator at a random start.
    void waitingtimerset();
    // An answer that arrived from the workers (answer poll, after reading
    // the final answer file): shows it, loads the history and the list,
    // stores "M"/"E" answers, clears marks if ClearMark, restores the menus.
    void finishWorkerAnswer(QChar mode, int n, const SolutionPathTable &path);
    // Hands a search to the worker processes, the one way every worker run
    // starts: a run that cannot start ends the search (abandonWorkerRun);
    // the keyboard goes back to pic3D either way.
    void launchWorkerRun(const SearchProblem &problem);
    // A worker run that cannot answer (a program that did not start, an
    // unreadable answer): stops the indicator, restores the menus.
    void abandonWorkerRun();

    // The knowledge base as the commands use it: command "R" looks the
    // current marks up (returns the stored length, 0 when absent, and fills
    // SolutionPath on a hit); "C" stores SolutionPath columns 1..count under
    // the current marks unless they are known (returns count). Mode "M" or
    // "E"; anything else is the internal error "knowledge_search".
    int knowledge(const QString &command, const QString &mode, int count);
    // The key of the marks the net view shows now, for mode 1 (Move) or 2
    // (Exchange).
    KnowledgeKey knowledgeKey(int mode) const;

    // The tables of the last search.
    SolutionPathTable SolutionPath{};
    FaceletTable SolveTarget{};
    MarkTable MarkTarget{};
    int MarkCount = 0;

    // The waiting indicator over the picture while a search runs.
    WaitingIndicator &waiting() { return *m_waiting; }

public slots:
    void mnuSolve_Click();
    // Defined in fullsolvecommand.cpp.
    void mnuFullSolve_Click();
    // Defined in optimalsolvecommand.cpp.
    void mnuOptimalSolve_Click();
    // Environment > Metric (0 Turns, 1 Quarter turns, 2 Face turns).
    void mnuMetric_Click(int index);
    void mnuClearTables_Click();
    void mnuCancel_Click();
    void mnuMove_Click();
    void mnuExchange_Click();
    void mnuSolution_Click();
    void tmrWaiting_Timer();

private:
    // Move (mode 1) and Exchange (mode 2).
    void markCommand(int mode);
    // The common start of every search command.
    void beginSearch();
    // The start of a search of the whole cube (Full Solve, OptimalSolve):
    // false, with nothing done, while a turn plays; otherwise beginSearch()
    // with the waiting indicator shown.
    bool startSearch();
    // What a search gives back to the window thread.
    struct SearchOutcome {
        int n = 0;
        SolutionPathTable path{};           // Solve, Move, Exchange
        std::vector<TurnTriple> turns;      // Full Solve, OptimalSolve
        int length = 0;                     // Full Solve, OptimalSolve: in the metric asked for
        bool proven = false;                // OptimalSolve: no shorter answer exists
        int bound = 0;                      // OptimalSolve: every shorter answer ruled out
    };
    using SearchWork = std::function<SearchOutcome(const CancelProbe &)>;
    // Runs `work` on the search thread; it works on the values it captured
    // and asks the probe for Cancel. `done` then gets its outcome on the
    // window thread, from the event loop. `cancel`, when given, is the flag
    // Cancel sets (for a search that looks at a flag of its own).
    void runSearch(SearchWork work, std::function<void(const SearchOutcome &)> done,
                   std::shared_ptr<std::atomic<bool>> cancel = {});
    // The end of Full Solve once its answer (or none) is known.
    void finishFullSolve(int n, const std::vector<TurnTriple> &turns, int metric, int length);
    // OptimalSolve: the progress line beside the waiting indicator (search
    // `serial` only; a late report of an earlier search is dropped), and
    // the end once its answer (or none) is known. `metric` is a SolveMetric;
    // `note`, when not empty, one more line of the message.
    void showOptimalProgress(int serial, int bound, int best, uint64_t nodes, double seconds);
    void finishOptimalSolve(const SearchOutcome &o, int metric, bool asked, const QString &note);
    // The end of Move and Exchange once the answer (or none) is known.
    void finishMarkCommand(int n, bool known, bool shortest, const QString &letter);
    // History rows 1..n, the step label, the list and the found message.
    void showSolveAnswer(int n);
    // The same from the history rows (home to the current state) and the
    // turns to make that the list shows; `extra` as for showFound.
    void showSolveAnswer(std::span<const TurnTriple> rows, std::span<const TurnTriple> toMake,
                         const QString &extra = {});
    void showMarkAnswer(int n);
    // `extra`, when not empty, is one more line before the elapsed time.
    void showFound(int n, const QString &extra = {});
    void showNotFound();

    Session &s;
    QThreadPool m_searchThread;
    WaitingIndicator *m_waiting = nullptr;
    // The cancel request of the search running now (each search has its own).
    std::shared_ptr<std::atomic<bool>> m_cancel;
    bool m_searchRunning = false;
    // OptimalSolve's progress: the number of the search the line shows and
    // the figures of its last report.
    int m_optimalSerial = 0;
    bool m_optimalRunning = false;
    uint64_t m_optimalNodes = 0;
    double m_optimalSeconds = 0;
    double m_optimalRate = 0;
};

} // namespace varnex
