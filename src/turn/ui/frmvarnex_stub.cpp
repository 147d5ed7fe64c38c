// Placeholder until the net behaviour lands; replaced by frmvarnex.cpp.
#include "turn/ui/frmvarnex.h"
namespace varnex {
void FrmVarnex::varnexdraw(int) {}
void FrmVarnex::redrawAll() {}
void FrmVarnex::applyModePointer() {}
void FrmVarnex::pic2D_MouseDown(int, int, double, double) {}
void FrmVarnex::mnuInitialyze_Click() {}
} // namespace varnex
