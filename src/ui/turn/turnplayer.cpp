#include "ui/turn/turnplayer.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "turn/turnengine.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace varnex {

namespace {

// The interval of tmrRotation: the pause before a turn's first step.
constexpr int FirstStepMs = 50;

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
    if (turn.direction != -1 && turn.direction != 1)
        internalError(QStringLiteral("tmrRotation"));
    if (turn.axis < 1 || turn.axis > 3)
        internalError(QStringLiteral("tmrRotation"));
    emit markersStepped(turn);
}

void TurnPlayer::hideMarkers()
{
    emit markersHidden();
}

} // namespace varnex
