#pragma once
// The read-me shown by the program itself, in a plain read-only text
// window, when the desktop has no viewer that could open it.

#include <QPlainTextEdit>
#include <QWidget>

namespace varnex {

class FrmReadme : public QWidget {
    Q_OBJECT
public:
    explicit FrmReadme(QWidget *parent = nullptr);

    // Shows `text` under the file name `title`, from its first line.
    void showText(const QString &title, const QString &text);

    QPlainTextEdit *txtReadme = nullptr;
};

// The text of a read-me file: UTF-8 when it is valid UTF-8, else the
// system's 8-bit encoding; CR LF line ends become plain line ends.
QString readmeText(const QByteArray &data);

} // namespace varnex
