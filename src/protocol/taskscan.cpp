/*
 * Collects the workers' answers and publishes the final one. The scan is a single pass over the
 * markers that does not wait, so its outcome can still be open while workers run.
 */
#include "protocol/taskscan.h"

#include "common/paths.h"

#include <QFile>

namespace varnex {

TaskScan scanWorkerAnswers(const QString &folder, int k, QChar ownMode)
{
    TaskScan scan;
    scan.answer.mode = ownMode;
    for (int j = 1; j <= k; ++j) {
        if (!QFile::exists(protocolPath(folder, workerMarkerName(j))))
            continue;
        ++scan.finished;
        const QString path = protocolPath(folder, workerAnswerFileName(j));
        const auto data = readWholeFile(path);
        QString problem = QStringLiteral("cannot be read");
        const auto answer = data ? readAnswerFile(*data, &problem) : std::nullopt;
        if (!answer) {
            // The worker has ended, so waiting for it would be for ever.
            scan.problems << QStringLiteral("%1: %2").arg(path, problem);
            continue;
        }
        // The lowest-numbered worker with a non-empty answer wins. The scan ends there, so
        // finished does not count later workers.
        if (answer->count != 0) {
            scan.outcome = TaskScan::Outcome::Winner;
            scan.winner = j;
            scan.answer = *answer;
            return scan;
        }
        scan.answer.mode = answer->mode;
    }
    // Unreadable answers count as finished too, so AllEmpty can come with entries in problems.
    if (scan.finished == k) {
        scan.outcome = TaskScan::Outcome::AllEmpty;
        scan.answer.count = 0;
    }
    return scan;
}

bool writeFinalAnswer(const QString &folder, const Answer &answer, QString *error)
{
    const QString path = protocolPath(folder, QLatin1String(FinalAnswerFileName));
    QString why;
    if (!writeFileAtomically(path, answerFileBytes(answer), &why)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    }
    // The marker must come last: it tells a reader that the answer is complete, so a failed write
    // leaves none.
    const QString marker = protocolPath(folder, QLatin1String(FinalMarkerName));
    if (!createEmptyFile(marker)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(marker);
        return false;
    }
    return true;
}

} // namespace varnex
