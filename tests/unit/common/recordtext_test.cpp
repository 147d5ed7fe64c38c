#include "common/recordtext.h"

#include <gtest/gtest.h>
#include <cmath>

namespace varnex {
namespace {

TEST(RecordText, WritesEveryValueKind)
{
    RecordWriter w;
    w.integer(-3).integer(0).boolean(true).boolean(false).endRecord();
    w.string(QStringLiteral("S")).integer(3).endRecord();
    w.real(2.0).real(-0.5).endRecord();
    EXPECT_EQ(w.bytes(), QByteArray("-3,0,#TRUE#,#FALSE#\r\n\"S\",3\r\n2,-0.5\r\n"));
}

TEST(RecordText, RoundTripsEveryValueKind)
{
    const double reals[] = {0.1, -2.999999999999996, 1e-300, 123456789.123456789, std::acos(-1.0), -1.7976931348623157e308};
    RecordWriter w;
    for (double r : reals)
        w.real(r);
    w.endRecord().integer(32767).integer(-32768).boolean(true).string(QStringLiteral("a, b")).endRecord();

    RecordReader r(w.bytes());
    for (double expected : reals)
        EXPECT_EQ(r.readReal(), expected);   // exactly, not only 15 digits
    EXPECT_EQ(r.readInt16(), int16_t(32767));
    EXPECT_EQ(r.readInt16(), int16_t(-32768));
    EXPECT_EQ(r.readBoolean(), int16_t(-1));
    EXPECT_EQ(r.readString(), QStringLiteral("a, b"));
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordText, ReaderRules)
{
    // Blanks before values are skipped, line division does not matter, a
    // number ends at a blank, a quoted value keeps its commas, bare text runs
    // to the comma, booleans read into integers give -1 and 0.
    RecordReader r(QByteArray("  12 ,\r\n-4\r\n\"x, y\" , plain text,#TRUE#,#FALSE#\r\n7 junk,8"));
    EXPECT_EQ(r.readInteger(), 12);
    EXPECT_EQ(r.readInteger(), -4);
    EXPECT_EQ(r.readString(), QStringLiteral("x, y"));
    EXPECT_EQ(r.readString(), QStringLiteral("plain text"));
    EXPECT_EQ(r.readInt16(), int16_t(-1));
    EXPECT_EQ(r.readInt16(), int16_t(0));
    EXPECT_EQ(r.readInteger(), 7);
    EXPECT_EQ(r.readInteger(), 8);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.readInteger(), std::nullopt);
}

TEST(RecordText, RejectsWhatIsNotTheAskedKind)
{
    RecordReader r(QByteArray("abc,1.5,70000,#TRUE#,yes"));
    EXPECT_EQ(r.readInteger(), std::nullopt);
    EXPECT_EQ(r.readInteger(), std::nullopt);
    EXPECT_EQ(r.readInt16(), std::nullopt);
    EXPECT_EQ(r.readReal(), std::nullopt);
    EXPECT_EQ(r.readBoolean(), std::nullopt);
}

} // namespace
} // namespace varnex
