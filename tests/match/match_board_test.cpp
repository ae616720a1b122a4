// The match board on a server's board record: building it, the swap and its touches, chains and
// specials, refill and the gift box.
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

class MatchBoard : public MatchTest {};

// The background with one move: (1,2) down makes three across the bottom row.
std::map<std::string, std::string> OneMove() { return Layout(Bottom({"..1......", "11......."}), 10); }

TEST_F(MatchBoard, ARunOfThreeScoresThirtyUsesAStepAndSettlesOnce) {
  BuildMatch(OneMove());
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.removedFirst(), (std::vector<int>{Cell(0, 0), Cell(0, 1), Cell(0, 2)}));
  EXPECT_EQ(p.points, 30);
  EXPECT_EQ(p.stepsUsed, 1);
  EXPECT_EQ(hooks.settles, 1);
  EXPECT_FALSE(match->isStepShown());
}

}  // namespace
