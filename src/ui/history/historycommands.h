#pragma once
// Backward and Return: undoing the user's turns above the history floor;
// Forward: making again, one at a time, the turns they undid.

#include "ui/main/puzzledocument.h"
#include "ui/turn/turnplayer.h"

#include <QObject>
#include <optional>

namespace varnex {

struct Session;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    explicit HistoryCommands(Session &session, QObject *parent = nullptr);

public slots:
    void mnuBackward_Click();
    void mnuReturn_Click();
    void cmdBackward_Click();   // acts only while mnuBackward is enabled
    void cmdReturn_Click();     // acts only while mnuReturn is enabled
    void mnuForward_Click();
    void cmdForward_Click();    // acts only while mnuForward is enabled

private:
    // A button beside the picture: the command of its menu item while that
    // is enabled; otherwise only the keyboard goes back to pic3D.
    void pressButton(Command command, void (HistoryCommands::*menuItem)());
    // Undoes the latest turn above the floor (nothing while a turn animates).
    void backward();
    // The turn that undoes the latest turn above the floor, with the steps
    // around it; none when the floor is reached.
    std::optional<TurnPlayer::Turn> backwardTurn();
    // Makes again the turn Backward undid last (nothing while a turn
    // animates or the puzzle is busy, or when nothing is left to redo).
    void forward();

    Session &s;
};

} // namespace varnex
