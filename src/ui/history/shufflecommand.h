#pragma once
// Shuffle and the shuffle level.

#include <QList>
#include <QObject>
#include <vector>

#include "model/cubemodel.h"
#include "ui/main/puzzledocument.h"

class QLabel;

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
    static QList<Command> disabledWhileShuffling();

    // The commands a step mode pause holds off.
    static QList<Command> heldInAPause();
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
    QList<bool> m_wasEnabled;          // the held commands before the pause
    QLabel *m_pausedNote = nullptr;    // lblPaused on the picture, shown in a pause
    bool m_stopHere = false;   // Cancel in a step mode pause: keep the turns made
};

} // namespace varnex
