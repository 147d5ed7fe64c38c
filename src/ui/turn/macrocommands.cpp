// The macro turns: each press goes through the 3D picture's own pick
// handler, so every turn is judged, recorded and undoable like a turn made
// by hand.
#include "ui/turn/macrocommands.h"

#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "history/turnhistory.h"
#include "turn/rotationjudge.h"
#include "ui/turn/turncontroller.h"
#include "ui/turn/turnplayer.h"
#include "view/orientation.h"

#include <QAction>
#include <QApplication>
#include <memory>

namespace varnex {

namespace {

// Turns each macro makes: a rotation is four picked turns, a second-layer
// macro one turn and two rotations.
constexpr int RotateTurns = 4;
constexpr int Layer2Turns = 1 + 2 * RotateTurns;
constexpr int Right3Left3Turns = 6 * RotateTurns;
constexpr int Right6Left6Turns = 12 * RotateTurns;

} // namespace

MacroCommands::MacroCommands(Session &session, QObject *parent) : QObject(parent), s(session)
{
    // Each item of the Cube menu plays its macro as one program, once the
    // history has room for the macro's turns.
    const struct {
        const char16_t *item;
        int turns;
        void (MacroCommands::*macro)();
    } items[] = {
        {u"mnuRotateR", RotateTurns, &MacroCommands::rotateR},
        {u"mnuRotateL", RotateTurns, &MacroCommands::rotateL},
        {u"mnuLayer2R", Layer2Turns, &MacroCommands::layer2R},
        {u"mnuLayer2L", Layer2Turns, &MacroCommands::layer2L},
        {u"mnuRight3Left3", Right3Left3Turns, &MacroCommands::right3Left3},
        {u"mnuRight6Left6", Right6Left6Turns, &MacroCommands::right6Left6},
    };
    for (const auto &i : items)
        connect(s.frmCube->item(i.item), &QAction::triggered, this,
                [this, turns = i.turns, macro = i.macro] { run(turns, macro); });
}

bool MacroCommands::referenceFaceFacing() const
{
    // Tested through the angle, as the reference face's normal is compared
    // with the line of sight: up to 90 degrees it still shows.
    return Acos(s.view.RefAxes[3][3]) / Pi * 180 <= 90;
}

bool MacroCommands::beginFrame(int turns)
{
    if (s.turning() || !referenceFaceFacing())
        return false;
    // Refused up front: a macro that stopped half-way for want of room
    // would leave the puzzle somewhere the user never asked for.
    const int room = TurnHistory::Capacity - s.history.HistoryCount;
    if (turns > room) {
        QApplication::beep();
        showMessage(MessageIcon::Information, QStringLiteral("information"),
                    QCoreApplication::translate("MacroCommands", "history full (%1)\r\n(turns=%2)\r\n(room=%3)")
                        .arg(TurnHistory::Capacity)
                        .arg(turns)
                        .arg(room));
        return false;
    }
    s.state.CancelFlag = 0;
    return true;
}

void MacroCommands::run(int turns, void (MacroCommands::*build)())
{
    if (beginFrame(turns)) {
        auto steps = std::make_shared<std::vector<Step>>();
        m_building = steps.get();
        (this->*build)();
        m_building = nullptr;
        auto at = std::make_shared<size_t>(0);
        auto depth = std::make_shared<int>(0);
        s.player->enqueueProgram([this, steps, at, depth] { return nextTurn(*steps, *at, *depth); },
                                 [this, depth] {
                                     // Cancel stops the program after the turn being
                                     // made: the frames still open end as well.
                                     if (*depth > 0) {
                                         *depth = 0;
                                         s.doc.releaseBusySet();
                                         s.frmCube->focusPic3D();
                                     }
                                 },
                                 TurnPlayer::Cancel::Stops);
    }
    s.frmCube->focusPic3D();
}

std::optional<TurnPlayer::Turn> MacroCommands::nextTurn(const std::vector<Step> &steps, size_t &at, int &depth)
{
    while (at < steps.size()) {
        const Step &step = steps[at++];
        switch (step.kind) {
        case Step::Kind::Frame:
            // A macro called by another one: not with its reference face
            // turned away.
            if (depth > 0 && !referenceFaceFacing()) {
                at = step.frameEnd + 1;
                break;
            }
            ++depth;
            s.doc.holdBusySet();
            break;
        case Step::Kind::EndFrame:
            --depth;
            s.doc.releaseBusySet();
            s.frmCube->focusPic3D();
            break;
        case Step::Kind::Press: {
            // A left press of pic3D at the reference point, judged now.
            const double c = s.view.ViewCenter;
            const double x = c + step.point->x, y = c - step.point->y;
            if (const std::optional<TurnTriple> turn = s.turns->leftPress(pickAt(s.screen, x - c, c - y), x, y))
                return s.turns->userTurn(*turn, [this] { s.turns->setPickState(PickState::Idle); });
            break;
        }
        case Step::Kind::ViewTurn:
            viewTurn(step.angle, step.place);
            break;
        }
    }
    return std::nullopt;
}

void MacroCommands::frame(const std::function<void()> &body)
{
    const size_t begin = m_building->size();
    m_building->push_back({Step::Kind::Frame});
    body();
    (*m_building)[begin].frameEnd = m_building->size();
    m_building->push_back({Step::Kind::EndFrame});
}

void MacroCommands::press(const Point3 &p)
{
    Step step{Step::Kind::Press};
    step.point = &p;
    m_building->push_back(step);
}

void MacroCommands::pressSetB(int set)
{
    for (int point = 1; point <= 8; ++point)
        press(s.view.RefPointsB[set][point]);
}

void MacroCommands::turnView(double angle, const char *place)
{
    Step step{Step::Kind::ViewTurn};
    step.angle = angle;
    step.place = place;
    m_building->push_back(step);
}

void MacroCommands::viewTurn(double angle, const char *place)
{
    localset(s.model, s.view, 2, angle);
    if (s.drawCurrentView() == 1)
        internalError(QLatin1String(place));
    s.axisdraw();

    // The points stay where they were on the screen while the cube turned
    // under them: the face now in front becomes the reference face.
    const Matrix &r = s.view.RefAxes;
    const auto turnBack = [&](Point3 &p) {
        double ux = r[1][2], uy = r[2][2], uz = r[3][2];
        Cdn_conv(p.x, p.y, p.z, -angle, ux, uy, uz);
    };
    for (int point = 1; point <= 2; ++point)
        for (int set = 1; set <= 2; ++set)
            turnBack(s.view.RefPointsA[set][point]);
    for (int point = 1; point <= 8; ++point)
        for (int set = 1; set <= 2; ++set)
            turnBack(s.view.RefPointsB[set][point]);
}

// The macros' steps: each is a frame of its own, also when another macro
// calls it.

void MacroCommands::rotateR()
{
    frame([this] { pressSetB(1); });
}

void MacroCommands::rotateL()
{
    frame([this] { pressSetB(2); });
}

void MacroCommands::layer2R()
{
    frame([this] {
        press(s.view.RefPointsA[1][1]);
        press(s.view.RefPointsA[1][2]);
        rotateR();
        turnView(90, "mnuLayer2R_Click");
        rotateL();
    });
}

void MacroCommands::layer2L()
{
    frame([this] {
        press(s.view.RefPointsA[2][1]);
        press(s.view.RefPointsA[2][2]);
        rotateL();
        turnView(-90, "mnuLayer2L_Click");
        rotateR();
    });
}

void MacroCommands::right3Left3()
{
    frame([this] {
        for (int i = 0; i < 3; ++i)
            rotateR();
        turnView(90, "mnuRight3Left3_Click");
        for (int i = 0; i < 3; ++i)
            rotateL();
    });
}

void MacroCommands::right6Left6()
{
    frame([this] {
        rotateR();
        rotateL();
        for (int i = 0; i < 5; ++i)
            rotateR();
        for (int i = 0; i < 5; ++i)
            rotateL();
    });
}

} // namespace varnex
