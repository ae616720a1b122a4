// The engine's random integers: the standard Mersenne Twister's raw output, mapped to a range by
// our own arithmetic, so one seed gives the same numbers whatever library built the program.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Random.h"

using namespace engine;

namespace {

TEST(RandomSource, IsTheStandardMersenneTwisterWhateverTheLibrary) {
  // Any conforming 32-bit Mersenne Twister gives 4123659995 as its 10000th number from seed
  // 5489; a full non-negative draw keeps its low 31 bits.
  seedRandom(5489);
  int draw = 0;
  for (int i = 0; i < 10000; ++i) draw = randomInt(0, INT_MAX);
  EXPECT_EQ(draw, 4123659995 % 2147483648);
}

// The next few numbers of both sources.
std::vector<long> NextDraws() {
  std::vector<long> out;
  for (int i = 0; i < 4; ++i) {
    out.push_back(lrand48());
    out.push_back(randomInt(-1000, 1000));
  }
  out.push_back(static_cast<long>(random01() * 1e6f));
  return out;
}

TEST(RandomSource, TheSameSeedDrawsTheSameFromBothSources) {
  auto deal = [](uint64_t seed) {
    seedRandom(seed);
    return NextDraws();
  };
  EXPECT_EQ(deal(31), deal(31));
  EXPECT_NE(deal(31), deal(32));
  // A fixed seed is never replaced by the clock.
  const std::vector<long> fixed = deal(31);
  seedRandom(31);
  EXPECT_FALSE(seedRandomFromClock());
  EXPECT_EQ(NextDraws(), fixed);
}

struct RangeCase {
  int lo, hi;
  int lowest, highest;  // what 3000 draws reach
};

TEST(RandomSource, DrawsStayInTheirRangeAndReachBothEnds) {
  const RangeCase cases[] = {
      {5, 5, 5, 5},     {3, 1, 3, 3},  // an empty range gives its low end
      {-2, 2, -2, 2},   {0, 1, 0, 1},     {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
  };
  seedRandom(4);
  for (const RangeCase& c : cases) {
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 3000; ++i) {
      const int v = randomInt(c.lo, c.hi);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, c.lowest) << c.lo << ".." << c.hi;
    EXPECT_EQ(highest, c.highest) << c.lo << ".." << c.hi;
  }
  // The whole int range: both signs come up.
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += randomInt(INT_MIN, INT_MAX) < 0;
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

TEST(RandomSource, ASmallRangeIsEven) {
  // Every value of a range comes up about as often as the others.
  seedRandom(9);
  std::map<int, int> seen;
  for (int i = 0; i < 30000; ++i) ++seen[randomInt(0, 2)];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [value, times] : seen) {
    EXPECT_GT(times, 9600) << value;
    EXPECT_LT(times, 10400) << value;
  }
}

}  // namespace
