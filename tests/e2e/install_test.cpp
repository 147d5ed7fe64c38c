// The installed program: `cmake --install` into a temporary prefix, then the
// installed varnex started from an unrelated folder, with messages on
// standard error and menu items triggered through the test hook.

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace varnex {
namespace {

// Runs the installation once for the whole suite and shares it between the tests, while scratch
// belongs to the fixture object, which googletest builds anew for each test. Settings or a seeded
// working folder left by one test are therefore not found by the next.
class InstalledProgram : public ::testing::Test {
protected:
    // Only records whether the installation succeeded; SetUp turns a failure into a failed test.
    // The result and the log are static because no fixture object exists yet when this runs.
    static void SetUpTestSuite()
    {
        prefixRoot = std::make_unique<QTemporaryDir>();
        QProcess install;
        // One merged stream keeps errors of cmake in their place among its progress lines in
        // installLog.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VARNEX_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(VARNEX_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix()});
        // The order of the conditions matters: exit status and exit code mean something only once
        // the process has finished, and the exit code only after a normal exit. A cmake that
        // cannot be started also ends up here as false.
        installed = install.waitForFinished(120000) && install.exitStatus() == QProcess::NormalExit
                    && install.exitCode() == 0;
        installLog = QString::fromLocal8Bit(install.readAll());
    }
    // Destroying the QTemporaryDir deletes the installed tree, so this has to wait until the last
    // test of the suite is over.
    static void TearDownTestSuite() { prefixRoot.reset(); }

    // A fatal failure in SetUp keeps googletest from running the test body, so no test works on a
    // half-installed tree; each one reports the log of the installation instead.
    void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

    // The menu entry, its icon and the metainfo, relative to the prefix.
    static QStringList desktopFiles()
    {
        // The order is relied on: the validator test takes the menu entry as [0] and the metainfo
        // as [2].
        return {QStringLiteral(VARNEX_INSTALL_DATADIR "/applications/org.varnex.Varnex.desktop"),
                QStringLiteral(VARNEX_INSTALL_DATADIR "/icons/hicolor/scalable/apps/org.varnex.Varnex.svg"),
                QStringLiteral(VARNEX_INSTALL_DATADIR "/metainfo/org.varnex.Varnex.metainfo.xml")};
    }

    // Only composes the path. The folder below the temporary root is created by the installation
    // itself.
    static QString prefix() { return prefixRoot->filePath(QStringLiteral("prefix")); }
    static QString installedPath(const QString &relative) { return QDir(prefix()).filePath(relative); }

    // Creates the folder on first use. mkpath also succeeds for an existing folder, so asking
    // twice for the same name in one test gives the same folder with its contents.
    QString folder(const QString &name) const
    {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // An exitCode of -1 stands for a program that crashed or had to be killed, so a comparison
    // with 0 fails for these too.
    struct Run {
        int exitCode = -1;
        QString errors;
    };
    // The installed main program, started in `cwd`, triggering `actions`.
    Run runInstalled(const QString &cwd, const QString &actions)
    {
        // Starts from the environment of the test run, which keeps PATH, locale and library
        // settings, and then replaces what decides where the program reads and writes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VARNEX_TEST"));   // behave as a user's start
        // The three folders lie in scratch, so the settings and data of the user running the tests
        // stay untouched, and the tests can look for the results at known places: xdg/varnex and
        // config/varnex.
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder(QStringLiteral("xdg")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder(QStringLiteral("config")));
        env.insert(QStringLiteral("TEMP"), folder(QStringLiteral("temp")));
        // Qt's offscreen platform lets the windows open on a machine without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VARNEX_TEST_POLL_MS"), QStringLiteral("100"));
        env.insert(QStringLiteral("VARNEX_TEST_ACTIONS"), actions);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cwd);
        p.start(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/varnex")), {});
        EXPECT_TRUE(p.waitForStarted(10000));
        // The limit of four minutes covers a complete solve. After the kill a second wait is
        // needed so that the exit status is settled before it is read; it is then CrashExit, which
        // gives -1 below.
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    // Held by pointer so that TearDownTestSuite can delete the folder at a chosen moment, not at
    // the end of the process.
    static inline std::unique_ptr<QTemporaryDir> prefixRoot;
    static inline bool installed = false;
    static inline QString installLog;
    // Parent of every folder made by folder(); deleted with the fixture object at the end of each
    // test.
    QTemporaryDir scratch;
};

TEST_F(InstalledProgram, LaysOutProgramsAndData)
{
    // Checks the permission as well as the presence: a file installed without its execute bit
    // fails here.
    EXPECT_TRUE(QFileInfo(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/varnex"))).isExecutable());
    for (const char *program : {"varnex_mt", "varnex_mtx2", "varnex_mg", "varnex_mgx2", "brondel"}) {
        // The helpers belong in the libexec folder, and the second check makes sure that none of
        // them is in the bin folder as well.
        EXPECT_TRUE(QFileInfo(installedPath(QStringLiteral(VARNEX_LIBEXEC_DIR "/") + QLatin1String(program))).isExecutable())
            << program;
        // Only the main program is on the PATH.
        EXPECT_FALSE(QFileInfo::exists(installedPath(QStringLiteral(VARNEX_INSTALL_BINDIR "/") + QLatin1String(program))))
            << program;
    }
    // The expected names are read from the source tree, so a seed file added there is covered
    // without a change here. QDir::Hidden is needed for names starting with a dot, which entryList
    // otherwise leaves out.
    for (const QString &seed : QDir(QStringLiteral(VARNEX_SOURCE_DIR "/data/seed")).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QFileInfo::exists(installedPath(QStringLiteral(VARNEX_DATA_DIR "/") + seed))) << seed.toStdString();
    for (const QString &file : desktopFiles())
        EXPECT_TRUE(QFileInfo::exists(installedPath(file))) << file.toStdString();
}

// The validators the desktop and the software centres apply.
TEST_F(InstalledProgram, MenuEntryAndMetainfoPassTheValidators)
{
    // Each row gives a tool, the options that precede the file, and the installed file to check.
    // With --no-net appstreamcli does not try to reach the addresses named in the metainfo, so the
    // result does not depend on a connection.
    const struct {
        const char *tool;
        QStringList arguments;
        QString file;
    } checks[] = {
        {"desktop-file-validate", {}, installedPath(desktopFiles()[0])},
        {"appstreamcli", {QStringLiteral("validate"), QStringLiteral("--no-net")}, installedPath(desktopFiles()[2])},
    };
    // Counts the tools that were found, to tell a test that checked something from one that had
    // nothing to run.
    int ran = 0;
    for (const auto &c : checks) {
        // Returns an empty string when the tool is not on the PATH; the other tool still gets its
        // turn.
        const QString tool = QStandardPaths::findExecutable(QLatin1String(c.tool));
        if (tool.isEmpty())
            continue;
        ++ran;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, QStringList(c.arguments) << c.file);
        // Also false when the tool could not be started. The assertion leaves the test at this
        // point, before an exit code without meaning is compared.
        ASSERT_TRUE(p.waitForFinished(60000)) << c.tool;
        const QString output = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << c.tool << ": " << output.toStdString();
        // desktop-file-validate also warns with status 0.
        EXPECT_FALSE(output.contains(QStringLiteral("warning:"), Qt::CaseInsensitive)) << c.tool << ": " << output.toStdString();
    }
    // Skips only when both tools are missing. With one of the two present the test counts with the
    // result of that one.
    if (ran == 0)
        GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed (scripts/setup.sh installs them)";
}

// Started from an unrelated folder with a fresh XDG_DATA_HOME, the program
// seeds its working folder, works there and solves through the installed
// workers, manager and brondel.
TEST_F(InstalledProgram, SeedsItsWorkingFolderAndSolvesThroughTheInstalledWorkers)
{
    // The start folder is neither the installation nor a working folder, so the program has to
    // choose the folder below XDG_DATA_HOME.
    const QString elsewhere = folder(QStringLiteral("elsewhere"));
    // MultiTask is on in a working folder without settings.
    const Run r = runInstalled(elsewhere, QStringLiteral("mnuShuffle mnuSolve mnuQuit"));
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // A light shuffle is always within the reach of Solve; a shuffle that
    // happens to undo itself is reported as undetected.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("information: the solution was"))) << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("error:"))) << r.errors.toStdString();
    // The last action of the list was reached, so the run ended through the menu and not at some
    // earlier point.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("test action mnuQuit"))) << r.errors.toStdString();

    // The working folder is the varnex folder below the XDG_DATA_HOME that runInstalled sets.
    const QDir work(scratch.filePath(QStringLiteral("xdg/varnex")));
    // Compares contents, not just names. The list comes from the installed data folder, so the
    // installed side exists for each name, and a seed that was not copied shows up as a
    // difference.
    for (const QString &seed : QDir(installedPath(QStringLiteral(VARNEX_DATA_DIR))).entryList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(readWholeFile(work.filePath(seed)), readWholeFile(installedPath(QStringLiteral(VARNEX_DATA_DIR "/") + seed)))
            << seed.toStdString();
    // Quit wrote the settings file into the working folder, not where it started.
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("varnex.ini"))));
    // The start folder must stay as empty as folder() made it; files written relative to the
    // current folder would appear here.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    // The window places went to the option store of the configuration
    // folder it was given.
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath(QStringLiteral("config/varnex/varnex.conf"))));
}

// A folder that already is a working folder is used as it is.
TEST_F(InstalledProgram, StaysInAFolderThatIsAlreadyAWorkingFolder)
{
    // This folder becomes a working folder through the one file written into it next, before the
    // program starts.
    const QString own = folder(QStringLiteral("own"));
    // The text differs from the shipped template on purpose: if the program seeded over the file,
    // the comparison after the run would see it.
    ASSERT_TRUE(writeFileAtomically(QDir(own).filePath(QStringLiteral("$vcube.$$$")), "my template"));
    const Run r = runInstalled(own, QStringLiteral("mnuQuit"));
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Quit saved the settings in the start folder, which shows that the program took it as its
    // working folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath(QStringLiteral("varnex.ini"))));
    EXPECT_EQ(readWholeFile(QDir(own).filePath(QStringLiteral("$vcube.$$$"))), QByteArray("my template"));
    // No second working folder was made below XDG_DATA_HOME.
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("xdg/varnex"))));
}

