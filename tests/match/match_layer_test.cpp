// The live match layer on its own: what a settled move counts and reports, the clock, the water
// bars, the broadcast banner and the colour thresholds.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "online/GameServerTargets.h"

namespace {

using namespace match_testing;
using engine::Color4B;
using engine::Label;

// Four colours, no spawns; the top row holds the moves (8,2)-(7,2), (8,5)-(7,5), (8,8)-(7,8).
std::string Colours() {
  // Each group of three in the top row lacks one colour that lies straight below it. Under (8,2)
  // stands (2 + 14) % 4 + 1 = 1, so swapping cells 74 and 65 makes 1 1 1; column 5 likewise makes
  // 4 4 4 and column 8 makes 3 3 3.
  const int top[9] = {1, 1, 2, 4, 4, 1, 3, 3, 4};
  std::string g;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int r = cell / 9, c = cell % 9;
    // In rows 0 to 7 a side neighbour is one colour further on and a vertical neighbour two,
    // modulo four, so no two adjacent pieces match and no run stands there at the start.
    g += (cell ? ",{" : "{") + std::to_string(cell) + "," + std::to_string(r < 8 ? (c + 2 * r) % 4 + 1 : top[c]) + "}";
  }
  return g;
}

class MatchLayer : public MatchTest {
 protected:
  // The play scene's match layer on the record, entered from a sign-up of `steps` steps.
  CAdMode* Enter(int steps, const std::map<std::string, std::string>& more = {}) {
    std::map<std::string, std::string> texts{{"g_map", Colours()}, {"dw_sum", "4"}, {"step", "10"}};
    // Fields given by the test replace the defaults of the same name.
    for (const auto& [k, v] : more) texts[k] = v;
    CMatchData* data = CMatchData::Instance();
    data->SetMatchData(Record(texts));
    data->SetHighestScoreForWater(10000);
    _SignUpInfo info;
    info.stepLimit = steps;
    info.rank = 5;
    info.remainSeconds = -1;
    data->SetSignUpInfo(info);
    // The run's length comes from the sign-up and may differ from the record's "step" text. The
    // player's counter must hold the same number in its encoded form.
    CPlayerData::Instance()->SetStep(data->GetSecretCode().Encode(steps));
    GameInit::shareData()->setImgSum(4);
    layer = CAdMode::createMatch();
    // Adding the layer to the scene enters it, so the record, the sign-up and the step counter
    // must be in place by now.
    scene->addChild(layer);
    RunToStill(layer);
    return layer;
  }
  std::vector<std::string> Reports(const Played& p) {
    std::vector<std::string> out;
    // rfind from position 0 matches a prefix only, so tips and other feedback drop out.
    for (const std::string& f : p.feedback)
      if (f.rfind("report", 0) == 0) out.push_back(f);
    return out;
  }
  static int Keyed(int plain) { return CMatchData::Instance()->GetSecretCode().Encode(plain); }

  // The scene holds the layer once it is added. After removeFromParent a test must call Enter
  // again before using this pointer.
  CAdMode* layer = nullptr;
};

TEST_F(MatchLayer, EntryShowsTheSignUpRecord) {
  Enter(10);
  EXPECT_EQ(layer->getLabelStepNumb()->getString(), "10");
  EXPECT_EQ(layer->getLabelWinScore()->getString(), "0");
  EXPECT_EQ(layer->getLabelRank()->getString(), "5");
  EXPECT_FALSE(layer->IsCountDown()) << "a time of -1 starts no clock";
  EXPECT_EQ(layer->GetRemainingSeconds(), -1);
  EXPECT_TRUE(CStateMachine::Instance()->GetIsOpenAdMode());
}

TEST_F(MatchLayer, AMoveIsCountedAndReportedOnce) {
  Enter(10);
  const Played p = Swap(layer, 74, 65);
  // The fields are the end flag (1 on the last step), the points of this move, the total and the
  // steps left after it.
  EXPECT_EQ(Reports(p), std::vector<std::string>{"report 0 30 30 9"});
  EXPECT_EQ(layer->getIntStepForShow(), 9);
  EXPECT_EQ(CMatchData::Instance()->GetSecretCode().Decode(CPlayerData::Instance()->GetStep()), 9);
  EXPECT_EQ(CMatchData::Instance()->GetSecretCode().Decode(CMatchData::Instance()->GetOriginScore()), 30);
  // The move's own score is back at nought once reported, while the total of 30 stays.
  EXPECT_EQ(layer->getIntAddstepscore(), 0);
  EXPECT_FALSE(layer->isStepShown());
  // A swap that lines nothing up bounces and is not reported.
  EXPECT_TRUE(Reports(Swap(layer, 0, 1)).empty());
}

