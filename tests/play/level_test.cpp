// A level from start to end in the play scene: the goal introduction, goals counted as their
// items land, the step limit with its one-time offer of five more steps, bonus time and the win
// through the second mascot, and a new attempt.
#include <gtest/gtest.h>

#include <set>

#include "data/StateMachine.h"
#include "data/StoreFile.h"
#include "play/PlayFixture.h"
#include "play/Spine.h"

using namespace play_testing;

namespace {

// Counts the pieces of one colour that start leaving the board.
struct Leaving : BoardEvents {
  // Must be set before the observer is handed to the board, since OnPieceLeaving reads through it
  // without a check.
  const CSinglePlay* board = nullptr;
  // A piece's kind on the board, which counts from 0 and so is one below the goal's tag: goal 1
  // goes with colour 0, goal 6 with colour 5.
  int colour = 0;
  int count = 0;
  void OnPieceLeaving(int cell) override {
    if (board->board().piece(cell).kind == colour) ++count;
  }
};

class Level : public PlayTest {
 protected:
  void OpenLevel(int steps, std::vector<Goal> goals) {
    WriteLevel(board_testing::Layout(OneMovePicture(), steps), goals);
    Open();
    SkipIntro();
  }
  // The number of items on their way to a goal. It can be zero between two falls of the same move,
  // so tests that want the final count also wait for the board to be still.
  int InFlight() const { return CSingleData::Instance()->GetFinishTaskElimentCounter(); }
  // Plays the ready move of the picture, or the first move the board offers.
  void PlayAMove() {
    const AutoMove move = ChooseMove(Board()->board(), {});
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on,
    // marked as failed, without the move.
    ASSERT_TRUE(move.valid());
    Drag(move.from, move.to);
  }
};

TEST_F(Level, TheIntroductionHoldsTheBoardUntilTheFirstGoalPictureLands) {
  WriteLevel(board_testing::Layout(OneMovePicture(), 20), {{1, 10}, {2, 8}});
  Open();
  EXPECT_FALSE(Board()->getBoolFinishAddGoal());
  ASSERT_NE(Board()->getSpriteGoalTaskBg(), nullptr);
  // The panel stays 2.5 s; the pictures fly for 0.84 s after that.
  Seconds(3.2f);
  // The panel and the flight end at 2.5 + 0.84 = 3.34 s. At 3.2 s the board is still held, and the
  // further 0.3 s passes that point.
  EXPECT_FALSE(Board()->getBoolFinishAddGoal());
  Drag(kMoveFrom, kMoveTo);
  EXPECT_EQ(Board()->getIntStepForShow(), 20) << "a drag during the introduction takes no step";
  Seconds(0.3f);
  EXPECT_TRUE(Board()->getBoolFinishAddGoal());
  EXPECT_EQ(Ui()->GetTaskSpriteMap().size(), 2u);
}

TEST_F(Level, ALevelWithoutGoalsTakesTouchesOnceItsPanelIsGone) {
  WriteLevel(board_testing::Layout(OneMovePicture(), 20), {});
  Open();
  // With no picture to fly, the hold ends with the panel, somewhere between 2.6 and 2.8 s and so
  // before the 3.34 s of a level with goals.
  Seconds(2.6f);
  EXPECT_FALSE(Board()->getBoolFinishAddGoal());
  Seconds(0.2f);
  EXPECT_TRUE(Board()->getBoolFinishAddGoal());
}

TEST_F(Level, AGoalCountsOnlyWhenItsFlyingItemLands) {
  OpenLevel(20, {{1, 10}});
  Leaving ones;
  ones.board = Board();
  ones.colour = 0;
  Board()->SetEventObserver(&ones);
  Drag(kMoveFrom, kMoveTo);
  // Waits for three or more pieces, the least that a match removes. The count is then compared
  // with the items in flight before any of them has landed.
  ASSERT_TRUE(RunUntil([&] { return ones.count >= 3; }, 60));
  EXPECT_EQ(Goals(1), 10) << "nothing is counted while the items fly";
  EXPECT_EQ(InFlight(), ones.count);
  ASSERT_TRUE(RunUntil([&] { return InFlight() == 0 && Still(); }, 600));
  // Uses the observed count and not a fixed 3, because pieces that fall in can match again and add
  // to the goal.
  EXPECT_EQ(Goals(1), 10 - ones.count);
  // The observer is a local of this test and is gone before the fixture is torn down, so the board
  // must let go of it here.
  Board()->SetEventObserver(nullptr);
}

TEST_F(Level, PiecesOfOtherColoursStartNoFlight) {
  OpenLevel(20, {{6, 10}});
  Leaving sixes;
  sixes.board = Board();
  sixes.colour = 5;
  Board()->SetEventObserver(&sixes);
  Drag(kMoveFrom, kMoveTo);
  frames(2);
  // The move's three pieces are of colour 1: only pieces of the goal's colour ever fly.
  EXPECT_EQ(InFlight(), sixes.count);
  ASSERT_TRUE(RunUntil([&] { return InFlight() == 0 && Still(); }, 600));
  EXPECT_EQ(Goals(6), 10 - sixes.count);
  Board()->SetEventObserver(nullptr);
}

TEST_F(Level, TheLastStepOffersFiveMoreOnceThenTheLevelIsLost) {
  // One step against a goal of sixty 6s: the ready move clears 1s, so the step runs out with the
  // goal unmet, which brings the offer.
  OpenLevel(1, {{6, 60}});
  CPlayerData::Instance()->UpdateGem(30);
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->Get5StepCountDown() > 0; }, 600));
  EXPECT_EQ(play->Get5StepCountDown(), 10);
  ASSERT_NE(play->GetTip(), nullptr);
  EXPECT_EQ(play->GetTipKind(), 1);
  EXPECT_EQ(buyTags.back(), 1);
  EXPECT_EQ(CallsOf(play->GetTip()), (std::vector<std::string>{"Add5StepTip", "countdown 10"}));
  Seconds(1);
  EXPECT_EQ(play->Get5StepCountDown(), 9);

  play->TipCallback(Click(2));
  EXPECT_EQ(play->GetLastPurchase().currency, "999");
  EXPECT_EQ(play->GetLastPurchase().price, "10");
  EXPECT_EQ(play->GetLastPurchase().key, "buy_5_step");
  EXPECT_EQ(play->Get5StepCountDown(), 0) << "buying stops the countdown";
  // The press on buy has recorded the purchase and stopped the countdown; the host's echo of the
  // key closes the offer, takes the steps from 0 to 5 and marks the extra steps as bought.
  HostEchoes("buy_5_step");
  EXPECT_EQ(play->GetTip(), nullptr);
  EXPECT_EQ(Board()->getIntStepForShow(), 5);
  EXPECT_TRUE(Board()->hasBoughtExtraSteps());

  for (int i = 0; i < 5; ++i) {
    // Each move must wait until the board is both still and idle, or its drag could be ignored and
    // a step would be left over, so the level would not end.
    RunUntil([&] { return Still() && Board()->isIdle(); }, 900);
    PlayAMove();
    RunToStill();
  }
  ASSERT_TRUE(RunUntil([&] { return play->GetLevelEnd() == PlayGame::LevelEnd::Lost; }, 900));
  EXPECT_EQ(play->Get5StepCountDown(), 0) << "no second offer";
  EXPECT_NE(play->GetFinishOneFail(), nullptr);
  EXPECT_TRUE(CSingleData::Instance()->GetTaskFailureSt());
  // The mark that held back a second offer is cleared by the loss, so it does not carry over into
  // a later game.
  EXPECT_FALSE(Board()->hasBoughtExtraSteps());
}

