#include "ui/notation/frmnotation.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "ui/notation/notationcommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace varnex {

FrmNotation::FrmNotation(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    setObjectName(QStringLiteral("frmNotation"));
    setWindowTitle(QStringLiteral("Notation"));
    makeFixedWindow(this, 330, 171);

    txtNotation = new QPlainTextEdit(this);
    txtNotation->setObjectName(QStringLiteral("txtNotation"));
    txtNotation->setGeometry(8, 8, 314, 122);
    txtNotation->setFont(fixedFont(9, false));
    txtNotation->setTabChangesFocus(true);
    txtNotation->setPlaceholderText(QCoreApplication::translate(
        "FrmNotation", "例: R U R' U'  (R U R' U')3  M2 E2 S2  x y z\n// の後は行末までｺﾒﾝﾄ"));

    auto button = [this](const char *name, const QString &caption, int left, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 138, width, 25);
        b->setAutoDefault(false);
        return b;
    };
    // "&" gives the Alt keys: Alt+A, Alt+S.
    cmdApply = button("cmdApply", QStringLiteral("&Apply"), 8, 80);
    cmdScramble = button("cmdScramble", QStringLiteral("&Set as scramble"), 96, 130);
    cmdClose = button("cmdClose", QStringLiteral("close"), 242, 80);

    connect(cmdApply, &QPushButton::clicked, this, &FrmNotation::cmdApply_Click);
    connect(cmdScramble, &QPushButton::clicked, this, &FrmNotation::cmdScramble_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmNotation::cmdClose_Click);

    // Beside the main window's usual place, kept on the screen.
    QPoint at(672, 250);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() - width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - height())));
    }
    move(at);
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
    hide();
    s.frmCube->focusPic3D();
}

} // namespace varnex
