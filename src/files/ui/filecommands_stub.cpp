// Placeholder until the file commands land; replaced by filecommands.cpp.
#include "files/ui/filecommands.h"
namespace varnex {
FileCommands::FileCommands(Session &session, QObject *parent) : QObject(parent), s(session) {}
bool FileCommands::writeQuitFiles() { return true; }
void FileCommands::mnuSave_Click() {}
void FileCommands::mnuRestore_Click() {}
void FileCommands::mnuInport_Click() {}
void FileCommands::mnuExport_Click() {}
void FileCommands::mnuOh_my_god_Click() {}
void FileCommands::mnuQuit_Click() {}
void FileCommands::mnuReadme_Click() {}
void FileCommands::mnuVersion_Click() {}
} // namespace varnex
