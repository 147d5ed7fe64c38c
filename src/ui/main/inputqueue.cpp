#include "ui/main/inputqueue.h"

#include "ui/main/session.h"
#include "ui/history/historycommands.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

namespace varnex {

InputQueue::InputQueue(Session &session, QObject *parent) : QObject(parent), s(session)
{
    connect(s.player, &TurnPlayer::idle, this, [this] {
        if (!m_entries.isEmpty())
            scheduleDrain();
    });
}

bool InputQueue::keep(const Entry &entry)
{
    // Input waiting already keeps its place: nothing overtakes it.
    if (s.doc.busy() || m_carryingOut || (s.player->isIdle() && m_entries.isEmpty()))
        return false;
    if (m_entries.size() >= Capacity) {
        QApplication::beep();
        return true;
    }
    m_entries.append(entry);
    return true;
}

void InputQueue::scheduleDrain()
{
    // After the handler that ended the turn has finished: a pick carried
    // out from inside it would find the pick state of the turn being judged.
    QTimer::singleShot(0, this, &InputQueue::drain);
}

void InputQueue::drain()
{
    // A search or a playback that started meanwhile came after this input
    // and has changed what it was aimed at.
    if (s.doc.busy()) {
        m_entries.clear();
        return;
    }
    // A turn carried out here makes the player busy again; its end comes
    // back here for the rest.
    while (!m_entries.isEmpty() && !s.doc.busy() && s.player->isIdle()) {
        m_carryingOut = true;
        const auto done = qScopeGuard([this] { m_carryingOut = false; });
        carryOut(m_entries.takeFirst());
    }
}

void InputQueue::carryOut(const Entry &e)
{
    switch (e.source) {
    case Source::Pick:
        s.turns->carryOutPress(e.button, e.shift, e.x, e.y, e.pick);
        break;
    case Source::Net:
        s.frmVarnex->pic2D_MouseDown(e.button, e.shift, e.x, e.y);
        break;
    case Source::Backward:
        s.historyCommands->cmdBackward_Click();
        break;
    }
}

} // namespace varnex