// Both options have to be answered before the program needs a window system, so that they work in
// a plain console or a build script.
TEST_F(InstalledProgram, AnswersVersionAndHelpWithoutADisplay)
{
    // The expected answer is a part of the output, not all of it. The help text is recognised by
    // its mention of the --version option.
    const struct {
        const char *option;
        const char *answer;
    } cases[] = {{"--version", "Varnex 2.00"}, {"--help", "--version"}};
    for (const auto &[option, answer] : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these three variables there is neither a display to connect to nor an offscreen
        // platform to fall back on, so a program that began to build its windows would fail to
        // start.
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

// cpack -G DEB: the package holds every installed file under /usr, depends
// on the Qt libraries it links, and its program answers --version.
TEST(DebianPackage, ListsTheExpectedFilesAndItsProgramRuns)
{
    // Without either tool the test is skipped, not failed. dpkg-deb reads the package below, and
    // dpkg-shlibdeps is the tool CPack uses to derive library dependencies.
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs dpkg-dev)";
    QTemporaryDir out;
    QProcess cpack;
    cpack.setProcessChannelMode(QProcess::MergedChannels);
    // Working in the temporary folder, together with -B, puts the package and the staging files
    // there and leaves the build folder as it was.
    cpack.setWorkingDirectory(out.path());
    cpack.start(QStringLiteral(VARNEX_CPACK_COMMAND),
                {QStringLiteral("--config"), QStringLiteral(VARNEX_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-G"),
                 QStringLiteral("DEB"), QStringLiteral("-B"), out.path()});
    ASSERT_TRUE(cpack.waitForFinished(280000));
    ASSERT_EQ(cpack.exitCode(), 0) << cpack.readAll().toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("varnex_*.deb")}, QDir::Files);
    // Exactly one package must match; debs[0] below relies on this assertion having stopped the
    // test for an empty list.
    ASSERT_EQ(debs.size(), 1) << debs.join(QLatin1Char(' ')).toStdString();
    const QString deb = QDir(out.path()).filePath(debs[0]);

    // Runs dpkg-deb and returns its standard output. It uses EXPECT because the ASSERT macros
    // return without a value and cannot be used in a function that returns one; after a failure
    // the caller goes on with whatever was printed.
    auto dpkgDeb = [](const QStringList &arguments) {
        QProcess p;
        p.start(QStringLiteral("dpkg-deb"), arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // One line per entry in the manner of a long tar listing: mode, owner/group, size, date, time
    // and path. The checks below pick their fields from this layout.
    const QString contents = dpkgDeb({QStringLiteral("--contents"), deb});
    // The line break appended to each name makes it match only at the end of a line. Without it
    // ./usr/libexec/varnex/varnex_mt would also be found in the line of varnex_mtx2, and a missing
    // varnex_mt would go unnoticed.
    for (const char *file :
         {"./usr/share/doc/varnex/copyright", "./usr/share/doc/varnex/changelog.gz", "./usr/bin/varnex", "./usr/libexec/varnex/varnex_mt", "./usr/libexec/varnex/varnex_mtx2",
          "./usr/libexec/varnex/varnex_mg", "./usr/libexec/varnex/varnex_mgx2", "./usr/libexec/varnex/brondel",
          "./usr/share/varnex/$vcube.$$$", "./usr/share/varnex/varnex.txt", "./usr/share/varnex/mouse_d.ico",
          "./usr/share/applications/org.varnex.Varnex.desktop",
          "./usr/share/icons/hicolor/scalable/apps/org.varnex.Varnex.svg",
          "./usr/share/metainfo/org.varnex.Varnex.metainfo.xml"})
        EXPECT_TRUE(contents.contains(QLatin1String(file) + QLatin1Char('\n'))) << file << "\n" << contents.toStdString();
    EXPECT_FALSE(contents.contains(QStringLiteral("tests"))) << contents.toStdString();
    const QString depends = dpkgDeb({QStringLiteral("--field"), deb, QStringLiteral("Depends")});
    // Searched as parts of the text, so a package name with a suffix, such as libqt6core6t64, and
    // the version conditions behind the names are accepted too.
    for (const char *library : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6"})
        EXPECT_TRUE(depends.contains(QLatin1String(library))) << library << ": " << depends.toStdString();

    // Owned by root; folders and programs 0755, other files 0644.
    for (const QString &line : contents.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString mode = line.section(QLatin1Char(' '), 0, 0);
        // The columns are padded with a varying number of blanks; skipping the empty sections
        // makes index 1 the owner whatever the padding.
        const QString owner = line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
        EXPECT_EQ(owner, QStringLiteral("root/root")) << line.toStdString();
        // Decided by the path alone. The lines of the folders /bin/ and /libexec/varnex/ match as
        // well, which does no harm, since folders expect the same permissions as programs.
        const bool program = line.contains(QStringLiteral("/bin/")) || line.contains(QStringLiteral("/libexec/varnex/"));
        // The condition groups as (folder or program) ? ... : .... The expected text borrows its
        // first character from the mode itself, so it becomes drwxr-xr-x for a folder and
        // -rwxr-xr-x for a program.
        EXPECT_EQ(mode, mode.startsWith(QLatin1Char('d')) || program ? QStringLiteral("rwxr-xr-x").prepend(mode.at(0))
                                                                       : QStringLiteral("-rw-r--r--"))
            << line.toStdString();
    }
    // Every file has its checksum in md5sums.
    const QString md5sums = dpkgDeb({QStringLiteral("--info"), deb, QStringLiteral("md5sums")});
    // The names in md5sums are relative to the root without the leading ./ that the contents
    // listing has.
    for (const char *file : {"usr/bin/varnex", "usr/libexec/varnex/brondel", "usr/share/doc/varnex/copyright"})
        EXPECT_TRUE(md5sums.contains(QLatin1String(file))) << file << "\n" << md5sums.toStdString();

    // The package is only unpacked into the temporary folder, not installed, so the test needs no
    // root rights and leaves the system's packages alone.
    const QString root = QDir(out.path()).filePath(QStringLiteral("root"));
    dpkgDeb({QStringLiteral("--extract"), deb, root});
    // The licence: the machine-readable copyright names GPL-3+ and points
    // at the full text Debian ships.
    const QString copyright = QString::fromUtf8(readWholeFile(root + QStringLiteral("/usr/share/doc/varnex/copyright")).value_or(""));
    EXPECT_TRUE(copyright.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")))
        << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QStringLiteral("License: GPL-3+"))) << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3"))) << copyright.toStdString();
    // Stripped programs.
    if (!QStandardPaths::findExecutable(QStringLiteral("file")).isEmpty()) {
        for (const char *program : {"/usr/bin/varnex", "/usr/libexec/varnex/varnex_mt", "/usr/libexec/varnex/varnex_mgx2",
                                    "/usr/libexec/varnex/brondel"}) {
            QProcess file;
            file.start(QStringLiteral("file"), {root + QLatin1String(program)});
            ASSERT_TRUE(file.waitForFinished(30000));
            const QString kind = QString::fromLocal8Bit(file.readAllStandardOutput());
            // The comma is part of the search: an unstripped program is described as ", not
            // stripped", which contains "stripped" but not ", stripped".
            EXPECT_TRUE(kind.contains(QStringLiteral(", stripped"))) << kind.toStdString();
        }
    }
    // Debian's own check of the package: no errors.
    if (!QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty()) {
        QProcess lintian;
        lintian.setProcessChannelMode(QProcess::MergedChannels);
        // With --fail-on error the exit code reports errors only; warnings may appear in the
        // output without failing the test.
        lintian.start(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), deb});
        ASSERT_TRUE(lintian.waitForFinished(240000));
        const QString report = QString::fromLocal8Bit(lintian.readAll());
        EXPECT_EQ(lintian.exitCode(), 0) << report.toStdString();
        // MultilineOption lets ^ match at the start of each line. Without it only an error on the
        // first line of the report would be found.
        EXPECT_FALSE(report.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)))
            << report.toStdString();
    } else {
        GTEST_SKIP() << "lintian is not installed (scripts/setup.sh installs it)";
    }
    // Runs the program straight from the unpacked tree.
    QProcess version;
    version.start(root + QStringLiteral("/usr/bin/varnex"), {QStringLiteral("--version")});
    ASSERT_TRUE(version.waitForFinished(30000));
    EXPECT_EQ(version.exitCode(), 0);
    // trimmed() drops the final line break; apart from that the version must be the whole output.
    EXPECT_EQ(QString::fromLocal8Bit(version.readAllStandardOutput()).trimmed(), QStringLiteral("Varnex 2.00"));
}

} // namespace
} // namespace varnex
