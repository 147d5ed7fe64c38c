// The worker, manager and brondel programs, run as real processes against a
// fresh temporary folder each.

#include "common/paths.h"
#include "protocol/protocol.h"
#include "support/literal_search.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <signal.h>

namespace varnex {
namespace {

// Path of a program in the build's output folder. The tests start the copies made by SetUp, not
// these files.
QString binPath(const QString &program)
{
    return QDir(QStringLiteral(VARNEX_BIN_DIR)).filePath(program);
}

// A fresh temporary folder, given to the programs as TEMP, and a private copy
// of the programs' folder, so that the brondel a manager starts can end only
// the workers of this test, never those of a test running beside it.
class MultiTaskTest : public ::testing::Test {
protected:
    // QFile::copy carries the permissions over, so the copies can be executed. A program missing
    // from the build stops the test here.
    void SetUp() override
    {
        for (const char *program : {"varnex_mt", "varnex_mtx2", "varnex_mg", "varnex_mgx2", "brondel"})
            ASSERT_TRUE(QFile::copy(binPath(QLatin1String(program)), bin.filePath(QLatin1String(program))));
    }
    QString program(const QString &name) const { return bin.filePath(name); }

    // Builds the path with the same protocolPath the library offers, with this test's temp as the
    // folder, so the tests look where the programs are told to write.
    QString file(const QString &name) const { return protocolPath(temp.path(), name); }
    bool exists(const QString &name) const { return QFile::exists(file(name)); }
    // A missing file gives a text that equals no answer file, so a comparison fails with a
    // readable "<missing>" and needs no separate check for existence.
    QByteArray contents(const QString &name) const { return readWholeFile(file(name)).value_or(QByteArray("<missing>")); }

    // TEMP directs the protocol files into this test's folder, and the offscreen platform spares
    // the managers a display. The poll of 100 ms keeps waits short; the burst test removes it
    // again where it needs the long default.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEMP"), temp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VARNEX_TEST_POLL_MS"), QStringLiteral("100"));
        return env;
    }

    std::unique_ptr<QProcess> start(const QString &program, const QStringList &args)
    {
        return startWith(environment(), program, args);
    }
    // The caller owns the process. Destroying a QProcess kills a program that is still running, so
    // a test that leaves early through an assertion leaves no such process behind. The check is an
    // EXPECT because the function returns a value.
    std::unique_ptr<QProcess> startWith(const QProcessEnvironment &env, const QString &program, const QStringList &args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(10000)) << program.toStdString();
        return p;
    }

    // As in a shell test, 0 means success; -1 is used for a program that ended through a signal.
    struct Run {
        int exitCode = -1;
        QString errors;
    };
    // For programs that end by themselves. The output is read after the end, so errors holds all
    // that was written to standard error.
    Run run(const QString &program, const QStringList &args, int timeoutMs = 120000)
    {
        auto p = start(program, args);
        EXPECT_TRUE(p->waitForFinished(timeoutMs)) << program.toStdString();
        return {p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
                QString::fromUtf8(p->readAllStandardError())};
    }

    // Writes both files of a Solve problem: the start is always the home state, so the turns used
    // to build the target are themselves a solution.
    void writeSolveProblem(const FaceletTable &target)
    {
        ASSERT_TRUE(writeFileAtomically(file(QLatin1String(StartStateFileName)),
                                        startStateFileBytes(SolveDepthMax, literal::homeFacelets())));
        ASSERT_TRUE(writeFileAtomically(file(QLatin1String(TargetFileName)), targetFileBytes(target)));
    }
    // Writes the single file of a Move or Exchange problem. The count is passed separately because
    // the table itself has a row for each facelet, marked or not.
    void writeMarkProblem(const MarkTable &marks, int markCount)
    {
        ASSERT_TRUE(writeFileAtomically(file(QLatin1String(MarkFileName)), markFileBytes(MarkDepthMax, markCount, marks)));
    }

    // Both folders are deleted with the fixture, after the processes held in local variables of
    // the test body are gone.
    QTemporaryDir temp;
    QTemporaryDir bin;
};

// Applies the turns to the home state from left to right; the order matters, since turns of
// different axes do not commute in general. An empty list returns the home state.
FaceletTable turned(std::initializer_list<TurnTriple> turns)
{
    FaceletTable f = literal::homeFacelets();
    for (const TurnTriple &t : turns)
        literal::turnFacelets(f, t);
    return f;
}

