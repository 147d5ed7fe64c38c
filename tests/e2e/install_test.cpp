// The installed program: `cmake --install` into a temporary prefix, then the
// installed varnex started from an unrelated folder, with messages on
// standard error and menu items triggered through the test hook.

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace varnex {
namespace {

class InstalledProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefixRoot = std::make_unique<QTemporaryDir>();
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VARNEX_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(VARNEX_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix()});
        installed = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit
                    && install.exitCode() == 0;
        installLog = QString::fromLocal8Bit(install.readAll());
    }
    static void TearDownTestSuite() { prefixRoot.reset(); }

    void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

    static QString prefix() { return prefixRoot->filePath(QStringLiteral("prefix")); }
    static QString installedPath(const QString &relative) { return QDir(prefix()).filePath(relative); }

    QString folder(const QString &name) const
    {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    struct Run {
        int exitCode = -1;
        QString errors;
    };
    // The installed main program, started in `cwd`, triggering `actions`.
    Run runInstalled(const QString &cwd, const QString &actions)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VARNEX_TEST"));   // behave as a user's start
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder(QStringLiteral("xdg")));
        env.insert(QStringLiteral("TEMP"), folder(QStringLiteral("temp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VARNEX_TEST_POLL_MS"), QStringLiteral("100"));
        env.insert(QStringLiteral("VARNEX_TEST_ACTIONS"), actions);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cwd);
        p.start(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/varnex")), {});
        EXPECT_TRUE(p.waitForStarted(10000));
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    static inline std::unique_ptr<QTemporaryDir> prefixRoot;
    static inline bool installed = false;
    static inline QString installLog;
    QTemporaryDir scratch;
};

TEST_F(InstalledProgram, LaysOutProgramsAndData)
{
    EXPECT_TRUE(QFileInfo(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/varnex"))).isExecutable());
    for (const char *program : {"varnex_mt", "varnex_mtx2", "varnex_mg", "varnex_mgx2", "brondel"}) {
        EXPECT_TRUE(QFileInfo(installedPath(QStringLiteral(VARNEX_LIBEXEC_DIR "/") + QLatin1String(program))).isExecutable())
            << program;
        // Only the main program is on the PATH.
        EXPECT_FALSE(QFileInfo::exists(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/") + QLatin1String(program))))
            << program;
    }
    for (const QString &seed : QDir(QStringLiteral(VARNEX_SOURCE_DIR "/data/seed")).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QFileInfo::exists(installedPath(QStringLiteral(VARNEX_DATA_DIR "/") + seed))) << seed.toStdString();
}

// Started from an unrelated folder with a fresh XDG_DATA_HOME, the program
// seeds its working folder, works there and solves through the installed
// workers, manager and brondel.
TEST_F(InstalledProgram, SeedsItsWorkingFolderAndSolvesThroughTheInstalledWorkers)
{
    const QString elsewhere = folder(QStringLiteral("elsewhere"));
    // MultiTask is on in a working folder without settings.
    const Run r = runInstalled(elsewhere, QStringLiteral("mnuShuffle mnuSolve mnuQuit"));
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // A light shuffle is always within the reach of Solve; a shuffle that
    // happens to undo itself is reported as undetected.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("information: the solution was"))) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("error:"))) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("test action mnuQuit"))) << r.errors.toStdString();

    const QDir work(scratch.filePath(QStringLiteral("xdg/varnex")));
    for (const QString &seed : QDir(installedPath(QStringLiteral(VARNEX_DATA_DIR))).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(readWholeFile(work.filePath(seed)), readWholeFile(installedPath(QStringLiteral(VARNEX_DATA_DIR "/") + seed)))
            << seed.toStdString();
    // Quit wrote the settings file into the working folder, not where it started.
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("varnex.ini"))));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// A folder that already is a working folder is used as it is.
TEST_F(InstalledProgram, StaysInAFolderThatIsAlreadyAWorkingFolder)
{
    const QString own = folder(QStringLiteral("own"));
    ASSERT_TRUE(writeFileAtomically(QDir(own).filePath(QStringLiteral("$vcube.$$$")), "my template"));
    const Run r = runInstalled(own, QStringLiteral("mnuQuit"));
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath(QStringLiteral("varnex.ini"))));
    EXPECT_EQ(readWholeFile(QDir(own).filePath(QStringLiteral("$vcube.$$$"))), QByteArray("my template"));
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("xdg/varnex"))));
}

TEST_F(InstalledProgram, AnswersVersionAndHelpWithoutADisplay)
{
    const struct {
        const char *option;
        const char *answer;
    } cases[] = {{"--version", "Varnex 2.00"}, {"--help", "--version"}};
    for (const auto &[option, answer] : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder(QStringLiteral("elsewhere")));
        p.start(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/varnex")), {QLatin1String(option)});
        ASSERT_TRUE(p.waitForFinished(30000)) << option;
        EXPECT_EQ(p.exitCode(), 0) << option;
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QLatin1String(answer))) << option << ": " << out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("xdg"))));
}

} // namespace
} // namespace varnex
