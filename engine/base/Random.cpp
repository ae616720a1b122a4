#include "engine/base/Random.h"

#include <cstdlib>
#include <random>

namespace engine {
namespace {

struct RandomState {
  std::mt19937 engine{5489u};
  bool fixed = false;
};

RandomState& state() {
  static RandomState s;
  return s;
}

}  // namespace

void seedRandom(uint64_t seed) {
  srand48(static_cast<long>(seed));
  state().engine.seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
  state().fixed = true;
}

bool isRandomSeedFixed() { return state().fixed; }

int randomInt(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(state().engine);
}

float random01() {
  // Built by hand from the raw output: distributions differ between standard libraries,
  // and the same seed must give the same game everywhere.
  return static_cast<float>(state().engine() >> 8) / 16777216.0f;
}

}  // namespace engine
