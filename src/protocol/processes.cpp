/*
 * Recognises a process by its entry under /proc: state, owner and executable must all fit before
 * it counts as running the program. The search over all processes and the ending of one both rest
 * on this test.
 */
#include "protocol/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

bool processRunsProgram(qint64 pid, const QString &program)
{
    if (pid <= 0)
        return false;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QFile stat(proc + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) S ...": the state follows the last closing parenthesis.
    const QByteArray line = stat.readAll();
    // The name may itself contain parentheses: in "7 (a) b) S 1" only the last one leads to the
    // state, two characters further on.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size() || line[close + 2] == 'Z' || line[close + 2] == 'X')
        return false;
    struct stat owner {};
    if (::stat(QFile::encodeName(proc).constData(), &owner) != 0 || owner.st_uid != ::getuid())
        return false;
    const QString running = QFileInfo(QFile::symLinkTarget(proc + QStringLiteral("/exe"))).canonicalFilePath();
    // A link that cannot be resolved gives an empty path, which would otherwise equal the empty
    // canonical path of a missing program file.
    return !running.isEmpty() && running == QFileInfo(program).canonicalFilePath();
}

bool programRunning(const QString &program)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && processRunsProgram(pid, program))
            return true;
    }
    return false;
}

void endProcess(qint64 pid, const QString &program, bool force)
{
    if (processRunsProgram(pid, program))
        ::kill(pid_t(pid), force ? SIGKILL : SIGTERM);
}

} // namespace varnex
