// Seeding the per-user working folder and telling a working folder apart.

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnex {
namespace {

// An ASSERT macro leaves only the function it stands in, so a failed write is recorded as a
// failure but the calling test carries on.
void write(const QString &path, const QByteArray &data)
{
    ASSERT_TRUE(writeFileAtomically(path, data));
}

TEST(WorkFolder, SeedingCopiesOnlyMissingFilesIntoANewOrExistingFolder)
{
    // The temporary folder is deleted with this object, even when an ASSERT ends the test early.
    QTemporaryDir root;
    const QDir dir(root.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("seed")));
    write(dir.filePath(QStringLiteral("seed/$vcube.$$$")), "template");
    write(dir.filePath(QStringLiteral("seed/varnex.txt")), "read me");
    const QString work = dir.filePath(QStringLiteral("a/b/varnex"));

    // First run: the folder (and its parents) appear with every seed file.
    ASSERT_TRUE(seedWorkFolder(dir.filePath(QStringLiteral("seed")), work));
    EXPECT_EQ(readWholeFile(work + QStringLiteral("/$vcube.$$$")), QByteArray("template"));
    EXPECT_EQ(readWholeFile(work + QStringLiteral("/varnex.txt")), QByteArray("read me"));

    // Later runs keep the user's own changes and add what went missing.
    write(work + QStringLiteral("/$vcube.$$$"), "edited by the user");
    // Deleting the file and changing its seed text shows that the second run really copies it: a
    // leftover would still say "read me".
    QFile::remove(work + QStringLiteral("/varnex.txt"));
    write(dir.filePath(QStringLiteral("seed/varnex.txt")), "read me, new edition");
    ASSERT_TRUE(seedWorkFolder(dir.filePath(QStringLiteral("seed")), work));
    EXPECT_EQ(readWholeFile(work + QStringLiteral("/$vcube.$$$")), QByteArray("edited by the user"));
    EXPECT_EQ(readWholeFile(work + QStringLiteral("/varnex.txt")), QByteArray("read me, new edition"));

    // A missing seed folder still gives an (empty) working folder.
    const QString bare = dir.filePath(QStringLiteral("bare"));
    EXPECT_TRUE(seedWorkFolder(dir.filePath(QStringLiteral("no-seed")), bare));
    EXPECT_TRUE(QFileInfo(bare).isDir());
}

TEST(WorkFolder, SeedingFailsWhenTheFolderIsAFile)
{
    QTemporaryDir root;
    const QString blocked = root.filePath(QStringLiteral("varnex"));
    write(blocked, "not a folder");
    QString error;
    // The seed folder exists, so the failure can only come from the plain file standing where the
    // working folder should be.
    EXPECT_FALSE(seedWorkFolder(root.path(), blocked, &error));
    EXPECT_TRUE(error.contains(blocked)) << error.toStdString();
}

TEST(WorkFolder, AWorkingFolderHoldsTheSettingsFileOrTheExportTemplate)
{
    QTemporaryDir root;
    EXPECT_FALSE(isWorkFolder(root.path()));
    // varnex.txt is one of the seeded files above, yet it does not mark a working folder.
    write(root.filePath(QStringLiteral("varnex.txt")), "");
    EXPECT_FALSE(isWorkFolder(root.path()));
    for (const char *name : {"varnex.ini", "$vcube.$$$"}) {
        // A fresh folder for each name proves that either file is enough by itself.
        QTemporaryDir folder;
        write(folder.filePath(QLatin1String(name)), "");
        EXPECT_TRUE(isWorkFolder(folder.path())) << name;
    }
}

TEST(WorkFolder, UserWorkFolderFollowsXdgDataHome)
{
    // The variable belongs to the whole process, so it is put back at the end for later tests.
    // wasSet is needed because qgetenv returns an empty array both for an unset and for an empty
    // variable.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(userWorkFolder(), QStringLiteral("/data/home/varnex"));
    // Empty or relative values fall back to ~/.local/share.
    for (const char *value : {"", "relative/data"}) {
        qputenv("XDG_DATA_HOME", value);
        // EXPECT rather than ASSERT lets a failing check still reach the restoring code below.
        EXPECT_EQ(userWorkFolder(), QDir::homePath() + QStringLiteral("/.local/share/varnex")) << value;
    }
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace varnex
