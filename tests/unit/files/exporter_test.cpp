/*
 * Checks how turns become exported text. exportTurnLine writes one turn as three numbers;
 * fillExportTemplate cuts a template into values at commas and line ends, writes them one to a CR
 * LF line and puts the turn lines where the placeholder stands. The template tests compare whole
 * byte arrays, so quotes, blanks and line ends are all pinned down.
 */
#include "files/exporter.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(ExportTurnLine, EveryAxisLayerAndDirection)
{
    // The second number stands for the axis: 2 gives 0, 3 gives 1 and 1 gives 2. On axes 1 and 3
    // the first number is layer + 1 and direction +1 is written as 1. Axis 2 is mirrored in both,
    // so {2, 1, -1} gives 1 - 1 = 0 first and 1 last.
    struct Case {
        TurnTriple turn;
        const char *line;
    } cases[] = {
        {{2, 1, -1}, "0, 0, 1"},
        {{1, -1, 1}, "0, 2, 1"},
        {{3, 0, -1}, "1, 1, 0"},
        {{2, -1, 1}, "2, 0, 0"},
        {{1, 1, -1}, "2, 2, 0"},
        {{3, 1, 1}, "2, 1, 1"},
        {{2, 0, 1}, "1, 0, 0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exportTurnLine(c.turn), QLatin1String(c.line)) << c.line;
}

TEST(ExportTemplate, EveryValueIsALineAndThePlaceholderTheTurns)
{
    const QByteArray tmpl = "\"# turns, one per line\"\r\nbegin, count\r\n\"$ turns\"\r\nend\r\n";
    const TurnTriple rows[] = {{2, 1, -1}, {1, -1, 1}};
    EXPECT_EQ(fillExportTemplate(tmpl, rows),
              QByteArray("# turns, one per line\r\nbegin\r\ncount\r\n0, 0, 1\r\n0, 2, 1\r\nend\r\n"));
}

TEST(ExportTemplate, EmptyHistoryLeavesOnlyTheOtherValues)
{
    // With no rows the placeholder adds nothing, not even an empty line.
    const QByteArray tmpl = "head\r\n$ list\r\ntail\r\n";
    EXPECT_EQ(fillExportTemplate(tmpl, {}), QByteArray("head\r\ntail\r\n"));
}

TEST(ExportTemplate, PlaceholderTwiceGivesTheListTwice)
{
    // The word after the dollar sign and blank does not matter: "$ a" and "$ b" bring the same
    // list.
    const TurnTriple rows[] = {{3, 0, -1}};
    EXPECT_EQ(fillExportTemplate("$ a,$ b", rows), QByteArray("1, 1, 0\r\n1, 1, 0\r\n"));
    // "$" without the blank is an ordinary value.
    EXPECT_EQ(fillExportTemplate("$x", rows), QByteArray("$x\r\n"));
}

TEST(ExportTemplate, ValueRules)
{
    // One rule: every comma and every line end ends one value, and every
    // value but the placeholder is one output line, empty or not.
    const TurnTriple rows[] = {{3, 0, -1}};
    // In "a,\r\n" the comma ends a and the line end then closes an empty value, hence the empty
    // line. In "a," nothing follows the comma, so no second value begins.
    struct Case {
        const char *name;
        QByteArray tmpl;
        QByteArray out;
    } cases[] = {
        {"blank line: an empty line", "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
        {"line of blanks only: an empty line", "a\r\n  \t \r\nb\r\n", "a\r\n\r\nb\r\n"},
        {"comma at a line end: an empty line", "a,\r\nb\r\n", "a\r\n\r\nb\r\n"},
        {"two commas: an empty line", "a,,b", "a\r\n\r\nb\r\n"},
        {"comma at the end of the file: nothing more", "a,", "a\r\n"},
        {"blanks at the end of the file: nothing more", "a\r\n   ", "a\r\n"},
        {"no line end at the end of the file", "a\r\nb", "a\r\nb\r\n"},
        {"blank line at the end of the file", "a\r\n\r\n", "a\r\n\r\n"},
        {"empty template", "", ""},
        {"LF and CR alone end lines too", "a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"blanks before a value skipped, after it kept", "  a  ,\tb \r\n", "a  \r\nb \r\n"},
        {"quoted: commas and line ends kept, quotes lost", "\"a, b\r\nc\",d", "a, b\r\nc\r\nd\r\n"},
        {"quoted: the rest up to the separator dropped", "\"a\" x,b", "a\r\nb\r\n"},
        {"quoted empty value: an empty line", "\"\"\r\nb", "\r\nb\r\n"},
        {"quoted placeholder", "x,\"$ turns\",y", "x\r\n1, 1, 0\r\ny\r\n"},
        {"placeholder after blanks", "  $ turns\r\n", "1, 1, 0\r\n"},
        {"unclosed quote runs to the end", "a,\"b,c", "a\r\nb,c\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillExportTemplate(c.tmpl, rows), c.out) << c.name;
}

TEST(ExportTemplate, ShiftJisBytesStayAsTheyAre)
{
    // "# ｷｭｰﾌﾞの回転表" and "あ 表 ソ" in Shift-JIS: half-width katakana,
    // double-byte characters, and trail bytes 0x5C (a backslash in ASCII).
    const QByteArray header = "\x23\x20\xb7\xad\xb0\xcc\xde\x82\xcc\x89\xf1\x93\x5d\x95\x5c";
    const QByteArray words = "\x82\xa0\x20\x95\x5c\x20\x83\x5c";
    // The same words stand once in quotes and once bare, so a 0x5C byte comes right before a comma
    // and right before a line end. Taking it for an escape would change the output.
    const QByteArray tmpl = header + "\r\n\"" + words + ", \x82\xa0\"\r\n$ \x89\xf1\x93\x5d\r\n" + words + "\r\n";
    const TurnTriple rows[] = {{2, 1, -1}, {1, -1, 1}};
    const QByteArray expected =
        header + "\r\n" + words + ", \x82\xa0\r\n" + "0, 0, 1\r\n0, 2, 1\r\n" + words + "\r\n";
    EXPECT_EQ(fillExportTemplate(tmpl, rows), expected);
}

} // namespace
} // namespace varnex
