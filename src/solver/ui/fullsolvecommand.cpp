// Full Solve: the way home from any position, found in the main program.

#include "app/ui/frmcube.h"
#include "app/ui/session.h"
#include "common/messages.h"
#include "solver/fullsolve.h"
#include "solver/ui/solvercommands.h"

#include <vector>

namespace varnex {

void SolverCommands::mnuFullSolve_Click()
{
    if (s.turning())
        return;
    beginSearch();
    startIndicator();

    // The first run after start-up may wait for the search tables; Cancel
    // ends that wait too.
    const PolygonTable poly = s.model.POLY0;
    runSearch(
        [poly](const CancelProbe &probe) {
            SearchOutcome o;
            o.n = fullSolve(poly, o.turns, probe);
            return o;
        },
        [this](const SearchOutcome &o) { finishFullSolve(o.n, o.turns); });
}

void SolverCommands::finishFullSolve(int n, const std::vector<TurnTriple> &turns)
{
    stopIndicator();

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
        showSolveAnswer(rows, std::span<const TurnTriple>(turns.data(), n));
    }

    s.doc.setBusy(false);
    s.doc.releaseBusySet();
    s.frmCube->focusPic3D();
}

} // namespace varnex
