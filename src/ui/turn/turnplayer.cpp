#include "ui/turn/turnplayer.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "turn/turnengine.h"
#include "ui/turn/frmvarnex.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace varnex {

namespace {

// The interval of tmrRotation: the pause before a turn's first step.
constexpr int FirstStepMs = 50;

// The markers blink: each step shows a hidden marker and hides a shown one.
// "Shown" is the marker's own flag, not isVisible(), which is false for every
// marker while the net window itself is hidden.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

TurnPlayer::TurnPlayer(Session &session, QObject *parent)
    : QObject(parent), s(session), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("tmrRotation"));
    m_timer->setInterval(FirstStepMs);
    connect(m_timer, &QTimer::timeout, this, &TurnPlayer::tick);
}

bool TurnPlayer::ticking() const
{
    return m_timer->isActive();
}

void TurnPlayer::enqueue(const Turn &turn)
{
    Item item;
    item.turn = turn;
    m_queue.push_back(std::move(item));
    advance();
}

void TurnPlayer::enqueueProgram(Next next, std::function<void()> ended, Cancel cancel)
{
    Item item;
    item.next = std::move(next);
    item.ended = std::move(ended);
    item.cancellable = cancel == Cancel::Stops;
    m_queue.push_back(std::move(item));
    advance();
}

void TurnPlayer::cancelAfterCurrent()
{
    for (Item &item : m_queue)
        if (item.next && item.cancellable)
            item.cancelled = true;
    // A program waiting for no turn (the player idle) ends now.
    advance();
}

void TurnPlayer::pause()
{
    m_paused = true;
}

void TurnPlayer::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    advance();
}

void TurnPlayer::advance()
{
    if (m_advancing)
        return;
    m_advancing = true;
    {
        const auto done = qScopeGuard([this] { m_advancing = false; });
        startQueued();
    }
    if (isIdle())
        emit idle();
}

void TurnPlayer::startQueued()
{
    while (!m_current && !m_paused && !m_queue.empty()) {
        Item &front = m_queue.front();
        std::optional<Turn> turn;
        if (!front.next) {
            turn = std::move(front.turn);
            m_queue.pop_front();
        } else {
            if (!front.cancelled)
                turn = front.next();
            if (!turn) {
                std::function<void()> ended = std::move(front.ended);
                m_queue.pop_front();
                if (ended)
                    ended();
                continue;
            }
        }
        start(*turn);
    }
}

void TurnPlayer::start(const Turn &turn)
{
    m_current = turn;
    m_currentTriple = turn.triple;
    if (turn.started)
        turn.started();
    emit turnStarted(turn.triple);
    if (m_instant) {
        // No animation: the layer is turned in the same nine steps as an
        // animated turn (so the geometry is the same to the last bit), but
        // drawn only once; what the animation's end would hide (the pick
        // outlines) goes as well.
        for (int step = 1; step <= 9; ++step)
            rotation2set(s.model, turn.triple.axis, turn.triple.layer, turn.triple.direction, 10);
        finish(true);
        return;
    }
    m_step = 0;
    m_turnDelayMs = m_stepDelayMs;   // a speed chosen now applies to the next turn
    m_timer->setInterval(FirstStepMs);
    m_timer->start();
}

void TurnPlayer::tick()
{
    if (!m_current) {
        m_timer->stop();
        return;
    }
    // A message box or dialog is open: the turn goes on once it is closed.
    if (QApplication::activeModalWidget()) {
        m_timer->setInterval(FirstStepMs);
        return;
    }
    const TurnTriple turn = m_current->triple;
    ++m_step;
    // Step k is shown (k - 1) step delays after the first, whatever the
    // drawing costs, so a quarter turn takes the same time on every machine.
    if (m_step == 1)
        m_clock.start();
    rotation2set(s.model, turn.axis, turn.layer, turn.direction, 10);
    s.standardRedraw();
    stepNetMarkers(turn);
    if (m_step < 9) {
        const qint64 due = qint64(m_step) * m_turnDelayMs;
        m_timer->setInterval(int(std::max<qint64>(0, due - m_clock.elapsed())));
        return;
    }
    hideMarkers();
    m_timer->stop();
    finish(false);
    advance();
}

