/*
 * Derives the turning state from the rotation timer and the turn sequence, and the step display
 * from the history; the two display updates need frmCube to exist.
 */
#include "app/ui/session.h"

#include "app/ui/frmcube.h"
#include "turn/ui/turncontroller.h"

namespace varnex {

bool Session::turning() const
{
    return frmCube && (frmCube->tmrRotation->isActive() || (turns && turns->sequenceRunning()));
}

void Session::updateStepLabel()
{
    frmCube->lblStep->setText(QString::number(history.userTurns()));
    frmCube->lblHistoryFull->setVisible(history.isFull());
    updateForward();
}

void Session::updateForward()
{
    frmCube->mnuForward->setEnabled(history.canRedo() && !frmCube->busySetHeld());
}

} // namespace varnex
