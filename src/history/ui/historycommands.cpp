#include "history/ui/historycommands.h"

#include "app/ui/frmcube.h"
#include "app/ui/inputqueue.h"
#include "app/ui/session.h"

#include <QCoreApplication>

namespace varnex {

HistoryCommands::HistoryCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube &f = *s.frmCube;
    connect(f.mnuBackward, &QAction::triggered, this, &HistoryCommands::mnuBackward_Click);
    connect(f.mnuReturn, &QAction::triggered, this, &HistoryCommands::mnuReturn_Click);
    connect(f.cmdBackward, &QPushButton::clicked, this, &HistoryCommands::cmdBackward_Click);
    connect(f.cmdReturn, &QPushButton::clicked, this, &HistoryCommands::cmdReturn_Click);
    connect(f.mnuForward, &QAction::triggered, this, &HistoryCommands::mnuForward_Click);
    connect(f.cmdForward, &QPushButton::clicked, this, &HistoryCommands::cmdForward_Click);
}

void HistoryCommands::backward()
{
    if (s.turning())
        return;
    const TurnHistory &h = s.history;
    if (h.HistoryFloor >= h.HistoryCount)
        return;
    FrmCube &f = *s.frmCube;
    s.clearSolutionList();
    TurnTriple undo = h.MoveHistory[h.HistoryCount];
    undo.direction = int16_t(-undo.direction);
    s.turnSequence(undo);
    TurnTriple taken;
    s.doc.takeBack(taken);
    if (h.HistoryCount == h.HistoryFloor) {
        f.mnuReturn->setEnabled(false);
        f.mnuBackward->setEnabled(false);
        f.mnuSolution->setEnabled(true);
    }
}

void HistoryCommands::forward()
{
    // Like a turn of the user's own: not while a turn animates or a search,
    // macro or playback holds the puzzle.
    if (s.turning() || s.doc.busy() || s.doc.busySetHeld())
        return;
    TurnTriple turn;
    if (!s.doc.redo(turn))
        return;
    FrmCube &f = *s.frmCube;
    f.mnuSolution->setEnabled(false);
    s.clearSolutionList();
    s.turnSequence(turn);
    f.mnuReturn->setEnabled(true);
    f.mnuBackward->setEnabled(true);
}

void HistoryCommands::mnuBackward_Click()
{
    // Pressed while a turn animates: carried out once it has ended.
    if (!(s.input && s.input->keep({InputQueue::Source::Backward})))
        backward();
    s.frmCube->focusPic3D();
}

void HistoryCommands::mnuReturn_Click()
{
    if (!s.turning()) {
        // Input kept meanwhile waits for the whole of Return.
        const InputQueue::Hold hold(s.input);
        // Handlers run during the yields may add turns (undone as well) or
        // animate one, in which case that step does nothing and is retried.
        // Cancel stops it after the turn being undone.
        s.state.CancelFlag = 0;
        while (s.history.HistoryFloor < s.history.HistoryCount && s.state.CancelFlag == 0) {
            QCoreApplication::processEvents();
            backward();
        }
    }
    s.frmCube->focusPic3D();
}

void HistoryCommands::mnuForward_Click()
{
    forward();
    s.frmCube->focusPic3D();
}

void HistoryCommands::cmdForward_Click()
{
    if (s.frmCube->mnuForward->isEnabled())
        mnuForward_Click();
    else
        s.frmCube->focusPic3D();
}

void HistoryCommands::cmdBackward_Click()
{
    // While a turn animates Backward may still be disabled: the turn that
    // enables it has not ended yet. The press waits for it.
    if (s.input && s.input->keep({InputQueue::Source::Backward}))
        s.frmCube->focusPic3D();
    else if (s.frmCube->mnuBackward->isEnabled())
        mnuBackward_Click();
    else
        s.frmCube->focusPic3D();
}

void HistoryCommands::cmdReturn_Click()
{
    if (s.frmCube->mnuReturn->isEnabled())
        mnuReturn_Click();
    else
        s.frmCube->focusPic3D();
}

} // namespace varnex
