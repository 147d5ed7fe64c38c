#pragma once
// The turn player: every animated turn of the main program, whatever its
// source, goes through the one queue of this object and is played by the
// ticks of tmrRotation: 50 ms after it starts the layer turns in nine steps
// of 10 degrees (a standard redraw and a blink of the net's markers after
// each), then the quarter turn is applied to the model, the net recoloured,
// the picture redrawn and the pick outlines hidden. Nothing waits: a handler
// queues its turns and returns; what has to happen after a turn is done by
// the callbacks of the turn or of its program.
//
// Turns of the user from another command group (typed notation, keyboard
// turns, ...) go through TurnController::playUserTurns(), which records
// them in the history as they start and queues them here.

#include "model/cubemodel.h"

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace varnex {

struct Session;

class TurnPlayer : public QObject {
    Q_OBJECT
public:
    // One turn and what its source does around it.
    struct Turn {
        TurnTriple triple;
        std::function<void()> started;    // right before the animation starts
        std::function<void()> finished;   // once the turn is applied and drawn
    };
    // A program hands out its turns one at a time, each when the one before
    // has been played; no answer ends the program.
    using Next = std::function<std::optional<Turn>()>;
    // Whether Cancel (or Escape) ends a program after the turn being played.
    enum class Cancel { Stops, Ignored };

    // Owns tmrRotation, the animation timer (its first step after 50 ms).
    explicit TurnPlayer(Session &session, QObject *parent = nullptr);

    // --- the queue
    void enqueue(const Turn &turn);
    // `ended` runs once the program has handed out its last turn, has been
    // cancelled or has been dropped, after its last turn was played.
    void enqueueProgram(Next next, std::function<void()> ended, Cancel cancel);
    // Programs that Cancel stops end after the turn being played.
    void cancelAfterCurrent();
    // A paused player finishes the turn it plays and starts no other until
    // resumed (the step mode of Shuffle).
    void pause();
    void resume();
    bool paused() const { return m_paused; }

    // A turn has started and is not yet applied and drawn.
    bool animating() const { return m_current.has_value(); }
    // tmrRotation runs: a turn's next step is due.
    bool ticking() const;
    // Nothing plays, nothing is queued and the player is not paused.
    bool isIdle() const { return !m_current && m_queue.empty() && !m_paused; }
    // The turn being played (the last one when none plays).
    const TurnTriple &currentTurn() const { return m_currentTriple; }

    // Milliseconds between two of the nine steps (0: as fast as drawing);
    // set by the Speed option, also a test hook. A turn keeps the pace it
    // started with. Instant turns are applied without the timer.
    void setStepDelay(int ms) { m_stepDelayMs = ms; }
    int stepDelay() const { return m_stepDelayMs; }
    void setInstant(bool instant) { m_instant = instant; }

signals:
    void turnStarted(const TurnTriple &turn);
    void turnFinished(const TurnTriple &turn);
    // The queue has run dry (and the player is not paused).
    void idle();
    // After each 10-degree step of an animated turn: the net's marker of the
    // turning layer is due to blink (the net window shows it).
    void markersStepped(const TurnTriple &turn);
    // At the end of a turn: the net's markers and the pick outlines are due
    // to be hidden.
    void markersHidden();

private slots:
    void tick();

private:
    // Checks the turn (an axis or a direction no turn has is an internal
    // error), then emits markersStepped / markersHidden.
    void stepNetMarkers(const TurnTriple &turn);
    void hideMarkers();
    struct Item {
        std::optional<Turn> turn;   // a single turn, or
        Next next;                  // a program
        std::function<void()> ended;
        bool cancellable = false;
        bool cancelled = false;
    };

    // Starts queued turns while none plays; instant turns are played to the
    // end right here.
    void advance();
    void startQueued();
    void start(const Turn &turn);
    // Applies the turn, draws it and runs what follows it.
    void finish(bool hideMarkersNow);

    Session &s;
    QTimer *m_timer;
    std::deque<Item> m_queue;
    std::optional<Turn> m_current;
    TurnTriple m_currentTriple;
    int m_step = 0;          // steps of the current turn shown
    int m_turnDelayMs = 0;   // the pace the current turn started with
    QElapsedTimer m_clock;   // since the current turn's first step
    int m_stepDelayMs = 33;
    bool m_instant = false;
    bool m_paused = false;
    bool m_advancing = false;
};

} // namespace varnex
