#pragma once
// Turning in the main window: the turn animation, the turn sequence every
// turn source runs, and the mouse picks on pic3D (turns and marks).

#include "model/appstate.h"
#include "model/cubemodel.h"
#include "model/preferences.h"

#include <QElapsedTimer>
#include <QObject>

namespace varnex {

struct Session;

class TurnController : public QObject {
    Q_OBJECT
public:
    explicit TurnController(Session &session, QObject *parent = nullptr);

    // The turn sequence: CurrentTurn := turn, enable tmrRotation and yield
    // until the animation has ended, rotationset with 90 degrees (and the
    // net refresh), standard redraw. Callers test s.turning() first: a turn
    // sequence started while another animates is the internal error
    // "tmrRotation".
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

    // Animation speeds of the Speed menu, in its order (the Speed option).
    using Speed = TurnSpeed;
    Speed speed() const;

    // Test hook: milliseconds between two of the nine animation steps (0:
    // as fast as drawing). With the 50 ms before the first step, the default
    // makes a quarter turn last about 0.3 s.
    void setStepDelay(int ms) { m_stepDelayMs = ms; }
    int stepDelay() const { return m_stepDelayMs; }

    // True from the start of a turn sequence until its turn is applied and
    // drawn. The timer alone is not enough: it stops at the end of the
    // animation, and events handled right after that, before rotationset,
    // would see a layer turned in COOR0 but not yet in POLY0.
    bool sequenceRunning() const { return m_inSequence; }

    TurnTriple CurrentTurn;

public slots:
    void pic3D_MouseDown(int button, int shift, double x, double y);
    void tmrRotation_Timer();
    void mnuSpeedLevel_Click(int index);

private:
    // The second pick: judge it and carry out the turn or the mark toggle;
    // true when it made a turn.
    bool judgeSecondPick(double x, double y);
    // Shows linRidge(4 * which .. 4 * which + 3) around the polygon drawn at
    // `pos`: which 0 the first pick (outlined as soon as it is made), 1 the
    // second.
    void showOutline(int which, int pos);
    // Hides linRidge: a pair that ends without a turn.
    void hidePickOutlines();
    // Step of the net marker of the turning axis, after each 10 degrees.
    void stepNetMarkers(const TurnTriple &turn);
    void hideMarkers();
    // Keeps processing events until `clock` has run `ms` milliseconds.
    static void waitUntil(const QElapsedTimer &clock, qint64 ms);

    Session &s;
    int m_stepDelayMs = 33;
    bool m_animating = false;   // the Timer handler is running (it yields)
    bool m_inSequence = false;  // a turn sequence runs (animation, rotationset, redraw)
};

} // namespace varnex
