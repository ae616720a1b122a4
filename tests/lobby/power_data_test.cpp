// The stamina rules of CPowerData against a settable clock: time to full, the time texts, the
// offline recovery of a closed game, and readings kept sound whatever the settings hold.
#include <gtest/gtest.h>

#include "LobbyFixture.h"

namespace {

class PowerDataTest : public testing_support::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::Clock::instance().setFixed(lobby_testing::kNow);
  }
  CPowerData* data = CPowerData::Instance();
  int64_t now() const { return engine::Clock::instance().nowSeconds(); }
};

TEST_F(PowerDataTest, TimeToFullIsThreeHundredSecondsPerMissingPoint) {
  struct Case {
    int power, seconds;
  } cases[] = {{30, 0}, {34, 0}, {29, 300}, {25, 1500}, {0, 9000}};
  for (const Case& c : cases) {
    CSingleData::Instance()->SetPower(c.power);
    EXPECT_EQ(data->GetCountDownTime(), c.seconds) << "stamina " << c.power;
  }
}

TEST_F(PowerDataTest, TimeTexts) {
  EXPECT_EQ(CPowerData::GetCountDownTimeString(7509), "02:05:09");
  EXPECT_EQ(CPowerData::GetCountDownTimeString(3600), "01:00:00");
  EXPECT_EQ(CPowerData::GetCountDownTimeString(59), "00:00:59");
  EXPECT_EQ(CPowerData::GetCountDownTimeString(-4), "00:00:00");
  EXPECT_EQ(CPowerData::GetFiveMinCountTimeString(245), "04:05");
  EXPECT_EQ(CPowerData::GetFiveMinCountTimeString(300), "05:00");
  EXPECT_EQ(CPowerData::GetFiveMinCountTimeString(61), "01:01");
  EXPECT_EQ(CPowerData::GetFiveMinCountTimeString(-1), "00:00");
}

TEST_F(PowerDataTest, CloseTimeIsStoredAsDecimalSecondsAndReadBack) {
  data->SetCloseTime();
  EXPECT_EQ(UserDefaultTest::Instance()->GetPowerCloseTime(), std::to_string(now()));
  EXPECT_EQ(data->GetCloseTime(), now());
  UserDefaultTest::Instance()->SetPowerCloseTime("yesterday");
  EXPECT_EQ(data->GetCloseTime(), 0);
}

// A game closed `elapsed` seconds ago with `remaining` seconds to full and `toNext` seconds on
// the road's countdown to the next point.
struct OfflineCase {
  const char* name;
  int toNext, remaining, elapsed;
  int status;          // GetCountDownStatus
  int points;          // GetIncreaseHowManyPower (when still recovering)
  int remainingAfter;  // the stored total afterwards
  int toNextAfter;     // GetFiveMinRemainTime afterwards
};

class OfflineRecovery : public PowerDataTest, public testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineRecovery, PointsAndWhatIsLeft) {
  const OfflineCase& c = GetParam();
  UserDefaultTest* settings = UserDefaultTest::Instance();
  settings->SetRemainTimeForFive(c.toNext);
  settings->SetPowerRemainTime(c.remaining);
  settings->SetPowerCloseTime(std::to_string(now() - c.elapsed));

  const int status = data->GetCountDownStatus();
  EXPECT_EQ(status, c.status);
  if (status == 2) {
    EXPECT_EQ(data->GetIncreaseHowManyPower(), c.points);
    EXPECT_EQ(data->GetCloseTime(), now()) << "the close time moves to now with the total";
  }
  EXPECT_EQ(data->GetRemainCountTime(), c.remainingAfter);
  EXPECT_EQ(data->GetFiveMinRemainTime(), c.toNextAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineRecovery,
    testing::Values(
        // 120 s to the first point, then one more 300 s later: 2 points, 820 s to full, 3:40 to the next.
        OfflineCase{"TwoPointsWhileAway", 120, 1320, 500, 2, 2, 820, 220},
        OfflineCase{"ExactlyTheFirstPoint", 120, 1320, 120, 2, 1, 1200, 300},
        OfflineCase{"BeforeTheFirstPoint", 200, 1000, 100, 2, 0, 900, 300},
        OfflineCase{"FullAgain", 120, 1320, 1320, 1, 0, 0, 0},
        OfflineCase{"LongAfterFull", 120, 1320, 86400, 1, 0, 0, 0},
        // A countdown stored at 0 gives nothing for no time at all.
        OfflineCase{"NoTimeNoPoint", 0, 900, 0, 2, 0, 900, 300},
        // A clock set back an hour counts as no time: nothing gained, the wait not lengthened.
        OfflineCase{"ClockSetBack", 100, 900, -3600, 2, 0, 900, 300},
        // A countdown setting beyond one point's time counts as 300.
        OfflineCase{"ToNextBeyondOnePoint", 5000, 3000, 400, 2, 1, 2600, 200}),
    [](const testing::TestParamInfo<OfflineCase>& info) { return std::string(info.param.name); });

TEST_F(PowerDataTest, ANegativeStoredTotalCountsAsRunOut) {
  UserDefaultTest::Instance()->SetPowerRemainTime(-50);
  UserDefaultTest::Instance()->SetPowerCloseTime(std::to_string(now()));
  // No elapsed time is below -50, so the total counts as run out.
  EXPECT_EQ(data->GetCountDownStatus(), 1);
  EXPECT_EQ(data->GetRemainCountTime(), 0);
}

TEST_F(PowerDataTest, AWholeNumberOfPointsLeftShowsAFullCountdown) {
  UserDefaultTest::Instance()->SetPowerRemainTime(600);
  UserDefaultTest::Instance()->SetPowerCloseTime(std::to_string(now()));
  EXPECT_EQ(data->GetFiveMinRemainTime(), 300);
  UserDefaultTest::Instance()->SetPowerRemainTime(0);
  EXPECT_EQ(data->GetFiveMinRemainTime(), 0);
}

// A retry in the play scene pays stamina where no road runs the clocks.
TEST_F(PowerDataTest, StaminaSpentAwayFromTheRoadMovesTheStoredWait) {
  UserDefaultTest::Instance()->SetRemainTimeForFive(0);
  CSingleData::Instance()->SetPower(27);  // a replay from full stamina
  data->RecordPowerSpent(30, 3);
  EXPECT_EQ(data->GetRemainCountTime(), 900);
  EXPECT_EQ(data->GetCloseTime(), now());
  EXPECT_EQ(data->GetRemainTimeForFiveToXML(), 300) << "the next point is a whole 300 s away";

  // 100 s later, below the cap, a new level: the wait grows and still counts from the old close
  // time, so nothing earned meanwhile is lost.
  engine::Clock::instance().advance(100);
  CSingleData::Instance()->SetPower(22);
  data->RecordPowerSpent(27, 5);
  EXPECT_EQ(data->GetRemainCountTime(), 900 + 1500);
  EXPECT_EQ(data->GetCloseTime(), now() - 100);
}

}  // namespace