TEST_F(Level, TheOfferRunsOutAfterTenSecondsAndTheBoardStops) {
  OpenLevel(1, {{6, 60}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->Get5StepCountDown() > 0; }, 600));
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    // Each value is read before its second passes, so ten rounds see 10 down to 1, and the tenth
    // second then brings the count to zero and closes the offer.
    shown.push_back(play->Get5StepCountDown());
    Seconds(1);
  }
  EXPECT_EQ(shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(play->GetTip(), nullptr);
  EXPECT_EQ(play->GetLevelEnd(), PlayGame::LevelEnd::Lost);
  EXPECT_TRUE(CSingleData::Instance()->GetTaskFailureSt()) << "the board stops under the failure panel";
}

TEST_F(Level, ClosingTheOfferLosesTheLevelButClosingAnExchangeDoesNot) {
  OpenLevel(1, {{6, 60}});
  play->ExchangeHammer();
  // The same close button serves both kinds of tip, so the result depends on the kind that is
  // open: an exchange just closes, while the offer of steps gives the level up.
  play->TipCallback(Click(1));
  EXPECT_EQ(play->GetLevelEnd(), PlayGame::LevelEnd::None);
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->Get5StepCountDown() > 0; }, 600));
  play->TipCallback(Click(1));
  EXPECT_EQ(play->GetLevelEnd(), PlayGame::LevelEnd::Lost);
  EXPECT_EQ(play->Get5StepCountDown(), 0);
}

