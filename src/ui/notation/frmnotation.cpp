/*
 * Builds the fixed-size window for typing a turn sequence and hands its text to s.notation. The
 * result of apply() or setAsScramble() decides where the keyboard goes: on true to the 3D picture,
 * on false it is not moved, so the text can be corrected at once.
 */
#include "ui/notation/frmnotation.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "ui/notation/notationcommands.h"

#include <QCoreApplication>

namespace varnex {

FrmNotation::FrmNotation(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    setObjectName(QStringLiteral("frmNotation"));
    setWindowTitle(QStringLiteral("Notation"));
    // The width is the text box's 314 with 8 on each side; the height is the buttons' lower edge,
    // 138 + 25 = 163, plus 8.
    makeFixedWindow(this, 330, 171);

    txtNotation = makeControl<QPlainTextEdit>(this, "txtNotation", QRect(8, 8, 314, 122));
    txtNotation->setFont(fixedFont(9, false));
    // Tab moves on to the buttons instead of putting a tab character into the sequence.
    txtNotation->setTabChangesFocus(true);
    txtNotation->setPlaceholderText(QCoreApplication::translate(
        "FrmNotation", "例: R U R' U'  (R U R' U')3  M2 E2 S2  x y z\n// の後は行末までｺﾒﾝﾄ"));

    // "&" gives the Alt keys: Alt+A, Alt+S.
    cmdApply = makeButton(this, "cmdApply", QStringLiteral("&Apply"), QRect(8, 138, 80, 25));
    cmdScramble = makeButton(this, "cmdScramble", QStringLiteral("&Set as scramble"), QRect(96, 138, 130, 25));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("close"), QRect(242, 138, 80, 25));
    for (QPushButton *b : {cmdApply, cmdScramble, cmdClose})
        b->setAutoDefault(false);

    connect(cmdApply, &QPushButton::clicked, this, &FrmNotation::cmdApply_Click);
    connect(cmdScramble, &QPushButton::clicked, this, &FrmNotation::cmdScramble_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmNotation::cmdClose_Click);

    // Beside the main window's usual place, kept on the screen.
    moveOnScreen(this, QPoint(672, 250));
}

void FrmNotation::cmdApply_Click()
{
    // The text stays, so it can be applied again or corrected.
    if (s.notation->apply(txtNotation->toPlainText()))
        s.frmCube->focusPic3D();
}

void FrmNotation::cmdScramble_Click()
{
    if (s.notation->setAsScramble(txtNotation->toPlainText()))
        s.frmCube->focusPic3D();
}

void FrmNotation::cmdClose_Click()
{
    // The window is hidden, not destroyed, so the typed text is still there when it is shown
    // again.
    hide();
    s.frmCube->focusPic3D();
}

} // namespace varnex
