#pragma once
// The puzzle document: the turn history (with its floor and the turns to
// redo), the busy state and the busy set. It is the one writer of them and
// says what changed by its signals; the step label, the Forward item, the
// items of the busy set and the net's clicks follow them.

#include "history/turnhistory.h"

#include <QObject>
#include <span>

namespace varnex {

class PuzzleDocument : public QObject {
    Q_OBJECT
public:
    explicit PuzzleDocument(QObject *parent = nullptr);

    // --- the history
    const TurnHistory &history() const { return m_history; }
    // A new turn on top; false (nothing changes) when the history is full.
    bool appendTurn(const TurnTriple &turn);
    // The latest user turn taken back and kept for Forward; false when none
    // is above the floor.
    bool takeBack(TurnTriple &taken);
    // The turn taken back last put on again; false when there is none.
    bool redo(TurnTriple &turn);
    // Replaces the history by `rows` with the given floor; false (nothing
    // changes) when they do not fit.
    bool loadHistory(std::span<const TurnTriple> rows, int floor);
    // Replaces the history by a whole one (a snapshot restored).
    void replaceHistory(const TurnHistory &history);
    void clearHistory();
    // True while the turns above the floor were loaded as a whole (a Solve,
    // Move or Exchange answer, Inport) rather than made one by one: undoing
    // them (Return) is what they are for. Made turns, a new history and a
    // load with nothing above the floor end it; Backward and Forward keep it.
    bool historyLoaded() const { return m_historyLoaded; }

    // --- the busy state: a shuffle, a search or a playback holds the puzzle;
    // picks, net clicks, drags and the long commands wait or are refused.
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // Holds the busy state for a scope: set when made, cleared when it ends
    // unless handed over (release()) to a later step that clears it.
    class BusyGuard {
    public:
        explicit BusyGuard(PuzzleDocument &doc) : m_doc(&doc) { doc.setBusy(true); }
        ~BusyGuard()
        {
            if (m_doc)
                m_doc->setBusy(false);
        }
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;
        // The busy state outlives the guard (a worker run clears it later).
        void release() { m_doc = nullptr; }

    private:
        PuzzleDocument *m_doc;
    };

    // --- the busy set: the long commands (Restore, Save, Inport, Export,
    // Shuffle, Backward, Return, Solution, Solve, Move, Exchange,
    // InitialyzeFace, the six macro commands) and the net's clicks, held off
    // while a search or a macro runs. Released, all but Solution, Move and
    // Exchange come back.
    bool busySetHeld() const { return m_busySetHeld; }
    void holdBusySet();
    void releaseBusySet();

signals:
    // The history changed: count, floor or the turns to redo.
    void historyChanged();
    void busyChanged(bool busy);
    // The busy set was held (true) or released (false).
    void busySetChanged(bool held);

private:
    TurnHistory m_history;
    bool m_historyLoaded = false;
    bool m_busy = false;
    bool m_busySetHeld = false;
};

} // namespace varnex
