#pragma once
// Environment > Keys…: the key of each keyboard turn, for other keyboard
// layouts. Click a turn's button, then press its new key (Esc leaves it as
// it was, Backspace leaves the turn without a key). A key that already
// turns something else is refused with the name of that turn. Reset brings
// back the default table; OK keeps the table in the preferences.

#include "turn/keybindings.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;

namespace varnex {

class FrmKeys : public QDialog {
    Q_OBJECT
public:
    explicit FrmKeys(const KeyBindings &bindings, QWidget *parent = nullptr);

    const KeyBindings &bindings() const { return m_bindings; }
    // The button of an element ("R", "R'", ...): cmdKey_R, cmdKey_R_prime.
    QPushButton *keyButton(const QString &element) const { return m_buttons.value(element); }
    static QString buttonName(const QString &element);
    // The element waiting for its new key; empty for none.
    QString waitingElement() const { return m_waiting; }

    QPushButton *cmdReset = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startWaiting(const QString &element);
    // The key pressed for the waiting element.
    void takeKey(int key, Qt::KeyboardModifiers modifiers);
    void showKeys();

    KeyBindings m_bindings;
    QMap<QString, QPushButton *> m_buttons;
    QString m_waiting;
};

} // namespace varnex
