/*
 * Checks two stores that outlive a single screen: the flow flags held in memory by CStateMachine,
 * and the settings UserDefaultTest keeps under text keys in SettingsStore. Both are reached
 * through Instance(), and the tests expect first-start values, so state left over from another
 * test would fail them. The settings tests write through a setter, read the raw text under its
 * key, then call reload() to stand in for a restart before using the getters. Several tables run
 * in order on one object, so a row can depend on the rows before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/StateMachine.h"
#include "data/StoreFixture.h"
#include "data/UserDefaultTest.h"
#include "engine/data/SettingsStore.h"

using testing_support::StoreTest;

namespace {

using FlowFlagsTest = StoreTest;

TEST_F(FlowFlagsTest, AFreshProcessStartsWithEverythingOnAndNothingOpen) {
  CStateMachine* f = CStateMachine::Instance();
  EXPECT_TRUE(f->GetPlayMusicSt());
  EXPECT_TRUE(f->GetPlayEffectSt());
  EXPECT_TRUE(f->GetVibrateSt());
  EXPECT_TRUE(f->GetOpenUiFinish());
  EXPECT_FALSE(f->GetGameSceneSt());
  EXPECT_FALSE(f->GetPlayGameSt());
  EXPECT_FALSE(f->GetSignupSt());
  EXPECT_TRUE(f->GetAllUiStartTagVect().empty());
  // With no entry on the stack the current tag reads as 0 rather than failing.
  EXPECT_EQ(f->GetCurrentUiStartTag(), 0);
  EXPECT_EQ(f->GetLastUiStatus(), 0);
  EXPECT_EQ(f->GetSelfParam(), "");
  EXPECT_EQ(f->GetConnectWhichServer(), NetWorkGameServer);

  // The flag has to come down again, so a setter that could only raise it would fail here.
  f->SetSignupSt(true);
  f->SetSignupSt(false);
  EXPECT_FALSE(f->GetSignupSt());
}

TEST_F(FlowFlagsTest, TheStartTagStackSwitchesSubScreensOneAtATime) {
  CStateMachine* f = CStateMachine::Instance();
  f->InitUiStartTag();
  ASSERT_EQ(f->GetAllUiStartTagVect(), std::vector<AllUiStartTag>{StartTagTreasureRank});

  struct Step {
    AllUiStartTag to;
    // Handed to the state machine inverted: sliding means SetOpenUiFinish(false), which makes a
    // switch request do nothing.
    bool sliding;      // a sub-screen is still sliding in
    bool switched;     // the caller closes the old screen
    int current;       // afterwards
    int lastStatus;    // afterwards
  };
  const Step steps[] = {
      {StartTagSliderRoad, false, true, 3, 1},
      {StartTagSliderRoad, false, false, 3, 1},  // already current: nothing changes
      {StartTagMatchRoom, true, false, 3, 1},    // ignored while sliding
      {StartTagMatchRoom, false, true, 2, 3},
      {StartTagTreasureRank, false, true, 1, 2},
  };
  // The rows build on each other, so their order matters. From the initial tag 1 the switch to 3
  // leaves last status 1, the switch to 2 leaves 3, and the switch back to 1 leaves 2. A refused
  // switch leaves both numbers as they were.
  for (const auto& s : steps) {
    f->SetOpenUiFinish(!s.sliding);
    EXPECT_EQ(f->SwitchUiStartTag(s.to), s.switched) << "to " << s.to;
    EXPECT_EQ(f->GetCurrentUiStartTag(), s.current);
    EXPECT_EQ(f->GetLastUiStatus(), s.lastStatus);
    // Every switch erases before it appends: one entry at a time.
    EXPECT_EQ(f->GetAllUiStartTagVect().size(), 1u);
  }

  // The current tag is the first non-zero entry from the front.
  f->ClearAllUiStartTagVect();
  f->SetAllUiStartTagVect(StartTagNone);
  f->SetAllUiStartTagVect(StartTagMatchRoom);
  f->SetAllUiStartTagVect(StartTagSliderRoad);
  EXPECT_EQ(f->GetCurrentUiStartTag(), StartTagMatchRoom);
  // The switch removes the current tag only, here 2, and appends the new one: {0, 2, 3} becomes
  // {0, 3, 1}.
  EXPECT_TRUE(f->SwitchUiStartTag(StartTagTreasureRank));
  EXPECT_EQ(f->GetAllUiStartTagVect(),
            (std::vector<AllUiStartTag>{StartTagNone, StartTagSliderRoad, StartTagTreasureRank}));
  // The current tag is now 3, not the 1 just asked for, because 3 stands nearer the front.
  EXPECT_EQ(f->GetCurrentUiStartTag(), StartTagSliderRoad);
}

TEST_F(FlowFlagsTest, StartTagAndPurchaseEchoCompareExactly) {
  CStateMachine* f = CStateMachine::Instance();
  // Case and trailing blanks count, so only the first text is accepted.
  const std::pair<const char*, bool> tags[] = {
      {"gamecenter", true}, {"GameCenter", false}, {"empty", false}, {"", false}, {"gamecenter ", false}};
  for (const auto& [tag, fromCenter] : tags) {
    f->SetStartGameTag(tag);
    EXPECT_EQ(f->IsStartFromGameCenter(), fromCenter) << '"' << tag << '"';
  }

  f->SetSelfParam("one_bottle");
  EXPECT_EQ(f->GetSelfParam(), "one_bottle");
  // A null text must empty the field. The earlier "one_bottle" makes sure that a setter ignoring
  // null would be noticed.
  f->SetSelfParam(static_cast<const char*>(nullptr));
  EXPECT_EQ(f->GetSelfParam(), "");

  // One call sets both values: the first argument comes back as the enter mode, the second as the
  // area tag.
  f->SetClickMatchAreaTag(1, 1003);
  EXPECT_EQ(f->GetEnterMode(), 1);
  EXPECT_EQ(f->GetClickMatchAreaTag(), 1003);
  f->InitMatchAreaTag();
  EXPECT_EQ(f->GetEnterMode(), 0);
  EXPECT_EQ(f->GetClickMatchAreaTag(), 0);
}

using StoredSettingsTest = StoreTest;

TEST_F(StoredSettingsTest, AFreshInstallReadsEverySwitchOnAndEveryValueEmpty) {
  UserDefaultTest* s = UserDefaultTest::Instance();
  // False means the sound is on, so a first start needs no defaults written beforehand.
  EXPECT_FALSE(s->GetCloseMuiscSettings());
  EXPECT_FALSE(s->GetCloseEffectSettings());
  EXPECT_FALSE(s->GetCloseVibrateSettings());
  EXPECT_FALSE(s->GetNeverTip());
  EXPECT_EQ(s->GetPowerCloseTime(), "");
  EXPECT_EQ(s->GetPowerRemainTime(), 0);
  EXPECT_EQ(s->GetShareCount(), 0);
  EXPECT_EQ(s->GetShareDate(), "");
  EXPECT_EQ(s->GetUpline(), "");
  EXPECT_FALSE(s->GetResDownloadSt());
  EXPECT_EQ(s->GetAlreadGetTreasureBox(), 0);
  EXPECT_EQ(s->GetSliderRoadPos(), 0.0f);
}

TEST_F(StoredSettingsTest, EverySetterWritesItsOwnKeyAndSurvivesARestart) {
  UserDefaultTest* s = UserDefaultTest::Instance();
  engine::SettingsStore* store = engine::SettingsStore::getInstance();
  struct Case {
    const char* key;
    // Kept as a callable so that each write happens inside the loop, directly before its key is
    // read.
    std::function<void()> set;
    const char* stored;
  };
  // Turning a switch off stores true: the keys say "closed".
  const Case cases[] = {
      {"bMusicSettings", [&] { s->SetCloseMuiscSettings(true); }, "1"},
      {"bEffectSettings", [&] { s->SetCloseEffectSettings(false); }, "0"},
      {"bVibrateSettings", [&] { s->SetCloseVibrateSettings(true); }, "1"},
      {"bNeverTip", [&] { s->SetNeverTip(true); }, "1"},
      {"power_close_time", [&] { s->SetPowerCloseTime("1467626400"); }, "1467626400"},
      {"power_remain_time", [&] { s->SetPowerRemainTime(299); }, "299"},
      {"rt_f_5", [&] { s->SetRemainTimeForFive(12); }, "12"},
      {"share_date", [&] { s->SetShareDate("20160704"); }, "20160704"},
      {"upline", [&] { s->SetUpline("u7"); }, "u7"},
      {"default_upline", [&] { s->SetDefaultUpline("u8"); }, "u8"},
      {"bDownloadSt", [&] { s->SetResDownloadSt(true); }, "1"},
      {"game_moduel", [&] { s->SetGameModuel(2); }, "2"},
      {"eliment_type", [&] { s->SetElimentType(3); }, "3"},
      {"treasure_box_id", [&] { s->SetAlreadGetTreasureBox(9); }, "9"},
      {"fSliderRoadPos", [&] { s->SetSliderRoadPos(-57.5f); }, "-57.5"},
      {"iLevel", [&] { s->SetFinishLv(14); }, "14"},
  };
  for (const auto& c : cases) {
    c.set();
    // Reading the store directly catches a setter and getter that agree with each other on a wrong
    // key. Booleans appear as "1" or "0" and numbers as decimal text.
    EXPECT_EQ(store->getString(c.key), c.stored) << c.key;
  }
  // After this the getters have to answer from what was stored, which also shows that no later
  // setter in the table overwrote an earlier key.
  store->reload();
  EXPECT_TRUE(s->GetCloseMuiscSettings());
  EXPECT_FALSE(s->GetCloseEffectSettings());
  EXPECT_TRUE(s->GetCloseVibrateSettings());
  EXPECT_EQ(s->GetPowerCloseTime(), "1467626400");
  EXPECT_EQ(s->GetAlreadGetTreasureBox(), 9);
  EXPECT_FLOAT_EQ(s->GetSliderRoadPos(), -57.5f);
  EXPECT_EQ(s->GetFinishLv(), 14);
}

TEST_F(StoredSettingsTest, TheShareCountResetsOnANewDayOnly) {
  UserDefaultTest* s = UserDefaultTest::Instance();
  s->SetShareCount();  // absent: stores 1
  EXPECT_EQ(s->GetShareCount(), 1);

  // First start ever: the absent date differs from today.
  s->ResetShareCountOnNewDay("20160704");
  EXPECT_EQ(s->GetShareCount(), 0);
  EXPECT_EQ(s->GetShareDate(), "20160704");
  // The count must be above zero here, or the same-day check below could not tell a kept count
  // from a reset one.
  s->SetShareCount();
  // A second start on the same day keeps the count...
  engine::SettingsStore::getInstance()->reload();
  // The date saved by the first reset equals this one even after the reload, so the count stays at
  // 1.
  s->ResetShareCountOnNewDay("20160704");
  EXPECT_EQ(s->GetShareCount(), 1);
  // ...the next day resets it.
  s->ResetShareCountOnNewDay("20160705");
  EXPECT_EQ(s->GetShareCount(), 0);
  EXPECT_EQ(s->GetShareDate(), "20160705");
}

}  // namespace