// ---- workers ---------------------------------------------------------------

class WorkerBranches : public MultiTaskTest, public ::testing::WithParamInterface<std::tuple<Variant, char>> {};

// Every worker of both variants answers exactly what the engine in the main
// program answers for the same problem restricted to the same branch.
TEST_P(WorkerBranches, AnswerAsTheEngineDoesForTheirBranch)
{
    const auto [variant, modeChar] = GetParam();
    const QChar mode = QLatin1Char(modeChar);
    // Two turns away from home: a branch that begins with a fitting turn can answer with turns,
    // while others may answer zero, and both outcomes are compared.
    const FaceletTable target = turned({{1, -1, 1}, {3, 1, -1}});
    // Facelet 4 (an edge of the left face) to the place of facelet 10: one
    // turn of the left layer; a third mark keeps its colour.
    const MarkTable marks = literal::markProblem(literal::homeFacelets(), {4, 10, 30});
    if (mode == QLatin1Char('S'))
        writeSolveProblem(target);
    else
        writeMarkProblem(marks, 3);

    // One process per branch. All are started before the first is waited for, so they read the
    // same problem files and write side by side, as in a real run.
    const int k = workerCount(variant);
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int n = 1; n <= k; ++n)
        workers.push_back(start(program(workerProgramName(variant)), workerArguments(variant, mode, n)));
    int withTurns = 0;
    for (int n = 1; n <= k; ++n) {
        // Workers are numbered from 1, the vector from 0.
        QProcess &p = *workers[size_t(n - 1)];
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

        const WorkerBranch b = workerBranch(variant, n);
        Answer expected;
        expected.mode = mode;
        // Gives the engine the same restriction the process received through its arguments, so
        // both search the same part of the tree.
        const FirstTurn first{b.axis, b.layer, b.flag};
        // The engine fills expected.path and returns the number of turns; the path is used from
        // index 1. Only the call for the current mode runs, because the other problem was not
        // written.
        expected.count = mode == QLatin1Char('S')
                             ? solve1(literal::homeFacelets(), target, SolveDepthMax, expected.path, first)
                             : MEsolve1(mode == QLatin1Char('M') ? MarkMode::Move : MarkMode::Exchange, marks, 3,
                                        MarkDepthMax, expected.path, first);
        // Compares bytes, so the layout of the file is checked along with the turns: the mode in
        // quotes, the count and the CR LF line ends.
        EXPECT_EQ(contents(workerAnswerFileName(n)), answerFileBytes(expected)) << "worker " << n;
        EXPECT_TRUE(exists(workerMarkerName(n))) << "worker " << n;
        if (expected.count > 0) {
            ++withTurns;
            // The first turn is the worker's own branch.
            EXPECT_EQ(expected.path[1].axis, b.axis);
            EXPECT_EQ(expected.path[1].layer, b.layer);
            // A negative flag leaves the direction open, so there is nothing to compare. Otherwise
            // 1 means direction +1 and 0 means -1.
            if (b.flag >= 0) {
                EXPECT_EQ(expected.path[1].direction, b.flag == 1 ? 1 : -1);
            }
        }
    }
    // Guards against an empty success: if engine and workers all answered zero, every comparison
    // above would hold without a single turn having been checked.
    EXPECT_GT(withTurns, 0);
}

// Two variants times three modes give six tests.
INSTANTIATE_TEST_SUITE_P(BothVariants, WorkerBranches,
                         ::testing::Combine(::testing::Values(Variant::Nine, Variant::Eighteen),
                                            ::testing::Values('S', 'M', 'E')),
                         [](const auto &info) {
                             // Builds names such as NineWayS and EighteenWayE. googletest accepts
                             // only letters, digits and underscores here and requires each name to
                             // be unique.
                             return std::string(std::get<0>(info.param) == Variant::Nine ? "NineWay" : "EighteenWay")
                                    + std::get<1>(info.param);
                         });

