#pragma once
// Standard notation and position strings in the main window: the Notation
// dialog's Apply and Set as scramble, Copy answer / history / scramble,
// Copy and Paste position, and installing a position (also for Paint).

#include "model/cubemodel.h"
#include "solver/fullsolve.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace varnex {

struct Session;
class FrmNotation;
class NetPaint;

// Plays `turns` on the cube as the user's own turns, animated at the chosen
// speed, one after the other behind a turn in progress: each goes into the
// history, Backward undoes them one by one, Cancel stops after the turn
// being made. This is the one place Apply hands turns to the turn code.
void playAsUserTurns(Session &session, std::span<const TurnTriple> turns);

// The runs of user turns Apply has handed to the turn player: how many
// turns wait, and whether any run is still playing. The busy set is held
// while one plays.
class UserTurnFeed : public QObject {
    Q_OBJECT
public:
    explicit UserTurnFeed(Session &session, QObject *parent = nullptr);
    void append(std::span<const TurnTriple> turns);
    // Turns waiting, the one being made not counted.
    int pending() const { return m_pending; }
    bool playing() const { return m_runs > 0; }

signals:
    void finished();

private:
    void runEnded(int left);

    Session &s;
    int m_pending = 0;   // turns of the runs not yet started
    int m_runs = 0;      // runs not yet ended
};

class NotationCommands : public QObject {
    Q_OBJECT
public:
    explicit NotationCommands(Session &session, QObject *parent = nullptr);
    ~NotationCommands() override;

    // The Notation dialog, once shown (null before).
    FrmNotation *frmNotation() const { return m_frmNotation; }
    NetPaint *netPaint() const { return m_paint; }
    UserTurnFeed &feed() { return m_feed; }

    // Nothing holds the puzzle: no turn, shuffle, search, worker wait,
    // playback or Apply running. Installing and Apply need this.
    bool idle() const;

    // The answer the solution list shows, as the turns Return makes, when
    // the list holds one (Solve, Full Solve, Move, Exchange) and the
    // history still is that answer.
    std::optional<std::vector<TurnTriple>> answerInList() const;
    // The turns Copy history and Copy scramble write.
    std::vector<TurnTriple> historyTurns() const;
    std::vector<TurnTriple> scrambleTurns() const;
    // The turns as notation, with the "Outer turns only" option.
    QString notationText(std::span<const TurnTriple> turns) const;

    // The dialog's two actions; false (after a message or a beep) when
    // nothing was done.
    bool apply(const QString &text);
    bool setAsScramble(const QString &text);
    // Installs a checked position (Paste position, Paint > Set).
    bool installState(const FullCube &state);

public slots:
    void mnuNotation_Click();
    void mnuCopyAnswer_Click();
    void mnuCopyHistory_Click();
    void mnuCopyScramble_Click();
    void mnuCopyPosition_Click();
    void mnuPastePosition_Click();

private:
    // The common end of every install: marks cleared, Move and Exchange
    // off, the solution list and the turns to redo dropped, the history
    // `setUp` as its set-up part (or empty) and the items that follow it.
    void finishInstall(std::span<const TurnTriple> setUp);
    // Backward, Return and Solution as the history allows.
    void showHistoryItems();
    // Copy answer is enabled while the list holds an answer; the dialog's
    // buttons, Paste position and Paint > Set while nothing holds the puzzle.
    void showEnabled();
    void copy(const QString &text);
    // Copies `turns` in notation, or beeps when there are none.
    void copyTurns(const std::vector<TurnTriple> &turns);
    void showError(const QString &text);
    // The turns `text` reads as, or nothing after showing why it cannot be read.
    std::optional<std::vector<TurnTriple>> readOrShowError(const QString &text);

    Session &s;
    UserTurnFeed m_feed;
    FrmNotation *m_frmNotation = nullptr;
    NetPaint *m_paint = nullptr;
};

} // namespace varnex
