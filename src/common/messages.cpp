/*
 * Routes messages and questions to replaceable handlers, with standard error and the answer No as
 * fallbacks. The handlers and the two flags are process-wide state kept in function-local statics,
 * so they are ready at first use, even during static initialisation. internalError() consults both
 * flags to choose between throwing and reporting before it exits.
 */
#include "common/messages.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace varnex {

namespace {

void writeToStandardError(const Message &m)
{
    const QByteArray line = (m.title + QStringLiteral(": ") + QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

MessageHandler &handler()
{
    static MessageHandler h = writeToStandardError;
    return h;
}

bool &customHandler()
{
    static bool installed = false;
    return installed;
}

bool &throwPolicy()
{
    static bool enabled = false;
    return enabled;
}

} // namespace

void showMessage(MessageIcon icon, const QString &title, const QString &text)
{
    handler()(Message{icon, title, text});
}

// An empty handler restores standard error.
MessageHandler setMessageHandler(MessageHandler h)
{
    MessageHandler old = handler();
    // Must be noted before h is moved from, as its state is unspecified afterwards.
    customHandler() = static_cast<bool>(h);
    handler() = h ? std::move(h) : MessageHandler(writeToStandardError);
    return old;
}

namespace {

bool answerNo(const Message &m)
{
    writeToStandardError(m);
    return false;
}

QuestionHandler &questionHandler()
{
    static QuestionHandler h = answerNo;
    return h;
}

} // namespace

bool askQuestion(const QString &title, const QString &text)
{
    return questionHandler()(Message{MessageIcon::Question, title, text});
}

QuestionHandler setQuestionHandler(QuestionHandler h)
{
    QuestionHandler old = questionHandler();
    questionHandler() = h ? std::move(h) : QuestionHandler(answerNo);
    return old;
}

QString internalErrorText(const QString &place)
{
    return QCoreApplication::translate("Messages", "内部ｴﾗｰ(%1)").arg(place);
}

InternalError::InternalError(const QString &p)
    : std::runtime_error(internalErrorText(p).toStdString()), place(p)
{
}

void setInternalErrorsThrow(bool enabled)
{
    throwPolicy() = enabled;
}

void internalError(const QString &place)
{
    // Checked first, so under the throw policy nothing is printed or shown.
    if (throwPolicy())
        throw InternalError(place);
    const Message m{MessageIcon::Critical, QStringLiteral("critical"), internalErrorText(place)};
    writeToStandardError(m);
    // The default handler writes to standard error too, so calling it here would print the message
    // twice.
    if (customHandler())
        handler()(m);   // a window program shows the box as well
    std::exit(1);
}

} // namespace varnex
