// Placeholder until the history commands land; replaced by historycommands.cpp.
#include "history/ui/historycommands.h"
namespace varnex {
HistoryCommands::HistoryCommands(Session &session, QObject *parent) : QObject(parent), s(session) {}
void HistoryCommands::mnuBackward_Click() {}
void HistoryCommands::mnuReturn_Click() {}
void HistoryCommands::cmdBackward_Click() {}
void HistoryCommands::cmdReturn_Click() {}
} // namespace varnex
