#pragma once
// frmNotation, "Notation": a turn sequence typed or pasted in standard cube
// notation; "Apply" plays it on the cube as the user's turns, "Set as
// scramble" sets the cube up by it at once.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace varnex {

struct Session;

class FrmNotation : public QWidget {
    Q_OBJECT
public:
    explicit FrmNotation(Session &session, QWidget *parent = nullptr);

    QPlainTextEdit *txtNotation = nullptr;  // multi-line, the sequence
    QPushButton *cmdApply = nullptr;        // "Apply" (Alt+A)
    QPushButton *cmdScramble = nullptr;     // "Set as scramble" (Alt+S)
    QPushButton *cmdClose = nullptr;        // "close"

public slots:
    void cmdApply_Click();
    void cmdScramble_Click();
    void cmdClose_Click();

private:
    Session &s;
};

} // namespace varnex
