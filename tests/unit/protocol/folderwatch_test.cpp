#include "protocol/folderwatch.h"

#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace varnex {
namespace {

// The watch needs an event loop; the unit tests otherwise run without one.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "folderwatch_test";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
}

// Runs the event loop for `ms` milliseconds.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `ms` milliseconds have passed.
template <class F>
bool spinUntil(F done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        spin(10);
    return done();
}

class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        qunsetenv("VARNEX_TEST_NO_WATCH");
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override { qunsetenv("VARNEX_TEST_NO_WATCH"); }
    void create(const QString &name) { ASSERT_TRUE(createEmptyFile(QDir(folder.path()).filePath(name))); }

    QTemporaryDir folder;
};

// Eighteen markers created together are answered by one check, not one
// check per file; a change during a check (inside a nested event loop, as a
// message box runs one) does not start a second check inside the first,
// but is answered by one more check once the first returns.
TEST_F(FolderWatchTest, BurstGivesOneCheckAndNeverNests)
{
    FolderWatch watch;
    int checks = 0;
    int depth = 0;
    int deepest = 0;
    bool nest = false;
    QObject::connect(&watch, &FolderWatch::check, [&] {
        ++checks;
        deepest = std::max(deepest, ++depth);
        if (nest) {
            nest = false;
            create(QStringLiteral("during-the-check"));
            spin(300);
        }
        --depth;
    });
    ASSERT_TRUE(watch.watch(folder.path()));
    for (int n = 1; n <= 18; ++n)
        create(QStringLiteral("%%%_cube_solut_%1").arg(n));
    ASSERT_TRUE(spinUntil([&] { return checks > 0; }, 5000));
    spin(200);
    EXPECT_EQ(checks, 1);

    checks = 0;
    nest = true;
    create(QStringLiteral("%%%_cube_solut"));
    ASSERT_TRUE(spinUntil([&] { return checks >= 2; }, 5000));
    spin(200);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(deepest, 1);

    // Stopped, it reports nothing more.
    watch.stop();
    checks = 0;
    create(QStringLiteral("after-the-run"));
    spin(300);
    EXPECT_EQ(checks, 0);
}

TEST_F(FolderWatchTest, TestHookLeavesThePollsAlone)
{
    qputenv("VARNEX_TEST_NO_WATCH", "1");
    FolderWatch watch;
    int checks = 0;
    QObject::connect(&watch, &FolderWatch::check, [&] { ++checks; });
    EXPECT_FALSE(watch.watch(folder.path()));
    watch.requestCheck();
    create(QStringLiteral("%%%_cube_solut_1"));
    spin(300);
    EXPECT_EQ(checks, 0);
}

} // namespace
} // namespace varnex
