#pragma once
// Turning from the keyboard (Environment > Keyboard turns, F9): while it is
// on, the keys of the key table turn the puzzle in notation, and the view
// keys those letters hide move elsewhere (the keypad's digits keep the view
// turns, + and - zoom, Page Up and Page Down turn the view about z, F10
// switches the step mode). Environment > Keys... edits the table.
//
// A keyboard turn is a user turn: into the history, undone by Backward,
// ignored while the program is busy as a pick is. Keys typed while a turn
// is animated wait in order, as many turns as the history has room for.

#include "model/cubemodel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QKeyEvent;

namespace varnex {

struct Session;
class FrmKeys;

class KeyboardTurns : public QObject {
    Q_OBJECT
public:
    explicit KeyboardTurns(Session &session, QObject *parent = nullptr);
    ~KeyboardTurns() override;

    // A key press on the 3D picture while keyboard turns are on; true when
    // it was taken (a turn, or a view key that moved).
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // Turns typed and not yet started.
    int waiting() const { return m_waiting; }
    // The key table's dialog while it is open.
    FrmKeys *keysDialog() const;

public slots:
    void mnuKeyboardTurns_Click();
    void mnuKeys_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The turns of one notation element ("R", "R'", "x", ...) join the
    // waiting ones, or the element is refused with a beep when the history
    // has no room left for all of them.
    void typeElement(const QString &element);
    // Queues the turns of one element on the turn player as user turns,
    // behind whatever plays now. The one place that starts a keyboard turn.
    void playKeyboardTurns(const std::vector<TurnTriple> &turns);

    Session &s;
    int m_waiting = 0;   // turns queued and not yet started
    QPointer<FrmKeys> m_dialog;
};

} // namespace varnex
