/*
 * Checks the way from typed face-turn text to history rows. checkImportText cuts the text into
 * tokens and gives either the turns or a status with the message for the first bad token;
 * importHistoryRows then turns accepted turns into rows that undo them. IT_split_N, the splitter
 * tested at the end, takes its token limit and returns its token count through the same argument.
 */
#include "files/importer.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace varnex {
namespace {

using Status = ImportCheck::Status;
// Messages are compared as whole strings, so a change of wording in the importer has to be
// repeated here.
const QString kDirection = QStringLiteral("invalid direction or double('/2)");
const QString kFace = QStringLiteral("invalid face(F/B/R/L/U/D)");
const QString kLength = QStringLiteral("invalid length(1/2/3)");

struct TokenCase {
    const char *token;
    QString message;                    // empty: accepted
    std::vector<TurnTriple> turns;
};

TEST(ImportCheck, EachTokenFormGivesItsTurnsOrItsMessage)
{
    // The inverse of a turn keeps axis and layer and only changes the sign of the direction.
    const TurnTriple f{3, 1, -1}, fi{3, 1, 1};
    // In a three-character token a prime in second place or a 2 in third place is enough for the
    // inverse double turn, so F'x and Fx2 both pass. F2' has neither in its place and is refused.
    const TokenCase cases[] = {
        {"F", {}, {f}},
        {"F'", {}, {fi}},
        {"F2", {}, {f, f}},
        {"F'2", {}, {fi, fi}},
        {"F'x", {}, {fi, fi}},
        {"Fx2", {}, {fi, fi}},
        {"Fx", kDirection, {}},
        {"FF", kDirection, {}},
        {"F2'", kDirection, {}},
        {"f", kFace, {}},
        {"F'2'", kLength, {}},
        {"x'", kFace, {}},          // the face is checked before the length
        {"FFFF", kLength, {}},      // ... and the length before the direction
    };
    for (const TokenCase &c : cases) {
        const ImportCheck check = checkImportText(QString::fromUtf8(c.token));
        if (c.message.isEmpty()) {
            EXPECT_EQ(check.status, Status::Ok) << c.token;
            EXPECT_EQ(check.turns, c.turns) << c.token;
        } else {
            EXPECT_EQ(check.status, Status::Invalid) << c.token;
            EXPECT_EQ(check.message, c.message) << c.token;
            // A refused text must hand over no turns at all, so a caller cannot play part of it.
            EXPECT_TRUE(check.turns.empty()) << c.token;
        }
    }
}

TEST(ImportCheck, EveryFaceLetterHasItsTurn)
{
    const ImportCheck check = checkImportText(QStringLiteral("F B R L U D"));
    ASSERT_EQ(check.status, Status::Ok);
    // Opposite faces share an axis and differ in the sign of both layer and direction: F is {3, 1,
    // -1} and B is {3, -1, 1}.
    const std::vector<TurnTriple> expected = {{3, 1, -1}, {3, -1, 1}, {1, 1, -1}, {1, -1, 1}, {2, 1, -1}, {2, -1, 1}};
    EXPECT_EQ(check.turns, expected);
}

TEST(ImportCheck, EmptyTextIsNullButBlanksAreNoTurns)
{
    EXPECT_EQ(checkImportText(QString()).message, QStringLiteral("invalid data(null)"));
    const ImportCheck blanks = checkImportText(QStringLiteral("    "));
    EXPECT_EQ(blanks.status, Status::Ok);
    EXPECT_TRUE(blanks.turns.empty());
    // Runs of blanks, also at the start and end, must not produce empty tokens, which would fail
    // the face check.
    const ImportCheck spaced = checkImportText(QStringLiteral("  R   U' "));
    ASSERT_EQ(spaced.status, Status::Ok);
    EXPECT_EQ(spaced.turns, (std::vector<TurnTriple>{{1, 1, -1}, {2, 1, 1}}));
}

TEST(ImportCheck, FirstBadTokenDecides)
{
    // The order face, length, direction holds only within one token. Between tokens the earlier
    // one wins, so Fx reports its direction although the later f has a bad face.
    EXPECT_EQ(checkImportText(QStringLiteral("R Fx f")).message, kDirection);
    EXPECT_EQ(checkImportText(QStringLiteral("R f Fx")).message, kFace);
}

TEST(ImportCheck, MoreThanThreeHundredTurnsAreRefused)
{
    // The limit counts turns, not tokens: 150 double turns make exactly 300 and still pass.
    QStringList tokens;
    for (int i = 0; i < 150; ++i)
        tokens << QStringLiteral("R2");
    const ImportCheck exactly = checkImportText(tokens.join(QLatin1Char(' ')));
    ASSERT_EQ(exactly.status, Status::Ok);
    EXPECT_EQ(exactly.turns.size(), 300u);

    // 149 double turns and one single make 299, so the final U2 crosses the limit in the middle of
    // a token.
    tokens.last() = QStringLiteral("R");
    tokens << QStringLiteral("U2");   // 299 + 2
    const ImportCheck over = checkImportText(tokens.join(QLatin1Char(' ')));
    EXPECT_EQ(over.status, Status::Invalid);
    EXPECT_TRUE(over.message.contains(QStringLiteral("300")));
    EXPECT_TRUE(over.turns.empty());
}

TEST(ImportCheck, TokensAfterTheThreeHundredthAreIgnored)
{
    QStringList tokens;
    for (int i = 0; i < 300; ++i)
        tokens << QStringLiteral("L");
    // Token 301 would be an error if it were read, so the Ok status shows that reading stops after
    // 300 tokens.
    tokens << QStringLiteral("not-a-turn");
    const ImportCheck check = checkImportText(tokens.join(QLatin1Char(' ')));
    ASSERT_EQ(check.status, Status::Ok);
    EXPECT_EQ(check.turns.size(), 300u);
}

// Each row keeps axis and layer and has its direction negated: R, {1, 1, -1}, comes out last as
// {1, 1, 1}.
TEST(ImportHistory, RowsAreTheInversesInReverseOrder)
{
    // "R U": row 1 undoes U, row 2 undoes R, so Backward performs R first.
    const std::vector<TurnTriple> rows = importHistoryRows({{1, 1, -1}, {2, 1, -1}});
    EXPECT_EQ(rows, (std::vector<TurnTriple>{{2, 1, 1}, {1, 1, 1}}));
}

TEST(ItSplitN, SplitsAtRunsOfTheSeparator)
{
    // Tokens are stored from index 1, so the vector needs one element more than the limit n. The
    // call replaces n, here 5, with the number found, 3.
    std::vector<QString> tokens(6);
    int n = 5;
    EXPECT_EQ(IT_split_N(n, QStringLiteral("  ab c   d "), QStringLiteral(" "), tokens), 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(tokens[1], QStringLiteral("ab"));
    EXPECT_EQ(tokens[2], QStringLiteral("c"));
    EXPECT_EQ(tokens[3], QStringLiteral("d"));
}

TEST(ItSplitN, StopsAtNTokens)
{
    // Text beyond the limit is dropped without an error: c is lost and the result is still 0.
    std::vector<QString> tokens(3);
    int n = 2;
    EXPECT_EQ(IT_split_N(n, QStringLiteral("a b c"), QStringLiteral(" "), tokens), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(tokens[2], QStringLiteral("b"));
}

TEST(ItSplitN, MultiCharacterSeparator)
{
    std::vector<QString> tokens(4);
    int n = 3;
    // The four dashes are two separators in a row and leave no empty token between b and c.
    EXPECT_EQ(IT_split_N(n, QStringLiteral("a--b----c"), QStringLiteral("--"), tokens), 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(tokens[1], QStringLiteral("a"));
    EXPECT_EQ(tokens[2], QStringLiteral("b"));
    EXPECT_EQ(tokens[3], QStringLiteral("c"));
}

TEST(ItSplitN, FailsOnBadArgumentsWithoutTouchingN)
{
    std::vector<QString> tokens(3);
    struct Case {
        int n;
        QString text, separator;
    } cases[] = {
        {0, QStringLiteral("a"), QStringLiteral(" ")},
        {-1, QStringLiteral("a"), QStringLiteral(" ")},
        {2, QString(), QStringLiteral(" ")},
        {2, QStringLiteral("a"), QString()},
        {3, QStringLiteral("a"), QStringLiteral(" ")},   // upper bound 2 < 3
    };
    for (const Case &c : cases) {
        // The function takes n by reference, so each case works on a copy that can be compared
        // with the original afterwards.
        int n = c.n;
        EXPECT_EQ(IT_split_N(n, c.text, c.separator, tokens), 1) << c.n;
        EXPECT_EQ(n, c.n);
    }
}

TEST(ItSplitN, BlanksOnlyGiveNoToken)
{
    std::vector<QString> tokens(4);
    int n = 3;
    // Text made of separators only succeeds with a count of 0, while an empty string is a bad
    // argument and returns 1.
    EXPECT_EQ(IT_split_N(n, QStringLiteral("   "), QStringLiteral(" "), tokens), 0);
    EXPECT_EQ(n, 0);
}

} // namespace
} // namespace varnex
