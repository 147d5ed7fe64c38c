#include "ui/main/puzzledocument.h"

namespace varnex {

PuzzleDocument::PuzzleDocument(QObject *parent) : QObject(parent) {}

bool PuzzleDocument::appendTurn(const TurnTriple &turn)
{
    if (!m_history.append(turn))
        return false;
    m_historyLoaded = false;
    emit historyChanged();
    return true;
}

bool PuzzleDocument::takeBack(TurnTriple &taken)
{
    if (!m_history.takeBack(taken))
        return false;
    emit historyChanged();
    return true;
}

bool PuzzleDocument::redo(TurnTriple &turn)
{
    if (!m_history.redo(turn))
        return false;
    emit historyChanged();
    return true;
}

bool PuzzleDocument::loadHistory(std::span<const TurnTriple> rows, int floor)
{
    if (!m_history.load(rows, floor))
        return false;
    m_historyLoaded = m_history.HistoryCount > m_history.HistoryFloor;
    emit historyChanged();
    return true;
}

void PuzzleDocument::replaceHistory(const TurnHistory &history)
{
    m_history = history;
    m_historyLoaded = false;
    emit historyChanged();
}

void PuzzleDocument::clearHistory()
{
    m_history.clear();
    m_historyLoaded = false;
    emit historyChanged();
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
    m_busySetHeld = true;
    emit busySetChanged(true);
}

void PuzzleDocument::releaseBusySet()
{
    m_busySetHeld = false;
    emit busySetChanged(false);
}

} // namespace varnex
