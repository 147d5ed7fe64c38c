/*
 * Turns uniform random draws into a shuffle, first its length for a level and then its turns.
 */
#include "history/shuffledraw.h"

#include <cmath>

namespace varnex {

int shuffleTurnCount(ShuffleLevel level, const RandomSource &rnd)
{
    switch (level) {
    case ShuffleLevel::Light:
        return int(std::floor(rnd() * 5 + 1));
    case ShuffleLevel::Middle:
        // A draw of 0.5 gives floor(8.5) = 8, and adding 5 makes 13 turns.
        return int(std::floor(rnd() * 15 + 1)) + 5;
    case ShuffleLevel::Heavy:
        return int(std::floor(rnd() * 15 + 1)) + 20;
    }
    return 0;
}

std::vector<TurnTriple> drawShuffleTurns(int n, const RandomSource &rnd)
{
    std::vector<TurnTriple> turns;
    if (n <= 0)
        return turns;
    if (n > ShuffleTableRoom)
        n = ShuffleTableRoom;
    turns.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        TurnTriple t;
        t.axis = int16_t(std::floor(rnd() * 3 + 1));
        // The first turn has no predecessor, and back() on an empty vector is undefined.
        if (i > 1) {
            while (t.axis == turns.back().axis)
                t.axis = int16_t(std::floor(rnd() * 3 + 1));
        }
        const float r = float(rnd());
        // A draw of 0.5 lies between the two bounds and gives layer 0.
        t.layer = r < 0.33333334f ? -1 : r < 0.6666667f ? 0 : 1;
        t.direction = rnd() < 0.5 ? -1 : 1;
        turns.push_back(t);
    }
    return turns;
}

} // namespace varnex
