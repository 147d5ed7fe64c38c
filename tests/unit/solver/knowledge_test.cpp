/*
 * Checks a store of up to 500 turn lists, keyed by a mode and 54 cell values, together with its
 * text form. The tests build keys with `keyOf` or `numberedKey`, store turns under them, then look
 * them up or pass the saved bytes to `load`. `keyLine` writes a key without help from the class,
 * so expected and damaged files can be put together by hand. On damage `load` keeps the entries
 * before it and describes it in `problem`, which is why the tests check that text as well as the
 * `loaded` count.
 */
#include "solver/knowledge.h"

#include "common/palette.h"

#include <gtest/gtest.h>
#include <vector>

namespace varnex {
namespace {

// Element 0 holds the mode and elements 1 to 54 the cells; cells not listed stay 0.
KnowledgeKey keyOf(int mode, std::initializer_list<std::pair<int, int>> cells)
{
    KnowledgeKey key{};
    key[0] = int16_t(mode);
    for (auto [position, value] : cells)
        key[position] = int16_t(value);
    return key;
}

// A key distinct for every i in 0..999.
KnowledgeKey numberedKey(int i)
{
    KnowledgeKey key{};
    key[0] = int16_t(1 + i % 2);
    // The mode takes the parity of i, and the rest is written in base 4, lowest digit first. For i
    // = 499 the mode is 2 and v = 249, which gives cells 1, 2, 3, 3 and then zeros. Base 4 keeps
    // the cells within 0 to 3, the values that `load` accepts.
    int v = i / 2;
    for (int p = 1; p <= 10; ++p, v /= 4)
        key[p] = int16_t(v % 4);
    return key;
}

QByteArray keyLine(const KnowledgeKey &key)
{
    QByteArray line;
    for (int p = 0; p <= FaceletCount; ++p)
        line += (p ? "," : "") + QByteArray::number(key[p]);
    return line + "\r\n";
}

const std::vector<TurnTriple> ThreeTurns = {{2, -1, 1}, {1, 0, -1}, {3, 1, 1}};

TEST(KnowledgeBase, CellValueFollowsTheMarkColours)
{
    EXPECT_EQ(knowledgeCellValue(paletteColour(1)), 1);
    EXPECT_EQ(knowledgeCellValue(paletteColour(11)), 2);
    EXPECT_EQ(knowledgeCellValue(paletteColour(4)), 3);
    for (int code : {0, 9, 10, 12, 13, 14, 15, 8})
        EXPECT_EQ(knowledgeCellValue(paletteColour(code)), 0) << code;
}

TEST(KnowledgeBase, EmptyBaseSavesTheSingleLineZero)
{
    KnowledgeBase kb;
    EXPECT_EQ(kb.save(), QByteArray("0\r\n"));
}

TEST(KnowledgeBase, SaveWritesKeyLengthAndTurnLines)
{
    KnowledgeBase kb;
    const KnowledgeKey key = keyOf(1, {{1, 1}, {54, 2}, {20, 3}});
    ASSERT_TRUE(kb.store(key, ThreeTurns));
    // The file is the entry count, then for the entry its 55 key values, the number of turns and
    // one line per turn.
    EXPECT_EQ(kb.save(), "1\r\n" + keyLine(key) + "3\r\n2,-1,1\r\n1,0,-1\r\n3,1,1\r\n");
}

TEST(KnowledgeBase, LookupFillsThePathColumnsOfAHit)
{
    KnowledgeBase kb;
    const KnowledgeKey move = keyOf(1, {{3, 1}, {7, 2}});
    ASSERT_TRUE(kb.store(move, ThreeTurns));

    std::array<TurnTriple, MarkDepthMax + 1> path{};
    EXPECT_EQ(kb.lookup(move, path), 3);
    EXPECT_EQ(path[1], (TurnTriple{2, -1, 1}));
    EXPECT_EQ(path[3], (TurnTriple{3, 1, 1}));
    // Turns are filled in from index 1, so element 0 keeps its initial value.
    EXPECT_EQ(path[0], TurnTriple{});

    // The same marks for Exchange are another key.
    KnowledgeKey exchange = move;
    exchange[0] = 2;
    std::array<TurnTriple, MarkDepthMax + 1> untouched{};
    // The mode is part of the key, so this misses: the result is 0 and the path is left as it was.
    EXPECT_EQ(kb.lookup(exchange, untouched), 0);
    EXPECT_EQ(untouched[1], TurnTriple{});
}

TEST(KnowledgeBase, FirstAnswerForAKeyStays)
{
    KnowledgeBase kb;
    const KnowledgeKey key = keyOf(2, {{5, 1}, {6, 2}});
    ASSERT_TRUE(kb.store(key, ThreeTurns));
    const std::vector<TurnTriple> other = {{1, 1, 1}};
    // A second answer is refused even though it is shorter; the lookup below still returns the
    // length 3 of the first.
    EXPECT_FALSE(kb.store(key, other));
    EXPECT_EQ(kb.KnowledgeCount, 1);
    std::array<TurnTriple, MarkDepthMax + 1> path{};
    EXPECT_EQ(kb.lookup(key, path), 3);
}

TEST(KnowledgeBase, RefusesLengthsTheTablesCannotHold)
{
    KnowledgeBase kb;
    // A stored length must lie in 1 to 11. A length of 0 could not be told from a miss, for which
    // `lookup` returns 0.
    EXPECT_FALSE(kb.store(keyOf(1, {}), std::vector<TurnTriple>{}));
    EXPECT_FALSE(kb.store(keyOf(1, {}), std::vector<TurnTriple>(12, TurnTriple{1, 0, 1})));
    EXPECT_EQ(kb.KnowledgeCount, 0);
    // The same key is accepted now, which shows that the refused calls left no trace of it: a key
    // already present would be turned down.
    EXPECT_TRUE(kb.store(keyOf(1, {}), std::vector<TurnTriple>(11, TurnTriple{1, 0, 1})));
}

TEST(KnowledgeBase, The501stStoreIsRefusedWithoutHarm)
{
    auto kb = std::make_unique<KnowledgeBase>();
    const std::vector<TurnTriple> one = {{1, -1, 1}};
    for (int i = 0; i < KnowledgeBase::Capacity; ++i)
        ASSERT_TRUE(kb->store(numberedKey(i), one)) << i;
    // Comparing the whole saved text shows that the refused store changed no entry, which the
    // count alone would not reveal.
    const QByteArray before = kb->save();
    EXPECT_FALSE(kb->store(numberedKey(KnowledgeBase::Capacity), one));
    EXPECT_EQ(kb->KnowledgeCount, KnowledgeBase::Capacity);
    EXPECT_EQ(kb->save(), before);
    std::array<TurnTriple, MarkDepthMax + 1> path{};
    EXPECT_EQ(kb->lookup(numberedKey(499), path), 1);
    EXPECT_EQ(kb->lookup(numberedKey(500), path), 0);
}

TEST(KnowledgeBase, SaveAndLoadGiveBackTheEntriesInOrder)
{
    KnowledgeBase kb;
    ASSERT_TRUE(kb.store(keyOf(1, {{1, 1}, {2, 2}}), ThreeTurns));
    // Eleven turns is the longest list allowed, so the round trip covers that limit too.
    ASSERT_TRUE(kb.store(keyOf(2, {{1, 1}, {2, 2}, {40, 3}}), std::vector<TurnTriple>(11, TurnTriple{3, 0, -1})));
    const QByteArray file = kb.save();

    KnowledgeBase loaded;
    const auto result = loaded.load(file);
    EXPECT_EQ(result.loaded, 2);
    EXPECT_TRUE(result.problem.isEmpty()) << result.problem.toStdString();
    EXPECT_EQ(loaded.KnowledgeCount, 2);
    EXPECT_EQ(loaded.save(), file);
    EXPECT_EQ(loaded.KnowledgeKeys[2], kb.KnowledgeKeys[2]);
    EXPECT_EQ(loaded.KnowledgeMoves[1], kb.KnowledgeMoves[1]);
}

TEST(KnowledgeBase, LoadReadsValuesWhateverTheLineDivision)
{
    KnowledgeBase kb;
    ASSERT_TRUE(kb.store(keyOf(1, {{9, 1}, {10, 2}}), ThreeTurns));
    QByteArray oneLine = kb.save();
    // Turning line ends into commas leaves one at the very end, which chop(1) removes so that no
    // empty value follows the last number.
    oneLine.replace("\r\n", ",");
    oneLine.chop(1);
    QByteArray scattered = kb.save();
    // The opposite extreme: each value stands on a line of its own.
    scattered.replace(",", "\r\n");

    for (const QByteArray &text : {oneLine + "\r\n", scattered}) {
        KnowledgeBase loaded;
        const auto result = loaded.load(text);
        EXPECT_EQ(result.loaded, 1);
        EXPECT_TRUE(result.problem.isEmpty());
        EXPECT_EQ(loaded.save(), kb.save());
    }
}

TEST(KnowledgeBase, LoadReplacesWhatWasThere)
{
    KnowledgeBase kb;
    ASSERT_TRUE(kb.store(keyOf(1, {}), ThreeTurns));
    // A valid file with no entries still empties the base; loading does not add to what is there.
    EXPECT_EQ(kb.load("0\r\n").loaded, 0);
    EXPECT_EQ(kb.KnowledgeCount, 0);
}

struct DamagedCase {
    const char *what;
    QByteArray secondEntryTail;   // what follows the second entry's key line
    QByteArray countLine = "2";
    int loaded = 1;
};

TEST(KnowledgeBase, DamagedFilesLoadTheEntriesBeforeTheDamage)
{
    const KnowledgeKey first = keyOf(1, {{1, 1}, {2, 2}});
    const KnowledgeKey second = keyOf(2, {{1, 1}, {2, 2}});
    const QByteArray firstEntry = keyLine(first) + "1\r\n1,-1,1\r\n";

    // The tails follow a valid key, so the fault lies in the length or the turns. "length 12"
    // brings twelve valid turns, which leaves the length itself as the reason for refusal.
    const std::vector<DamagedCase> cases = {
        {"file ends in the turns", "2\r\n1,0,1\r\n"},
        {"file ends after the key", ""},
        {"length not a number", "two\r\n1,0,1\r\n"},
        {"length 0", "0\r\n"},
        {"length 12", "12\r\n" + QByteArray("1,0,1\r\n").repeated(12)},
        {"axis 4", "1\r\n4,0,1\r\n"},
        {"layer 2", "1\r\n1,2,1\r\n"},
        {"direction 0", "1\r\n1,0,0\r\n"},
        {"direction 2", "1\r\n1,0,2\r\n"},
    };
    for (const DamagedCase &c : cases) {
        KnowledgeBase kb;
        const auto result = kb.load("2\r\n" + firstEntry + keyLine(second) + c.secondEntryTail);
        EXPECT_EQ(result.loaded, 1) << c.what;
        EXPECT_EQ(kb.KnowledgeCount, 1) << c.what;
        EXPECT_FALSE(result.problem.isEmpty()) << c.what;
        std::array<TurnTriple, MarkDepthMax + 1> path{};
        EXPECT_EQ(kb.lookup(first, path), 1) << c.what;
        // The entry with the damage must not be kept in part, so its valid key is not found
        // either.
        EXPECT_EQ(kb.lookup(second, path), 0) << c.what;
    }

    // Damaged keys: a mode other than 1, 2 and a cell value above 3.
    for (const QByteArray &badKey : {QByteArray("3") + keyLine(second).mid(1), keyLine(keyOf(1, {{30, 4}}))}) {
        // One bad key has the leading mode 2 replaced by 3, the other holds a 4 in cell 30. The
        // length and turn after them are valid, so the key is what stops the load.
        KnowledgeBase kb;
        const auto result = kb.load("2\r\n" + firstEntry + badKey + "1\r\n1,0,1\r\n");
        EXPECT_EQ(result.loaded, 1);
        EXPECT_FALSE(result.problem.isEmpty());
    }
}

// Entries the count does not announce, or anything after the last entry,
// would be dropped unseen by the next save: that is damage too.
TEST(KnowledgeBase, TrailingDataAndAShortCountAreDamage)
{
    const QByteArray firstEntry = keyLine(keyOf(1, {{1, 1}, {2, 2}})) + "1\r\n1,-1,1\r\n";
    const QByteArray secondEntry = keyLine(keyOf(2, {{1, 1}, {2, 2}})) + "1\r\n2,0,1\r\n";
    const struct {
        const char *what;
        QByteArray text;
        int loaded;
    } cases[] = {
        {"count 1 before two entries", "1\r\n" + firstEntry + secondEntry, 1},
        {"count 0 before an entry", "0\r\n" + firstEntry, 0},
        {"text after the last entry", "2\r\n" + firstEntry + secondEntry + "\"extra\"\r\n", 2},
        {"a number after the last entry", "1\r\n" + firstEntry + "7", 1},
    };
    for (const auto &c : cases) {
        KnowledgeBase kb;
        const auto result = kb.load(c.text);
        // The announced entries are loaded all the same, so a full `loaded` count does not mean an
        // undamaged file; `problem` has to be checked too.
        EXPECT_EQ(result.loaded, c.loaded) << c.what;
        EXPECT_TRUE(result.problem.contains(QLatin1String("more data after entry"))) << c.what << ": "
                                                                                     << result.problem.toStdString();
    }
    // Blank lines at the end are no data.
    KnowledgeBase kb;
    EXPECT_TRUE(kb.load("1\r\n" + firstEntry + "\r\n\r\n  ").problem.isEmpty());
}

TEST(KnowledgeBase, DamagedCountLoadsNothing)
{
    for (const QByteArray &text : {QByteArray("many\r\n"), QByteArray("-1\r\n"), QByteArray("")}) {
        KnowledgeBase kb;
        // The base starts with an entry to show that it is emptied even when the count cannot be
        // used.
        ASSERT_TRUE(kb.store(keyOf(1, {}), ThreeTurns));
        const auto result = kb.load(text);
        EXPECT_EQ(result.loaded, 0) << text.constData();
        EXPECT_EQ(kb.KnowledgeCount, 0);
        EXPECT_FALSE(result.problem.isEmpty());
    }
}

TEST(KnowledgeBase, MoreThan500EntriesLoadsTheFirst500)
{
    QByteArray text = "501\r\n";
    // The loop includes `Capacity` itself, so keys 0 to 500 make the 501 entries announced above.
    for (int i = 0; i <= KnowledgeBase::Capacity; ++i)
        text += keyLine(numberedKey(i)) + "1\r\n2,0,-1\r\n";
    auto kb = std::make_unique<KnowledgeBase>();
    const auto result = kb->load(text);
    EXPECT_EQ(result.loaded, KnowledgeBase::Capacity);
    EXPECT_EQ(kb->KnowledgeCount, KnowledgeBase::Capacity);
    EXPECT_FALSE(result.problem.isEmpty());
    std::array<TurnTriple, MarkDepthMax + 1> path{};
    EXPECT_EQ(kb->lookup(numberedKey(499), path), 1);
    EXPECT_EQ(kb->lookup(numberedKey(500), path), 0);
    // The base is full after the load, so the entry that was left out cannot be stored afterwards
    // either.
    EXPECT_FALSE(kb->store(numberedKey(500), std::vector<TurnTriple>{{1, 0, 1}}));
}

} // namespace
} // namespace varnex