TEST_F(MatchLayer, TheLastStepEndsTheRunAndTheBoard) {
  Enter(1);
  const Played p = Swap(layer, 74, 65);
  EXPECT_EQ(Reports(p), std::vector<std::string>{"report 1 30 30 0"});
  EXPECT_FALSE(CStateMachine::Instance()->IsGameBegin());
}

TEST_F(MatchLayer, AStepCounterOutOfRangeIsNeitherCountedNorReported) {
  // All three values lie outside the 0 to 10 of a ten-step run; 11 is the nearest one above.
  for (int tampered : {-1, 11, 1000}) {
    Enter(10);
    // Set after Enter, which writes the valid counter itself.
    CPlayerData::Instance()->SetStep(Keyed(tampered));
    const Played p = Swap(layer, 74, 65);
    EXPECT_TRUE(Reports(p).empty()) << tampered;
    EXPECT_FALSE(layer->isStepShown()) << "touches go on after " << tampered;
    EXPECT_EQ(layer->getIntAddstepscore(), 0) << tampered;
    layer->removeFromParent();
  }
}

TEST_F(MatchLayer, TheFirstSettleAfterAReconnectKeepsTheStep) {
  Enter(10);
  // With this flag up the settle reports the score but leaves the counter at 10. That settle also
  // lowers the flag, so the second move counts again: total 60, 9 steps left.
  CStateMachine::Instance()->SetReconnectNetSychroData(true);
  const Played p = Swap(layer, 74, 65);
  EXPECT_EQ(Reports(p), std::vector<std::string>{"report 0 30 30 10"});
  EXPECT_FALSE(CStateMachine::Instance()->GetReconnectNetSychroData());
  EXPECT_EQ(Reports(Swap(layer, 77, 68)), std::vector<std::string>{"report 0 30 60 9"});
}

TEST_F(MatchLayer, ThresholdsOnlyRaiseTheColourCount) {
  // A total must be greater than a threshold to pass it. The first move's 30 passes 29 only and
  // gives five colours; the second move's 60 passes 30 too and gives six.
  Enter(10, {{"diff_line", "{1,29},{2,30}"}});
  Swap(layer, 74, 65);
  EXPECT_EQ(GameInit::shareData()->getImgSum(), 5) << "30 is above 29, not above 30";
  Swap(layer, 77, 68);
  EXPECT_EQ(GameInit::shareData()->getImgSum(), 6);
  // A rollback to a lower total keeps six.
  layer->setIntWinScore(0);
  // Checked by hand, since no move settles here to trigger the check.
  layer->checkAndUpdateDifficulty();
  EXPECT_EQ(GameInit::shareData()->getImgSum(), 6);
}

TEST_F(MatchLayer, ClockTexts) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Hours are not wrapped and may take three digits, as 360000 / 3600 = 100 shows; a negative time
  // reads as nought.
  for (const Case& c : {Case{300, "00:05:00"}, Case{31, "00:00:31"}, Case{3661, "01:01:01"}, Case{0, "00:00:00"},
                        Case{-5, "00:00:00"}, Case{360000, "100:00:00"}})
    EXPECT_EQ(CAdMode::CountDownText(c.seconds), c.text) << c.seconds;
}

TEST_F(MatchLayer, TheClockTurnsRedAtThirtyAndEndsOneTickAfterItsValueReachesNought) {
  Enter(10);
  layer->AddCountDown(31);
  Label* shown = layer->getCountDownLabel();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getString(), "00:00:31");
  EXPECT_EQ(shown->getTextColor(), Color4B(255, 255, 255, 255));
  // Sixty frames make a second; one more carries the clock past its next tick.
  frames(61);
  EXPECT_EQ(shown->getString(), "00:00:30");
  EXPECT_EQ(shown->getTextColor(), Color4B(255, 0, 0, 255));
  // The stored value runs one behind the text: a clock of 1 shows 00:00:01 with nought remaining,
  // and the tick after that reports the end.
  layer->AddCountDown(1);
  EXPECT_EQ(layer->GetRemainingSeconds(), 0) << "the board stops settling while 00:00:01 shows";
  frames(61);
  EXPECT_EQ(layer->getCountDownLabel()->getString(), "00:00:00");
  ASSERT_FALSE(layer->feedback().empty());
  EXPECT_EQ(layer->feedback().back(), "time over");
  layer->DeleteCountDown();
  EXPECT_FALSE(layer->IsCountDown());
}