TEST_F(MultiTaskTest, WorkerWithoutSolutionInItsBranchAnswersZero)
{
    // A corner facelet can never reach an edge place: every branch is empty.
    writeMarkProblem(literal::markProblem(literal::homeFacelets(), {1, 4}), 2);
    // The arguments are mode, worker number, axis and layer. Finding nothing is a regular result:
    // exit code 0, an answer with the count 0, and the marker.
    const Run r = run(program(QStringLiteral("varnex_mt")), {"M", "5", "2", "0"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(contents(QStringLiteral("###_cube_solut_5.csv")), QByteArray("\"M\",0\r\n"));
    EXPECT_TRUE(exists(QStringLiteral("%%%_cube_solut_5")));
}

TEST_F(MultiTaskTest, WorkerCommandLines)
{
    // One problem serves all cases. Its solution is the single turn (2, 0, +1), which lies in the
    // branch given to the last case.
    writeSolveProblem(turned({{2, 0, 1}}));
    struct Case {
        const char *program;
        QStringList args;
        const char *error;   // nullptr: runs and answers as worker `n`
        int n;
    };
    // The nine-way worker takes four items and the eighteen-way worker five, the fifth being the
    // direction flag, so the same four items are too few for varnex_mtx2. In the case with blanks
    // the arguments read as S, 5, 2, 0: the empty one vanishes, "5  2" becomes two items and
    // "extra" is ignored. The cases share one folder, so a refused case needs a worker number that
    // no earlier case answered with, or its check for missing files would find old ones.
    const Case cases[] = {
        {"varnex_mt", {"s", "4", "2", "-1"}, "内部ｴﾗｰ(main)", 4},
        {"varnex_mt", {"S", "4", "2"}, "内部ｴﾗｰ(item_split)", 4},
        {"varnex_mtx2", {"S", "4", "2", "-1"}, "内部ｴﾗｰ(item_split)", 4},
        {"varnex_mt", {}, "内部ｴﾗｰ(item_split)", 1},
        {"varnex_mt", {"S", "0", "2", "-1"}, "worker number", 0},
        {"varnex_mt", {"S", "3", "4", "0"}, "no turn", 3},
        {"varnex_mtx2", {"S", "3", "1", "0", "2"}, "no turn", 3},
        // Blanks inside and around the items, and an extra item.
        {"varnex_mt", {"  S ", "", "5  2", "0", "extra"}, nullptr, 5},
        // Numbers are read as their leading decimal, halves to even.
        {"varnex_mtx2", {"S", "8.5", "2abc", "0", "1"}, nullptr, 8},
    };
    for (const Case &c : cases) {
        const Run r = run(program(QLatin1String(c.program)), c.args);
        const std::string what = c.args.join(QLatin1Char('|')).toStdString();
        if (c.error) {
            EXPECT_NE(r.exitCode, 0) << what;
            // fromUtf8 is needed because some of the expected texts contain Japanese characters,
            // which a Latin-1 string would garble.
            EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.error))) << what << ": " << r.errors.toStdString();
            EXPECT_FALSE(exists(workerMarkerName(c.n))) << what;
            EXPECT_FALSE(exists(workerAnswerFileName(c.n))) << what;
        } else {
            EXPECT_EQ(r.exitCode, 0) << what << ": " << r.errors.toStdString();
            EXPECT_TRUE(exists(workerMarkerName(c.n))) << what;
            // Only the mode is compared here, since the cases are about reading the arguments; the
            // search itself is covered by WorkerBranches.
            const auto answer = readAnswerFile(contents(workerAnswerFileName(c.n)));
            ASSERT_TRUE(answer) << what;
            EXPECT_EQ(answer->mode, QLatin1Char('S'));
        }
    }
    // The 18-way worker 8 above searched the one turn (2, 0, +1): it is the
    // whole answer.
    const auto answer = readAnswerFile(contents(workerAnswerFileName(8)));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->count, 1);
    // The parentheses around the TurnTriple are required: the preprocessor would otherwise split
    // the braces at their commas into further macro arguments.
    EXPECT_EQ(answer->path[1], (TurnTriple{2, 0, 1}));
}