void TurnPlayer::finish(bool hideMarkersNow)
{
    const TurnTriple &turn = m_current->triple;
    rotationset(s.model, turn.axis, turn.layer, turn.direction, 90);
    s.redrawNet();
    s.standardRedraw();
    if (hideMarkersNow)
        hideMarkers();
    const Turn done = std::move(*m_current);
    m_current.reset();
    // What the turn's source does after it may queue, pause or cancel; the
    // next turn starts only once that is over.
    const bool wasAdvancing = m_advancing;
    m_advancing = true;
    const auto restore = qScopeGuard([this, wasAdvancing] { m_advancing = wasAdvancing; });
    if (done.finished)
        done.finished();
    emit turnFinished(done.triple);
}

void TurnPlayer::stepNetMarkers(const TurnTriple &turn)
{
    FrmVarnex &v = *s.frmVarnex;
    const int L = turn.layer;
    if (turn.direction != -1 && turn.direction != 1)
        internalError(QStringLiteral("tmrRotation"));
    const bool plus = turn.direction == 1;
    switch (turn.axis) {
    case 1: {
        const double x0 = 16 * L + 104;
        const double x1 = 216 - 16 * L;
        v.linX[0]->setLine(x0, v.linX[0]->y1(), x0, v.linX[0]->y2());
        v.linX[1]->setLine(x1, v.linX[1]->y1(), x1, v.linX[1]->y2());
        const int a = plus ? 1 : 0;
        PictureBox *net = v.pic2D;
        net->moveOverlay(v.lblX[a], QPoint(16 * L + 100, net->overlayRect(v.lblX[a]).y()));
        net->moveOverlay(v.lblX[a + 2], QPoint(212 - 16 * L, net->overlayRect(v.lblX[a + 2]).y()));
        const bool labels = !shown(v.lblX[a]);
        v.lblX[a]->setVisible(labels);
        v.lblX[a + 2]->setVisible(labels);
        const bool lines = !shown(v.linX[0]);
        v.linX[0]->setVisible(lines);
        v.linX[1]->setVisible(lines);
        break;
    }
    case 2: {
        const double y = 128 - 16 * L;
        v.linY->setLine(v.linY->x1(), y, v.linY->x2(), y);
        QLabel *label = v.lblY[plus ? 1 : 0];
        v.pic2D->moveOverlay(label, QPoint(v.pic2D->overlayRect(label).x(), 123 - 16 * L));
        label->setVisible(!shown(label));
        v.linY->setVisible(!shown(v.linY));
        break;
    }
    case 3: {
        const int side = 113 - 32 * L;
        v.pic2D->placeOverlay(v.linZ, QRect(16 * L + 48, 16 * L + 72, side, side));
        QLabel *first = plus ? v.lblZ[1] : v.lblZ[0];
        QLabel *second = plus ? v.lblZ[3] : v.lblZ[2];
        v.pic2D->moveOverlay(first, QPoint(plus ? 156 - 16 * L : 16 * L + 44, 16 * L + 80));
        v.pic2D->moveOverlay(second, QPoint(plus ? 16 * L + 44 : 156 - 16 * L, 168 - 16 * L));
        const bool labels = !shown(first);
        first->setVisible(labels);
        second->setVisible(labels);
        v.linZ->setVisible(!shown(v.linZ));
        break;
    }
    default:
        internalError(QStringLiteral("tmrRotation"));
    }
}

void TurnPlayer::hideMarkers()
{
    FrmVarnex &v = *s.frmVarnex;
    for (QWidget *w : {static_cast<QWidget *>(v.linX[0]), static_cast<QWidget *>(v.linX[1]),
                       static_cast<QWidget *>(v.linY), static_cast<QWidget *>(v.linZ)})
        w->hide();
    for (QLabel *l : v.lblX)
        l->hide();
    for (QLabel *l : v.lblY)
        l->hide();
    for (QLabel *l : v.lblZ)
        l->hide();
    emit markersHidden();
}

} // namespace varnex
