#pragma once
// The manager's side of the protocol: one scan of the worker markers, and
// the final answer it hands to the main program.

#include "protocol/protocol.h"

#include <QString>

namespace varnex {

struct TaskScan {
    enum class Outcome {
        Wait,       // not every worker has finished, and none found a sequence
        Winner,     // `answer` is the lowest-numbered answer with turns
        AllEmpty,   // every worker finished without a sequence
    };
    Outcome outcome = Outcome::Wait;
    int finished = 0;   // workers whose marker exists
    int winner = 0;     // worker number of the winning answer
    // The winner's answer; for AllEmpty the mode of the last answer read and 0.
    Answer answer;
    // Answers announced by a marker that could not be read (counted as
    // finished without a sequence).
    QStringList problems;
};

// Scans workers 1..k of `folder` in number order. An answer is read only when
// its marker exists. `ownMode` stands in for the mode when no answer could be
// read.
TaskScan scanWorkerAnswers(const QString &folder, int k, QChar ownMode);

// Writes the final answer file completely, then the final marker. False,
// with the reason, when either cannot be written: then no marker exists.
bool writeFinalAnswer(const QString &folder, const Answer &answer, QString *error = nullptr);

} // namespace varnex
