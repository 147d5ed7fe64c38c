#include "turn/netlayout.h"

#include <array>
#include <cmath>

namespace varnex {

namespace {

struct Strip {
    int from;       // first pixel of the strip
    int to;         // last pixel, inclusive
    TurnTriple turn;// what a click moving the strip down (modes 1, 2) or right (modes 3, 4) turns
};

// Vertical strips, turn for mode 1 (down); mode 2 turns the other way.
constexpr std::array<Strip, 12> ColumnStrips = {{
    {24, 39, {3, -1, +1}},  {40, 55, {3, 0, +1}},   {56, 71, {3, +1, +1}},    // -x face, z = -1, 0, +1
    {80, 95, {1, -1, +1}},  {96, 111, {1, 0, +1}},  {112, 127, {1, +1, +1}},  // +z face, x = -1, 0, +1
    {136, 151, {3, +1, -1}}, {152, 167, {3, 0, -1}}, {168, 183, {3, -1, -1}}, // +x face, z = +1, 0, -1
    {192, 207, {1, +1, -1}}, {208, 223, {1, 0, -1}}, {224, 239, {1, -1, -1}}, // -z face, x = +1, 0, -1
}};

// Horizontal strips, turn for mode 3 (right); mode 4 turns the other way.
constexpr std::array<Strip, 9> RowStrips = {{
    {48, 63, {3, -1, -1}},  {64, 79, {3, 0, -1}},   {80, 95, {3, +1, -1}},    // +y face, z = -1, 0, +1
    {104, 119, {2, +1, +1}}, {120, 135, {2, 0, +1}}, {136, 151, {2, -1, +1}}, // middle band, y = +1, 0, -1
    {160, 175, {3, +1, +1}}, {176, 191, {3, 0, +1}}, {192, 207, {3, -1, +1}}, // -y face, z = +1, 0, -1
}};

template <size_t N>
std::optional<TurnTriple> findStrip(const std::array<Strip, N> &strips, double position, bool reverse)
{
    // A scaled screen reports positions between whole pixels; the click is
    // on the pixel that holds it, not in the gap after the strip's last one.
    const double at = std::floor(position);
    for (const Strip &strip : strips) {
        if (at >= strip.from && at <= strip.to) {
            TurnTriple t = strip.turn;
            if (reverse)
                t.direction = int16_t(-t.direction);
            return t;
        }
    }
    return std::nullopt;
}

} // namespace

NetOrigin netOrigin(int dir)
{
    constexpr NetOrigin origins[7] = {{0, 0}, {80, 136}, {136, 136}, {192, 136}, {24, 136}, {80, 80}, {80, 192}};
    return dir >= 1 && dir <= 6 ? origins[dir] : NetOrigin{};
}

std::optional<int> netCell(int dir, int x, int y, int z)
{
    if (dir < 1 || dir > 6 || !isOuterFace(dir, x, y, z))
        return std::nullopt;
    int column = 0;
    int row = 0;
    switch (dir) {
    case 1: column = x + 1; row = y + 1; break;    // +z, seen from the front
    case 2: column = 1 - z; row = y + 1; break;    // +x, seen from the right
    case 3: column = 1 - x; row = y + 1; break;    // -z, seen from behind
    case 4: column = z + 1; row = y + 1; break;    // -x, seen from the left
    case 5: column = x + 1; row = 1 - z; break;    // +y, -z at the top
    case 6: column = x + 1; row = z + 1; break;    // -y, +z at the top
    }
    return 3 * column + row;
}

std::optional<TurnTriple> netStripTurn(int mode, double x, double y)
{
    switch (mode) {
    case NetDown: return findStrip(ColumnStrips, x, false);
    case NetUp: return findStrip(ColumnStrips, x, true);
    case NetRight: return findStrip(RowStrips, y, false);
    case NetLeft: return findStrip(RowStrips, y, true);
    default: return std::nullopt;
    }
}

} // namespace varnex
