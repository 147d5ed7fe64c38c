/*
 * Passes requests from the command groups on to the window or view control that carries them out,
 * so that a group need not know another's window. Apart from turning() and netCellColour(), the
 * methods use their pointers without a null test, so the windows and view control must be in place
 * before they are called.
 */
#include "ui/main/session.h"

#include "ui/main/frmcube.h"
#include "ui/solver/frmsolution.h"
#include "ui/turn/frmvarnex.h"
#include "ui/turn/turnplayer.h"
#include "ui/view/viewcontrol.h"

namespace varnex {

bool Session::turning() const
{
    // The timer's enabled state is the flag the windows have always read.
    return player && (player->ticking() || player->animating());
}

void Session::redrawNet()
{
    frmVarnex->redrawAll();
}

void Session::setNetEnabled(bool enabled)
{
    frmVarnex->pic2D->setEnabled(enabled);
}

QColor Session::netCellColour(int dir, int cell) const
{
    // An invalid QColor is the answer while there is no net window.
    return frmVarnex ? frmVarnex->cellColour(dir, cell) : QColor();
}

void Session::standardRedraw()
{
    viewControl->standardRedraw();
}

int Session::drawCurrentView()
{
    return viewControl->drawCurrentView();
}

void Session::axisdraw()
{
    viewControl->axisdraw();
}

void Session::clearMarks()
{
    viewControl->clearMarks();
}

void Session::clearSolutionList()
{
    frmSolution->lstSolution->clear();
}

void Session::addSolutionLine(const QString &line)
{
    frmSolution->lstSolution->addItem(line);
}

} // namespace varnex
