/*
 * Locates the folders the programs share and wraps the file operations done in them. Folder
 * look-ups start from the environment or from the running executable, so programs started with the
 * same environment agree on the temporary folder. Failures come back as an empty string, nullopt
 * or false, with a text in *error where the caller passed one; removeFileQuietly() reports
 * nothing.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

QString tempFolder(QString *error)
{
    // A folder named by TEMP is returned as it stands, without being created or checked here.
    const QByteArray env = qgetenv("TEMP");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);

    const QString path = QDir::tempPath() + QStringLiteral("/varnex-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is the normal case after the first run; whether the existing entry is acceptable is
    // decided by the check below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("cannot create the temporary folder %1").arg(path);
        return {};
    }
    struct stat st {};
    // lstat does not follow a symbolic link, so a link at this path is refused even when it points
    // to a folder of this user.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        if (error)
            *error = QStringLiteral("the temporary folder %1 is not a folder of this user").arg(path);
        return {};
    }
    return path;
}

QString tempFilePath(const QString &name, QString *error)
{
    // The empty result must be caught here, as QDir takes an empty path for the current folder.
    const QString folder = tempFolder(error);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(name);
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write counts as failure too; cancelling discards the new file and leaves the target
    // as it was.
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Only here does the new data take the target's place.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    // A read that fails half-way is no shorter file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

void removeFileQuietly(const QString &path)
{
    QFile::remove(path);
}

bool createEmptyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    return true;
}

QString programFolder()
{
    const QDir own(QCoreApplication::applicationDirPath());
    // cleanPath resolves the ".." parts, so the comparison with the executable's own folder below
    // works on plain text.
    const QString installed = QDir::cleanPath(own.filePath(QStringLiteral(VARNEX_LIBEXEC_FROM_BIN)));
    if (QFileInfo(installed).isDir() && installed != own.path())
        return installed;
    return own.path();
}

QString siblingProgram(const QString &name)
{
    return QDir(programFolder()).filePath(name);
}

QString dataFolder()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VARNEX_DATA_FROM_BIN)));
}

QString userWorkFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // Only an absolute path counts, as the XDG rules say.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/varnex"));
}

bool isWorkFolder(const QString &folder)
{
    const QDir dir(folder);
    // Either file alone is enough.
    return QFileInfo::exists(dir.filePath(QStringLiteral("varnex.ini")))
           || QFileInfo::exists(dir.filePath(QStringLiteral("$vcube.$$$")));
}

bool seedWorkFolder(const QString &seed, const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    const QDir from(seed);
    const QDir to(folder);
    // Only plain files of the top level are listed, hidden ones included; subfolders are not
    // copied.
    for (const QFileInfo &file : from.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString target = to.filePath(file.fileName());
        // exists() follows links and is false for a dangling one, so links are tested separately
        // and a link of the user's is left alone.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // Files copied before a failure stay, and the next call skips them and goes on with those
        // still lacking.
        if (!QFile::copy(file.filePath(), target)) {
            if (error)
                *error = QStringLiteral("cannot copy %1 to %2").arg(file.filePath(), folder);
            return false;
        }
        // Installed data is read-only for the user; the copy is theirs.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return true;
}

} // namespace varnex