TEST_F(MultiTaskTest, WorkerWithDamagedProblemWritesNoMarker)
{
    // Each case damages or leaves out one of the two files and keeps the other intact, so a
    // refusal can be traced to that file.
    const QByteArray good = targetFileBytes(turned({{2, 0, 1}}));
    const QByteArray start = startStateFileBytes(SolveDepthMax, literal::homeFacelets());
    struct Case {
        const char *what;
        std::optional<QByteArray> startFile;
        std::optional<QByteArray> targetFile;
    };
    // std::nullopt means that the file is not written at all, unlike the empty file of another
    // case. In "53 rows" mid(4) drops the first line, 54 and its line end, and a line of the same
    // length with the wrong count takes its place.
    const Case cases[] = {
        {"missing start", std::nullopt, good},
        {"missing target", start, std::nullopt},
        {"short start", start.left(200), good},
        {"53 rows", start, QByteArray("53\r\n") + good.mid(4)},
        {"empty target", start, QByteArray()},
        {"garbage", QByteArray("\x01\x02zz,\"\r\n"), good},
    };
    for (const Case &c : cases) {
        // Both files are removed first; otherwise a case with a missing file would find the one
        // written by the case before it.
        removeFileQuietly(file(QLatin1String(StartStateFileName)));
        removeFileQuietly(file(QLatin1String(TargetFileName)));
        if (c.startFile) {
            ASSERT_TRUE(writeFileAtomically(file(QLatin1String(StartStateFileName)), *c.startFile));
        }
        if (c.targetFile) {
            ASSERT_TRUE(writeFileAtomically(file(QLatin1String(TargetFileName)), *c.targetFile));
        }
        const Run r = run(program(QStringLiteral("varnex_mt")), {"S", "2", "1", "0"});
        // Refusing means three things together: a failing exit code, a message, and no marker. The
        // marker matters most to the manager, which takes it as the sign of a finished worker.
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_FALSE(r.errors.isEmpty()) << c.what;
        EXPECT_FALSE(exists(workerMarkerName(2))) << c.what;
    }
    // The mark file too.
    writeMarkProblem(literal::markProblem(literal::homeFacelets(), {4, 10}), 2);
    QByteArray marks = contents(QLatin1String(MarkFileName));
    // The new text has the same eight bytes as the old head of the file, so everything behind it
    // stays in place. The cut of 30 bytes below then damages the end as well.
    marks.replace(0, 8, "11,54,1\r");   // a single mark cannot be a Move
    ASSERT_TRUE(writeFileAtomically(file(QLatin1String(MarkFileName)), marks.left(marks.size() - 30)));
    const Run r = run(program(QStringLiteral("varnex_mtx2")), {"M", "2", "1", "-1", "1"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_FALSE(exists(workerMarkerName(2)));
}

// A mark file with a row repeated is no arrangement: the worker refuses it as
// damaged instead of ending in the search with an internal error.
TEST_F(MultiTaskTest, WorkerRefusesAMarkFileWithARepeatedRow)
{
    MarkTable marks = literal::markProblem(literal::homeFacelets(), {4, 10});
    // Row 7 becomes a copy of row 6. The number of rows and the form of each stay right, so only a
    // check of the table as a whole can notice it.
    marks[7] = marks[6];
    writeMarkProblem(marks, 2);
    const Run r = run(program(QStringLiteral("varnex_mt")), {"M", "2", "1", "0"});
    // Exactly 1, not just any failure: this is the orderly refusal, set apart from a crash, which
    // run() reports as -1.
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QStringLiteral("problem file")) && r.errors.contains(QStringLiteral("is damaged")))
        << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains(QStringLiteral("内部ｴﾗｰ"))) << r.errors.toStdString();
    EXPECT_FALSE(exists(workerMarkerName(2)));
    EXPECT_FALSE(exists(workerAnswerFileName(2)));
}

// ---- managers ----------------------------------------------------------------

class ManagerTest : public MultiTaskTest {
protected:
    // Plays the part of a worker. The answer is written before the marker because the marker
    // announces a complete answer; in the other order the manager could read a missing file. With
    // marker = false the answer stays unannounced.
    void putAnswer(int n, const QByteArray &answer, bool marker = true)
    {
        ASSERT_TRUE(writeFileAtomically(file(workerAnswerFileName(n)), answer));
        if (marker) {
            ASSERT_TRUE(createEmptyFile(file(workerMarkerName(n))));
        }
    }
    // Gives the manager problem files to clear away. The manager tests never start a search on
    // them, so one line is content enough.
    void putProblemFiles()
    {
        for (const char *name : {StartStateFileName, TargetFileName, MarkFileName})
            ASSERT_TRUE(writeFileAtomically(file(QLatin1String(name)), "54\r\n"));
    }
    // k is the number of workers of the variant, 9 or 18, and decides which worker files are in
    // the list.
    void expectCleanedUp(int k)
    {
        for (const QString &name : managerCleanupNames(k))
            EXPECT_FALSE(exists(name)) << name.toStdString();
    }

};

