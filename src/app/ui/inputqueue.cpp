#include "app/ui/inputqueue.h"

#include "app/ui/session.h"
#include "history/ui/historycommands.h"
#include "turn/ui/frmvarnex.h"
#include "turn/ui/turncontroller.h"

#include <QApplication>
#include <QTimer>

namespace varnex {

InputQueue::InputQueue(Session &session, QObject *parent) : QObject(parent), s(session) {}

bool InputQueue::keep(const Entry &entry)
{
    // While a command holds the queue, input between its turns waits as
    // well, so that nothing overtakes what was kept before it.
    if (s.doc.busy() || (!s.turning() && m_holds == 0))
        return false;
    if (m_entries.size() >= Capacity) {
        QApplication::beep();
        return true;
    }
    m_entries.append(entry);
    return true;
}

void InputQueue::turnEnded()
{
    if (!m_entries.isEmpty())
        scheduleDrain();
}

InputQueue::Hold::Hold(InputQueue *queue) : m_queue(queue)
{
    if (m_queue)
        ++m_queue->m_holds;
}

InputQueue::Hold::~Hold()
{
    if (m_queue && --m_queue->m_holds == 0 && !m_queue->m_entries.isEmpty())
        m_queue->scheduleDrain();
}

void InputQueue::scheduleDrain()
{
    // After the handler that made the turn has finished: a pick carried out
    // from inside it would find the pick state of the turn being judged.
    QTimer::singleShot(0, this, &InputQueue::drain);
}

void InputQueue::drain()
{
    if (m_draining || m_entries.isEmpty())
        return;
    // A search or a playback that started meanwhile came after this input
    // and has changed what it was aimed at.
    if (s.doc.busy()) {
        m_entries.clear();
        return;
    }
    // The end of that turn, or of the holding command, comes back here.
    if (s.turning() || m_holds > 0)
        return;
    m_draining = true;
    while (!m_entries.isEmpty() && !s.doc.busy() && !s.turning() && m_holds == 0)
        carryOut(m_entries.takeFirst());
    m_draining = false;
}

void InputQueue::carryOut(const Entry &e)
{
    switch (e.source) {
    case Source::Pick:
        s.turns->pic3D_MouseDown(e.button, e.shift, e.x, e.y);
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
