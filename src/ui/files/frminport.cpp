#include "ui/files/frminport.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "common/messages.h"
#include "files/importer.h"
#include "solver/solvertables.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace varnex {

// The source text of the catalogue, and that text itself for the tests.
static const char *const InportBusySource =
    QT_TRANSLATE_NOOP("FrmInport", "the turns cannot be checked now\r\n(a turn, a shuffle, a search or a playback "
                                   "is running; check again when it has ended)");
const QString InportBusyText = QString::fromUtf8(InportBusySource);

FrmInport::FrmInport(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    setObjectName(QStringLiteral("frmInport"));
    setWindowTitle(QStringLiteral("Inport"));
    makeFixedWindow(this, 250, 171);

    txtInport = makeControl<QLineEdit>(this, "txtInport", QRect(8, 8, 233, 18));
    txtInport->setToolTip(QCoreApplication::translate("FrmInport", "ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付け"));
    txtInport->installEventFilter(this);

    lstInport = makeControl<QListWidget>(this, "lstInport", QRect(8, 32, 233, 98));
    QPalette palette = lstInport->palette();
    palette.setColor(QPalette::Base, QColor(224, 224, 224));
    lstInport->setPalette(palette);
    lstInport->setToolTip(QCoreApplication::translate("FrmInport", "ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"));
    lstInport->viewport()->installEventFilter(this);

    cmdCheck = makeButton(this, "cmdCheck", QStringLiteral("check"), QRect(16, 136, 65, 25));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("cancel"), QRect(96, 136, 65, 25));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("close"), QRect(168, 136, 65, 25));

    connect(cmdCheck, &QPushButton::clicked, this, &FrmInport::cmdCheck_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmInport::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FrmInport::cmdClose_Click);
    load();
}

void FrmInport::load()
{
    txtInport->clear();
    lstInport->clear();
    moveOnScreen(this, QPoint(672, 70));
}

bool FrmInport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtInport) {
            txtInport_DblClick();
            return true;
        }
        if (watched == lstInport->viewport()) {
            lstInport_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmInport::cmdCheck_Click()
{
    // A turn in progress (by hand, Backward, Return, a macro), a shuffle
    // (also while it pauses in step mode), a search or the Solution playback
    // still work on the history and enable the commands when they end;
    // replacing the history underneath them would leave it out of step with
    // the puzzle. The dialog may be open all the while, so the press is
    // refused with a word of why, and the text stays for a later check.
    if (s.turning() || s.doc.busy()) {
        showMessage(MessageIcon::Information, QStringLiteral("information"),
                    QCoreApplication::translate("FrmInport", InportBusySource));
        s.frmCube->focusPic3D();
        return;
    }
    const ImportCheck check = checkImportText(txtInport->text());
    if (check.status == ImportCheck::Status::Internal)
        internalError(check.message);
    if (check.status == ImportCheck::Status::Invalid) {
        showMessage(MessageIcon::Critical, QStringLiteral("error"), check.message);
        return;
    }

    const std::vector<TurnTriple> rows = importHistoryRows(check.turns);
    if (!s.doc.loadHistory(rows, 0)) {
        // The turn bound lies well below the history's room.
        internalError(QStringLiteral("cmdCheck"));
    }

    // The list shows each turn as entered.
    lstInport->clear();
    for (std::size_t i = 0; i < check.turns.size(); ++i) {
        const TurnTriple &t = check.turns[i];
        lstInport->addItem(turnLineText(int(i) + 1, t.axis, t.layer, t.direction == 1));
    }

    s.doc.setCommandsEnabled({Command::Shuffle, Command::Backward, Command::Return, Command::Solution}, true);
    s.frmCube->focusPic3D();
}

void FrmInport::cmdCancel_Click()
{
    hide();
    s.frmCube->focusPic3D();
}

void FrmInport::cmdClose_Click()
{
    hide();
    s.frmCube->focusPic3D();
}

void FrmInport::txtInport_DblClick()
{
    txtInport->setText(QGuiApplication::clipboard()->text());
    s.frmCube->focusPic3D();
}

void FrmInport::lstInport_DblClick()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QString text;
    for (int i = 0; i < lstInport->count(); ++i)
        text += lstInport->item(i)->text() + QStringLiteral("\r\n");
    clipboard->setText(text);
    s.frmCube->focusPic3D();
}

} // namespace varnex
