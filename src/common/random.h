#pragma once
// The program's one uniform random generator, seeded from the clock at start.

namespace varnex {

// Uniform in [0, 1).
double Rnd();

// Seeds from the clock (start-up) or with a fixed value (tests).
void seedRandomFromClock();
void seedRandom(unsigned long long seed);

} // namespace varnex
