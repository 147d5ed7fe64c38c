// Placeholder until the macro turns land; replaced by macrocommands.cpp.
#include "turn/ui/macrocommands.h"
namespace varnex {
MacroCommands::MacroCommands(Session &session, QObject *parent) : QObject(parent), s(session) {}
void MacroCommands::mnuRotateR_Click() {}
void MacroCommands::mnuRotateL_Click() {}
void MacroCommands::mnuLayer2R_Click() {}
void MacroCommands::mnuLayer2L_Click() {}
void MacroCommands::mnuRight3Left3_Click() {}
void MacroCommands::mnuRight6Left6_Click() {}
} // namespace varnex
