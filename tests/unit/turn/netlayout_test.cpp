#include "turn/netlayout.h"

#include "turn/turnengine.h"

#include <gtest/gtest.h>

#include <set>

namespace varnex {
namespace {

TEST(NetStrips, ClicksByMode)
{
    struct Case {
        int mode;
        double x, y;
        std::optional<TurnTriple> turn;
    };
    const std::optional<TurnTriple> none;
    const Case cases[] = {
        {1, 100, 5, TurnTriple{1, 0, 1}},       // the +z face's middle column, anywhere in height
        {1, 100, 260, TurnTriple{1, 0, 1}},
        {1, 75, 140, none},                      // between the -x and +z faces
        {1, 24, 0, TurnTriple{3, -1, 1}},        // bounds are inclusive
        {1, 39, 0, TurnTriple{3, -1, 1}},
        {1, 40, 0, TurnTriple{3, 0, 1}},
        {1, 39.5, 0, TurnTriple{3, -1, 1}},     // a position between pixels is on the pixel before
        {1, 23.9, 0, none},
        {4, 0, 151.75, TurnTriple{2, -1, -1}},
        {1, 23, 0, none},
        {1, 136, 0, TurnTriple{3, 1, -1}},
        {1, 239, 0, TurnTriple{1, -1, -1}},
        {1, 240, 0, none},
        {2, 100, 0, TurnTriple{1, 0, -1}},
        {2, 200, 0, TurnTriple{1, 1, 1}},
        {3, 0, 104, TurnTriple{2, 1, 1}},
        {3, 100, 100, none},                     // between the +y face and the band
        {3, 0, 48, TurnTriple{3, -1, -1}},
        {3, 0, 207, TurnTriple{3, -1, 1}},
        {3, 0, 208, none},
        {4, 0, 144, TurnTriple{2, -1, -1}},
        {4, 0, 170, TurnTriple{3, 1, -1}},
        {0, 100, 100, none},
        {5, 100, 100, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x << ", " << c.y);
        EXPECT_EQ(netStripTurn(c.mode, c.x, c.y), c.turn);
    }
}

TEST(NetCells, EveryFaceletHasItsOwnCellAndCentresAreCell4)
{
    const CubeModel m;
    std::set<std::pair<int, int>> used;
    for (int f = 1; f <= FaceletCount; ++f) {
        const PolygonRow &p = m.POLY0[m.faceletPolygon(f)];
        const auto cell = netCell(p.dir, p.x, p.y, p.z);
        ASSERT_TRUE(cell) << "facelet " << f;
        EXPECT_TRUE(used.insert({p.dir, *cell}).second) << "facelet " << f;
        const bool centre = (p.x == 0) + (p.y == 0) + (p.z == 0) == 2;
        EXPECT_EQ(*cell == 4, centre) << "facelet " << f;
    }
    EXPECT_EQ(used.size(), 54u);
    // Inner faces and faces pointing into the cube have no cell.
    EXPECT_FALSE(netCell(1, 0, 0, 0));
    EXPECT_FALSE(netCell(2, -1, 1, 1));
    EXPECT_FALSE(netCell(5, 0, -1, 0));
}

TEST(NetCells, CornersSitWhereTheUnfoldingPutsThem)
{
    // (dir, x, y, z) -> cell = 3 * column + row, row counted from the bottom
    struct Case { int dir, x, y, z, cell; };
    const Case cases[] = {
        {1, -1, 1, 1, 2},   // +z: top left
        {2, 1, -1, 1, 0},   // +x: its left column touches +z
        {3, 1, 1, -1, 2},   // -z seen from behind: x = +1 on the left
        {4, -1, -1, -1, 0}, // -x: z = -1 on the left
        {5, -1, 1, -1, 2},  // +y: -z at the top
        {6, 1, -1, 1, 8},   // -y: +z at the top
    };
    for (const Case &c : cases)
        EXPECT_EQ(netCell(c.dir, c.x, c.y, c.z), c.cell) << "dir " << c.dir;
}

// The face a cell of the net belongs to, found from its pixel position.
struct CellAt {
    int dir;
    int left;
    int top;
};

std::vector<std::pair<int, CellAt>> cellsOf(const CubeModel &m)
{
    std::vector<std::pair<int, CellAt>> cells;
    for (int i = 1; i <= PolygonCount; ++i) {
        const PolygonRow &p = m.POLY0[i];
        if (const auto cell = netCell(p.dir, p.x, p.y, p.z)) {
            const NetOrigin o = netOrigin(p.dir);
            cells.push_back({i, {p.dir, o.left + 16 * (*cell / 3), o.top - 16 * (*cell % 3)}});
        }
    }
    return cells;
}

// A click on a strip moves that strip of the net a quarter in the mode's
// direction: a vertical strip of the middle band goes down to -y (mode 1)
// or up to +y (mode 2); a row of the middle band goes to the next face on
// the right (mode 3) or left (mode 4); a row of +y or -y goes to +x or -x.
TEST(NetStrips, TheClickedStripMovesTheModesWay)
{
    const int bandNext[7] = {0, 2, 3, 4, 1, 0, 0};  // -x, +z, +x, -z, then around
    const int bandPrev[7] = {0, 4, 1, 2, 3, 0, 0};
    for (int mode = 1; mode <= 4; ++mode) {
        for (int at = 0; at < 265; ++at) {
            const double x = mode <= 2 ? at : 0;
            const double y = mode <= 2 ? 0 : at;
            const auto turn = netStripTurn(mode, x, y);
            if (!turn)
                continue;
            CubeModel m;
            const auto before = cellsOf(m);
            rotationset(m, turn->axis, turn->layer, turn->direction, 90);
            int moved = 0;
            for (const auto &[polygon, cell] : before) {
                const bool inStrip = mode <= 2 ? at >= cell.left && at < cell.left + 16
                                               : at >= cell.top && at < cell.top + 16;
                if (!inStrip)
                    continue;
                int expected = 0;
                const bool band = cell.dir <= 4;
                if (mode == 1 && band) expected = 6;
                if (mode == 2 && band) expected = 5;
                if (mode == 3) expected = band ? bandNext[cell.dir] : 2;
                if (mode == 4) expected = band ? bandPrev[cell.dir] : 4;
                if (!expected)
                    continue;   // +y and -y cells under a vertical strip move too, within the loop
                EXPECT_EQ(m.POLY0[polygon].dir, expected)
                    << "mode " << mode << " at " << at << " polygon " << polygon;
                ++moved;
            }
            EXPECT_GE(moved, 3) << "mode " << mode << " at " << at;
        }
    }
}

} // namespace
} // namespace varnex
