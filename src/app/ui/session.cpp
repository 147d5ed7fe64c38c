#include "app/ui/session.h"

#include "app/ui/frmcube.h"

namespace varnex {

bool Session::turning() const
{
    return frmCube && frmCube->tmrRotation->isActive();
}

void Session::updateStepLabel()
{
    frmCube->lblStep->setText(QString::number(history.userTurns()));
}

} // namespace varnex
