// The level road's stamina counter and its recovery clocks: what the road shows and stores as
// the seconds tick, what a closed game earned meanwhile, and the operations the hub calls when
// stamina is spent, used or bought.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "data/SingleData.h"
#include "lobby/Power.h"

using lobby_testing::LobbyTest;

namespace {

class RoadPowerTest : public LobbyTest {
 protected:
  int power() { return CSingleData::Instance()->GetPowerNumb(); }
  std::string shownPower(CSliderRoad* road) { return road->getLabelPower()->getString(); }
  std::string shownWait(CSliderRoad* road) { return road->getLabelAddPower()->getString(); }
  int storedTotal() { return UserDefaultTest::Instance()->GetPowerRemainTime(); }
  int storedToNext() { return UserDefaultTest::Instance()->GetRemainTimeForFive(); }
};

TEST_F(RoadPowerTest, FullStaminaRunsNoClock) {
  StoreRecovery(30, 0, 0, 0);
  CSliderRoad* road = AddRoad();
  seconds(3);
  EXPECT_EQ(shownPower(road), "30");
  EXPECT_EQ(shownWait(road), "");
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
  EXPECT_FALSE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, StaminaAboveTheCapIsStoredAndShownAsThirty) {
  StoreRecovery(34, 0, 0, 0);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownPower(road), "30");
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
}

TEST_F(RoadPowerTest, WhatAClosedGameEarnedIsAddedAndTheCountdownGoesOn) {
  // Closed 500 s ago at 20 stamina with 1320 s to full and 120 s shown to the next point.
  StoreRecovery(20, 1320, 120, 500);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(power(), 22);
  EXPECT_EQ(shownPower(road), "22");
  EXPECT_EQ(shownWait(road), "+1 in 03:40");
  EXPECT_EQ(storedTotal(), 820);
  EXPECT_EQ(storedToNext(), 220);
  seconds(1);
  EXPECT_EQ(shownWait(road), "+1 in 03:39");
  EXPECT_EQ(storedToNext(), 219);
  EXPECT_EQ(storedTotal(), 819);
}

TEST_F(RoadPowerTest, TheLastPointStopsBothClocksAndEmptiesTheLabel) {
  StoreRecovery(29, 1, 1, 0);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(shownWait(road), "+1 in 00:01");
  seconds(1);
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownPower(road), "30");
  EXPECT_EQ(shownWait(road), "");
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
  EXPECT_FALSE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, APointBelowTheCapRestartsBothClocksFromAFreshTimeToFull) {
  StoreRecovery(20, 2701, 1, 0);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(shownWait(road), "+1 in 00:01");
  seconds(1);
  EXPECT_EQ(power(), 21);
  EXPECT_EQ(shownWait(road), "+1 in 05:00");
  EXPECT_EQ(storedTotal(), 9 * 300);
  EXPECT_TRUE(road->IsFiveMinCountDownRunning());
  EXPECT_TRUE(road->IsTotalCountDownRunning());
  seconds(300);
  EXPECT_EQ(power(), 22);
}

TEST_F(RoadPowerTest, SixtyOneSecondsShowAsOneMinuteOne) {
  StoreRecovery(25, 1261, 61, 0);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(shownWait(road), "+1 in 01:01");
}

TEST_F(RoadPowerTest, AGameClosedLongEnoughComesBackFull) {
  StoreRecovery(12, 5400, 300, 6000);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownWait(road), "");
  EXPECT_EQ(storedTotal(), 0);
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
}

// Stamina spent in the play scene is not in the stored total: what a closed game earned may then
// fill it, and no countdown is left running at full stamina.
TEST_F(RoadPowerTest, PointsThatFillTheStaminaLeaveNoCountdown) {
  StoreRecovery(28, 1500, 100, 400);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownWait(road), "");
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
  EXPECT_EQ(storedTotal(), 0);
}