TEST_F(ManagerTest, LowerWorkerNumberWinsAndTheRunIsCleanedUp)
{
    putProblemFiles();
    // Worker 6 has the shorter solution, one turn against two from worker 3, and still loses: the
    // worker number decides, not the length.
    putAnswer(6, "\"S\",1\r\n2,0,1\r\n");
    putAnswer(3, "\"S\",2\r\n1,-1,1\r\n3,1,-1\r\n");
    putAnswer(1, "\"S\",0\r\n");
    putAnswer(2, "\"S\",3\r\n1,1,1\r\n1,1,1\r\n1,1,1\r\n", false);   // no marker: not read
    // A stand-in for a worker that is still searching; brondel must end it.
    QFile::remove(bin.filePath(QStringLiteral("varnex_mt")));
    // The worker's copy had to be removed first, because QFile::copy does not overwrite. Under
    // this name and in this folder the sleeping process looks to brondel like a worker.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), bin.filePath(QStringLiteral("varnex_mt"))));
    auto searching = start(bin.filePath(QStringLiteral("varnex_mt")), {"60"});

    // Workers 4, 5 and 7 to 9 never answer. The manager must not wait for them once a solution is
    // there, so it ends well within the 20 seconds.
    const Run r = run(bin.filePath(QStringLiteral("varnex_mg")), {"S"}, 20000);
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(contents(QLatin1String(FinalAnswerFileName)), QByteArray("\"S\",2\r\n1,-1,1\r\n3,1,-1\r\n"));
    EXPECT_TRUE(exists(QLatin1String(FinalMarkerName)));
    expectCleanedUp(9);
    // The process would sleep for 60 seconds; ending within this wait means that it was ended from
    // outside.
    EXPECT_TRUE(searching->waitForFinished(10000));
}

TEST_F(ManagerTest, PartialAnswersWaitThenAllEmptyEndsWithModeAndZero)
{
    putProblemFiles();
    // Seventeen of the eighteen workers report that they found nothing, which does not yet settle
    // the result.
    for (int n = 1; n <= 17; ++n)
        putAnswer(n, "\"E\",0\r\n");
    auto manager = start(bin.filePath(QStringLiteral("varnex_mgx2")), {"E"});
    // Several polls go by; worker 18 has not answered yet.
    EXPECT_FALSE(manager->waitForFinished(1000));
    EXPECT_FALSE(exists(QLatin1String(FinalMarkerName)));
    EXPECT_FALSE(exists(QLatin1String(FinalAnswerFileName)));
    // The markers of the finished workers stay in place while the manager waits; clearing them
    // away belongs to the end of the run.
    EXPECT_TRUE(exists(workerMarkerName(17)));

    // The last missing answer completes the set, and only now does the empty result become final.
    putAnswer(18, "\"E\",0\r\n");
    ASSERT_TRUE(manager->waitForFinished(20000));
    EXPECT_EQ(manager->exitCode(), 0);
    EXPECT_EQ(contents(QLatin1String(FinalAnswerFileName)), QByteArray("\"E\",0\r\n"));
    EXPECT_TRUE(exists(QLatin1String(FinalMarkerName)));
    expectCleanedUp(18);
}