TEST_F(Level, WithTooFewGemsTheOfferKeepsCountingDown) {
  OpenLevel(1, {{6, 60}});
  // One gem short of the price of 10. The refusal records no purchase and must leave the countdown
  // running, unlike a successful press on buy.
  CPlayerData::Instance()->UpdateGem(9);
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->Get5StepCountDown() > 0; }, 600));
  play->TipCallback(Click(2));
  EXPECT_EQ(TipText(), Text("buy_ignot"));
  EXPECT_EQ(play->GetLastPurchase().key, "");
  Seconds(1);
  EXPECT_EQ(play->Get5StepCountDown(), 9);
}

TEST_F(Level, BonusTimeTurnsFourStepsIntoPointsAndLineSpecialsThenTheMascotWins) {
  // One move meets the goal: the three 1s of the ready move. Four steps are left.
  OpenLevel(5, {{1, 3}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return Board()->isBonusStarted(); }, 1200));
  ASSERT_EQ(Board()->getIntStepForShow(), 4);

  // After the banner each still frame converts one step: 300 points and a comet to a piece.
  std::vector<int> stepsSeen, pointsSeen, framesSeen;
  std::set<uint16_t> turned;
  // Line specials that the move itself left on the board. They are noted by piece id until the
  // bonus mode begins, so that they are not taken for the work of the comets.
  std::set<uint16_t> specialsBefore;
  int score = Board()->getIntTotalScore(), steps = 4;
  for (int frame = 0; frame < 600 && !Board()->isBonusUsedUp(); ++frame) {
    if (!Board()->isBonusMode())
      for (int c = 0; c < kBoardCells; ++c)
        if (IsLineClearer(Board()->board().piece(c).mode)) specialsBefore.insert(Board()->board().piece(c).id);
    frames(1);
    // Only frames that change the step count are recorded. Two steps converted in one frame would
    // show as a gap in stepsSeen, and idle frames between conversions as a larger distance in
    // framesSeen.
    if (Board()->getIntStepForShow() == steps) continue;
    steps = Board()->getIntStepForShow();
    stepsSeen.push_back(steps);
    pointsSeen.push_back(Board()->getIntTotalScore() - score);
    framesSeen.push_back(frame);
    score = Board()->getIntTotalScore();
  }
  EXPECT_EQ(stepsSeen, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(pointsSeen, (std::vector<int>{300, 300, 300, 300}));
  ASSERT_EQ(framesSeen.size(), 4u);
  EXPECT_EQ(framesSeen[3] - framesSeen[0], 3) << "one conversion per frame";
  // The comets land, then the specials fire; count what they turned before that.
  for (int i = 0; i < 60 && turned.size() < 4; ++i) {
    for (int c = 0; c < kBoardCells; ++c) {
      const BoardPiece& p = Board()->board().piece(c);
      // The set keeps ids and not cells, so a special seen in several frames, or in another cell,
      // still counts once.
      if (IsLineClearer(p.mode) && !specialsBefore.count(p.id)) turned.insert(p.id);
    }
    frames(1);
  }
  EXPECT_EQ(turned.size(), 4u);

  // The mascot may not exist yet, so the pointer is tested before its visibility.
  ASSERT_TRUE(RunUntil([&] { return CSpine::Instance()->GetVqr() && CSpine::Instance()->GetVqr()->isVisible(); }, 1800));
  EXPECT_EQ(CSpine::Instance()->GetVqr()->getCurrentAnimationName(0), "win01");
  EXPECT_EQ(play->GetLevelEnd(), PlayGame::LevelEnd::None) << "the win waits for the mascot";
  ASSERT_TRUE(RunUntil([&] { return play->GetLevelEnd() == PlayGame::LevelEnd::Won; }, 600));
  EXPECT_FALSE(CSpine::Instance()->GetVqr()->isVisible());
  EXPECT_NE(play->GetFinishOne(), nullptr);
  EXPECT_TRUE(CSingleData::Instance()->GetTaskSuccessSt());
  // The match score is taken after the bonus time and so includes the points of the converted
  // steps and of the specials they fired.
  EXPECT_EQ(CSingleData::Instance()->GetCurrentMatchScore(), Board()->getIntTotalScore());
}

TEST_F(Level, ALevelWonOnItsLastStepShowsTheBannerAndConvertsNothing) {
  OpenLevel(1, {{1, 3}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return Board()->isBonusStarted(); }, 1200));
  // No step is left to convert, so the score at the start of the banner must already be the final
  // one.
  const int score = Board()->getIntTotalScore();
  ASSERT_TRUE(RunUntil([&] { return play->GetLevelEnd() == PlayGame::LevelEnd::Won; }, 1800));
  EXPECT_EQ(Board()->getIntTotalScore(), score);
  EXPECT_EQ(play->Get5StepCountDown(), 0) << "a won level makes no offer";
}

