/*
 * Shows that a search is running: a filled circle with the elapsed seconds on it drifts over the
 * picture and turns back at the edges, with an optional text line beside it. The timer only emits
 * ticked; SolverCommands answers each tick by calling step() and showSeconds(). The position and
 * step fields are shared: reset() picks them, step() advances them and place() applies them to the
 * overlays. So reset() comes before start(), and stop() hides everything again.
 */
#include "ui/solver/waitingindicator.h"

#include "common/random.h"
#include "ui/main/controls.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace varnex {

namespace {

// A value held in a 16-bit integer of the indicator: nearest, ties to even.
int16_t toInt16(double v)
{
    return int16_t(std::nearbyint(v));
}

} // namespace

WaitingIndicator::WaitingIndicator(PictureBox &picture, QObject *parent)
    : QObject(parent), m_picture(picture), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("tmrWaiting"));
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &WaitingIndicator::ticked);

    m_circle = new ShapeControl(&picture, ShapeControl::Kind::Circle, QColor(0, 0, 192), true, QColor(0, 0, 192));
    m_circle->setObjectName(QStringLiteral("shaTimer"));
    picture.placeOverlay(m_circle, QRect(16, 144, 57, 57));
    m_circle->hide();

    m_seconds = makeLabel(&picture, QStringLiteral("0"), QRect(24, 167, 41, 12), Qt::white, QColor(0, 0, 192), false, 8.25);
    m_seconds->setObjectName(QStringLiteral("lblTimer"));
    m_seconds->setToolTip(QStringLiteral("elapsed[sec]"));
    // The label has to receive mouse events itself, or its tooltip would not appear.
    m_seconds->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_seconds->hide();

    m_line = makeLabel(&picture, QString(), QRect(0, 0, 260, 13), Qt::white, QColor(0, 0, 192), false, 8.25);
    m_line->setObjectName(QStringLiteral("lblOptimalProgress"));
    m_line->hide();
}

// Each coordinate falls in one of two bands, never between them: with centre 200, the draw gives 0
// to 99, and half the time 200 is added, giving 200 to 299.
void WaitingIndicator::reset(double centre)
{
    WaitStepX = Rnd() < 0.5 ? -1 : 1;
    WaitStepY = Rnd() < 0.5 ? -1 : 1;
    const double r1 = Rnd();
    const double left = std::floor(centre / 2 * Rnd());
    WaitLeft = toInt16(r1 < 0.5 ? left : centre + left);
    const double r2 = Rnd();
    const double top = std::floor(centre / 2 * Rnd());
    WaitTop = toInt16(r2 < 0.5 ? top : centre + top);
    // The offset keeps the seconds on the circle wherever it moves; from the constructor's
    // rectangles it is 24-16=8 and 167-144=23.
    const QRect label = m_picture.overlayRect(m_seconds), shape = m_picture.overlayRect(m_circle);
    WaitLabelDX = toInt16(label.x() - shape.x());
    WaitLabelDY = toInt16(label.y() - shape.y());
    place();
}

void WaitingIndicator::place()
{
    m_picture.moveOverlay(m_circle, QPoint(WaitLeft, WaitTop));
    m_picture.moveOverlay(m_seconds, QPoint(WaitLeft + WaitLabelDX, WaitTop + WaitLabelDY));
    if (m_line->isHidden())
        return;
    // Under the circle (over it near the bottom), centred on it and kept
    // inside the picture.
    const QRect circle = m_picture.overlayRect(m_circle);
    const QSize line = m_picture.overlayRect(m_line).size();
    // The inner max keeps the upper limit from dropping below 0 in a picture narrower than the
    // line, which std::clamp does not allow.
    const int x = std::clamp(circle.center().x() - line.width() / 2, 0,
                             std::max(0, m_picture.logicalWidth() - line.width()));
    int y = circle.bottom() + 4;
    if (y + line.height() > m_picture.logicalHeight())
        y = circle.top() - 4 - line.height();
    m_picture.moveOverlay(m_line, QPoint(x, y));
}

void WaitingIndicator::showLine(const QString &text)
{
    m_line->setText(text);
    // Shown before place(), which skips a hidden line.
    if (m_line->isHidden()) {
        m_line->show();
        m_line->raise();
    }
    place();
}

void WaitingIndicator::step()
{
    const QSize shape = m_picture.overlayRect(m_circle).size();
    // Tested before moving: at 0 with step -1 the next place would be -1, so the step turns to 1
    // and the circle goes to 1.
    if (WaitLeft + WaitStepX < 0 || WaitLeft + WaitStepX + shape.width() > m_picture.logicalWidth())
        WaitStepX = int16_t(-WaitStepX);
    WaitLeft = int16_t(WaitLeft + WaitStepX);
    if (WaitTop + WaitStepY < 0 || WaitTop + WaitStepY + shape.height() > m_picture.logicalHeight())
        WaitStepY = int16_t(-WaitStepY);
    WaitTop = int16_t(WaitTop + WaitStepY);
    place();
}

void WaitingIndicator::showSeconds(long long seconds)
{
    m_seconds->setText(QString::number(seconds));
}

// The caller adds this to its elapsed time at every tick, so 20 ticks of 50 ms make one second.
int WaitingIndicator::intervalMs() const
{
    return m_timer->interval();
}

void WaitingIndicator::start()
{
    m_circle->show();
    m_seconds->show();
    m_timer->start();
}

void WaitingIndicator::stop()
{
    m_timer->stop();
    m_line->hide();
    m_seconds->hide();
    m_circle->hide();
}

} // namespace varnex
