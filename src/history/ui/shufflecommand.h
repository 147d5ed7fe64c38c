#pragma once
// Shuffle and the shuffle level.

#include <QAction>
#include <QList>
#include <QObject>

namespace varnex {

struct Session;

class ShuffleCommand : public QObject {
    Q_OBJECT
public:
    explicit ShuffleCommand(Session &session, QObject *parent = nullptr);

    // Draws the shuffle turns and performs them (called by mnuShuffle_Click).
    void shuffleset();

public slots:
    void mnuShuffle_Click();
    void mnuLevel_Click(int index);

private:
    // Return, Backward, InitialyzeFace and the six macro turns.
    QList<QAction *> disabledWhileShuffling() const;

    Session &s;
    bool m_stopHere = false;   // Cancel in a step mode pause: keep the turns made
};

} // namespace varnex
