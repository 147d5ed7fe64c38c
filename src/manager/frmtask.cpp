/*
 * Waits for a worker's answer, passes it on and ends the program. Timer ticks and folder changes
 * both lead to the same scan, and the first outcome other than Wait goes to finishRun. The cancel
 * button and closing the window go there too, with an answer of no turns. m_finished, shared by
 * these paths, lets only the first one through.
 */
#include "manager/frmtask.h"

#include "common/messages.h"
#include "common/paths.h"
#include "protocol/taskscan.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QProcess>
#include <cstdio>

namespace varnex {

namespace {

QIcon taskIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0, 192, 0));
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::white, 3));
    for (int i = 0; i < 3; ++i)
        p.drawLine(7, 9 + 7 * i, 25, 9 + 7 * i);
    return QIcon(pixmap);
}

} // namespace

FrmTask::FrmTask(Variant variant, QChar mode, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_variant(variant), m_mode(mode)
{
    setObjectName(QStringLiteral("frmTask"));
    setWindowTitle(variant == Variant::Eighteen ? QStringLiteral("Task Manager (x2)") : QStringLiteral("Task Manager"));
    setWindowIcon(taskIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 192, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPointSize(9);
    font.setBold(true);
    setFont(font);
    setFixedSize(161, 56);
    move(319, 70);

    cmdCancel = new QPushButton(QStringLiteral("cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(40, 16, 81, 25);
    cmdCancel->setToolTip(QCoreApplication::translate("FrmTask", "中止"));
    connect(cmdCancel, &QPushButton::clicked, this, &FrmTask::cmdCancel_Click);

    tmrTask = new QTimer(this);
    tmrTask->setObjectName(QStringLiteral("tmrTask"));
    tmrTask->setInterval(pollIntervalMs());
    connect(tmrTask, &QTimer::timeout, this, &FrmTask::tmrTask_Timer);
    connect(&m_watch, &FolderWatch::check, this, &FrmTask::tmrTask_Timer);
}

void FrmTask::startWatching()
{
    // The timer starts whether or not the folder can be watched, so polling still finds the
    // answers when watch() fails.
    tmrTask->start();
    if (m_watch.watch(tempFolder()))
        m_watch.requestCheck();
}

void FrmTask::tmrTask_Timer()
{
    if (m_finished)
        return;
    QString folderError;
    const QString folder = tempFolder(&folderError);
    // The run stays open here, and the next tick tries the folder again.
    if (folder.isEmpty()) {
        std::fprintf(stderr, "%s\n", folderError.toLocal8Bit().constData());
        return;
    }
    const TaskScan scan = scanWorkerAnswers(folder, workerCount(m_variant), m_mode);
    for (const QString &problem : scan.problems)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), problem.toLocal8Bit().constData());
    if (scan.outcome == TaskScan::Outcome::Wait)
        return;
    finishRun(scan.answer, true);
}

void FrmTask::cmdCancel_Click()
{
    if (m_finished)
        return;
    Answer answer;
    answer.mode = m_mode;
    answer.count = 0;
    finishRun(answer, false);
}

void FrmTask::closeEvent(QCloseEvent *event)
{
    // After a finished run this call returns at once, so closing the window then sends no second
    // answer.
    cmdCancel_Click();
    event->accept();
}

void FrmTask::finishRun(const Answer &answer, bool beep)
{
    // Set before anything else, because the message box below can run its own event loop, in which
    // a click on cancel or a close would otherwise start a second finish.
    m_finished = true;
    tmrTask->stop();
    m_watch.stop();
    // The remaining workers must not write anything after the final answer.
    const QString brondel = siblingProgram(QLatin1String(BrondelProgramName));
    if (!QProcess::startDetached(brondel, brondelArguments(m_variant)))
        std::fprintf(stderr, "cannot start %s\n", brondel.toLocal8Bit().constData());

    int status = 0;
    QString error;
    const QString folder = tempFolder(&error);
    // With no folder the write is skipped and the error text is the one from tempFolder; otherwise
    // it comes from the write.
    if (folder.isEmpty() || !writeFinalAnswer(folder, answer, &error)) {
        showMessage(MessageIcon::Critical, QStringLiteral("error"), error);
        status = 1;
    }
    // Follows the write attempt whether it succeeded or not; only a missing folder skips it.
    if (!folder.isEmpty())
        file_delete();
    if (beep && status == 0)
        QApplication::beep();
    // Only asks the event loop to end; app.exec() in main then returns this status, which is 1
    // when the answer could not be written.
    QCoreApplication::exit(status);
}

void FrmTask::file_delete()
{
    const QString folder = tempFolder();
    if (!folder.isEmpty())
        deleteQuietly(folder, managerCleanupNames(workerCount(m_variant)));
}

} // namespace varnex