TEST_F(Level, FiveStepsLeftSlideTheQuickTipIn) {
  // Six steps, so that one move brings the count to five, the number that triggers the tip.
  OpenLevel(6, {{6, 60}});
  EXPECT_EQ(play->getQucikTipSpriteBackGround(), nullptr);
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->getQucikTipSpriteBackGround() != nullptr; }, 600));
  engine::Sprite* banner = play->getQucikTipSpriteBackGround();
  EXPECT_TRUE(Shows(banner, "tip_icon_1.png"));
  EXPECT_EQ(banner->getChildrenCount(), 2u);
  EXPECT_EQ(Board()->getIntStepForShow(), 5);
  Seconds(3.2f);
  EXPECT_EQ(banner->getParent(), nullptr) << "the banner slides out and goes";
}

TEST_F(Level, ThePlayLogIsWrittenBeforeTheBonusTime) {
  OpenLevel(5, {{1, 3}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return Board()->isBonusStarted(); }, 1200));
  engine::Value log;
  // The log is read as soon as the bonus time has started. Its step entry is 5 - 1 = 4, the count
  // before any step is converted.
  ASSERT_EQ(ReadStoreFile(StoreFilePath("test_data.plist"), log), StoreFileState::Ok);
  const engine::Value& attempt = log[std::to_string(CSingleData::Instance()->GetTestDataAttempt())];
  EXPECT_EQ(attempt["level"].asString(), "1");
  EXPECT_EQ(attempt["task_status"].asString(), "1");
  EXPECT_EQ(attempt["task_count"].asString(), "1");
  EXPECT_EQ(attempt["task_1"].asString(), "1,0");
  EXPECT_EQ(attempt["step"].asString(), "4");
}

TEST_F(Level, TheSuccessPanelOpensOnceWhenTheWinEnds) {
  OpenLevel(1, {{1, 3}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->GetLevelEnd() == PlayGame::LevelEnd::Won; }, 2400));
  CCommonLayer* panel = play->GetFinishOne();
  ASSERT_NE(panel, nullptr);
  // Reports the win a second time by hand; the panel that is already open must stay, not be
  // replaced by a new one.
  play->AddFinishTaskSuccess();
  EXPECT_EQ(play->GetFinishOne(), panel);
}

TEST_F(Level, ANewAttemptStartsAfreshAndForgetsTheItemsStillFlying) {
  OpenLevel(20, {{1, 10}});
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return InFlight() > 0; }, 60));
  play->PlayAgain();
  EXPECT_EQ(InFlight(), 0);
  EXPECT_EQ(Board()->getIntStepForShow(), 20);
  EXPECT_EQ(Board()->getIntTotalScore(), 0);
  EXPECT_EQ(Goals(1), 10);
  EXPECT_TRUE(Board()->getBoolFinishAddGoal()) << "no second introduction";
  // Gives the items launched before the restart enough time to land. A landing that still counted
  // would lower the new attempt's goal below 10 or upset the flight counter, which has been set
  // back to zero.
  Seconds(2);
  EXPECT_EQ(Goals(1), 10) << "the old attempt's items count for nothing";
  EXPECT_EQ(InFlight(), 0);
  RunToStill();
  EXPECT_EQ(ChooseMove(Board()->board(), {}).valid(), true);
}

TEST_F(Level, AFivePurchaseOfAnEarlierAttemptStillCounts) {
  OpenLevel(1, {{6, 60}});
  CPlayerData::Instance()->UpdateGem(30);
  Drag(kMoveFrom, kMoveTo);
  ASSERT_TRUE(RunUntil([&] { return play->Get5StepCountDown() > 0; }, 600));
  play->TipCallback(Click(2));
  HostEchoes("buy_5_step");
  ASSERT_TRUE(Board()->hasBoughtExtraSteps());
  // Starting again without a loss keeps the mark of the bought steps. The new attempt has one
  // step, and when that is spent the level is lost at once, with no second offer.
  play->PlayAgain();
  RunToStill();
  PlayAMove();
  ASSERT_TRUE(RunUntil([&] { return play->GetLevelEnd() == PlayGame::LevelEnd::Lost; }, 900));
  EXPECT_EQ(play->Get5StepCountDown(), 0);
}

TEST_F(Level, OnceEveryGoalIsMetTheStepsLeftBelongToTheBonusTime) {
  OpenLevel(20, {{6, 60}});
  // The finished state is set by hand while the goal is still open, which singles out the rule:
  // with this flag set, a drag takes no step.
  CSingleData::Instance()->SetTaskFinishStatus(true);
  Drag(kMoveFrom, kMoveTo);
  EXPECT_EQ(Board()->getIntStepForShow(), 20);
}

}  // namespace
