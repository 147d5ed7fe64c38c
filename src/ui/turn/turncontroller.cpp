#include "ui/turn/turncontroller.h"

#include "ui/main/frmcube.h"
#include "ui/main/inputqueue.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "options/preferences.h"
#include "turn/rotationjudge.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turnplayer.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <deque>
#include <memory>

namespace varnex {

namespace {

// The delay between two animation steps of each speed, in the Speed menu's
// order (Instant has no steps). With the timer's 50 ms before the first
// step, a quarter turn takes about 0.65 s, 0.3 s and 0.13 s.
constexpr int SpeedStepDelayMs[4] = {75, 33, 10, 0};

} // namespace

TurnController::TurnController(Session &session, QObject *parent)
    : QObject(parent), s(session), m_player(*session.player)
{
    PictureBox &picture = s.frmCube->picture();
    connect(&picture, &PictureBox::mouseDown, this, &TurnController::pic3D_MouseDown);
    s.frmCube->connectSubmenu(u"mnuSpeed", this, &TurnController::mnuSpeedLevel_Click);   // mnuSpeedLevel0..3
    // Cancel (or Escape) stops Return, Solution and the macros after the
    // turn being played.
    connect(s.frmCube->item(u"mnuCancel"), &QAction::triggered, s.player, &TurnPlayer::cancelAfterCurrent);

    // Every animated turn from now on takes the chosen speed's pace.
    applySpeed(speed());
    connect(s.prefs, &Preferences::turnSpeedChanged, this, &TurnController::applySpeed);

    // The outlines of the picked facelets, hidden until a pick; they follow
    // Smoothing as the picture does and go when a turn has been played.
    for (size_t i = 0; i < m_ridges.size(); ++i) {
        m_ridges[i] = new LineControl(&picture, QColor(255, 128, 0), 3);
        m_ridges[i]->setObjectName(QStringLiteral("linRidge%1").arg(i));
        m_ridges[i]->hide();
        s.frmCube->stackUnderLabels(m_ridges[i]);
    }
    const auto smooth = [this](bool on) {
        for (LineControl *line : m_ridges)
            line->setSmooth(on);
    };
    smooth(s.prefs->smoothEdges());
    connect(s.prefs, &Preferences::smoothEdgesChanged, this, smooth);
    connect(&m_player, &TurnPlayer::markersHidden, this, &TurnController::hidePickOutlines);
}

void TurnController::applySpeed(TurnSpeed chosen)
{
    m_player.setStepDelay(SpeedStepDelayMs[int(chosen)]);
    m_player.setInstant(chosen == Speed::Instant);
}

void TurnController::setStepDelay(int ms)
{
    m_player.setStepDelay(ms);
}

int TurnController::stepDelay() const
{
    return m_player.stepDelay();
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
    s.frmCube->picture().setCursor(shape);
}

bool TurnController::recordUserTurn(const TurnTriple &turn)
{
    // The history must always match the puzzle, so a turn it cannot hold is
    // not made at all.
    if (s.history.isFull()) {
        QApplication::beep();
        return false;
    }
    s.doc.setCommandEnabled(Command::Solution, false);
    s.clearSolutionList();
    s.doc.appendTurn(turn);
    return true;
}

TurnPlayer::Turn TurnController::userTurn(const TurnTriple &turn, std::function<void()> afterwards)
{
    return {turn, {}, [this, afterwards = std::move(afterwards)] {
                s.doc.setCommandsEnabled({Command::Return, Command::Backward}, true);
                if (afterwards)
                    afterwards();
            }};
}

void TurnController::playUserTurns(const std::vector<TurnTriple> &turns, std::function<void()> ended,
                                   TurnPlayer::Cancel cancel, std::function<void()> handedOut)
{
    auto left = std::make_shared<std::deque<TurnTriple>>(turns.begin(), turns.end());
    m_player.enqueueProgram(
        [this, left, handedOut = std::move(handedOut)]() -> std::optional<TurnPlayer::Turn> {
            if (left->empty())
                return std::nullopt;
            const TurnTriple turn = left->front();
            left->pop_front();
            if (handedOut)
                handedOut();
            if (!recordUserTurn(turn)) {
                left->clear();
                return std::nullopt;   // no room: neither this turn nor the rest
            }
            return userTurn(turn);
        },
        std::move(ended), cancel);
}

bool TurnController::makeUserTurn(const TurnTriple &turn, std::function<void()> afterwards)
{
    if (s.turning() || !recordUserTurn(turn))
        return false;
    m_player.enqueue(userTurn(turn, std::move(afterwards)));
    return true;
}

void TurnController::pic3D_MouseDown(int button, int shift, double x, double y)
{
    // A left press is judged on the picture shown now, also when it is
    // carried out later.
    const double c = s.view.ViewCenter;
    const Pick pick = button == 1 ? pickAt(s.screen, x - c, c - y) : Pick{};
    if (s.input && s.input->keep({InputQueue::Source::Pick, button, shift, x, y, pick})) {
        // Made while a turn animates: carried out once it has ended.
        // Shift with any press lets a shuffle waiting in step mode go on.
        if (shift != 0 && s.state.StepMode == 2)
            s.state.StepMode = 3;
        return;
    }
    carryOutPress(button, shift, x, y, pick);
}

void TurnController::carryOutPress(int button, int shift, double x, double y, const Pick &pick)
{
    if (!s.doc.busy() && !s.turning()) {
        if (button == 1) {
            if (const std::optional<TurnTriple> turn = leftPress(pick, x, y))
                m_player.enqueue(userTurn(*turn, [this] { setPickState(PickState::Idle); }));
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

std::optional<TurnTriple> TurnController::leftPress(const Pick &pick, double x, double y)
{
    switch (s.state.pick) {
    case PickState::FirstPick: {
        setPickState(PickState::Judging);
        const std::optional<TurnTriple> turn = judgeSecondPick(pick);
        if (!turn) {
            hidePickOutlines();   // the pair ended without a turn
            setPickState(PickState::Idle);
        }
        return turn;
    }
    case PickState::Judging:
        break;
    case PickState::Idle:
    case PickState::Drag: // a left press also ends the view drag
        // A press beside the puzzle picks nothing: a stray click there must
        // not put every later pair out of step.
        if (pick.pos == 0) {
            setPickState(PickState::Idle);
            break;
        }
        s.state.DragX0 = x;
        s.state.DragY0 = y;
        m_firstPick = pick;
        setPickState(PickState::FirstPick);
        if (s.prefs->polygonFrame())
            showOutline(0, pick);
        break;
    }
    return std::nullopt;
}

std::optional<TurnTriple> TurnController::judgeSecondPick(const Pick &second)
{
    FrmCube &f = *s.frmCube;
    const JudgeOutcome o = judgePicks(m_firstPick, second, s.prefs->normalVector());
    f.picture().setToolTip(o.toolTip);
    if (o.result == 2) {
        toggleMark(s.model.POLY0, s.marks, m_firstPick.polygon.row);
        const bool both = s.marks.firstTwoInUse();
        s.doc.setCommandsEnabled({Command::Move, Command::Exchange}, both);
        s.standardRedraw();
        s.frmVarnex->redrawAll();
    } else if (o.result == 0) {
        if (s.prefs->polygonFrame()) {
            showOutline(0, m_firstPick);
            showOutline(1, second);
        }
        // When the turn is refused, no animation will hide the outlines.
        if (recordUserTurn(o.turn))
            return o.turn;
    }
    return std::nullopt;
}

void TurnController::showOutline(int which, const Pick &pick)
{
    // Where the picked polygon is drawn now: at the same place unless the
    // view changed since the press.
    int pos = pick.pos;
    if (s.screen.ScreenPOLY[pos].row != pick.polygon.row) {
        pos = 0;
        for (int j = 1; j <= PolygonCount && pos == 0; ++j)
            if (s.screen.ScreenPOLY[j].row == pick.polygon.row && s.screen.ScreenPOLY[j].away == 0)
                pos = j;
        if (pos == 0)
            return;
    }
    const double c = s.view.ViewCenter;
    const ScreenPolygon &p = s.screen.ScreenPOLY[pos];
    for (int k = 0; k < 4; ++k) {
        const Vertex &a = s.screen.ScreenCOOR[p.ref[k] + 1];
        const Vertex &b = s.screen.ScreenCOOR[p.ref[(k + 1) % 4] + 1];
        LineControl *line = m_ridges[size_t(4 * which + k)];
        line->setLine(c + a.x, c - a.y, c + b.x, c - b.y);
        line->show();
    }
}

void TurnController::hidePickOutlines()
{
    for (LineControl *line : m_ridges)
        line->hide();
}

} // namespace varnex
