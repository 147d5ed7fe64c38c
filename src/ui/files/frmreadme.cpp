/*
 * Shows a text in one reusable window: each showText call replaces the title and content, and
 * readmeText turns a file's raw bytes into such text.
 */
#include "ui/files/frmreadme.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace varnex {

FrmReadme::FrmReadme(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReadme"));
    // Stays a separate window even when a parent is given.
    setWindowFlag(Qt::Window);
    txtReadme = new QPlainTextEdit(this);
    txtReadme->setObjectName(QStringLiteral("txtReadme"));
    txtReadme->setReadOnly(true);
    txtReadme->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtReadme->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtReadme);
    resize(640, 480);
}

void FrmReadme::showText(const QString &title, const QString &text)
{
    setWindowTitle(title);
    txtReadme->setPlainText(text);
    txtReadme->moveCursor(QTextCursor::Start);
    txtReadme->verticalScrollBar()->setValue(0);
    show();
    // show() alone would leave an already open window behind others.
    raise();
    activateWindow();
}

QString readmeText(const QByteArray &data)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // Errors are known only after decoding; one bad sequence sends the whole data through the
    // fallback.
    if (utf8.hasError())
        text = QString::fromLocal8Bit(data);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace varnex
