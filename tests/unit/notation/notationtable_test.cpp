#include "notation/notationtable.h"

#include "notation/positionstring.h"
#include "turn/turnengine.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace varnex {
namespace {

std::vector<TurnTriple> turnsOf(const QString &name, int amount = 1)
{
    const NotationElement *e = notationElement(name);
    EXPECT_NE(e, nullptr) << qPrintable(name);
    std::vector<TurnTriple> out;
    if (e)
        appendNotationTurns(*e, amount, out);
    return out;
}

std::vector<TurnTriple> sorted(std::vector<TurnTriple> v)
{
    std::sort(v.begin(), v.end(), [](const TurnTriple &a, const TurnTriple &b) {
        return std::tie(a.axis, a.layer, a.direction) < std::tie(b.axis, b.layer, b.direction);
    });
    return v;
}

// Worked out by hand from the right-hand rule: a face seen from outside
// turns clockwise, which is -90 degrees about the positive axis on the +x,
// +y, +z sides and +90 degrees on the other three. M as L, E as D, S as F;
// x as R, y as U, z as F.
TEST(NotationTable, EveryElementIsTheHandWorkedTurns)
{
    const std::map<QString, std::vector<TurnTriple>> hand = {
        {"R", {{1, 1, -1}}},
        {"L", {{1, -1, 1}}},
        {"U", {{2, 1, -1}}},
        {"D", {{2, -1, 1}}},
        {"F", {{3, 1, -1}}},
        {"B", {{3, -1, 1}}},
        {"Rw", {{1, 0, -1}, {1, 1, -1}}},
        {"Lw", {{1, -1, 1}, {1, 0, 1}}},
        {"Uw", {{2, 0, -1}, {2, 1, -1}}},
        {"Dw", {{2, -1, 1}, {2, 0, 1}}},
        {"Fw", {{3, 0, -1}, {3, 1, -1}}},
        {"Bw", {{3, -1, 1}, {3, 0, 1}}},
        {"M", {{1, 0, 1}}},
        {"E", {{2, 0, 1}}},
        {"S", {{3, 0, -1}}},
        {"x", {{1, -1, -1}, {1, 0, -1}, {1, 1, -1}}},
        {"y", {{2, -1, -1}, {2, 0, -1}, {2, 1, -1}}},
        {"z", {{3, -1, -1}, {3, 0, -1}, {3, 1, -1}}},
    };
    ASSERT_EQ(notationElements().size(), hand.size());
    for (const auto &[name, turns] : hand) {
        EXPECT_EQ(sorted(turnsOf(name)), turns) << qPrintable(name);
        // Counter-clockwise and half turns: every layer the other way, or twice.
        std::vector<TurnTriple> inverse = turns, twice = turns;
        for (TurnTriple &t : inverse)
            t.direction = int16_t(-t.direction);
        twice.insert(twice.end(), turns.begin(), turns.end());
        EXPECT_EQ(sorted(turnsOf(name, -1)), sorted(inverse)) << qPrintable(name);
        EXPECT_EQ(sorted(turnsOf(name, 2)), sorted(twice)) << qPrintable(name);
    }
    EXPECT_EQ(notationElement(QStringLiteral("r")), nullptr);
    EXPECT_EQ(notationElement(QStringLiteral("Mw")), nullptr);
}

// The same elements through the turn engine, as facelet strings worked out
// by hand on a real cube: R carries the right column of F up to U, of U to
// B (B's left column as seen from behind), and so on.
TEST(NotationTable, TurnEngineMovesTheFaceletsAsOnARealCube)
{
    const std::map<QString, QString> hand = {
        {"R", "UUFUUFUUF RRRRRRRRR FFDFFDFFD DDBDDBDDB LLLLLLLLL UBBUBBUBB"},
        {"R2", "UUDUUDUUD RRRRRRRRR FFBFFBFFB DDUDDUDDU LLLLLLLLL FBBFBBFBB"},
        {"U", "UUUUUUUUU BBBRRRRRR RRRFFFFFF DDDDDDDDD FFFLLLLLL LLLBBBBBB"},
        {"F", "UUUUUULLL URRURRURR FFFFFFFFF RRRDDDDDD LLDLLDLLD BBBBBBBBB"},
        {"L", "BUUBUUBUU RRRRRRRRR UFFUFFUFF FDDFDDFDD LLLLLLLLL BBDBBDBBD"},
        {"D", "UUUUUUUUU RRRRRRFFF FFFFFFLLL DDDDDDDDD LLLLLLBBB BBBBBBRRR"},
        {"B", "RRRUUUUUU RRDRRDRRD FFFFFFFFF DDDDDDLLL ULLULLULL BBBBBBBBB"},
        // A slice or a rotation moves the centres; the string reads the cube
        // as if turned back until they are home. So M reads as R L', E as
        // U D', S as F' B, Rw as L, x as nothing, and x U as F.
        {"M", "FUFFUFFUF RRRRRRRRR DFDDFDDFD BDBBDBBDB LLLLLLLLL UBUUBUUBU"},
        {"E", "UUUUUUUUU BBBRRRBBB RRRFFFRRR DDDDDDDDD FFFLLLFFF LLLBBBLLL"},
        {"S", "RRRUUURRR DRDDRDDRD FFFFFFFFF LLLDDDLLL ULUULUULU BBBBBBBBB"},
        {"Rw", "BUUBUUBUU RRRRRRRRR UFFUFFUFF FDDFDDFDD LLLLLLLLL BBDBBDBBD"},
        {"x", "UUUUUUUUU RRRRRRRRR FFFFFFFFF DDDDDDDDD LLLLLLLLL BBBBBBBBB"},
        {"x U", "UUUUUULLL URRURRURR FFFFFFFFF RRRDDDDDD LLDLLDLLD BBBBBBBBB"},
    };
    for (const auto &[name, expected] : hand) {
        CubeModel model;
        for (const QString &element : name.split(u' ')) {
            const bool half = element.endsWith(u'2');
            for (const TurnTriple &t : turnsOf(half ? element.chopped(1) : element, half ? 2 : 1))
                rotationset(model, t.axis, t.layer, t.direction, 90);
        }
        EXPECT_EQ(writePositionString(model.POLY0).toStdString(), QString(expected).remove(u' ').toStdString()) << qPrintable(name);
    }
}

// Where the rotations carry the centres: x brings F up, y brings F to the
// left, z brings U to the right (as R, U, F turn).
TEST(NotationTable, RotationsTurnTheCentresAsTheirFaces)
{
    struct Case {
        const char *name;
        int centre;     // home face direction of the centre
        int to;         // face direction it ends on
    };
    for (const Case &c : {Case{"x", 1, 5}, Case{"y", 1, 4}, Case{"z", 5, 2}}) {
        CubeModel model;
        for (const TurnTriple &t : turnsOf(QLatin1String(c.name)))
            rotationset(model, t.axis, t.layer, t.direction, 90);
        const int axis = faceAxis(c.centre), sign = faceSign(c.centre);
        const int n = cubieIndex(axis == 1 ? sign : 0, axis == 2 ? sign : 0, axis == 3 ? sign : 0);
        EXPECT_EQ(model.POLY0[6 * n + c.centre].dir, c.to) << c.name;
    }
}

TEST(NotationTable, LookUpsByAxisAndLayer)
{
    EXPECT_STREQ(faceElement(1, 1).name, "R");
    EXPECT_STREQ(faceElement(1, -1).name, "L");
    EXPECT_STREQ(faceElement(2, 1).name, "U");
    EXPECT_STREQ(faceElement(3, -1).name, "B");
    EXPECT_STREQ(sliceElement(2).name, "E");
    EXPECT_STREQ(rotationElement(3).name, "z");
}

} // namespace
} // namespace varnex
