#pragma once
// The two random sources: the process's 48-bit generator (lrand48, which the game calls
// directly) and the engine's own integer source; and beside them one for looks only.
//
// Both are seeded together, from one number: the launch seeds them from the wall clock, once
// (seedRandomFromClock), unless the runner's --seed or a test fixed them first (seedRandom).
// The engine's source is a 32-bit Mersenne Twister, whose raw output the standard fixes; every
// draw is built from that raw output by our own arithmetic, so one seed gives the same game
// whichever standard library the program was built with.
#include <cstdint>

namespace engine {

// Seeds both sources and marks the seed as fixed (the runner's --seed, and tests), so the
// launch's time seeding leaves it alone.
void seedRandom(uint64_t seed);
bool isRandomSeedFixed();
// Seeds both sources from the wall clock's whole seconds (engine::Clock), unless a fixed seed
// was given. Returns whether it seeded.
bool seedRandomFromClock();

// The engine's own source: a uniform integer in [lo, hi] (inclusive; lo when hi <= lo), and a
// float in [0, 1).
int randomInt(int lo, int hi);
float random01();

// A raw 32-bit draw for looks only (particle systems, grid shakes), from a third generator seeded
// with the other two: effects never take a number the game's rules would have drawn.
uint32_t effectRandom();

}  // namespace engine
