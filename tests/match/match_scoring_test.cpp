// The match's scores: the points of every event, the gift box's drawn bonus, a king made with no
// run ready settling the move again, and the counters held in their protected form.
#include <set>

#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

class MatchScoring : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The 1 at (1,2) stands above the gap beside the two 1s of the bottom row, so the board has a
    // move but no run.
    BuildMatch(Layout(Bottom({"..1......", "11......."}), 10));
  }
  engine::Vec2 Somewhere() const { return At(match, Cell(4, 4)); }
};

TEST_F(MatchScoring, EveryEventScoresItsPoints) {
  struct Row {
    int tag, points;
  };
  // The last two tags name no event and must add nothing. A removed piece is scored with colour 2
  // here because a gift box takes a drawn bonus instead.
  for (const Row& r : {Row{ScorePieceRemoved, 10}, Row{ScoreLineMade, 30}, Row{ScoreBombMade, 50}, Row{ScoreKingMade, 100},
                       Row{ScoreLockOpened, 30}, Row{ScoreVineCut, 40}, Row{ScoreMotherVineCut, 50}, Row{ScoreSonVineCut, 15},
                       Row{ScoreIceBroken, 20}, Row{ScoreSnowCleared, 25}, Row{10, 0}, Row{-1, 0}}) {
    // The counters keep growing from row to row, so each row is judged by its difference.
    const int move = match->getIntAddstepscore(), total = match->getIntWinScore();
    match->addPlayScore(r.tag == ScorePieceRemoved ? 2 : -1, r.tag, Somewhere());
    EXPECT_EQ(match->getIntAddstepscore() - move, r.points) << r.tag;
    EXPECT_EQ(match->getIntWinScore() - total, r.points) << r.tag;
  }
}

TEST_F(MatchScoring, AGiftBoxScoresTwiceADrawOfThirtyToOneHundredAndTwentyAndShowsABubble) {
  std::set<int> seen;
  for (long seed = 1; seed <= 200; ++seed) {
    srand48(seed);
    // The test makes the same two draws in the same order, bonus first and portrait second, then
    // seeds again for the real call. A remainder of 0 gives 2 * 30 = 60 and 9 gives 2 * 120 = 240.
    // Another draw inside addPlayScore ahead of these would break the match.
    const long expected = 2 * (30 + 10 * (lrand48() % 10));
    const long portrait = lrand48() % 4 + 1;
    srand48(seed);
    const int before = match->getIntWinScore();
    const size_t calls = hooks.calls.size();
    match->addPlayScore(kGiftBoxKind, ScorePieceRemoved, Somewhere());
    const int points = match->getIntWinScore() - before;
    EXPECT_EQ(points, expected) << seed;
    seen.insert(points);
    ASSERT_EQ(hooks.calls.size(), calls + 1);
    EXPECT_EQ(hooks.calls.back(), "gift " + std::to_string(expected) + " portrait " + std::to_string(portrait) + "@-1");
  }
  // Two hundred seeds reach all ten possible bonuses.
  EXPECT_EQ(seen, (std::set<int>{60, 80, 100, 120, 140, 160, 180, 200, 220, 240}));
  EXPECT_EQ(CMatchData::Instance()->GetBoxCounter(), 0);
}

TEST_F(MatchScoring, AKingMadeWithNoRunReadySettlesTheMoveAgain) {
  // Starting from a settled move shows that the king alone reopens it.
  ASSERT_TRUE(match->getIsMoveSettled());
  match->addPlayScore(-1, ScoreKingMade, Somewhere());
  EXPECT_FALSE(match->getIsMoveSettled());
  frames(3);
  EXPECT_EQ(hooks.settles, 1);
  EXPECT_TRUE(match->getIsMoveSettled());
}

TEST_F(MatchScoring, TheScoresAreHeldProtectedUnderTheMatchsKeysAndReadBack) {
  for (const _SecretCode& code : {_SecretCode{{1, 2, 3, 4}}, _SecretCode{{0, 0, 0, 0}}, _SecretCode{{-7, 99, 12345, 3}}}) {
    CMatchData::Instance()->SetSecretCode(code);
    // Both counters are written afresh after the keys change, so the 50 read below is this round's
    // points alone, stored under the keys being tried.
    match->setIntWinScore(0);
    match->setIntAddstepscore(0);
    match->addPlayScore(-1, ScoreBombMade, Somewhere());
    for (const CMatchCounter* counter : {&match->moveScoreCounter(), &match->winScoreCounter()}) {
      EXPECT_TRUE(counter->isProtected());
      EXPECT_NE(counter->stored(), 50);
      EXPECT_EQ(counter->get(), 50);
      EXPECT_EQ(code.Decode(counter->stored()), 50);
    }
  }
}

TEST_F(MatchScoring, ANumberAddsToTheShownScoreWhenItLands) {
  const Played p = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(p.points, 30);
  // Three seconds at sixty frames a second.
  frames(180);  // the numbers' flight
  EXPECT_EQ(match->getIntWinScoreForSet(), 30);
}

}  // namespace
