#pragma once
// Shuffle and the shuffle level.

#include <QAction>
#include <QList>
#include <QObject>
#include <vector>

#include "model/cubemodel.h"

namespace varnex {

struct Session;

class ShuffleCommand : public QObject {
    Q_OBJECT
public:
    explicit ShuffleCommand(Session &session, QObject *parent = nullptr);

    // Draws the shuffle turns and queues them as one program (called by
    // mnuShuffle_Click); its end gives the puzzle back.
    void shuffleset();

public slots:
    void mnuShuffle_Click();
    void mnuLevel_Click(int index);

private:
    // Return, Backward, InitialyzeFace and the six macro turns.
    QList<QAction *> disabledWhileShuffling() const;

    // The items a step mode pause holds off.
    QList<QAction *> heldInAPause() const;
    // After a turn in step mode: the player pauses until a modified press,
    // the key "f" or Cancel (which keeps the turns made and ends there).
    void startPause();
    void endPauseIfDone();
    void shuffleEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &s;
    std::vector<TurnTriple> m_turns;   // the shuffle being played
    int m_made = 0;                    // its turns played so far
    bool m_paused = false;             // a step mode pause holds the player
    QList<bool> m_wasEnabled;          // the held items before the pause
    bool m_stopHere = false;   // Cancel in a step mode pause: keep the turns made
};

} // namespace varnex
