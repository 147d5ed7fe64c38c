#pragma once
// frmInport, "Inport": a turn list typed or pasted in face-letter notation;
// "check" lists it and installs it as the turn history so that Backward and
// Return carry it out in the entered order.

#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace varnex {

struct Session;

// Shown when "check" is pressed while the puzzle is busy (title "information").
extern const QString InportBusyText;

class FrmInport : public QWidget {
    Q_OBJECT
public:
    explicit FrmInport(Session &session, QWidget *parent = nullptr);

    // Puts the dialog back as it is when first shown: empty text and list,
    // at its start position. "cancel", "close" and the frame unload the
    // dialog, so Inport shows a fresh one after them.
    void load();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdCheck_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void txtInport_DblClick();
    void lstInport_DblClick();

    Session &s;
    // The controls; the tests find them by their object names.
    QLineEdit *txtInport = nullptr;     // (8, 8) 233 x 18
    QListWidget *lstInport = nullptr;   // (8, 32) 233 x 98, back RGB(224, 224, 224)
    QPushButton *cmdCheck = nullptr;    // "check"
    QPushButton *cmdCancel = nullptr;   // "cancel"
    QPushButton *cmdClose = nullptr;    // "close"
};

} // namespace varnex
