#pragma once
// Message boxes and internal errors, reachable from the core without widgets.
//
// The core only says what to show; the program installs a handler that shows
// it (a modal QMessageBox in the window programs, standard error elsewhere).
// Tests install a handler that records messages instead of blocking.

#include <QString>
#include <functional>
#include <stdexcept>

namespace varnex {

enum class MessageIcon { Critical, Information, Question };

struct Message {
    MessageIcon icon;
    QString title;
    QString text;   // lines separated by "\r\n"
};

using MessageHandler = std::function<void(const Message &)>;

// Shows a message through the installed handler (standard error by default).
void showMessage(MessageIcon icon, const QString &title, const QString &text);

// Replaces the handler; returns the previous one.
MessageHandler setMessageHandler(MessageHandler handler);

// A question answered Yes (true) or No, asked through the installed question
// handler (a box with No as its default and Escape answer in the window
// programs). Without one the question goes to standard error and the
// answer is No: nothing is done that the user did not agree to.
using QuestionHandler = std::function<bool(const Message &)>;
bool askQuestion(const QString &title, const QString &text);
// Replaces the question handler (an empty one: the default); returns the
// previous one.
QuestionHandler setQuestionHandler(QuestionHandler handler);

// "内部ｴﾗｰ(place)" for a given place.
QString internalErrorText(const QString &place);

// Thrown by internalError() when the installed internal-error policy is
// "throw" (tests); carries the place, for example "sort_9N".
struct InternalError : std::runtime_error {
    explicit InternalError(const QString &place);
    QString place;
};

// A state that correct operation never reaches: shows "内部ｴﾗｰ(place)" with
// the critical icon and the title "critical", then ends the program with exit
// status 1. Under the test policy it throws InternalError instead.
[[noreturn]] void internalError(const QString &place);

// Tests call this so that internal errors throw instead of ending the process.
void setInternalErrorsThrow(bool enabled);

} // namespace varnex
