// The macro turns: each press goes through the 3D picture's own pick
// handler, so every turn is judged, recorded and undoable like a turn made
// by hand.
#include "turn/ui/macrocommands.h"

#include "app/ui/frmcube.h"
#include "app/ui/session.h"
#include "common/messages.h"
#include "history/turnhistory.h"
#include "turn/ui/turncontroller.h"
#include "view/orientation.h"

#include <QApplication>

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
    FrmCube *f = s.frmCube;
    connect(f->mnuRotateR, &QAction::triggered, this, &MacroCommands::mnuRotateR_Click);
    connect(f->mnuRotateL, &QAction::triggered, this, &MacroCommands::mnuRotateL_Click);
    connect(f->mnuLayer2R, &QAction::triggered, this, &MacroCommands::mnuLayer2R_Click);
    connect(f->mnuLayer2L, &QAction::triggered, this, &MacroCommands::mnuLayer2L_Click);
    connect(f->mnuRight3Left3, &QAction::triggered, this, &MacroCommands::mnuRight3Left3_Click);
    connect(f->mnuRight6Left6, &QAction::triggered, this, &MacroCommands::mnuRight6Left6_Click);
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
    if (m_depth == 0) {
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
    }
    ++m_depth;
    s.doc.holdBusySet();
    return true;
}

void MacroCommands::endFrame()
{
    --m_depth;
    s.doc.releaseBusySet();
}

bool MacroCommands::stopped() const
{
    return m_depth > 0 && s.state.CancelFlag != 0;
}

void MacroCommands::press(const Point3 &p)
{
    if (stopped())
        return;
    s.turns->pic3D_MouseDown(1, 0, s.view.ViewCenter + p.x, s.view.ViewCenter - p.y);
}

void MacroCommands::pressSetB(int set)
{
    for (int point = 1; point <= 8; ++point)
        press(s.view.RefPointsB[set][point]);
}

void MacroCommands::viewTurn(double angle, const char *place)
{
    if (stopped())
        return;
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

void MacroCommands::mnuRotateR_Click()
{
    if (beginFrame(RotateTurns)) {
        pressSetB(1);
        endFrame();
    }
    s.frmCube->focusPic3D();
}

void MacroCommands::mnuRotateL_Click()
{
    if (beginFrame(RotateTurns)) {
        pressSetB(2);
        endFrame();
    }
    s.frmCube->focusPic3D();
}

void MacroCommands::mnuLayer2R_Click()
{
    if (beginFrame(Layer2Turns)) {
        press(s.view.RefPointsA[1][1]);
        press(s.view.RefPointsA[1][2]);
        mnuRotateR_Click();
        viewTurn(90, "mnuLayer2R_Click");
        mnuRotateL_Click();
        endFrame();
    }
    s.frmCube->focusPic3D();
}

void MacroCommands::mnuLayer2L_Click()
{
    if (beginFrame(Layer2Turns)) {
        press(s.view.RefPointsA[2][1]);
        press(s.view.RefPointsA[2][2]);
        mnuRotateL_Click();
        viewTurn(-90, "mnuLayer2L_Click");
        mnuRotateR_Click();
        endFrame();
    }
    s.frmCube->focusPic3D();
}

void MacroCommands::mnuRight3Left3_Click()
{
    if (beginFrame(Right3Left3Turns)) {
        for (int i = 0; i < 3; ++i)
            mnuRotateR_Click();
        viewTurn(90, "mnuRight3Left3_Click");
        for (int i = 0; i < 3; ++i)
            mnuRotateL_Click();
        endFrame();
    }
    s.frmCube->focusPic3D();
}

void MacroCommands::mnuRight6Left6_Click()
{
    if (beginFrame(Right6Left6Turns)) {
        mnuRotateR_Click();
        mnuRotateL_Click();
        for (int i = 0; i < 5; ++i)
            mnuRotateR_Click();
        for (int i = 0; i < 5; ++i)
            mnuRotateL_Click();
        endFrame();
    }
    s.frmCube->focusPic3D();
}

} // namespace varnex
