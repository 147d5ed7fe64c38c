// Placeholder until the shuffle lands; replaced by shufflecommand.cpp.
#include "history/ui/shufflecommand.h"
namespace varnex {
ShuffleCommand::ShuffleCommand(Session &session, QObject *parent) : QObject(parent), s(session) {}
void ShuffleCommand::shuffleset() {}
void ShuffleCommand::mnuShuffle_Click() {}
void ShuffleCommand::mnuLevel_Click(int) {}
} // namespace varnex
