// OptimalSolve: the proven-shortest way home in face turns or quarter turns,
// found off the window thread with its progress shown beside the waiting
// indicator.

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "solver/fullsolve.h"
#include "solver/optimal.h"
#include "ui/solver/solvercommands.h"
#include "ui/solver/waitingindicator.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace varnex {

void SolverCommands::mnuOptimalSolve_Click()
{
    if (!startSearch())
        return;

    // MultiTask plays no part: the search shares its work among threads of
    // its own. The metric is the one chosen when the command starts; the
    // program's own turns are answered in face turns (with the centres free
    // the own metric's positions are 24 times as many, and the bounds of
    // the search do not hold for middle-layer turns), as the message says.
    const SolverMetric chosen = s.prefs ? s.prefs->solverMetric() : SolverMetric::Turns;
    const SolveMetric metric = chosen == SolverMetric::QuarterTurns ? SolveMetric::QuarterTurns : SolveMetric::FaceTurns;
    const bool ownAsked = chosen == SolverMetric::Turns;

    // The corner table makes long searches many times faster. It is built
    // (or read from the cache folder) in the background the first time,
    // never waited for: this search uses it only when it is ready now.
    QString note;
    if (startOptimalCornerTable(metric) == CornerTableStart::TooLittleMemory)
        note = QCoreApplication::translate("SolverCommands",
                                           "(the corner table needs %1 MB of free memory, only %2 MB are free:"
                                           " searched without it)")
                   .arg(optimalCornerTableNeededBytes() >> 20)
                   .arg(availableMemoryBytes() >> 20);

    const int serial = ++m_optimalSerial;
    m_optimalRunning = true;
    m_optimalNodes = 0;
    m_optimalSeconds = 0;
    m_optimalRate = 0;

    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const PolygonTable poly = s.model.POLY0;
    runSearch(
        [this, poly, metric, cancel, serial](const CancelProbe &probe) {
            OptimalOptions options;
            options.metric = metric;
            options.cancel = cancel.get();
            // Called on the search thread: the figures go to the window
            // thread by the event loop.
            options.progress = [this, serial, &probe](const OptimalProgress &p) {
                QMetaObject::invokeMethod(
                    this, [this, serial, p] { showOptimalProgress(serial, p.bound, p.bestLength, p.nodes, p.seconds); },
                    Qt::QueuedConnection);
                // Test hook: a held search waits at its first report with
                // an answer known.
                if (p.bestLength > 0)
                    probe();
            };
            const OptimalResult r = optimalSolveModel(poly, options);
            SearchOutcome o;
            o.n = r.status;
            o.turns = r.turns;
            o.length = r.length;
            o.proven = r.proven;
            o.bound = r.bound;
            return o;
        },
        [this, metric, ownAsked, note](const SearchOutcome &o) { finishOptimalSolve(o, int(metric), ownAsked, note); },
        cancel);
}

void SolverCommands::showOptimalProgress(int serial, int bound, int best, uint64_t nodes, double seconds)
{
    if (serial != m_optimalSerial || !m_optimalRunning)
        return;
    // Nodes per second since the report before (the first report counts
    // from the start, the wait for Full Solve's answer included).
    const double dt = seconds - m_optimalSeconds;
    if (dt > 0.05 && nodes >= m_optimalNodes) {
        m_optimalRate = double(nodes - m_optimalNodes) / dt;
        m_optimalNodes = nodes;
        m_optimalSeconds = seconds;
    }
    m_waiting->showLine(QCoreApplication::translate("SolverCommands", "proving %1 · %2 M nodes/s · best %3")
                            .arg(bound)
                            .arg(m_optimalRate / 1e6, 0, 'f', 2)
                            .arg(best > 0 ? QString::number(best) : QStringLiteral("-")));
}

void SolverCommands::finishOptimalSolve(const SearchOutcome &o, int metric, bool ownAsked, const QString &note)
{
    m_optimalRunning = false;
    m_waiting->stop();

    const int n = o.n;
    // The length in the metric searched, whether it is proven, and how the
    // program's own metric was answered.
    QStringList lines;
    lines << QStringLiteral("(%1=%2)")
                 .arg(metric == int(SolveMetric::QuarterTurns) ? QStringLiteral("quarter turns")
                                                               : QStringLiteral("face turns"))
                 .arg(o.length);
    if (o.proven)
        lines << QStringLiteral("(optimal)");
    else if (o.bound > 0)
        lines << QStringLiteral("(not proven optimal: at least %1)").arg(o.bound);
    else
        lines << QStringLiteral("(not proven optimal)");
    if (ownAsked)
        lines << QStringLiteral("(counted in face turns: OptimalSolve does not search middle-layer turns)");
    if (!note.isEmpty())
        lines << note;
    const QString extra = lines.join(QStringLiteral("\r\n"));

    if (n == FullSolveImpossible) {
        showMessage(MessageIcon::Critical, QStringLiteral("error"), QStringLiteral("this arrangement cannot be solved"));
    } else if (n == 0) {
        showFound(0, extra);
    } else if (n > 0 && n != SearchCancelled) {
        // Loaded as Full Solve's answer: the history reads as if the turns
        // undoing the answer had been made from home; the list shows the
        // answer itself.
        std::vector<TurnTriple> rows(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            rows[size_t(n - 1 - i)] = undoTurn(o.turns[size_t(i)]);
        showSolveAnswer(rows, std::span<const TurnTriple>(o.turns.data(), size_t(n)), extra);
    }

    s.doc.setBusy(false);
    s.doc.releaseBusySet();
    s.frmCube->focusPic3D();
}

} // namespace varnex
