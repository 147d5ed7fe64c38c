// Placeholder until the view control lands; replaced by viewcontrol.cpp.
#include "view/ui/viewcontrol.h"
namespace varnex {
ViewControl::ViewControl(Session &session, QObject *parent) : QObject(parent), s(session) {}
void ViewControl::standardRedraw() {}
int ViewControl::drawCurrentView() { return 0; }
void ViewControl::redrawBlock() {}
void ViewControl::axisdraw() {}
void ViewControl::referencePointReset() {}
void ViewControl::clearMarks() {}
void ViewControl::initialView() {}
void ViewControl::pic3D_MouseMove(int, int, double, double) {}
void ViewControl::frmCube_KeyPress(int) {}
} // namespace varnex
