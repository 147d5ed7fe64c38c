#pragma once
// Turning in the main window: the mouse picks on pic3D (turns and marks),
// the turns of the user and the Speed option. The turns themselves are
// played by the turn player (ui/turn/turnplayer.h).

#include "model/appstate.h"
#include "model/cubemodel.h"
#include "options/preferences.h"
#include "turn/rotationjudge.h"
#include "ui/turn/turnplayer.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace varnex {

struct Session;
class LineControl;

class TurnController : public QObject {
    Q_OBJECT
public:
    explicit TurnController(Session &session, QObject *parent = nullptr);

    // THE ENTRY POINT for turns of the user from any command group (typed
    // notation, keyboard turns, ...): the turns are queued on the turn
    // player behind whatever plays now and are made one after the other,
    // each recorded in the history like a turn picked by hand when it
    // starts (Solution disabled, the solution list cleared, lblStep and
    // Return/Backward following). A turn the history has no room for, and
    // the ones after it, are refused with a beep. Returns at once; the
    // player's idle() signal tells when all of them have been played.
    // `handedOut` runs as each turn starts, `ended` once the last one has
    // been played or the run was cut short; with Cancel::Stops, Cancel and
    // Escape end the run after the turn being played.
    void playUserTurns(const std::vector<TurnTriple> &turns, std::function<void()> ended = {},
                       TurnPlayer::Cancel cancel = TurnPlayer::Cancel::Ignored,
                       std::function<void()> handedOut = {});

    // A turn made by the user (second pick, net click): refused with a beep
    // when the history is full; otherwise Solution is disabled, the solution
    // list cleared, the turn appended to the history (lblStep follows) and
    // queued on the player, and once played Return and Backward are enabled
    // and `afterwards` runs. False when refused.
    bool makeUserTurn(const TurnTriple &turn, std::function<void()> afterwards = {});
    // The history part of makeUserTurn (false: refused with a beep) and the
    // turn to play for it, for programs that hand out user turns.
    bool recordUserTurn(const TurnTriple &turn);
    TurnPlayer::Turn userTurn(const TurnTriple &turn, std::function<void()> afterwards = {});

    // A left press judged now: the first of a pair is kept (and outlined),
    // the second judged with it. Returns the turn the pair recorded, still to
    // be played (the pick state goes idle once it has been).
    std::optional<TurnTriple> leftPress(const Pick &pick, double x, double y);

    // Sets the pick state and the matching pointer of pic3D.
    void setPickState(PickState state);

    // Animation speeds of the Speed menu, in its order (the Speed option).
    using Speed = TurnSpeed;
    Speed speed() const;

    // Test hook: milliseconds between two of the nine animation steps (0:
    // as fast as drawing). With the 50 ms before the first step, the default
    // makes a quarter turn last about 0.3 s.
    void setStepDelay(int ms);
    int stepDelay() const;

    // A press on pic3D judged when it was made (`pick` is its hit test for a
    // left press), carried out now or by the input queue once the player is
    // idle.
    void carryOutPress(int button, int shift, double x, double y, const Pick &pick);

public slots:
    void pic3D_MouseDown(int button, int shift, double x, double y);
    void mnuSpeedLevel_Click(int index);

private:
    // The second pick: judge it with the first and record the turn, or
    // toggle the mark; the turn recorded, if any.
    std::optional<TurnTriple> judgeSecondPick(const Pick &second);
    // Shows linRidge(4 * which .. 4 * which + 3) around the polygon of
    // `pick` as drawn now: which 0 the first pick (outlined as soon as it is
    // made), 1 the second.
    void showOutline(int which, const Pick &pick);
    // Hides linRidge: a pair that ends without a turn, a turn played.
    void hidePickOutlines();
    void applySpeed(TurnSpeed speed);

    Session &s;
    TurnPlayer &m_player;
    Pick m_firstPick;
    std::array<LineControl *, 8> m_ridges{};   // linRidge0..7 on the picture
};

} // namespace varnex
