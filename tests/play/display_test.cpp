// The level's display: the goal rules behind it, the star gauge and the tool buttons with their
// held numbers and per-level limits.
#include <gtest/gtest.h>

#include "play/LevelRules.h"
#include "play/PlayFixture.h"

using namespace play_testing;

namespace {

// The two sets of tags run in different orders, so the mapping has to be a table and not a fixed
// offset: 4 gives 13 while 5 gives 11. The last three rows probe both ends of the range: 3 and 10
// lie just outside 4 to 9 and must give -1, as must 0.
TEST(LevelRules, ObstaclesCountForTheirGoalTags) {
  const std::pair<int, int> table[] = {{4, 13}, {5, 11}, {6, 12}, {7, 16}, {8, 14}, {9, 15}, {0, -1}, {3, -1}, {10, -1}};
  for (const auto& [scoreTag, taskTag] : table) EXPECT_EQ(TaskTagOfScoreTag(scoreTag), taskTag) << scoreTag;
}

TEST(LevelRules, AGoalTakesTheValuesOfItsTag) {
  struct Case {
    int goal, value;
    bool takes;
  };
  // The rows show three kinds of goal. Goals 1 and 6 take the value one below their tag, 0 and 5.
  // Goals 8, 13 and 16 take their own number, and goal 9 takes the two values 7 and 8 but not 9.
  const Case table[] = {
      {1, 0, true},   {6, 5, true},   {2, 0, false},  {13, 13, true}, {13, 12, false},
      {9, 7, true},   {9, 8, true},   {9, 9, false},  {8, 8, true},   {8, 7, false},  {16, 16, true},
  };
  for (const Case& c : table) EXPECT_EQ(GoalTakesValue(c.goal, c.value), c.takes) << c.goal << " " << c.value;
}

TEST(LevelRules, StarGaugeFillsTwelveThirtyAndFiftyPercentAtOneTwoAndThreeStars) {
  struct Case {
    int score;
    double fill;
    int stars;
  };
  // The fill is linear between the star marks: 1500 lies halfway from 0.12 to 0.30, which gives
  // 0.21, and 2999 gives 0.30 + 0.999 * 0.20 = 0.4998, still at two stars. Past three stars the
  // step from 3000 to 4000 adds 0.18; at that rate 6000 would reach 1.04, so the expected 1.0
  // needs a cap.
  const Case table[] = {{0, 0, 0},        {500, 0.06, 0},   {1000, 0.12, 1}, {1500, 0.21, 1}, {2000, 0.30, 2},
                        {2999, 0.4998, 2}, {3000, 0.50, 3}, {4000, 0.68, 3}, {6000, 1.0, 3},  {9000, 1.0, 3}};
  for (const Case& c : table) {
    EXPECT_NEAR(StarGaugeFill(c.score, 1000), c.fill, 1e-9) << c.score;
    EXPECT_EQ(StarsOfScore(c.score, 1000), c.stars) << c.score;
  }
  // With a one-star score of zero there is no scale to measure against, so even a large score must
  // leave the gauge empty.
  EXPECT_EQ(StarGaugeFill(5000, 0), 0);
  EXPECT_EQ(StarsOfScore(5000, 0), 0) << "a level without a one-star score lights no star";
}

class Display : public PlayTest {
 protected:
  // The one-star score goes into the layout as text, and the level is written before the scene
  // opens. The introduction is skipped because the board takes no drag while it runs.
  void OpenLevel(const std::string& oneStar = "1000") {
    auto layout = board_testing::Layout(OneMovePicture(), 20);
    layout["one_star"] = oneStar;
    WriteLevel(layout, {{1, 10}});
    Open();
    SkipIntro();
  }
  // Counts by the picture each star shows, independently of the display's own counter, so a test
  // can check that the two agree.
  int LitStars() const {
    int n = 0;
    for (engine::Sprite* star : {Ui()->getSpriteStar1(), Ui()->getSpriteStar2(), Ui()->getSpriteStar3()})
      n += Shows(star, "com_star_light.png");
    return n;
  }
};

TEST_F(Display, StarsLightOnceEachAsTheScoreGrows) {
  OpenLevel();
  // The score falls from 2000 back to 1000 in the fifth step, yet two stars stay lit: a lower
  // score puts no star out. The pairs 999/1000 and 1999/2000 check that a star lights exactly on
  // its mark.
  const std::pair<int, int> steps[] = {{999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {1000, 2}, {3000, 3}};
  for (const auto& [score, lit] : steps) {
    Ui()->ScrollBarGoWithScore(score);
    EXPECT_EQ(Ui()->GetStarNumbCounter(), lit) << score;
    EXPECT_EQ(LitStars(), lit) << score;
  }
  // The display counts its fill in percent, where StarGaugeFill gives a fraction: 3000 against a
  // one-star score of 1000 is 0.50, shown as 50.
  EXPECT_FLOAT_EQ(Ui()->GetFillPercent(), 50);
}

TEST_F(Display, AJumpPastThreeStarsLightsAllThreeAndARetryGreysThem) {
  OpenLevel();
  // One call passes the marks at 1000, 2000 and 3000 together, so it has to light every star it
  // passes and not just the next one.
  Ui()->ScrollBarGoWithScore(5000);
  EXPECT_EQ(LitStars(), 3);
  for (engine::Sprite* star : {Ui()->getSpriteStar1(), Ui()->getSpriteStar2(), Ui()->getSpriteStar3()})
    EXPECT_GT(star->getNumberOfRunningActions(), 0) << "each lit star pulses";
  // The counter must go back to zero together with the pictures, or the 1000 points below would
  // find the first star already counted and leave it grey.
  play->PlayAgain();
  EXPECT_EQ(LitStars(), 0);
  EXPECT_EQ(Ui()->GetStarNumbCounter(), 0);
  Ui()->ScrollBarGoWithScore(1000);
  EXPECT_EQ(LitStars(), 1);
}

TEST_F(Display, ALevelWithoutAOneStarScoreLightsNothing) {
  OpenLevel("0");
  Ui()->ScrollBarGoWithScore(100000);
  EXPECT_EQ(LitStars(), 0);
  EXPECT_FLOAT_EQ(Ui()->GetFillPercent(), 0);
}

TEST_F(Display, TheScoreOfTheBoardReachesTheDisplayAsItsNumbersLand) {
  OpenLevel();
  Drag(kMoveFrom, kMoveTo);
  RunToStill();
  // The score label follows the flying numbers, which can still be on their way when the board is
  // at rest, so they get three more seconds to land.
  Seconds(3);
  EXPECT_EQ(Ui()->getLabelScore()->getString(), std::to_string(Board()->getIntWinScoreForSet()));
  EXPECT_EQ(Ui()->getLabelStep()->getString(), "19");
}

// ---- Tools

class Tools : public Display {
 protected:
  void SetUp() override {
    Display::SetUp();
    OpenLevel();
  }
  // Writes the stored counts and then has the display work out its totals and labels again. A test
  // that wants carried-in units sets them before this call, so that the totals include them.
  void Store(int re, int hm, int mw) {
    CSingleData* single = CSingleData::Instance();
    single->SetRealignment(re);
    single->SetHammer(hm);
    single->SetMagicWand(mw);
    Ui()->InitToolNumb();
  }
  // Tools are numbered from 1 here: realignment, hammer, magic wand. Any other number falls
  // through to the magic wand, as it does in Badge.
  engine::Label* CountLabel(int tool) const {
    return tool == 1 ? Ui()->getLabelRe() : tool == 2 ? Ui()->getLabelHm() : Ui()->getLabelMw();
  }
  engine::Sprite* Badge(int tool) const {
    return tool == 1 ? Ui()->getSpriteRe() : tool == 2 ? Ui()->getSpriteHm() : Ui()->getSpriteMw();
  }
  // The old tip is cleared so that a tip read afterwards belongs to this press, and the board must
  // be at rest because a moving one refuses tools. Button tags are one above the tool numbers,
  // since tag 1 is the pause button; the hammer, tool 2, is tag 3.
  void Press(HandleToolEnum tool) {
    ClearTip();
    RunToStill();
    play->SingleUiCallback(Click(tool + 1));
  }
};

TEST_F(Tools, HeldIsCarriedInPlusStored) {
  carried = {1, 0, 2};
  // Realignment holds 1 + 2 = 3 and the magic wand 2 + 3 = 5. The hammer holds none, so its number
  // is hidden and its badge turns into the buy picture.
  Store(2, 0, 3);
  EXPECT_EQ(Ui()->GetTotalReNumb(), 3);
  EXPECT_EQ(Ui()->GetTotalHmNumb(), 0);
  EXPECT_EQ(Ui()->GetTotalMwNumb(), 5);
  EXPECT_EQ(CountLabel(1)->getString(), "3");
  EXPECT_TRUE(CountLabel(1)->isVisible());
  EXPECT_FALSE(CountLabel(2)->isVisible());
  EXPECT_TRUE(Shows(Badge(1), "single_numb_new.png"));
  EXPECT_TRUE(Shows(Badge(2), "single_buy_new.png"));
}

TEST_F(Tools, ACarriedInUnitIsUsedBeforeAStoredOne) {
  carried = {1, 0, 0};
  Store(2, 0, 0);
  // This press takes the carried-in unit and leaves the two stored ones alone; the second press
  // finds none carried in and lowers the store from 2 to 1.
  Press(HandleRealignment);
  EXPECT_EQ(carried[0], 0);
  EXPECT_EQ(CSingleData::Instance()->GetReNumb(), 2);
  EXPECT_EQ(Ui()->GetTotalReNumb(), 2);
  EXPECT_EQ(CountLabel(1)->getString(), "2");
  EXPECT_EQ(Ui()->GetUseReCount(), 1);
  Press(HandleRealignment);
  EXPECT_EQ(CSingleData::Instance()->GetReNumb(), 1);
}

TEST_F(Tools, EachToolWorksThreeTimesALevel) {
  // Five units outlast the limit of three, so the fourth press is refused by the limit and not for
  // lack of units.
  Store(5, 0, 0);
  for (int i = 0; i < 3; ++i) Press(HandleRealignment);
  EXPECT_EQ(Ui()->GetUseReCount(), 3);
  EXPECT_EQ(Ui()->GetTotalReNumb(), 2);
  Press(HandleRealignment);
  EXPECT_EQ(TipText(), Text("tools_only_3"));
  EXPECT_EQ(Ui()->GetTotalReNumb(), 2) << "the fourth use takes nothing";
  play->PlayAgain();
  EXPECT_EQ(Ui()->GetUseReCount(), 0) << "a new attempt counts afresh";
}

TEST_F(Tools, WithNoneHeldTheExchangeOpensEvenAfterThreeUses) {
  // Three units run out exactly when the limit is reached, so both reasons to refuse apply at the
  // fourth press. Having none comes first: the exchange opens instead of the limit tip.
  Store(3, 0, 0);
  for (int i = 0; i < 3; ++i) Press(HandleRealignment);
  ASSERT_EQ(Ui()->GetTotalReNumb(), 0);
  EXPECT_FALSE(CountLabel(1)->isVisible());
  EXPECT_TRUE(Shows(Badge(1), "single_buy_new.png"));
  Press(HandleRealignment);
  EXPECT_EQ(play->GetTipKind(), 2);
  EXPECT_EQ(CallsOf(play->GetTip()), std::vector<std::string>{"exchange 1"});
}

struct Exchange {
  HandleToolEnum tool;
  const char* key;
};

class ToolExchange : public Tools, public testing::WithParamInterface<Exchange> {};

TEST_P(ToolExchange, HoldsAndStoresTheUnitsBought) {
  // The exchange of a tool has the tip kind tool + 1, and its units and price sit at index tool -
  // 1. For the hammer, tool 2, that is kind 3 and three units for 12 gems. The 20 gems cover the
  // dearest offer, 15.
  const HandleToolEnum tool = GetParam().tool;
  CPlayerData::Instance()->UpdateGem(20);
  units = {2, 3, 4};
  gems = {8, 12, 15};
  Press(tool);
  ASSERT_EQ(play->GetTipKind(), tool + 1);
  EXPECT_EQ(buyTags.back(), tool + 1);
  play->TipCallback(Click(3));
  EXPECT_EQ(play->GetLastPurchase().key, GetParam().key);
  EXPECT_EQ(play->GetLastPurchase().price, std::to_string(gems[tool - 1]));
  HostEchoes(GetParam().key);
  EXPECT_EQ(play->GetTip(), nullptr);
  EXPECT_EQ(Ui()->GetHeld(tool), units[tool - 1]);
  const int stored = tool == HandleRealignment ? CSingleData::Instance()->GetReNumb()
                     : tool == HandleHammer    ? CSingleData::Instance()->GetHmNumb()
                                               : CSingleData::Instance()->GetMwNumb();
  EXPECT_EQ(stored, units[tool - 1]);
  EXPECT_TRUE(CountLabel(tool)->isVisible());
  EXPECT_EQ(CountLabel(tool)->getString(), std::to_string(units[tool - 1]));
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolExchange,
                         testing::Values(Exchange{HandleRealignment, "buy_re"}, Exchange{HandleHammer, "buy_hm"},
                                         Exchange{HandleMagicWand, "buy_mw"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(Tools, TooFewGemsForTheExchangeBuyNothing) {
  CPlayerData::Instance()->UpdateGem(3);
  Press(HandleHammer);
  // Clears the tip once the exchange is open, so the text checked below comes from the buy button.
  ClearTip();
  play->TipCallback(Click(3));
  EXPECT_EQ(TipText(), Text("buy_ignot"));
  EXPECT_EQ(play->GetLastPurchase().key, "");
  EXPECT_NE(play->GetTip(), nullptr);
}

TEST_F(Tools, AHammerArmsWithARingAndAMovingBoardTakesNoTool) {
  Store(0, 1, 0);
  Press(HandleHammer);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillHammer);
  ASSERT_NE(Ui()->getSpriteAperture(), nullptr);
  EXPECT_FALSE(Ui()->getCtrlBtRe()->isEnabled());
  Ui()->ClickMagicWand();
  EXPECT_EQ(Ui()->getSpriteAperture()->getPosition(), Ui()->getCtrlBtHm()->getPosition()) << "one ring at a time";
  Ui()->RecoverBtClickState();
  EXPECT_EQ(Ui()->getSpriteAperture(), nullptr);
  EXPECT_TRUE(Ui()->getCtrlBtRe()->isEnabled());
  // The skill is reset by hand, so that the last check can tell whether the refused press armed
  // anything.
  PlayData::shareData()->setOnSkill(SkillNone);

  ClearTip();
  Drag(kMoveFrom, kMoveTo);
  // Clicks directly instead of through Press, which would first wait for the board to come to rest
  // and so miss the case tested.
  play->SingleUiCallback(Click(3));
  EXPECT_EQ(TipText(), Text("tool_inactive"));
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
}

}  // namespace
