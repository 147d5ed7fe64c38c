#pragma once
// Folders and file helpers shared by all programs.

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnex {

// The temporary folder of the programs: $TEMP when set and not empty;
// otherwise a private folder "varnex-<uid>" under the system temporary
// folder, created with mode 0700. Empty (with a message in *error) when the
// private folder exists but is not a directory owned by this user, or cannot
// be created. Every program computes the same folder.
QString tempFolder(QString *error = nullptr);

// A file of the temporary folder; empty when the folder is refused.
QString tempFilePath(const QString &name, QString *error = nullptr);

// Writes a file so that a crash never leaves half of it: the data goes to a
// new file beside the target, which then replaces the target.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// The whole file, or nullopt when it cannot be opened.
std::optional<QByteArray> readWholeFile(const QString &path);

// Deletes a file; a missing or undeletable file is passed over.
void removeFileQuietly(const QString &path);

// Creates an empty file (a protocol marker). False when it cannot.
bool createEmptyFile(const QString &path);

// The folder of the worker, manager and brondel programs: the installed
// layout's libexec folder seen from the running executable
// (<prefix>/bin/../libexec/varnex) when that folder exists, otherwise the
// executable's own folder (the build tree, and those programs themselves).
// Never a PATH look-up.
QString programFolder();

// A program of ours: the file NAME in programFolder().
QString siblingProgram(const QString &name);

// The installed data of the main program (the files that seed a working
// folder): <prefix>/bin/../share/varnex seen from the running executable; in
// the build tree, build/share/varnex, which the build fills from data/seed.
QString dataFolder();

// The per-user working folder of the main program:
// ${XDG_DATA_HOME:-~/.local/share}/varnex.
QString userWorkFolder();

// True when FOLDER is already a working folder of the main program: it holds
// the settings file "varnex.ini" or the export template "$vcube.$$$".
bool isWorkFolder(const QString &folder);

// Creates FOLDER when needed and copies into it every file of SEED that it
// lacks; files already there are never replaced. False with *error when the
// folder cannot be created or a file cannot be copied.
bool seedWorkFolder(const QString &seed, const QString &folder, QString *error = nullptr);

} // namespace varnex
