/*
 * Checks the reader that turns cube notation into the program's quarter turns. The helper plain
 * builds the expected turns straight from the notation table, while read runs the text through
 * readNotation and reports any error, so the two sides meet only in the table. The later tests
 * cover refused texts, where the error carries kind, token, line and column, and the message made
 * from it.
 */
#include "notation/notationreader.h"

#include "notation/notationtable.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace varnex {
namespace {

// The turns of a text written with single, space-separated elements (the
// expected side of the tests, built from the table alone).
std::vector<TurnTriple> plain(std::initializer_list<std::pair<const char *, int>> elements)
{
    std::vector<TurnTriple> out;
    // The amount is in quarter turns of the element, negative for the inverse. The name must be in
    // the table, because the lookup result is dereferenced unchecked.
    for (const auto &[name, amount] : elements)
        appendNotationTurns(*notationElement(QLatin1String(name)), amount, out);
    return out;
}

std::vector<TurnTriple> read(const QString &text)
{
    const NotationRead r = readNotation(text);
    // The streamed message is evaluated only when the check fails, and then the error is present,
    // so dereferencing it here is sound.
    EXPECT_FALSE(r.error.has_value()) << qPrintable(text) << ": " << qPrintable(notationErrorText(*r.error));
    return r.turns;
}

TEST(NotationReader, OuterTurnsWithTheirAmounts)
{
    // Three quarter turns become one the other way, so L3 is L with -1 and R3' is R with +1. The
    // prime may stand before or after the 2.
    EXPECT_EQ(read("R U' F2 B2' L3 D'2"), plain({{"R", 1}, {"U", -1}, {"F", 2}, {"B", -2}, {"L", -1}, {"D", -2}}));
    EXPECT_EQ(read("R3'"), plain({{"R", 1}}));
    EXPECT_EQ(read("R1"), plain({{"R", 1}}));
    // The typographic primes of copied text.
    EXPECT_EQ(read(QString::fromUtf8("R\u2019 U\u2018 F\u2032 B2\u2019")),
              plain({{"R", -1}, {"U", -1}, {"F", -1}, {"B", -2}}));
}

TEST(NotationReader, WideSlicesAndRotations)
{
    // A lower-case face letter means the same as the letter with w: r' gives the turns of Rw with
    // -1.
    EXPECT_EQ(read("Rw r' Uw2 u Fw' f Lw l Dw d Bw b"),
              plain({{"Rw", 1}, {"Rw", -1}, {"Uw", 2}, {"Uw", 1}, {"Fw", -1}, {"Fw", 1}, {"Lw", 1}, {"Lw", 1},
                     {"Dw", 1}, {"Dw", 1}, {"Bw", 1}, {"Bw", 1}}));
    // Rotations are accepted in either case, while the slices are not: a lower-case m is among the
    // errors below.
    EXPECT_EQ(read("M E' S2 x y' z2 X Y Z"),
              plain({{"M", 1}, {"E", -1}, {"S", 2}, {"x", 1}, {"y", -1}, {"z", 2}, {"x", 1}, {"y", 1}, {"z", 1}}));
}

// Lengths are the program's quarter turns after expansion.
TEST(NotationReader, LengthsCountProgramQuarterTurns)
{
    // A wide turn takes 2 program turns and a rotation 3, one for each layer. So ((x)2)3 has 3 * 2
    // * 3 = 18.
    const std::pair<const char *, size_t> cases[] = {
        {"R2", 2}, {"Rw", 2}, {"M", 1}, {"x", 3}, {"x2", 6}, {"r2'", 4}, {"(R U R' U')3", 12}, {"((x)2)3", 18}, {"", 0},
    };
    for (const auto &[text, length] : cases)
        EXPECT_EQ(read(text).size(), length) << text;
}

TEST(NotationReader, SeparatorsCommentsAndAdjacentElements)
{
    const std::vector<TurnTriple> expected = plain({{"R", 1}, {"U", 1}, {"R", -1}, {"U", -1}});
    EXPECT_EQ(read("R,U,R',U'"), expected);
    EXPECT_EQ(read("RUR'U'"), expected);
    EXPECT_EQ(read("  R\tU\r\n R'\n\nU'  "), expected);
    EXPECT_EQ(read("R U // sexy move, first half\nR' U' // and back"), expected);
    // The ideographic comma, the full-width comma and the ideographic space separate like their
    // ASCII forms.
    EXPECT_EQ(read(QString::fromUtf8("R\u3001U\uFF0CR'\u3000U'")), expected);
}

TEST(NotationReader, GroupsRepeatAndInvert)
{
    EXPECT_EQ(read("(R U)2"), plain({{"R", 1}, {"U", 1}, {"R", 1}, {"U", 1}}));
    // Inverting a group reverses its order as well as each turn: (R U2)' is U2' and then R'.
    EXPECT_EQ(read("(R U2)'"), plain({{"U", -2}, {"R", -1}}));
    EXPECT_EQ(read("(R (U F)2')2"),
              plain({{"R", 1}, {"F", -1}, {"U", -1}, {"F", -1}, {"U", -1}, {"R", 1}, {"F", -1}, {"U", -1}, {"F", -1},
                     {"U", -1}}));
    EXPECT_EQ(read("()3 R"), plain({{"R", 1}}));
    EXPECT_EQ(read("((((((((R))))))))"), plain({{"R", 1}}));   // eight levels
    EXPECT_EQ(read("(R)99").size(), 99u);
    // x2 has 6 turns, and 6 * 99 * 99 = 58806 is still accepted. Doubling it, as in the error
    // cases, is too long.
    EXPECT_EQ(read("(((x2)99)99)").size(), 58806u);
}

TEST(NotationReader, EveryErrorNamesTheTokenWithLineAndColumn)
{
    using K = NotationError::Kind;
    struct Case {
        QString text;
        NotationError error;
    };
    // The token shown depends on the error: a bad amount shows the whole element, such as x22', a
    // bad repeat only its number, and a group that is too long its full text. Eight nested groups
    // are allowed, so the ninth bracket, at column 9, is the one named.
    const Case cases[] = {
        {"R U Q", {K::UnknownToken, "Q", 1, 5}},
        {"R\n  K2 U", {K::UnknownToken, "K2", 2, 3}},
        {"R\r\nU hello", {K::UnknownToken, "hello", 2, 3}},
        {"R/U", {K::UnknownToken, "/U", 1, 2}},
        {"Rw2 m", {K::UnknownToken, "m", 1, 5}},
        {"[R, U]", {K::UnknownToken, "[R", 1, 1}},
        {QString::fromUtf8("R\u2019 \U0001F600 U"), {K::UnknownToken, QString::fromUtf8("\U0001F600"), 1, 4}},
        {"R4", {K::BadAmount, "R4", 1, 1}},
        {"U R0", {K::BadAmount, "R0", 1, 3}},
        {"x22'", {K::BadAmount, "x22'", 1, 1}},
        {"R ' U", {K::StraySuffix, "'", 1, 3}},
        {"R''", {K::StraySuffix, "'", 1, 3}},
        {"2 R", {K::StraySuffix, "2", 1, 1}},
        {"R U)", {K::UnopenedGroup, ")", 1, 4}},
        {"R\n(U (F)", {K::UnclosedGroup, "(", 2, 1}},
        {"(((((((((R)))))))))", {K::TooDeep, "(", 1, 9}},
        {"(R)100", {K::BadRepeat, "100", 1, 4}},
        {"(R U)0", {K::BadRepeat, "0", 1, 6}},
        {"(R)1234", {K::BadRepeat, "1234", 1, 4}},
        {"(((x2)99)99)2", {K::TooLong, "(((x2)99)99)2", 1, 1}},
        {"((x2)99)99 R\n((x2)99)99", {K::TooLong, "((x2)99)99", 2, 1}},
    };
    for (const Case &c : cases) {
        const NotationRead r = readNotation(c.text);
        // This has to stop the test on failure, since the next lines dereference the error.
        ASSERT_TRUE(r.error.has_value()) << qPrintable(c.text);
        EXPECT_EQ(*r.error, c.error) << qPrintable(c.text) << " -> " << qPrintable(notationErrorText(*r.error));
        // Turns read before the error are dropped too, as with the R and U before Q.
        EXPECT_TRUE(r.turns.empty());
        // The message shows the token and where it is.
        const QString text = notationErrorText(*r.error);
        EXPECT_TRUE(text.contains(c.error.token)) << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::number(c.error.line))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::number(c.error.column))) << qPrintable(text);
    }
}

TEST(NotationReader, MessagesInBothLanguages)
{
    const NotationError e{NotationError::Kind::UnknownToken, "Q", 3, 7};
    // Without a translator the message is the Japanese source text.
    EXPECT_EQ(notationErrorText(e), QString::fromUtf8("3行7列の「Q」は回転記号ではありません。"));
    // QCoreApplication keeps references to argc and argv, so both must outlive app.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/varnex/i18n/varnex_en.qm")));
    QCoreApplication::installTranslator(&english);
    const QString text = notationErrorText(e);
    // The translator is removed before the comparison, so other tests in the same process do not
    // get English messages.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(text, QStringLiteral("Line 3, column 7: \"Q\" is not a turn of the notation."));
}

} // namespace
} // namespace varnex
