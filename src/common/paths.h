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

// A program of ours: the file NAME in the folder of the running executable.
QString siblingProgram(const QString &name);

} // namespace varnex
