#include "ui/solver/frmsolution.h"

#include "ui/main/controls.h"
#include "ui/main/frmcube.h"
#include "ui/main/session.h"
#include "solver/solvertables.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

namespace varnex {

FrmSolution::FrmSolution(Session &session, QWidget *parent) : QWidget(parent), s(session)
{
    setObjectName(QStringLiteral("frmSolution"));
    setWindowTitle(QStringLiteral("Solution"));
    makeFixedWindow(this, 249, 198);
    move(32, 70);

    lstSolution = new QListWidget(this);
    lstSolution->setObjectName(QStringLiteral("lstSolution"));
    lstSolution->setGeometry(8, 8, 233, 182);
    lstSolution->setFont(fixedFont());
    QPalette pal = lstSolution->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    lstSolution->setPalette(pal);
    lstSolution->setToolTip(QCoreApplication::translate("FrmSolution", "ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ"));
    lstSolution->setSelectionMode(QAbstractItemView::SingleSelection);

    // A double click anywhere in the list copies it, on a line or below the
    // last one, so it is taken from the list's viewport rather than from the
    // item signal, which needs an item under the pointer.
    lstSolution->viewport()->installEventFilter(this);

    // A list that grows line by line (the Solution playback) keeps its
    // newest line in view.
    connect(lstSolution->model(), &QAbstractItemModel::rowsInserted, lstSolution, &QListWidget::scrollToBottom);
}

bool FrmSolution::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstSolution->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        lstSolution_DblClick();
    return QWidget::eventFilter(watched, event);
}

QString FrmSolution::turnLine(int i, int axis, int layer, bool plus)
{
    return turnLineText(i, axis, layer, plus);
}

QString FrmSolution::turnLine(int i, const TurnTriple &turn)
{
    return turnLine(i, turn.axis, turn.layer, turn.direction == 1);
}

void FrmSolution::showTurnList(std::span<const TurnTriple> turns)
{
    lstSolution->clear();
    for (size_t i = 0; i < turns.size(); ++i)
        lstSolution->addItem(turnLine(int(i + 1), turns[i]));
    // A whole answer shown at once reads from its first turn.
    lstSolution->scrollToTop();
}

QString FrmSolution::listText() const
{
    QString text;
    for (int i = 0; i < lstSolution->count(); ++i)
        text += lstSolution->item(i)->text() + QStringLiteral("\r\n");
    return text;
}

void FrmSolution::lstSolution_DblClick()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(listText());
    if (s.frmCube)
        s.frmCube->focusPic3D();
}

} // namespace varnex
