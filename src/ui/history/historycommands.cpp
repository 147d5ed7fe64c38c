#include "ui/history/historycommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/inputqueue.h"
#include "ui/main/session.h"
#include "ui/turn/turnplayer.h"


namespace varnex {

HistoryCommands::HistoryCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube &f = *s.frmCube;
    f.connectMenuSlots(this);   // mnuBackward_Click, mnuReturn_Click, mnuForward_Click
    connect(f.button(u"cmdBackward"), &QPushButton::clicked, this, &HistoryCommands::cmdBackward_Click);
    connect(f.button(u"cmdReturn"), &QPushButton::clicked, this, &HistoryCommands::cmdReturn_Click);
    connect(f.button(u"cmdForward"), &QPushButton::clicked, this, &HistoryCommands::cmdForward_Click);
}

std::optional<TurnPlayer::Turn> HistoryCommands::backwardTurn()
{
    const TurnHistory &h = s.history;
    if (h.HistoryFloor >= h.HistoryCount)
        return std::nullopt;
    TurnTriple undo = h.MoveHistory[h.HistoryCount];
    undo.direction = int16_t(-undo.direction);
    // Clear the list, play the turn, count down (the label follows), then
    // the items.
    return TurnPlayer::Turn{undo, [this] { s.clearSolutionList(); },
                            [this] {
                                TurnTriple taken;
                                s.doc.takeBack(taken);
                                const TurnHistory &h = s.history;
                                if (h.HistoryCount == h.HistoryFloor) {
                                    s.doc.setCommandsEnabled({Command::Return, Command::Backward}, false);
                                    s.doc.setCommandEnabled(Command::Solution, true);
                                }
                            }};
}

void HistoryCommands::backward()
{
    if (s.turning())
        return;
    if (std::optional<TurnPlayer::Turn> turn = backwardTurn())
        s.player->enqueue(*turn);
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
    s.doc.setCommandEnabled(Command::Solution, false);
    s.clearSolutionList();
    s.player->enqueue({turn, {}, [this] { s.doc.setCommandsEnabled({Command::Return, Command::Backward}, true); }});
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
        // A program of Backward turns: input kept meanwhile waits for the
        // whole of it, and Cancel stops it after the turn being undone.
        s.state.CancelFlag = 0;
        s.player->enqueueProgram([this] { return backwardTurn(); }, [this] { s.frmCube->focusPic3D(); },
                                 TurnPlayer::Cancel::Stops);
    }
    s.frmCube->focusPic3D();
}

void HistoryCommands::mnuForward_Click()
{
    forward();
    s.frmCube->focusPic3D();
}

void HistoryCommands::pressButton(Command command, void (HistoryCommands::*menuItem)())
{
    if (s.doc.commandEnabled(command))
        (this->*menuItem)();
    else
        s.frmCube->focusPic3D();
}

void HistoryCommands::cmdForward_Click()
{
    pressButton(Command::Forward, &HistoryCommands::mnuForward_Click);
}

void HistoryCommands::cmdBackward_Click()
{
    // While a turn animates Backward may still be disabled: the turn that
    // enables it has not ended yet. The press waits for it.
    if (s.input && s.input->keep({InputQueue::Source::Backward}))
        s.frmCube->focusPic3D();
    else
        pressButton(Command::Backward, &HistoryCommands::mnuBackward_Click);
}

void HistoryCommands::cmdReturn_Click()
{
    pressButton(Command::Return, &HistoryCommands::mnuReturn_Click);
}

} // namespace varnex
