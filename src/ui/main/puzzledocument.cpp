/*
 * Holds the state that several command groups write and announces each change by signal, after the
 * new value is stored. A history edit that succeeds ends in historyChangedNow(), which brings
 * Forward into line first, so a handler of historyChanged() finds that command already right. The
 * busy flag and the busy set are separate states here: setting one does not touch the other.
 */
#include "ui/main/puzzledocument.h"

namespace varnex {

PuzzleDocument::PuzzleDocument(QObject *parent) : QObject(parent)
{
    // At start: nothing to take back, redo or replay, no marks, no answer.
    m_enabled.fill(true);
    for (Command c : {Command::Backward, Command::Return, Command::Forward, Command::Solution, Command::Move,
                      Command::Exchange, Command::CopyAnswer})
        m_enabled[size_t(c)] = false;
}

void PuzzleDocument::setCommandEnabled(Command c, bool enabled)
{
    // An unchanged flag sends no signal, so callers may set the same state again freely.
    if (m_enabled[size_t(c)] == enabled)
        return;
    m_enabled[size_t(c)] = enabled;
    emit commandEnabledChanged(c, enabled);
}

void PuzzleDocument::setCommandsEnabled(std::initializer_list<Command> commands, bool enabled)
{
    for (Command c : commands)
        setCommandEnabled(c, enabled);
}

void PuzzleDocument::showForward()
{
    setCommandEnabled(Command::Forward, m_history.canRedo() && !m_busySetHeld);
}

void PuzzleDocument::historyChangedNow()
{
    showForward();
    emit historyChanged();
}

bool PuzzleDocument::appendTurn(const TurnTriple &turn)
{
    if (!m_history.append(turn))
        return false;
    // Stored before the signals go out: a handler that asks historyLoaded() gets the new answer.
    m_historyLoaded = false;
    historyChangedNow();
    return true;
}

bool PuzzleDocument::takeBack(TurnTriple &taken)
{
    if (!m_history.takeBack(taken))
        return false;
    historyChangedNow();
    return true;
}

bool PuzzleDocument::redo(TurnTriple &turn)
{
    if (!m_history.redo(turn))
        return false;
    historyChangedNow();
    return true;
}

bool PuzzleDocument::loadHistory(std::span<const TurnTriple> rows, int floor)
{
    if (!m_history.load(rows, floor))
        return false;
    // A count of 25 over a floor of 20 gives true; 20 over 20 gives false.
    m_historyLoaded = m_history.HistoryCount > m_history.HistoryFloor;
    historyChangedNow();
    return true;
}

void PuzzleDocument::replaceHistory(const TurnHistory &history)
{
    m_history = history;
    m_historyLoaded = false;
    historyChangedNow();
}

void PuzzleDocument::clearHistory()
{
    m_history.clear();
    m_historyLoaded = false;
    historyChangedNow();
}

void PuzzleDocument::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void PuzzleDocument::holdBusySet()
{
    // Must be set before showForward(), which reads it: Forward is not in BusySet and goes off
    // only through this flag.
    m_busySetHeld = true;
    for (Command c : BusySet)
        setCommandEnabled(c, false);
    showForward();
    emit busySetChanged(true);
}

void PuzzleDocument::releaseBusySet()
{
    // The hold is a flag, not a count: one release ends it, however many holds came before.
    m_busySetHeld = false;
    for (Command c : BusySet)
        if (c != Command::Solution && c != Command::Move && c != Command::Exchange)
            setCommandEnabled(c, true);
    showForward();
    emit busySetChanged(false);
}

} // namespace varnex
