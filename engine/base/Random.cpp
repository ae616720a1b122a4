#include "engine/base/Random.h"

#include <cstdlib>
#include <random>

#include "engine/base/Clock.h"

namespace engine {
namespace {

struct RandomState {
  std::mt19937 engine{5489u};
  // Looks only (particles, shaking grids): kept apart so that how many effects happen to be on
  // screen never shifts the draws the board's rules make.
  std::mt19937 effects{5489u ^ 0x9e3779b9u};
  bool fixed = false;
};

RandomState& state() {
  static RandomState s;
  return s;
}

void seedBoth(uint64_t seed) {
  srand48(static_cast<long>(seed));
  const uint32_t folded = static_cast<uint32_t>(seed ^ (seed >> 32));
  state().engine.seed(folded);
  state().effects.seed(folded ^ 0x9e3779b9u);
}

}  // namespace

void seedRandom(uint64_t seed) {
  seedBoth(seed);
  state().fixed = true;
}

bool isRandomSeedFixed() { return state().fixed; }

bool seedRandomFromClock() {
  if (state().fixed) return false;
  seedBoth(static_cast<uint64_t>(Clock::instance().nowSeconds()));
  return true;
}

int randomInt(int lo, int hi) {
  if (hi <= lo) return lo;
  constexpr uint64_t kRawValues = uint64_t{1} << 32;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 2 to 2^32
  // Raw values at or above the last whole multiple of the span would make the low results a
  // little more likely than the high ones; they are drawn again.
  const uint64_t limit = kRawValues - kRawValues % span;
  uint64_t raw = state().engine();
  while (raw >= limit) raw = state().engine();
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(raw % span));
}

uint32_t effectRandom() { return state().effects(); }

float random01() {
  return static_cast<float>(state().engine() >> 8) / 16777216.0f;
}

}  // namespace engine
