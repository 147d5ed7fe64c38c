/*
 * Checks the text that the cooperating programs exchange: command line items, problem files,
 * answer files, marker names and the scan that picks a result. The layout tests go from tables to
 * bytes and back, and `sampleFacelets` supplies a valid arrangement that other tests spoil in one
 * place to see the reader refuse it. Tables, paths and split items count from 1, so index 0 is a
 * filler. The scan tests fill a temporary folder through `put`, where a worker's answer counts
 * once its marker exists.
 */
#include "protocol/protocol.h"
#include "protocol/taskscan.h"

#include "common/paths.h"
#include "support/literal_search.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnex {
namespace {

// Drops element 0, since `IT_split` returns n + 1 elements with the items at 1 to n. An empty
// vector gives an empty list, as the loop starts at 1.
QStringList itemsOf(const std::vector<QString> &items)
{
    QStringList out;
    for (size_t i = 1; i < items.size(); ++i)
        out << items[i];
    return out;
}

TEST(ItemSplit, FindsExactlyNItems)
{
    struct Case {
        const char *text;
        int n;
        std::optional<QStringList> expected;
    };
    // The result is either exactly n items or nothing: a text with too few items gives no partial
    // list, and a longer one is cut after item n. Asking for 0 items is refused too, even though
    // the text holds one.
    const Case cases[] = {
        {"S 4 2 -1", 4, QStringList{"S", "4", "2", "-1"}},
        {"  S   4 2    -1  ", 4, QStringList{"S", "4", "2", "-1"}},   // leading and repeated blanks
        {"E 18 3 1 1 extra more", 5, QStringList{"E", "18", "3", "1", "1"}},   // extra items ignored
        {"S 4 2", 4, std::nullopt},                                    // one item short
        {"   ", 1, std::nullopt},
        {"", 1, std::nullopt},
        {"S", 0, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto items = IT_split(c.n, QString::fromUtf8(c.text), QStringLiteral(" "));
        ASSERT_EQ(items.has_value(), c.expected.has_value()) << c.text;
        if (items) {
            EXPECT_EQ(items->size(), size_t(c.n + 1));
            EXPECT_EQ(itemsOf(*items), *c.expected) << c.text;
        }
    }
}

TEST(ItemSplit, LongerSeparatorWalksInItsOwnSteps)
{
    const auto items = IT_split(2, QStringLiteral("ab--cd----ef"), QStringLiteral("--"));
    ASSERT_TRUE(items);
    EXPECT_EQ(itemsOf(*items), (QStringList{"ab", "cd"}));
    // An empty separator gives the walk no step to advance by, so the split must fail.
    EXPECT_FALSE(IT_split(2, QStringLiteral("ab"), QString()));
}

TEST(LeadingNumber, ReadsTheLeadingDecimalAndRoundsHalvesToEven)
{
    struct Case {
        const char *text;
        std::optional<int16_t> expected;
    };
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the half
    // and gives 3. Text without a leading number gives 0, not a failure; nullopt is for values
    // that do not fit int16_t after rounding. So 32767.5 fails, because it rounds to 32768. An
    // exponent counts when it has digits: "1e1" is 10, but "1e" is 1.
    const Case cases[] = {
        {"4", 4},       {"-1", -1},     {"+3", 3},     {"  7", 7},   {"12abc", 12}, {"2.5", 2},
        {"3.5", 4},     {"-2.5", -2},   {"0.5", 0},    {"1.5", 2},   {"2.51", 3},   {".5", 0},
        {"1e1", 10},    {"1e", 1},      {"abc", 0},    {"", 0},      {"-", 0},      {"x12", 0},
        {"32767", 32767}, {"-32768", -32768}, {"32767.5", std::nullopt}, {"40000", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(WorkerNumbering, FollowsAxisThenLayerThenFlag)
{
    EXPECT_EQ(workerBranch(Variant::Nine, 1), (WorkerBranch{1, -1, -1}));
    EXPECT_EQ(workerBranch(Variant::Nine, 4), (WorkerBranch{2, -1, -1}));
    // With nine workers the number is (axis - 1) * 3 + (layer + 1) + 1, here 6 + 2 + 1 = 9. The
    // flag stays at -1 because the branches are not split by it.
    EXPECT_EQ(workerBranch(Variant::Nine, 9), (WorkerBranch{3, 1, -1}));
    EXPECT_EQ(workerBranch(Variant::Eighteen, 1), (WorkerBranch{1, -1, 0}));
    EXPECT_EQ(workerBranch(Variant::Eighteen, 2), (WorkerBranch{1, -1, 1}));
    // With eighteen workers the flag, 0 or 1, runs fastest: (axis - 1) * 6 + (layer + 1) * 2 +
    // flag + 1, here 12 + 4 + 1 + 1 = 18.
    EXPECT_EQ(workerBranch(Variant::Eighteen, 18), (WorkerBranch{3, 1, 1}));
    for (const Variant v : {Variant::Nine, Variant::Eighteen}) {
        // Going there and back covers the numbers not listed above. If two numbers shared a
        // branch, one of them would fail here.
        for (int n = 1; n <= workerCount(v); ++n)
            EXPECT_EQ(workerNumber(v, workerBranch(v, n)), n);
    }
}

TEST(CommandLines, ListTheItemsOfEachProgram)
{
    // The flag of -1 is left out for nine workers, which makes four items; with eighteen it
    // follows as the fifth.
    EXPECT_EQ(workerArguments(Variant::Nine, QLatin1Char('S'), 4), (QStringList{"S", "4", "2", "-1"}));
    EXPECT_EQ(workerArguments(Variant::Eighteen, QLatin1Char('E'), 18), (QStringList{"E", "18", "3", "1", "1"}));
    EXPECT_EQ(managerArguments(QLatin1Char('M')), (QStringList{"M"}));
    EXPECT_EQ(brondelArguments(Variant::Nine), (QStringList{"varnex_mt"}));
    EXPECT_EQ(brondelArguments(Variant::Eighteen), (QStringList{"varnex_mtx2"}));
    EXPECT_EQ(workerAnswerFileName(12), QStringLiteral("###_cube_solut_12.csv"));
    EXPECT_EQ(workerMarkerName(3), QStringLiteral("%%%_cube_solut_3"));
}

// The 54 outer places in a scrambled row order: an arrangement, as every
// problem file must hold.
FaceletTable sampleFacelets()
{
    const FaceletTable &home = literal::homeFacelets();
    FaceletTable rows{};
    // 7 and 54 share no factor, so k * 7 % 54 takes each value from 0 to 53 once, and the + 1
    // moves it into 1 to 54: row 1 gets place 8, row 54 gets place 1. A multiplier with a common
    // factor would repeat places, and the readers would refuse the table.
    for (int k = 1; k <= FaceletCount; ++k)
        rows[k] = home[(k * 7) % FaceletCount + 1];
    return rows;
}

// A code fixes both the cubie and the direction. Mark files hold it beside the coordinates, and
// their reader refuses a row in which the two disagree.
int16_t placeCodeOf(const Facelet &f) { return int16_t(cubieIndex(f.x, f.y, f.z) * 6 + f.dir); }

TEST(FileLayouts, AnswerFileHasTheExactBytes)
{
    Answer a;
    a.mode = QLatin1Char('S');
    a.count = 2;
    a.path[1] = TurnTriple{1, -1, 1};
    a.path[2] = TurnTriple{3, 0, -1};
    EXPECT_EQ(answerFileBytes(a), QByteArray("\"S\",2\r\n1,-1,1\r\n3,0,-1\r\n"));
    // The path entries stay filled, so this shows that `count` decides how many rows are written.
    a.count = 0;
    EXPECT_EQ(answerFileBytes(a), QByteArray("\"S\",0\r\n"));
}

TEST(FileLayouts, ProblemFilesHaveTheirHeadersAndRows)
{
    const FaceletTable rows = sampleFacelets();
    const QByteArray start = startStateFileBytes(SolveDepthMax, rows);
    EXPECT_TRUE(start.startsWith("7,54\r\n" + QByteArray::number(rows[1].x) + ","));
    // One header line and 54 rows make 55 line ends, the last row's included.
    EXPECT_EQ(start.count("\r\n"), 55);
    const QByteArray target = targetFileBytes(rows);
    EXPECT_TRUE(target.startsWith("54\r\n"));
    EXPECT_EQ(target.count("\r\n"), 55);

    // Row 1 alone is filled. The writer still puts out all 54 rows and does not check them; that
    // is left to the reader.
    MarkTable marks{};
    marks[1] = MarkRow{13, -1, 0, 1, 1, 10};
    const QByteArray mark = markFileBytes(MarkDepthMax, 2, marks);
    EXPECT_TRUE(mark.startsWith("11,54,2\r\n13,-1,0,1,1,10\r\n"));
    EXPECT_EQ(mark.count("\r\n"), 55);
}

TEST(FileLayouts, RoundTrip)
{
    const FaceletTable rows = sampleFacelets();
    const auto start = readStartStateFile(startStateFileBytes(SolveDepthMax, rows));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->depthMax, SolveDepthMax);
    EXPECT_EQ(start->rows, rows);
    EXPECT_EQ(readTargetFile(targetFileBytes(rows)), rows);

    MarkTable marks{};
    for (int k = 1; k <= FaceletCount; ++k)
        marks[k] = MarkRow{placeCodeOf(rows[k]), rows[k].x, rows[k].y, rows[k].z, rows[k].dir, int16_t(k % 16)};
    const auto mark = readMarkFile(markFileBytes(MarkDepthMax, 5, marks));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->markCount, 5);
    for (int k = 1; k <= FaceletCount; ++k) {
        EXPECT_EQ(mark->rows[k].code, marks[k].code);
        EXPECT_EQ(mark->rows[k].colour, marks[k].colour);
        EXPECT_EQ(mark->rows[k].dir, marks[k].dir);
    }

    Answer a;
    a.mode = QLatin1Char('E');
    // Mode E may use the full 11 turns, whereas the reader refuses an S answer of 8.
    a.count = MarkDepthMax;
    // The formulas keep each triple in range: axis 1 to 3, layer -1 to 1, direction 1 or -1. For i
    // = 4 they give axis 2, layer 0, direction -1.
    for (int i = 1; i <= a.count; ++i)
        a.path[i] = TurnTriple{int16_t(i % 3 + 1), int16_t(i % 3 - 1), int16_t(i % 2 ? 1 : -1)};
    const auto back = readAnswerFile(answerFileBytes(a));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mode, QLatin1Char('E'));
    EXPECT_EQ(back->count, a.count);
    EXPECT_EQ(back->path, a.path);
}

TEST(FileLayouts, ReadersRefuseDamagedFiles)
{
    const QByteArray start = startStateFileBytes(SolveDepthMax, sampleFacelets());
    QString why;
    EXPECT_FALSE(readStartStateFile(start.left(start.size() / 2), &why));   // short
    EXPECT_FALSE(why.isEmpty());
    // The header "7,54\r\n" is 6 bytes long, so mid(6) keeps the rows as they were and the new
    // header is the one difference.
    EXPECT_FALSE(readStartStateFile(QByteArray("7,53\r\n") + start.mid(6)));  // row count
    EXPECT_FALSE(readStartStateFile(QByteArray("3,54\r\n") + start.mid(6)));  // bound below the search's
    EXPECT_FALSE(readStartStateFile(QByteArray()));
    EXPECT_FALSE(readTargetFile(QByteArray("54\r\n1,1,1,7\r\n")));          // face direction 7
    EXPECT_FALSE(readTargetFile(QByteArray("54\r\n2,1,1,1\r\n")));          // x outside -1..1
    MarkTable marks{};
    EXPECT_FALSE(readMarkFile(markFileBytes(MarkDepthMax, 2, marks)));      // position code 0

    EXPECT_FALSE(readAnswerFile("\"s\",0\r\n"));                            // mode letter
    EXPECT_FALSE(readAnswerFile("\"S\",8\r\n"));                            // longer than Solve can find
    EXPECT_FALSE(readAnswerFile("\"S\",99\r\n"));
    EXPECT_FALSE(readAnswerFile("\"M\",2\r\n1,0,1\r\n"));                  // turn missing
    EXPECT_FALSE(readAnswerFile("\"M\",1\r\n1,0,0\r\n"));                  // direction 0
    EXPECT_FALSE(readAnswerFile("\"M\",x\r\n"));
}

// In range value by value, but not one arrangement: the searches would end
// the worker with an internal error.
TEST(FileLayouts, ReadersRefuseWhatIsNotOneArrangement)
{
    const FaceletTable rows = sampleFacelets();
    MarkTable marks{};
    for (int k = 1; k <= FaceletCount; ++k)
        marks[k] = MarkRow{placeCodeOf(rows[k]), rows[k].x, rows[k].y, rows[k].z, rows[k].dir, 10};
    // The unchanged table must pass first; otherwise the refusals below could have some other
    // cause than the one change made in each copy.
    ASSERT_TRUE(readMarkFile(markFileBytes(MarkDepthMax, 2, marks)));

    MarkTable repeated = marks;
    // The copied row still agrees with its own code, so the repeated place is the one thing wrong.
    repeated[2] = repeated[1];
    QString why;
    EXPECT_FALSE(readMarkFile(markFileBytes(MarkDepthMax, 2, repeated), &why));
    EXPECT_TRUE(why.startsWith(QLatin1String("rows 1 and 2 are both at"))) << why.toStdString();
    MarkTable wrongCode = marks;
    // Row 6 lies elsewhere, so row 5 now has a code that is valid in itself but contradicts its
    // coordinates.
    wrongCode[5].code = marks[6].code;
    EXPECT_FALSE(readMarkFile(markFileBytes(MarkDepthMax, 2, wrongCode), &why));
    EXPECT_TRUE(why.contains(QLatin1String("row 5: position code"))) << why.toStdString();

    FaceletTable inner = rows;
    // An outer place has -1 or 1 along the axis its face looks along. A 0 there is still within
    // -1..1, so a range check on single values would let it pass.
    inner[3].pos(faceAxis(inner[3].dir)) = 0;   // one layer in: inside the puzzle
    EXPECT_FALSE(readTargetFile(targetFileBytes(inner), &why));
    EXPECT_TRUE(why.startsWith(QLatin1String("row 3 is at"))) << why.toStdString();
    FaceletTable twice = rows;
    twice[54] = twice[10];
    EXPECT_FALSE(readStartStateFile(startStateFileBytes(SolveDepthMax, twice), &why));
    EXPECT_TRUE(why.startsWith(QLatin1String("rows 10 and 54 are both at"))) << why.toStdString();
}

TEST(Cleanup, ListsTheFilesOfEachSideInOrder)
{
    const QStringList manager = managerCleanupNames(9);
    ASSERT_EQ(manager.size(), 2 * 9 + 3);
    EXPECT_EQ(manager.first(), QStringLiteral("%%%_cube_solut_1"));
    EXPECT_EQ(manager[1], QStringLiteral("###_cube_solut_1.csv"));
    // The manager must leave the final marker and answer in place, since they carry its result;
    // they are in the other side's list below.
    EXPECT_FALSE(manager.contains(QLatin1String(FinalMarkerName)));
    EXPECT_FALSE(manager.contains(QLatin1String(FinalAnswerFileName)));
    // Marker and answer alternate for the 9 workers and fill indices 0 to 17.
    EXPECT_EQ(manager.mid(18), (QStringList{MarkFileName, StartStateFileName, TargetFileName}));

    const QStringList main = answerCleanupNames(18);
    ASSERT_EQ(main.size(), 2 * 18 + 5);
    EXPECT_EQ(main.mid(36), (QStringList{FinalMarkerName, FinalAnswerFileName, MarkFileName, StartStateFileName,
                                          TargetFileName}));
}

// The manager's scan over a folder of hand-made answers.
class TaskScanTest : public ::testing::Test {
protected:
    // Writes the answer before the marker, because the scan takes the marker as the sign that the
    // answer can be read. With `marker` false it stands for a worker that is not done yet.
    void put(int n, const QByteArray &answer, bool marker = true)
    {
        ASSERT_TRUE(writeFileAtomically(protocolPath(dir.path(), workerAnswerFileName(n)), answer));
        if (marker) {
            ASSERT_TRUE(createEmptyFile(protocolPath(dir.path(), workerMarkerName(n))));
        }
    }
    QTemporaryDir dir;
};

TEST_F(TaskScanTest, LowestNumberWithTurnsWins)
{
    put(2, "\"S\",0\r\n");
    put(7, "\"S\",1\r\n2,0,1\r\n");
    put(5, "\"S\",2\r\n1,1,1\r\n3,-1,-1\r\n");
    put(3, "\"S\",1\r\n1,1,1\r\n", false);   // no marker yet: not read
    // Worker 2 is lower but has no turns, 3 has turns but no marker, and 7 loses to 5 although it
    // was written earlier. Five workers have no files at all, so a winner does not wait for the
    // rest.
    const TaskScan scan = scanWorkerAnswers(dir.path(), 9, QLatin1Char('S'));
    EXPECT_EQ(scan.outcome, TaskScan::Outcome::Winner);
    EXPECT_EQ(scan.winner, 5);
    EXPECT_EQ(scan.answer.count, 2);
    EXPECT_EQ(scan.answer.path[2], (TurnTriple{3, -1, -1}));
}

TEST_F(TaskScanTest, WaitsWhileSomeHaveNoMarker)
{
    for (int n = 1; n <= 8; ++n)
        put(n, "\"M\",0\r\n");
    const TaskScan scan = scanWorkerAnswers(dir.path(), 9, QLatin1Char('M'));
    EXPECT_EQ(scan.outcome, TaskScan::Outcome::Wait);
    EXPECT_EQ(scan.finished, 8);
}

TEST_F(TaskScanTest, AllEmptyGivesTheModeOfTheLastAnswerAndZero)
{
    for (int n = 1; n <= 9; ++n)
        put(n, n == 9 ? "\"E\",0\r\n" : "\"M\",0\r\n");
    // The resulting mode E comes from worker 9's file, not from the S passed in here.
    const TaskScan scan = scanWorkerAnswers(dir.path(), 9, QLatin1Char('S'));
    EXPECT_EQ(scan.outcome, TaskScan::Outcome::AllEmpty);
    EXPECT_EQ(scan.answer.mode, QLatin1Char('E'));
    EXPECT_EQ(scan.answer.count, 0);
}

TEST_F(TaskScanTest, DamagedAnswerCountsAsFinishedWithoutTurns)
{
    // Worker 4 announces three turns and breaks off inside the first. If it did not count as
    // finished, the scan would go on waiting for it; instead the damage is reported in `problems`.
    for (int n = 1; n <= 9; ++n)
        put(n, n == 4 ? "\"S\",3\r\n1,1" : "\"S\",0\r\n");
    const TaskScan scan = scanWorkerAnswers(dir.path(), 9, QLatin1Char('S'));
    EXPECT_EQ(scan.outcome, TaskScan::Outcome::AllEmpty);
    ASSERT_EQ(scan.problems.size(), 1);
    EXPECT_TRUE(scan.problems.first().contains(QStringLiteral("###_cube_solut_4.csv")));
}

TEST_F(TaskScanTest, FinalAnswerComesBeforeItsMarker)
{
    Answer a;
    a.mode = QLatin1Char('M');
    a.count = 1;
    a.path[1] = TurnTriple{2, 1, -1};
    ASSERT_TRUE(writeFinalAnswer(dir.path(), a));
    EXPECT_TRUE(QFile::exists(protocolPath(dir.path(), QLatin1String(FinalMarkerName))));
    EXPECT_EQ(readWholeFile(protocolPath(dir.path(), QLatin1String(FinalAnswerFileName))),
              QByteArray("\"M\",1\r\n2,1,-1\r\n"));

    // A folder that cannot take the answer gets no marker either.
    const QString missing = dir.filePath(QStringLiteral("gone"));
    QString why;
    // The folder was never created, so writing the answer fails. A marker without an answer would
    // announce a result that is not there.
    EXPECT_FALSE(writeFinalAnswer(missing, a, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(protocolPath(missing, QLatin1String(FinalMarkerName))));
}

} // namespace
} // namespace varnex