TEST_F(MatchLayer, WaterPercents) {
  CMatchData::Instance()->SetHighestScoreForWater(10000);
  struct Case {
    int score;
    float percent;
  };
  // The percentage is score * 100 / 10000, so one point gives 0.01, and it is capped at 100 for
  // scores above the highest.
  for (const Case& c : {Case{0, 0}, Case{1, 0.01f}, Case{5000, 50}, Case{10000, 100}, Case{25000, 100}})
    EXPECT_FLOAT_EQ(CAdMode::WaterPercent(c.score), c.percent) << c.score;
}

TEST_F(MatchLayer, TheBannerScrollsAcrossOnceAndDropsWhatComesMeanwhile) {
  Enter(10);
  layer->PushMessageToEveryone("abc");
  Label* label = layer->getPushLabel();
  ASSERT_NE(label, nullptr);
  const float w = label->getContentSize().width;
  // The position is the label's centre, so its left edge starts exactly at the right end of the
  // 540 wide strip.
  EXPECT_FLOAT_EQ(label->getPositionX(), 540 + w / 2);
  layer->PushMessageToEveryone("second");
  EXPECT_EQ(layer->getPushLabel(), label) << "a second message while one scrolls is lost";
  frames(1);
  EXPECT_FLOAT_EQ(label->getPositionX(), 540 + w / 2 - 3);
  // One frame has already run above. With a width of 60 the label travels 600 at 3 a frame: after
  // frame 200 its right edge is at 0, still not outside, so it goes on frame 201.
  int n = 1;
  while (layer->getPushLabel() && n < 2000) {
    frames(1);
    ++n;
  }
  // It leaves on the first frame that puts it wholly left of the strip.
  const int expected = static_cast<int>((540 + w) / 3) + 1;
  EXPECT_EQ(n, expected);
  EXPECT_FALSE(CStateMachine::Instance()->IsPushInfo());
  EXPECT_EQ(layer->getClippingPushMessage(), nullptr);
}

TEST_F(MatchLayer, TheTimeAwayComesOffTheClock) {
  struct Case {
    int64_t away;
    int64_t left;  // the remaining seconds after the catch-up
    bool over;
  };
  // Two seconds away or less is no absence; as long as the clock or longer ends the match.
  for (const Case& c : {Case{2, 100, false}, Case{3, 97, false}, Case{99, 1, false}, Case{100, 0, true}, Case{500, 0, true}}) {
    Enter(10);
    // The clock's value is one less than the number given, so 101 matches the 100 set as the
    // countdown time below.
    layer->AddCountDown(101);  // 100 left once it shows
    CMatchData* data = CMatchData::Instance();
    data->SetCountDownTime(100);
    data->SetEnterBackgroundTime(1000);
    data->SetEnterForegroundTime(1000 + c.away);
    CStateMachine::Instance()->SetPlayerUplineMode(2);
    data->UpdateCountDownTime();
    EXPECT_EQ(layer->GetRemainingSeconds(), c.left) << c.away;
    EXPECT_EQ(!layer->feedback().empty() && layer->feedback().back() == "time over", c.over) << c.away;
    if (c.away > 2) {
      // Taken off once.
      data->UpdateCountDownTime();
      // A second call with the same two times must change nothing; taking three seconds off again
      // would turn 97 into 94.
      EXPECT_EQ(layer->GetRemainingSeconds(), c.left) << c.away;
    }
    layer->removeFromParent();
  }
}

TEST_F(MatchLayer, TheClientsSlotsAndTheGlobalGoWithTheLayer) {
  Enter(10);
  EXPECT_EQ(g_ad_mode_play, layer);
  EXPECT_TRUE(GetGameServerTargets().adMode.ReMatch);
  layer->PushMessageToEveryone("abc");
  layer->removeFromParent();
  EXPECT_FALSE(GetGameServerTargets().adMode.ReMatch);
  EXPECT_FALSE(CStateMachine::Instance()->IsPushInfo()) << "leaving clears the banner flag";
  EXPECT_FALSE(CStateMachine::Instance()->GetIsOpenAdMode());
  {
    // One that never entered.
    engine::RefPtr<CAdMode> bare = CAdMode::createMatch();
    // Creating the layer fills the slots already, before it is added to any scene.
    EXPECT_TRUE(GetGameServerTargets().adMode.SetRank);
  }
  // The slots are looked at only after the block's reference has gone and a frame has run.
  frames(1);
  EXPECT_FALSE(GetGameServerTargets().adMode.SetRank);
}

}  // namespace
