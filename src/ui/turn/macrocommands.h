#pragma once
// The six macro turns of the Cube menu, made of synthetic picks at the
// reference points of the reference face, played as programs of the turn
// player.

#include "ui/turn/turnplayer.h"
#include "view/viewstate.h"

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

namespace varnex {

struct Session;

class MacroCommands : public QObject {
    Q_OBJECT
public:
    // Connects the macro items of the Cube menu (mnuRotateR, mnuRotateL,
    // mnuLayer2R, mnuLayer2L, mnuRight3Left3, mnuRight6Left6).
    explicit MacroCommands(Session &session, QObject *parent = nullptr);

private:
    // One step of a macro's program: a frame (a macro, also one called by
    // another; a called one is skipped with its reference face turned
    // away), a press at a reference point or a quarter turn of the view.
    struct Step {
        enum class Kind { Frame, EndFrame, Press, ViewTurn } kind;
        const Point3 *point = nullptr;   // Press: read when the step is made
        double angle = 0;                // ViewTurn
        const char *place = "";          // ViewTurn: names the failed redraw
        size_t frameEnd = 0;             // Frame: index of its EndFrame
    };

    // Whether the reference face looks at the viewer (reference axis 3).
    bool referenceFaceFacing() const;
    // False (nothing done) during a turn or with the reference face turned
    // away; refuses, with a message, a macro whose `turns` the history has
    // no room for, and clears a Cancel given before.
    bool beginFrame(int turns);
    // Queues the steps `build` writes as one program of the player: each
    // press pair is judged and recorded when the turn before it has been
    // played; Cancel stops it after the turn being made.
    void run(int turns, void (MacroCommands::*build)());
    std::optional<TurnPlayer::Turn> nextTurn(const std::vector<Step> &steps, size_t &at, int &depth);

    // Writing the steps.
    // The steps `body` writes, as one frame.
    void frame(const std::function<void()> &body);
    void press(const Point3 &p);
    // Points 1..8 of RefPointsB set 1 (RotateRight) or 2 (RotateLeft).
    void pressSetB(int set);
    void turnView(double angle, const char *place);
    // The macros, each one frame.
    void rotateR();
    void rotateL();
    void layer2R();
    void layer2L();
    void right3Left3();
    void right6Left6();

    // Turns the view by a quarter about the cube's axis 2 and the reference
    // points back, so the face brought to the front is the reference face.
    // `place` names the command in the internal error of a failed redraw.
    void viewTurn(double angle, const char *place);

    Session &s;
    std::vector<Step> *m_building = nullptr;   // the steps being written
};

} // namespace varnex
