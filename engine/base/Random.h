#pragma once
// The two random sources: the process's 48-bit generator (lrand48, which the game calls
// directly) and the engine's own integer source.
#include <cstdint>

namespace engine {

// Seeds both sources and marks the seed as fixed (the runner's --seed, and tests), so the
// game's own once-per-process time seeding leaves it alone.
void seedRandom(uint64_t seed);
bool isRandomSeedFixed();

// The engine's own source: a uniform integer in [lo, hi] (inclusive), and a float in [0, 1).
int randomInt(int lo, int hi);
float random01();

}  // namespace engine
