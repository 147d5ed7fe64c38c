// Placeholder until the solver commands land; replaced by their own files.
#include "solver/ui/frmsolution.h"
#include "solver/ui/solvercommands.h"
namespace varnex {
// The session is held by reference, so it must outlive this window.
FrmSolution::FrmSolution(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    // The object names set here and on the list are what findChild and style sheet selectors
    // match; they are not shown to the user.
    setObjectName(QStringLiteral("frmSolution"));
    setWindowTitle(QStringLiteral("Solution"));
    // The window is the list's parent, so Qt destroys the list with it and the pointer must not be
    // used after that.
    lstSolution = new QListWidget(this);
    lstSolution->setObjectName(QStringLiteral("lstSolution"));
}
QString FrmSolution::turnLine(int, int, int, bool) { return {}; }
void FrmSolution::showSolveList(const SolutionPathTable &, int) {}
void FrmSolution::showMarkList(const SolutionPathTable &, int) {}
void FrmSolution::lstSolution_DblClick() {}
// Holds the session by reference too, so the session must outlive this object.
SolverCommands::SolverCommands(Session &session, QObject *parent) : QObject(parent), s(session) {}
void SolverCommands::waitingtimerset() {}
void SolverCommands::finishWorkerAnswer(QChar, int, const SolutionPathTable &) {}
void SolverCommands::abandonWorkerRun() {}
void SolverCommands::mnuSolve_Click() {}
void SolverCommands::mnuCancel_Click() {}
void SolverCommands::mnuMove_Click() {}
void SolverCommands::mnuExchange_Click() {}
void SolverCommands::mnuSolution_Click() {}
void SolverCommands::tmrWaiting_Timer() {}
} // namespace varnex
