#pragma once
// Turning in the main window: the turn animation, the turn sequence every
// turn source runs, and the mouse picks on pic3D (turns and marks).

#include "app/appstate.h"
#include "app/cubemodel.h"

#include <QObject>

namespace varnex {

struct Session;

class TurnController : public QObject {
    Q_OBJECT
public:
    explicit TurnController(Session &session, QObject *parent = nullptr);

    // The turn sequence: CurrentTurn := turn, enable tmrRotation and yield
    // until the animation has ended, rotationset with 90 degrees (and the
    // net refresh), standard redraw.
    void turnSequence(const TurnTriple &turn);
    // A turn made by the user (second pick, net click): disable Solution,
    // clear the solution list, append to the history (a full history refuses
    // the turn with a beep), update lblStep, run the turn sequence, enable
    // Return and Backward. False when refused.
    bool makeUserTurn(const TurnTriple &turn);
    // rotationset on the model plus the redraw of all 162 net cells.
    void applyQuarterTurn(const TurnTriple &turn);

    // Sets the pick state and the matching pointer of pic3D.
    void setPickState(PickState state);

    // Test hook: milliseconds between the nine animation steps (0: none).
    void setStepDelay(int ms) { m_stepDelayMs = ms; }

    TurnTriple CurrentTurn;

public slots:
    void pic3D_MouseDown(int button, int shift, double x, double y);
    void tmrRotation_Timer();

private:
    Session &s;
    int m_stepDelayMs = 33;
};

} // namespace varnex
