#include "turn/ui/turncontroller.h"

#include "app/ui/frmcube.h"
#include "app/ui/inputqueue.h"
#include "app/ui/session.h"
#include "common/messages.h"
#include "model/preferences.h"
#include "turn/rotationjudge.h"
#include "turn/turnengine.h"
#include "turn/ui/frmvarnex.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace varnex {

namespace {

// The markers blink: each step shows a hidden marker and hides a shown one.
// "Shown" is the marker's own flag, not isVisible(), which is false for every
// marker while the net window itself is hidden.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

// The delay between two animation steps of each speed, in the Speed menu's
// order (Instant has no steps). With the timer's 50 ms before the first
// step, a quarter turn takes about 0.65 s, 0.3 s and 0.13 s.
constexpr int SpeedStepDelayMs[4] = {75, 33, 10, 0};

} // namespace

TurnController::TurnController(Session &session, QObject *parent) : QObject(parent), s(session)
{
    connect(s.frmCube->pic3D, &PictureBox::mouseDown, this, &TurnController::pic3D_MouseDown);
    connect(s.frmCube->tmrRotation, &QTimer::timeout, this, &TurnController::tmrRotation_Timer);
    for (int i = 0; i < int(s.frmCube->mnuSpeedLevel.size()); ++i)
        connect(s.frmCube->mnuSpeedLevel[i], &QAction::triggered, this, [this, i] { mnuSpeedLevel_Click(i); });

    // Every animated turn from now on takes the chosen speed's pace.
    m_stepDelayMs = SpeedStepDelayMs[int(speed())];
    connect(s.prefs, &Preferences::turnSpeedChanged, this,
            [this](TurnSpeed chosen) { m_stepDelayMs = SpeedStepDelayMs[int(chosen)]; });
}

TurnController::Speed TurnController::speed() const
{
    return s.prefs->turnSpeed();
}

void TurnController::mnuSpeedLevel_Click(int index)
{
    // An option command: it acts also while a turn or a search runs; the
    // turn being animated keeps its pace and the next one takes the new.
    // The same choice again keeps the pace a test may have set.
    s.prefs->setTurnSpeed(Speed(index));
    s.frmCube->focusPic3D();
}

void TurnController::setPickState(PickState state)
{
    s.state.pick = state;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (state) {
    case PickState::Idle: shape = Qt::ArrowCursor; break;
    case PickState::FirstPick: shape = Qt::ArrowCursor; break;
    case PickState::Drag: shape = Qt::CrossCursor; break;
    case PickState::Judging: shape = Qt::IBeamCursor; break;
    }
    s.frmCube->pic3D->setCursor(shape);
}

void TurnController::applyQuarterTurn(const TurnTriple &turn)
{
    rotationset(s.model, turn.axis, turn.layer, turn.direction, 90);
    s.frmVarnex->redrawAll();
}

void TurnController::turnSequence(const TurnTriple &turn)
{
    // Every caller tests the turn flag first; a second sequence now would
    // apply its turn without its animation and leave COOR0 and POLY0 apart.
    if (s.turning())
        internalError(QStringLiteral("tmrRotation"));
    m_inSequence = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_inSequence};
    CurrentTurn = turn;
    if (speed() == Speed::Instant) {
        // No animation: the layer is turned in the same nine steps as an
        // animated turn (so the geometry is the same to the last bit), but
        // drawn only once; what the animation's end would hide (the pick
        // outlines) goes now.
        for (int step = 1; step <= 9; ++step)
            rotation2set(s.model, turn.axis, turn.layer, turn.direction, 10);
        applyQuarterTurn(turn);
        s.standardRedraw();
        hideMarkers();
        return;
    }
    QTimer *timer = s.frmCube->tmrRotation;
    timer->start();
    while (timer->isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    applyQuarterTurn(turn);
    s.standardRedraw();
    if (s.input)
        s.input->turnEnded();
}

bool TurnController::makeUserTurn(const TurnTriple &turn)
{
    if (s.turning())
        return false;
    // The history must always match the puzzle, so a turn it cannot hold is
    // not made at all.
    if (s.history.isFull()) {
        QApplication::beep();
        return false;
    }
    FrmCube &f = *s.frmCube;
    f.mnuSolution->setEnabled(false);
    s.clearSolutionList();
    s.doc.appendTurn(turn);
    turnSequence(turn);
    f.mnuReturn->setEnabled(true);
    f.mnuBackward->setEnabled(true);
    return true;
}

