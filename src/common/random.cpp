/*
 * Keeps one 64-bit Mersenne Twister in a function-local static, which both seeding functions reset
 * and Rnd draws from.
 */
#include "common/random.h"

#include <chrono>
#include <random>

namespace varnex {

namespace {
std::mt19937_64 &generator()
{
    // Until a seeding function runs, every run of the program draws the same sequence.
    static std::mt19937_64 g(0x5eed);
    return g;
}
} // namespace

double Rnd()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void seedRandomFromClock()
{
    generator().seed(static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()
                                                     ^ std::chrono::system_clock::now().time_since_epoch().count()));
}

void seedRandom(unsigned long long seed)
{
    generator().seed(seed);
}

} // namespace varnex
