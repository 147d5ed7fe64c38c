// Full Solve: the way home from any position, found in the main program.

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "solver/fullsolve.h"
#include "ui/solver/solvercommands.h"
#include "ui/solver/waitingindicator.h"

#include <vector>

namespace varnex {

void SolverCommands::mnuFullSolve_Click()
{
    if (!startSearch())
        return;

    // The first run after start-up may wait for the search tables; Cancel
    // ends that wait too. The metric is the one chosen when the command
    // starts.
    const PolygonTable poly = s.model.POLY0;
    FullSolveOptions options;
    const SolverMetric chosen = s.prefs ? s.prefs->solverMetric() : SolverMetric::Turns;
    options.metric = chosen == SolverMetric::QuarterTurns ? SolveMetric::QuarterTurns
                   : chosen == SolverMetric::FaceTurns    ? SolveMetric::FaceTurns
                                                          : SolveMetric::Turns;
    runSearch(
        [poly, options](const CancelProbe &probe) {
            SearchOutcome o;
            FullSolveResult r = fullSolveModel(poly, options, probe);
            o.n = r.status;
            o.turns = std::move(r.turns);
            o.length = r.length;
            return o;
        },
        [this, metric = int(options.metric)](const SearchOutcome &o) { finishFullSolve(o.n, o.turns, metric, o.length); });
}

void SolverCommands::mnuMetric_Click(int index)
{
    if (s.prefs && index >= 0 && index < 3)
        s.prefs->setSolverMetric(SolverMetric(index));
}

void SolverCommands::mnuClearTables_Click()
{
    if (clearFullSolveTableFiles())
        showMessage(MessageIcon::Information, QStringLiteral("information"),
                    QStringLiteral("the solver tables were removed"));
    else
        showMessage(MessageIcon::Critical, QStringLiteral("error"),
                    QStringLiteral("the solver tables could not be removed"));
    s.frmCube->focusPic3D();
}

void SolverCommands::finishFullSolve(int n, const std::vector<TurnTriple> &turns, int metric, int length)
{
    m_waiting->stop();

    if (n == FullSolveImpossible) {
        showMessage(MessageIcon::Critical, QStringLiteral("error"), QStringLiteral("this arrangement cannot be solved"));
    } else if (n == 0) {
        showFound(0);
    } else if (n > 0 && n != SearchCancelled) {
        // The history reads as if the turns undoing the answer had been made
        // from home; the list shows the answer itself.
        std::vector<TurnTriple> rows(n);
        for (int i = 0; i < n; ++i)
            rows[n - 1 - i] = undoTurn(turns[i]);
        // In an outer-face metric the message adds the answer's length in it.
        QString extra;
        if (metric == int(SolveMetric::QuarterTurns))
            extra = QStringLiteral("(quarter turns=%1)").arg(length);
        else if (metric == int(SolveMetric::FaceTurns))
            extra = QStringLiteral("(face turns=%1)").arg(length);
        showSolveAnswer(rows, std::span<const TurnTriple>(turns.data(), n), extra);
    }

    s.doc.setBusy(false);
    s.doc.releaseBusySet();
    s.frmCube->focusPic3D();
}

} // namespace varnex
