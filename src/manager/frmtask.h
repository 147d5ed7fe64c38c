#pragma once
// frmTask: the manager's small window. It polls the worker markers, hands
// the first answer with turns to the main program, and offers a cancel
// button that ends the whole run.

#include "protocol/folderwatch.h"
#include "protocol/protocol.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace varnex {

class FrmTask : public QWidget {
    Q_OBJECT
public:
    // `mode`: the manager's command-line argument, "S", "M" or "E".
    FrmTask(Variant variant, QChar mode, QWidget *parent = nullptr);

    QTimer *tmrTask = nullptr;          // polls the worker markers
    QPushButton *cmdCancel = nullptr;

    // Starts tmrTask and watches the temporary folder: every change there
    // runs the same scan as a tick, and one scan runs at once for the
    // markers written before the manager started.
    void startWatching();

public slots:
    // Scans the worker markers; also run by the folder's changes.
    void tmrTask_Timer();
    void cmdCancel_Click();

protected:
    // Closing by the window frame cancels the run, so that the main program
    // still gets an answer instead of waiting for ever.
    void closeEvent(QCloseEvent *event) override;

private:
    // Stops polling, starts brondel, writes the final answer and its marker,
    // deletes the worker and problem files, then ends the program.
    void finishRun(const Answer &answer, bool beep);
    void file_delete();

    Variant m_variant;
    QChar m_mode;
    bool m_finished = false;
    FolderWatch m_watch;
};

} // namespace varnex