TEST_F(RoadPowerTest, SpendingAtTheCapRestartsTheCountdown) {
  StoreRecovery(30, 0, 0, 0);
  CSliderRoad* road = AddRoad();
  CSingleData::Instance()->SetPower(25);  // a new level costs 5
  road->SetPowerNumb(25);
  road->RenewCountDown();
  EXPECT_EQ(storedTotal(), 1500);
  EXPECT_EQ(storedToNext(), 300) << "stored at once, before the first tick";
  EXPECT_EQ(shownWait(road), "+1 in 05:00");
  EXPECT_TRUE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, SpendingBelowTheCapAddsThreeHundredSecondsAPoint) {
  StoreRecovery(20, 3000, 300, 0);
  CSliderRoad* road = AddRoad();
  CSingleData::Instance()->SetPower(17);  // a replay costs 3
  road->UpdateTotalRemainTime(3, -1);
  EXPECT_EQ(storedTotal(), 3900);
  EXPECT_EQ(road->GetTotalSecondsLeft(), 3900);
  seconds(1);
  EXPECT_EQ(storedTotal(), 3899);
}

TEST_F(RoadPowerTest, APotionTakesItsPointsOffTheTotal) {
  StoreRecovery(20, 3000, 300, 0);
  CSliderRoad* road = AddRoad();
  road->UpdateTotalRemainTime(5, 1);
  EXPECT_EQ(storedTotal(), 1500);
  road->UpdateTotalRemainTime(1, 0);  // any other sign keeps the total and restarts the clock
  EXPECT_EQ(storedTotal(), 1500);
  EXPECT_TRUE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, APotionThatFillsTheStaminaLeavesNoNegativeTotal) {
  StoreRecovery(28, 600, 300, 0);
  CSliderRoad* road = AddRoad();
  CSingleData::Instance()->SetPower(30);
  road->FillFullPowerForPlayer();
  road->UpdateTotalRemainTime(5, 1);
  EXPECT_EQ(storedTotal(), 0);
  seconds(3);
  EXPECT_EQ(storedTotal(), 0);
  EXPECT_FALSE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, FillingUpStopsBothClocks) {
  StoreRecovery(10, 6000, 300, 0);
  CSliderRoad* road = AddRoad();
  ASSERT_TRUE(road->IsFiveMinCountDownRunning());
  road->FillFullPowerForPlayer();
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownPower(road), "30");
  EXPECT_EQ(shownWait(road), "");
  EXPECT_EQ(storedTotal(), 0);
  EXPECT_EQ(UserDefaultTest::Instance()->GetPowerCloseTime(), std::to_string(engine::Clock::instance().nowSeconds()));
  EXPECT_FALSE(road->IsFiveMinCountDownRunning());
  EXPECT_FALSE(road->IsTotalCountDownRunning());
}

TEST_F(RoadPowerTest, AddingStaminaStopsAtTheCapAndRefreshesAnOpenPanel) {
  StoreRecovery(28, 600, 300, 0);
  CSliderRoad* road = AddRoad();
  CPower* panel = CPower::create();
  scene->addChild(panel, 3);
  ASSERT_EQ(panel->getLabelCurrentPower()->getString(), "28/30");
  road->AddPowerToPlayer(5);
  EXPECT_EQ(power(), 30);
  EXPECT_EQ(shownPower(road), "30");
  EXPECT_EQ(panel->getLabelCurrentPower()->getString(), "30/30");
}

// The total on disk and the close time move together, so a game that is simply killed loses or
// gains nothing when it comes back.
TEST_F(RoadPowerTest, AKilledGameComesBackWhereItWas) {
  StoreRecovery(20, 3000, 300, 0);
  AddRoad();
  seconds(100);
  scene->removeAllChildren();
  engine::Clock::instance().advance(50);
  CSliderRoad* road = AddRoad();
  EXPECT_EQ(power(), 20);
  EXPECT_EQ(storedTotal(), 3000 - 150);
  EXPECT_EQ(shownWait(road), "+1 in 02:30");
}

}  // namespace