void TurnController::pic3D_MouseDown(int button, int shift, double x, double y)
{
    if (s.input && s.input->keep({InputQueue::Source::Pick, button, shift, x, y})) {
        // Made while a turn animates: carried out once it has ended.
    } else if (!s.doc.busy() && !s.turning()) {
        if (button == 1) {
            switch (s.state.pick) {
            case PickState::FirstPick:
                setPickState(PickState::Judging);
                if (!judgeSecondPick(x, y))
                    hidePickOutlines();   // the pair ended without a turn
                setPickState(PickState::Idle);
                break;
            case PickState::Judging:
                break;
            case PickState::Idle:
            case PickState::Drag: { // a left press also ends the view drag
                // A press beside the puzzle picks nothing: a stray click
                // there must not put every later pair out of step.
                const double c = s.view.ViewCenter;
                const int pos = hitTest(s.screen, x - c, c - y);
                if (pos == 0) {
                    setPickState(PickState::Idle);
                    break;
                }
                s.state.DragX0 = x;
                s.state.DragY0 = y;
                setPickState(PickState::FirstPick);
                if (s.prefs->polygonFrame())
                    showOutline(0, pos);
                break;
            }
            }
        } else if (button == 2) {
            if (s.state.pick == PickState::Drag) {
                setPickState(PickState::Idle);
            } else {
                if (s.state.pick == PickState::FirstPick)
                    hidePickOutlines();
                // The view drag starts; a pending first pick is dropped.
                s.state.DragX0 = x;
                s.state.DragY0 = y;
                setPickState(PickState::Drag);
            }
        }
    }
    // Shift with any press lets a shuffle waiting in step mode go on.
    if (shift != 0 && s.state.StepMode == 2)
        s.state.StepMode = 3;
}

bool TurnController::judgeSecondPick(double x, double y)
{
    FrmCube &f = *s.frmCube;
    const double c = s.view.ViewCenter;
    const JudgeOutcome o = rotationjudge(s.screen, s.state.DragX0 - c, c - s.state.DragY0, x - c, c - y,
                                         s.prefs->normalVector());
    f.pic3D->setToolTip(o.toolTip);
    if (o.result == 2) {
        toggleMark(s.model.POLY0, s.marks, s.screen.ScreenPOLY[o.pos1].row);
        const bool both = s.marks.firstTwoInUse();
        f.mnuMove->setEnabled(both);
        f.mnuExchange->setEnabled(both);
        s.standardRedraw();
        s.frmVarnex->redrawAll();
    } else if (o.result == 0) {
        if (s.prefs->polygonFrame()) {
            showOutline(0, o.pos1);
            showOutline(1, o.pos2);
        }
        // When the turn is refused, no animation will hide the outlines.
        return makeUserTurn(o.turn);
    }
    return false;
}

void TurnController::showOutline(int which, int pos)
{
    const double c = s.view.ViewCenter;
    const ScreenPolygon &p = s.screen.ScreenPOLY[pos];
    for (int k = 0; k < 4; ++k) {
        const Vertex &a = s.screen.ScreenCOOR[p.ref[k] + 1];
        const Vertex &b = s.screen.ScreenCOOR[p.ref[(k + 1) % 4] + 1];
        LineControl *line = s.frmCube->linRidge[4 * which + k];
        line->setLine(c + a.x, c - a.y, c + b.x, c - b.y);
        line->show();
    }
}

void TurnController::hidePickOutlines()
{
    for (LineControl *line : s.frmCube->linRidge)
        line->hide();
}

void TurnController::tmrRotation_Timer()
{
    // The handler yields, and the timer keeps ticking meanwhile: those ticks
    // must not start a second animation.
    if (m_animating)
        return;
    m_animating = true;
    struct Done {
        TurnController *self;
        ~Done()
        {
            self->m_animating = false;
            self->s.frmCube->tmrRotation->stop();
        }
    } done{this};

    const TurnTriple turn = CurrentTurn;
    const int stepDelay = m_stepDelayMs;   // a speed chosen now applies to the next turn
    // Step k is shown (k - 1) step delays after the first, whatever the
    // drawing costs, so a quarter turn takes the same time on every machine.
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= 9; ++step) {
        waitUntil(clock, qint64(step - 1) * stepDelay);
        QCoreApplication::processEvents();
        rotation2set(s.model, turn.axis, turn.layer, turn.direction, 10);
        s.standardRedraw();
        stepNetMarkers(turn);
    }
    hideMarkers();
}

void TurnController::stepNetMarkers(const TurnTriple &turn)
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
        v.lblX[a]->move(16 * L + 100, v.lblX[a]->y());
        v.lblX[a + 2]->move(212 - 16 * L, v.lblX[a + 2]->y());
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
        label->move(label->x(), 123 - 16 * L);
        label->setVisible(!shown(label));
        v.linY->setVisible(!shown(v.linY));
        break;
    }
    case 3: {
        const int side = 113 - 32 * L;
        v.linZ->setGeometry(16 * L + 48, 16 * L + 72, side, side);
        QLabel *first = plus ? v.lblZ[1] : v.lblZ[0];
        QLabel *second = plus ? v.lblZ[3] : v.lblZ[2];
        first->move(plus ? 156 - 16 * L : 16 * L + 44, 16 * L + 80);
        second->move(plus ? 16 * L + 44 : 156 - 16 * L, 168 - 16 * L);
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

void TurnController::hideMarkers()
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
    for (LineControl *line : s.frmCube->linRidge)
        line->hide();
}

void TurnController::waitUntil(const QElapsedTimer &clock, qint64 ms)
{
    const qint64 left = ms - clock.elapsed();
    if (left <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace varnex
