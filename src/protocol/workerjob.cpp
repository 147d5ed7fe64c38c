#include "protocol/workerjob.h"

#include "common/messages.h"
#include "common/paths.h"

#include <QThread>
#include <algorithm>

namespace varnex {

namespace {

int fail(const QString &text)
{
    showMessage(MessageIcon::Critical, QStringLiteral("error"), text);
    return 1;
}

// Reads and checks one problem file; nullopt after a message.
template <typename Reader>
auto readProblem(const QString &path, Reader reader) -> decltype(reader(QByteArray(), nullptr))
{
    const auto data = readWholeFile(path);
    if (!data) {
        fail(QStringLiteral("cannot read the problem file %1").arg(path));
        return std::nullopt;
    }
    QString problem;
    auto result = reader(*data, &problem);
    if (!result)
        fail(QStringLiteral("the problem file %1 is damaged: %2").arg(path, problem));
    return result;
}

} // namespace

int runWorker(Variant variant, const QStringList &arguments)
{
    const int itemCount = workerItemCount(variant);
    const auto items = IT_split(itemCount, arguments.join(QLatin1Char(' ')), QStringLiteral(" "));
    if (!items)
        internalError(QStringLiteral("item_split"));
    const QString &modeText = (*items)[1];
    if (!isModeLetter(modeText))
        internalError(QStringLiteral("main"));
    const QChar mode = modeText.at(0);

    int values[5] = {};
    for (int i = 2; i <= itemCount; ++i) {
        const auto v = leadingNumber((*items)[i]);
        if (!v)
            return fail(QStringLiteral("the command-line item \"%1\" is too large").arg((*items)[i]));
        values[i - 2] = *v;
    }
    const int n = values[0];
    const WorkerBranch branch{values[1], values[2], variant == Variant::Eighteen ? values[3] : -1};
    if (n < 1 || n > workerCount(variant))
        return fail(QStringLiteral("worker number %1 is outside 1..%2").arg(n).arg(workerCount(variant)));
    if (branch.axis < 1 || branch.axis > 3 || branch.layer < -1 || branch.layer > 1
        || (variant == Variant::Eighteen && branch.flag != 0 && branch.flag != 1))
        return fail(QStringLiteral("the first turn %1 %2 %3 is no turn")
                        .arg(branch.axis).arg(branch.layer).arg(branch.flag));

    // Test hook: a worker that starts its search late, so that a test can
    // catch the run while every worker is still at work.
    if (const int delay = qEnvironmentVariableIntValue("VARNEX_TEST_WORKER_DELAY_MS"); delay > 0)
        QThread::msleep(unsigned(std::min(delay, 10000)));

    QString folderError;
    const QString folder = tempFolder(&folderError);
    if (folder.isEmpty())
        return fail(folderError);

    // A worker searches only its own first turn; no skip test at depth 1.
    const FirstTurn first{branch.axis, branch.layer, branch.flag};
    Answer answer;
    answer.mode = mode;
    if (mode == QLatin1Char('S')) {
        const auto start = readProblem(protocolPath(folder, QLatin1String(StartStateFileName)), readStartStateFile);
        if (!start)
            return 1;
        const auto target = readProblem(protocolPath(folder, QLatin1String(TargetFileName)), readTargetFile);
        if (!target)
            return 1;
        answer.count = solve1(start->rows, *target, SolveDepthMax, answer.path, first);
    } else {
        const auto marks = readProblem(protocolPath(folder, QLatin1String(MarkFileName)), readMarkFile);
        if (!marks)
            return 1;
        const MarkMode kind = mode == QLatin1Char('M') ? MarkMode::Move : MarkMode::Exchange;
        answer.count = MEsolve1(kind, marks->rows, marks->markCount, MarkDepthMax, answer.path, first);
    }
    // Nothing cancels a worker; a result outside the answer's range would be
    // a fault of the search.
    if (answer.count < 0 || answer.count > maxTurnCount(mode))
        internalError(mode == QLatin1Char('S') ? QStringLiteral("solve") : QStringLiteral("ME_solve"));

    const QString answerPath = protocolPath(folder, workerAnswerFileName(n));
    QString writeError;
    if (!writeFileAtomically(answerPath, answerFileBytes(answer), &writeError))
        return fail(QStringLiteral("cannot write %1: %2").arg(answerPath, writeError));
    // The marker announces a complete answer, so it comes strictly after it.
    const QString markerPath = protocolPath(folder, workerMarkerName(n));
    if (!createEmptyFile(markerPath))
        return fail(QStringLiteral("cannot create %1").arg(markerPath));
    return 0;
}

} // namespace varnex
