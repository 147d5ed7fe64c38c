#pragma once
// Change notification for the temporary folder of a worker run: the
// programs of a run look for their markers as soon as the folder changes,
// not only at their next poll. The polls stay as they are, for file systems
// without notification and for programs that only poll.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace varnex {

class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject *parent = nullptr);

    // Watches `folder` alone, replacing any folder watched before. False
    // when notification is off (the test hook VARNEX_TEST_NO_WATCH) or the
    // folder cannot be watched: then only the polls notice anything.
    bool watch(const QString &folder);
    // Stops watching; a check asked for and not yet run is dropped.
    void stop();
    bool isWatching() const { return !m_folder.isEmpty(); }

    // Asks for one check as soon as the event loop is free (only while
    // watching).
    void requestCheck();

signals:
    // Once per burst of changes: every change noticed before the event loop
    // comes round again is answered by the same single emission. Never
    // emitted while a receiver of an earlier emission is still running (for
    // example inside a message box); a change seen meanwhile is answered
    // after it returns.
    void check();

private:
    void runCheck();

    QFileSystemWatcher m_watcher;
    QString m_folder;
    QTimer m_pending;       // zero-interval, single shot: gathers a burst
    bool m_checking = false;
    bool m_again = false;   // a change came during a check
};

// False when the test hook VARNEX_TEST_NO_WATCH is set to anything but
// empty or "0": the programs then rely on their polls alone.
bool folderWatchEnabled();

} // namespace varnex
