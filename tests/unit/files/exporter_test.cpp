#include "files/exporter.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

TEST(ExportTurnLine, EveryAxisLayerAndDirection)
{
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
    const QByteArray tmpl = "head\r\n$ list\r\ntail\r\n";
    EXPECT_EQ(fillExportTemplate(tmpl, {}), QByteArray("head\r\ntail\r\n"));
}

TEST(ExportTemplate, PlaceholderTwiceGivesTheListTwice)
{
    const TurnTriple rows[] = {{3, 0, -1}};
    EXPECT_EQ(fillExportTemplate("$ a,$ b", rows), QByteArray("1, 1, 0\r\n1, 1, 0\r\n"));
    // "$" without the blank is an ordinary value.
    EXPECT_EQ(fillExportTemplate("$x", rows), QByteArray("$x\r\n"));
}

} // namespace
} // namespace varnex
