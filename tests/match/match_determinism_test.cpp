// The same seed and the same swaps give the same match, settle by settle: boards, scores, sounds
// and hook calls; another seed gives other new pieces.
#include "board/core/MoveMasks.h"
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

class MatchDeterminism : public MatchTest {
 protected:
  // Four moves on a board whose every piece the engine draws, each the first move the masks
  // find; what the board showed at every settle.
  std::vector<std::string> PlayFourMoves(uint64_t seed) {
    engine::Clock::instance().setFixed(1767268800.0);
    engine::seedRandom(seed);
    srand48(static_cast<long>(seed));
    hooks = HookRecorder{};
    BuildMatch(std::map<std::string, std::string>{{"create", "72,73,74,75,76,77,78,79,80"}, {"dw_sum", "4"}, {"step", "10"}},
               nullptr);
    std::vector<std::string> trace;
    engine::AudioEngine::getInstance()->clearCalls();
    hooks.onSettled = [&] {
      std::string line;
      for (int c = 0; c < 81; ++c) line += static_cast<char>('0' + match->board().piece(c).kind);
      line += " score " + std::to_string(match->getIntWinScore()) + " sounds";
      for (int id : SoundsPlayed()) line += " " + std::to_string(id);
      line += " hooks " + std::to_string(hooks.calls.size()) + " new " + std::to_string(hooks.newPieces);
      trace.push_back(line);
    };
    for (int move = 0; move < 4; ++move) {
      MoveBoard masks;
      if (!BuildMoveBoard(match->board(), masks)) break;
      const MoveMasks m = FindMoves(masks);
      const int cell = FirstCell(m.left | m.below);
      if (cell < 0) break;
      Swap(match, cell, HasCell(m.left, cell) ? cell - 1 : cell - kBoardColumns);
    }
    hooks.onSettled = nullptr;
    match->removeFromParentAndCleanup(true);
    match = nullptr;
    return trace;
  }
};

TEST_F(MatchDeterminism, TheSameSeedAndSwapsGiveTheSameMatchAtEverySettle) {
  const std::vector<std::string> first = PlayFourMoves(5);
  const std::vector<std::string> second = PlayFourMoves(5);
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first, second);
}

TEST_F(MatchDeterminism, AnotherSeedGivesOtherNewPieces) {
  const std::vector<std::string> a = PlayFourMoves(5);
  const std::vector<std::string> b = PlayFourMoves(6);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a.front().substr(0, 81), b.front().substr(0, 81));
}

}  // namespace
