#pragma once
// The puzzle document: the turn history (with its floor and the turns to
// redo), the busy state, the busy set and which commands may run now. It is
// the one writer of them and says what changed by its signals; the step
// label, the menu items, the net's clicks and the Notation window follow.

#include "history/turnhistory.h"

#include <QObject>
#include <array>
#include <initializer_list>
#include <span>

namespace varnex {

// The commands whose enabled state is program state: written by several
// command groups (Move and Exchange follow the marks, Solution whether an
// answer is loaded, Backward and Return the history, the busy set...) and
// kept in a snapshot. The main window shows each as its menu item "mnu" +
// the name (Command::Solve: mnuSolve); Full Solve follows Solve there.
// A new entry goes before Count, with its item in FrmCube's table.
enum class Command {
    Restore, Save, Inport, Export,
    Shuffle, Backward, Return, Forward, Solution, Solve, Move, Exchange,
    Initialyze, RotateR, RotateL, Layer2R, Layer2L, Right3Left3, Right6Left6,
    CopyAnswer, PastePosition,
    Count
};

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

    // --- the commands that may run now (see Command). Forward follows the
    // history and the busy set by itself: enabled while there are turns to
    // redo and the busy set is not held.
    bool commandEnabled(Command c) const { return m_enabled[size_t(c)]; }
    void setCommandEnabled(Command c, bool enabled);
    void setCommandsEnabled(std::initializer_list<Command> commands, bool enabled);

    // --- the busy set: the long commands (Restore, Save, Inport, Export,
    // Shuffle, Backward, Return, Solution, Solve, Move, Exchange,
    // InitialyzeFace, the six macro commands) and the net's clicks, held off
    // while a search or a macro runs. Released, all but Solution, Move and
    // Exchange come back.
    bool busySetHeld() const { return m_busySetHeld; }
    void holdBusySet();
    void releaseBusySet();
    static constexpr std::array<Command, 18> BusySet = {
        Command::Restore, Command::Save,     Command::Inport,     Command::Export,      Command::Shuffle,
        Command::Backward, Command::Return,  Command::Solution,   Command::Solve,       Command::Move,
        Command::Exchange, Command::Initialyze, Command::Layer2L, Command::Layer2R,     Command::RotateL,
        Command::RotateR,  Command::Right3Left3, Command::Right6Left6};

signals:
    // The history changed: count, floor or the turns to redo.
    void historyChanged();
    void busyChanged(bool busy);
    // The busy set was held (true) or released (false); the commands of the
    // set have changed already.
    void busySetChanged(bool held);
    void commandEnabledChanged(Command command, bool enabled);

private:
    // Emits historyChanged() after Forward has followed the history.
    void historyChangedNow();
    void showForward();

    TurnHistory m_history;
    bool m_historyLoaded = false;
    bool m_busy = false;
    bool m_busySetHeld = false;
    std::array<bool, size_t(Command::Count)> m_enabled{};
};

} // namespace varnex