TEST_F(ManagerTest, ClosingBeforeAnyAnswerCancelsTheRun)
{
    putProblemFiles();
    // Without a marker this does not count as an answer, so the run is still open when the manager
    // is closed.
    putAnswer(4, "\"M\",0\r\n", false);
    auto manager = start(bin.filePath(QStringLiteral("varnex_mg")), {"M"});
    // Makes sure the manager is running and waiting, and gives it time to get ready for the signal
    // that follows.
    EXPECT_FALSE(manager->waitForFinished(500));
    // Terminating the manager closes its window, which acts as its cancel
    // button.
    manager->terminate();
    ASSERT_TRUE(manager->waitForFinished(20000));
    // On Unix terminate() sends SIGTERM. A process that does not handle it dies from the signal,
    // which Qt reports as CrashExit, so NormalExit shows that the manager closed down by itself.
    EXPECT_EQ(manager->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(manager->exitCode(), 0);
    // A cancelled run leaves the same files as a search without a solution, so whoever waits for
    // the final marker is released in both cases.
    EXPECT_EQ(contents(QLatin1String(FinalAnswerFileName)), QByteArray("\"M\",0\r\n"));
    EXPECT_TRUE(exists(QLatin1String(FinalMarkerName)));
    expectCleanedUp(9);
}

TEST_F(ManagerTest, WrongModeIsAnInternalErrorAndWritesNothing)
{
    // A small letter, no argument at all, and one argument too many: the manager accepts a single
    // capital mode letter and nothing else.
    for (const QStringList &args : {QStringList{"s"}, QStringList{}, QStringList{"S", "M"}}) {
        const Run r = run(bin.filePath(QStringLiteral("varnex_mg")), args, 20000);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_TRUE(r.errors.contains(QStringLiteral("内部ｴﾗｰ(main)"))) << r.errors.toStdString();
        EXPECT_FALSE(exists(QLatin1String(FinalMarkerName)));
        EXPECT_FALSE(exists(QLatin1String(FinalAnswerFileName)));
    }
}

// True once process `pid` handles SIGTERM itself: the manager is up and
// past its start.
bool catchesTerm(qint64 pid)
{
    // On Linux the SigCgt line holds the caught signals as a hexadecimal mask in which signal s is
    // bit s - 1. SIGTERM is 15, so bit 14 counts: a mask of 4000 gives true. The file cannot be
    // opened once the process is gone, which gives false.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

// Eighteen answers arriving together (while the manager is held, so that it
// finds them all in one pass of its event loop, as a burst of workers ending
// within milliseconds gives) are decided as one poll decides them: the
// lowest worker number with turns wins, a damaged answer counts as finished.
// Watched, with the poll left at 5000 ms, the manager decides at once; with
// notification off, its short poll decides the same.
TEST_F(ManagerTest, BurstOfMarkersIsDecidedAsThePollDecides)
{
    // Worker 7 sends this one and worker 12 the shorter one below, so a choice by length or by
    // arrival would give a different final answer.
    const QByteArray winner = "\"E\",2\r\n1,-1,1\r\n3,1,-1\r\n";
    const QByteArray later = "\"E\",1\r\n2,0,1\r\n";
    for (const bool watch : {true, false}) {
        const std::string what = watch ? "watched" : "polls only";
        // The second round uses the same folder, and a final marker left from the first would make
        // its check pass too early. The workers' files need no removal, since the cleanup of the
        // first round has been checked.
        removeFileQuietly(file(QLatin1String(FinalAnswerFileName)));
        removeFileQuietly(file(QLatin1String(FinalMarkerName)));
        putProblemFiles();
        QProcessEnvironment env = environment();
        // Removing the variable brings back the long default poll, so a quick decision can only
        // come from the notification. The other round keeps the 100 ms poll and turns the
        // notification off.
        if (watch)
            env.remove(QStringLiteral("VARNEX_TEST_POLL_MS"));
        else
            env.insert(QStringLiteral("VARNEX_TEST_NO_WATCH"), QStringLiteral("1"));
        auto manager = startWith(env, bin.filePath(QStringLiteral("varnex_mgx2")), {"E"});
        const qint64 pid = manager->processId();
        QElapsedTimer ready;
        ready.start();
        // The state can only be read from outside, so it is asked every 10 ms for up to 20
        // seconds. If the manager never gets there, the assertion below ends the test.
        while (!catchesTerm(pid) && ready.elapsed() < 20000)
            QThread::msleep(10);
        ASSERT_TRUE(catchesTerm(pid)) << what;
        // A little extra time for what the manager still does after installing its signal handler,
        // so that it is waiting for workers when it is stopped.
        QThread::msleep(100);

        // SIGSTOP cannot be caught or ignored, so the manager sees none of the files until
        // SIGCONT, and then all of them at once.
        ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
        // All answers are written before the first marker, so each marker finds its answer
        // complete. Worker 2 gets a damaged answer with a lower number than the winner; it must
        // neither win nor block the decision.
        for (int n = 18; n >= 1; --n)
            putAnswer(n, n == 7 ? winner : n == 12 ? later : n == 2 ? QByteArray("\"E\",x\r\n") : QByteArray("\"E\",0\r\n"),
                      false);
        // Markers appear from 18 down to 1, so that of worker 12 comes before that of worker 7,
        // and deciding by arrival would pick the wrong one.
        for (int n = 18; n >= 1; --n)
            ASSERT_TRUE(createEmptyFile(file(workerMarkerName(n))));
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
        // The limit of 3000 ms lies below the poll of 5000 ms. That is what proves the decision
        // came from the notification in the watched round.
        ASSERT_TRUE(manager->waitForFinished(watch ? 3000 : 20000)) << what;
        std::printf("manager (%s): final answer %lld ms after the burst\n", what.c_str(), clock.elapsed());
        EXPECT_EQ(manager->exitCode(), 0) << what;
        EXPECT_EQ(contents(QLatin1String(FinalAnswerFileName)), winner) << what;
        EXPECT_TRUE(exists(QLatin1String(FinalMarkerName))) << what;
        // The damaged answer is skipped but not silently: the manager names the file on standard
        // error.
        EXPECT_TRUE(QString::fromUtf8(manager->readAllStandardError()).contains(workerAnswerFileName(2))) << what;
        expectCleanedUp(18);
    }
}

// ---- brondel -------------------------------------------------------------------

TEST_F(ManagerTest, BrondelEndsOnlyTheNamedProgramOfItsOwnFolder)
{
    // A second folder for a program of the same name, to show that brondel goes by the path and
    // not by the name alone.
    QTemporaryDir elsewhere;
    const QString target = bin.filePath(QStringLiteral("varnex_fake"));
    const QString sameNameElsewhere = elsewhere.filePath(QStringLiteral("varnex_fake"));
    const QString otherName = bin.filePath(QStringLiteral("varnex_other"));
    for (const QString &copy : {target, sameNameElsewhere, otherName})
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copy));
    // Two processes of the same program, because a run has several workers and brondel must end
    // them all, not just the first it finds.
    auto victim = start(target, {"60"});
    auto secondVictim = start(target, {"61"});
    // Each decoy shares one half of the path with the target: this one the name, the next one the
    // folder.
    auto decoy1 = start(sameNameElsewhere, {"60"});
    auto decoy2 = start(otherName, {"60"});

    // Names that lead out of the folder are refused and end nothing.
    for (const char *name : {"../varnex_fake", "/bin/sleep", "..", ""})
        EXPECT_NE(run(bin.filePath(QStringLiteral("brondel")), {QLatin1String(name)}).exitCode, 0) << name;
    // Having nothing to end is a success, since the workers may all have finished by themselves.
    // The check that follows covers the refused names above as well.
    EXPECT_EQ(run(bin.filePath(QStringLiteral("brondel")), {"nothing_runs_this"}).exitCode, 0);
    EXPECT_EQ(victim->state(), QProcess::Running);

    EXPECT_EQ(run(bin.filePath(QStringLiteral("brondel")), {"varnex_fake"}).exitCode, 0);
    // Left alone, the two would sleep for a minute or longer, so ending within five seconds is
    // brondel's doing.
    EXPECT_TRUE(victim->waitForFinished(5000));
    EXPECT_TRUE(secondVictim->waitForFinished(5000));
    EXPECT_EQ(decoy1->state(), QProcess::Running);
    EXPECT_EQ(decoy2->state(), QProcess::Running);
    // Ends the decoys before the folder with one of their programs is deleted, and waits so that
    // they are really gone.
    for (QProcess *p : {decoy1.get(), decoy2.get()}) {
        p->kill();
        p->waitForFinished(5000);
    }
}

// Every helper answers --version with its name and the program's version,
// without a display, and does nothing else: no protocol file, no process
// ended.
TEST_F(MultiTaskTest, HelpersAnswerVersionWithoutADisplay)
{
    QProcessEnvironment env = environment();
    // With the offscreen setting of environment() removed too, a helper that created its window
    // before looking at the option would fail.
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(variable));
    for (const char *name : {"varnex_mt", "varnex_mtx2", "varnex_mg", "varnex_mgx2", "brondel"}) {
        auto p = startWith(env, program(QLatin1String(name)), {QStringLiteral("--version")});
        ASSERT_TRUE(p->waitForFinished(30000)) << name;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(p->exitCode(), 0) << name << ": " << p->readAllStandardError().toStdString();
        // The whole output must match, line break included, for example "varnex_mt 2.00" and a
        // newline. The name is that of the program started, so a mix-up of the variants shows
        // here.
        EXPECT_EQ(QString::fromLocal8Bit(p->readAllStandardOutput()), QLatin1String(name) + QStringLiteral(" 2.00\n"))
            << name;
    }
    // Checked once after all five: none of them has left an answer, a marker or any other protocol
    // file in TEMP.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

} // namespace
} // namespace varnex
