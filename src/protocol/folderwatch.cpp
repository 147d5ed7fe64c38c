/*
 * Turns bursts of directory changes into single checks. requestCheck starts a zero-interval timer
 * whose timeout runs the check; a change that arrives while receivers are still running is only
 * noted and gets its own check after they return.
 */
#include "protocol/folderwatch.h"

#include <QFileInfo>

namespace varnex {

bool folderWatchEnabled()
{
    const QByteArray hook = qgetenv("VARNEX_TEST_NO_WATCH");
    return hook.isEmpty() || hook == "0";
}

FolderWatch::FolderWatch(QObject *parent) : QObject(parent)
{
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &FolderWatch::runCheck);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::requestCheck);
}

bool FolderWatch::watch(const QString &folder)
{
    // Stopping first also drops a check still pending for the old folder, even if the new one is
    // then refused.
    stop();
    if (!folderWatchEnabled() || folder.isEmpty())
        return false;
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (!m_watcher.addPath(path))
        return false;
    m_folder = path;
    return true;
}

void FolderWatch::stop()
{
    if (!m_folder.isEmpty())
        m_watcher.removePath(m_folder);
    m_folder.clear();
    m_pending.stop();
    m_again = false;
}

void FolderWatch::requestCheck()
{
    if (!isWatching())
        return;
    if (m_checking) {
        m_again = true;
        return;
    }
    if (!m_pending.isActive())
        m_pending.start();
}

void FolderWatch::runCheck()
{
    m_checking = true;
    emit check();
    m_checking = false;
    // A receiver may have called stop(), so watching is tested again here.
    if (m_again && isWatching())
        m_pending.start();
    m_again = false;
}

} // namespace varnex
