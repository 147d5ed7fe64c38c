#include "ui/turn/keyboardturns.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "history/turnhistory.h"
#include "options/preferences.h"
#include "notation/notationtable.h"
#include "ui/turn/frmkeys.h"
#include "ui/turn/turncontroller.h"
#include "ui/view/viewcontrol.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

namespace varnex {

namespace {

// The view keys that keyboard turns move: the typed key of today's view
// command each stands for.
std::optional<char> movedViewKey(int key)
{
    switch (key) {
    case Qt::Key_Plus: return 'S';          // larger
    case Qt::Key_Minus: return 's';         // smaller
    case Qt::Key_PageUp: return 'z';
    case Qt::Key_PageDown: return 'Z';
    case Qt::Key_F10: return 'f';           // step mode
    default: return std::nullopt;
    }
}

} // namespace

KeyboardTurns::KeyboardTurns(Session &session, QObject *parent) : QObject(parent), s(session)
{
    FrmCube *f = s.frmCube;
    f->connectMenuSlots(this);   // mnuKeyboardTurns_Click, mnuKeys_Click
    f->picture().installEventFilter(this);
}

FrmKeys *KeyboardTurns::keysDialog() const
{
    return m_dialog.data();
}

KeyboardTurns::~KeyboardTurns()
{
    delete m_dialog;
}

void KeyboardTurns::mnuKeyboardTurns_Click()
{
    s.prefs->setKeyboardTurns(!s.prefs->keyboardTurns());
    s.frmCube->focusPic3D();
}

void KeyboardTurns::mnuKeys_Click()
{
    // Not waited for: the program keeps running while it is open.
    openModeless(
        m_dialog, this, [this] { return new FrmKeys(s.prefs->keyBindings(), s.frmCube); },
        [this](const FrmKeys &dialog) { s.prefs->setKeyBindings(dialog.bindings()); },
        [this] { s.frmCube->focusPic3D(); });
}

bool KeyboardTurns::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == &s.frmCube->picture() && s.prefs->keyboardTurns()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (keyPressed(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyboardTurns::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (const std::optional<QString> element = s.prefs->keyBindings().elementForKeyPress(key, modifiers)) {
        typeElement(*element);
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (const std::optional<char> viewKey = movedViewKey(key)) {
        s.viewControl->frmCube_KeyPress(*viewKey);
        return true;
    }
    // Every other key (the keypad's digits among them) does what it does
    // without keyboard turns.
    return false;
}

void KeyboardTurns::typeElement(const QString &element)
{
    // As a pick: nothing while a shuffle, a search or a playback runs.
    if (s.doc.busy())
        return;
    const bool prime = element.endsWith(QLatin1Char('\''));
    const NotationElement *e = notationElement(prime ? element.chopped(1) : element);
    if (!e)
        return;
    std::vector<TurnTriple> turns;
    appendNotationTurns(*e, prime ? -1 : 1, turns);
    // Each waiting turn takes a place in the history when it starts; an
    // element that does not fit as a whole is not begun.
    const int room = TurnHistory::Capacity - s.history.HistoryCount - waiting();
    if (int(turns.size()) > room) {
        QApplication::beep();
        return;
    }
    playKeyboardTurns(turns);
}

void KeyboardTurns::playKeyboardTurns(const std::vector<TurnTriple> &turns)
{
    // The turns not yet started of this element: they no longer wait once
    // the run has ended, also when it was cut short by a full history.
    auto left = std::make_shared<int>(int(turns.size()));
    m_waiting += *left;
    s.turns->playUserTurns(
        turns, [this, left] { m_waiting -= *left; }, TurnPlayer::Cancel::Ignored,
        [this, left] {
            --*left;
            --m_waiting;
        });
}

} // namespace varnex
