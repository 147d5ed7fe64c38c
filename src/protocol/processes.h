#pragma once
// Watching and ending the processes a multi-task run started, by their
// process numbers, checked against the program file so that a reused
// number never hits an unrelated process.

#include <QString>

namespace varnex {

// True while process `pid` of this user runs `program` (not yet ended and
// not a zombie).
bool processRunsProgram(qint64 pid, const QString &program);

// True while some process of this user runs `program`.
bool programRunning(const QString &program);

// Ends process `pid` if it still runs `program`: asks it to end, or with
// `force` ends it at once, without letting it write anything more.
void endProcess(qint64 pid, const QString &program, bool force = false);

} // namespace varnex
