/*
 * Checks the inventory store against its plist file: the defaults of a fresh install, reads and
 * writes that go through to disk, recovery from a damaged or missing file, and a writer process
 * killed at an arbitrary moment. The later tests cover what the store derives from other state,
 * such as the share bonus from the settings, free tools from a level layout and the date from the
 * clock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/MatrixData.h"
#include "data/StoreFixture.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Clock.h"

using testing_support::StoreTest;

namespace {

class InventoryTest : public StoreTest {
 protected:
  CSingleData* single() { return CSingleData::Instance(); }
};

TEST_F(InventoryTest, AFreshInstallWritesTheDefaultsInOrder) {
  engine::Value file = ReadData("single_data.plist");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"tool_1", "0"}, {"tool_2", "0"}, {"tool_3", "0"}, {"power_potion_1", "0"},
      {"power_potion_2", "0"}, {"silver", "0"}, {"power", "30"}, {"level", "0"},
  };
  ASSERT_EQ(file.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Compares by position, so the order of the keys in the file is checked along with their
    // values.
    EXPECT_EQ(file.items()[i].first, expected[i].first);
    EXPECT_EQ(file.items()[i].second.asString(), expected[i].second);
  }
  EXPECT_EQ(file.find("playerid"), nullptr);
  EXPECT_EQ(single()->GetPlayerId(), 0);
  EXPECT_EQ(single()->GetPowerNumb(), 30);
}

TEST_F(InventoryTest, EverySetterRewritesTheFileAndEveryGetterReadsIt) {
  single()->SetSilver(120);
  single()->SetPowerPotionAdd5(2);
  LogIn(77);
  // The ninth key appears only now, with the id of the player logged in just before.
  single()->SetPlayerId();
  engine::Value file = ReadData("single_data.plist");
  EXPECT_EQ(file["silver"].asString(), "120");
  EXPECT_EQ(file["power_potion_2"].asString(), "2");
  EXPECT_EQ(file["playerid"].asString(), "77");
  EXPECT_EQ(file.size(), 9u);

  // Someone else changes the file: the next read sees it.
  file.set("tool_2", "9");
  ASSERT_TRUE(engine::writePlistAtomic(data.file("single_data.plist"), file));
  EXPECT_EQ(single()->GetHmNumb(), 9);

  // Resetting keeps the owner.
  single()->initSingleData();
  EXPECT_EQ(single()->GetSilverNumb(), 0);
  EXPECT_EQ(single()->GetPowerNumb(), 30);
  EXPECT_EQ(single()->GetPlayerId(), 77);
}

TEST_F(InventoryTest, ADamagedOrVanishedFileComesBackWithTheDefaults) {
  single()->SetLevel(12);
  // The first 90 bytes stand for a file whose writing stopped early.
  const std::string torn = testing_support::readText(data.file("single_data.plist")).substr(0, 90);
  testing_support::writeText(data.file("single_data.plist"), torn);
  engine::setLogToStderr(false);
  ResetStores();  // the next start finds the damaged file

  EXPECT_EQ(testing_support::readText(data.file("single_data.plist.bad")), torn);
  engine::Value file = ReadData("single_data.plist");
  EXPECT_EQ(file["power"].asString(), "30");
  EXPECT_EQ(file.size(), 8u);

  // A file that goes away while the game runs: the next setter does not leave a file with
  // only its own key.
  std::remove(data.file("single_data.plist").c_str());
  single()->SetHammer(4);
  file = ReadData("single_data.plist");
  EXPECT_EQ(file.size(), 8u);
  EXPECT_EQ(file["tool_2"].asString(), "4");
  EXPECT_EQ(file["power"].asString(), "30");
}

// A child process sets silver to 1, 2, 3 and so on, and reports each number through a pipe once
// the setter has returned. The parent kills it after a few reports and then looks at the file it
// left.
TEST_F(InventoryTest, AWriterKilledMidWriteLeavesOldOrNewValuesNeverAMixture) {
  for (int round = 0; round < 10; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // The loop has no end of its own. The child leaves through the kill, or through _exit when
      // the pipe fails, and so never runs on into the parent's checks.
      for (int n = 1;; ++n) {
        CSingleData::Instance()->SetSilver(n);
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
      }
    }
    ::close(fds[1]);
    // With the parent's write end closed, reading ends once the child is dead instead of waiting
    // forever. The first loop waits for one to three reports, depending on the round; the one
    // after the kill takes what is still in the pipe, so done ends as the last number reported.
    int done = 0, n = 0;
    while (done < 1 + round % 3 && ::read(fds[0], &n, sizeof n) == sizeof n) done = n;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    while (::read(fds[0], &n, sizeof n) == sizeof n) done = n;
    ::close(fds[0]);

    engine::Value file;
    ASSERT_TRUE(engine::readPlist(data.file("single_data.plist"), file)) << "round " << round;
    const int silver = file["silver"].asInt();
    // The report follows the write, so the file can be one ahead. With done at 2 it holds 2 if the
    // kill came before the third write took effect, and 3 if it came between that write and its
    // report.
    EXPECT_TRUE(silver == done || silver == done + 1) << "silver " << silver << " after " << done;
    // Every other value is intact.
    EXPECT_EQ(file.size(), 8u);
    EXPECT_EQ(file["power"].asString(), "30");
    EXPECT_EQ(file["level"].asString(), "0");
  }
}

// A count of 0 gives a bonus of 30 under a cap of 30, so 10 + 30 = 40 becomes 30. A count of -2
// moves up to -1 with a bonus of 0, but the cap still applies: 10 stays and 45 becomes 30.
TEST_F(InventoryTest, TheFirstShareOfTheDayTopsStaminaUp) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  struct Case {
    int shareCount, power;
    int powerAfter, bonus, countAfter;
    bool tip;
  };
  const Case cases[] = {
      {0, 10, 30, 30, 1, true},
      {0, 45, 30, 30, 1, true},  // the cap lowers it too
      {1, 10, 10, 0, 1, false},  // a second share the same day
      {-2, 10, 10, 0, -1, true},
      {-2, 45, 30, 0, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.shareCount) + ", power " + std::to_string(c.power));
    engine::SettingsStore::getInstance()->setInt("share_count", c.shareCount);
    single()->SetPower(c.power);
    // No case expects -1, so a bonus of 0 is known to have been written and not left over.
    single()->SetIncreaseSharePower(-1);
    int tips = 0;
    single()->SetShareSuccessHook([&] { ++tips; });
    single()->AddPowerForShare();
    EXPECT_EQ(single()->GetPowerNumb(), c.powerAfter);
    EXPECT_EQ(settings->GetShareCount(), c.countAfter);
    EXPECT_EQ(tips, c.tip ? 1 : 0);
    if (c.tip) {
      EXPECT_EQ(single()->GetIncreaseSharePower(), c.bonus);
    }
  }
}

// Each pair is a kind and its count. Layout 3 replaces the three counts with 2, 1 and 4; layout 4
// names only two kinds, so not even its fives are taken.
TEST_F(InventoryTest, FreeToolsComeFromTheLayoutWhenItNamesAllThreeKinds) {
  testing_support::writeText(resources.file("animal/stand_map.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>map3</key><dict><key>tool</key><string>{1,2},{2,1},{3,4}</string></dict>
 <key>map4</key><dict><key>tool</key><string>{1,5},{2,5}</string></dict>
 <key>map5</key><dict><key>tool</key><string></string></dict>
</dict></plist>
)");
  GameInit::shareData()->setInitLv(0, 3);  // the layouts of single levels, as the hub loads them
  struct Case {
    int layout;
    int re, hm, mw;  // the counts after, starting from 7, 8, 9
  };
  const Case cases[] = {
      {3, 2, 1, 4},
      {4, 7, 8, 9},  // no kind 3: nothing changes
      {5, 7, 8, 9},  // no tools at all
      {6, 7, 8, 9},  // no such layout
  };
  for (const Case& c : cases) {
    single()->SetTempToolNumb(7, 8, 9);
    single()->InitTempToolNumb(c.layout);
    EXPECT_EQ(single()->getIntTempRe(), c.re) << "layout " << c.layout;
    EXPECT_EQ(single()->getIntTempHm(), c.hm) << "layout " << c.layout;
    EXPECT_EQ(single()->getIntTempMw(), c.mw) << "layout " << c.layout;
  }
}

TEST_F(InventoryTest, NewLevelsAreTheNextOne) {

  single()->SetLevel(4);
  for (int pos : {3, 4, 5, 6}) {
    CPlayerData::Instance()->SetEnterWhichLv(pos);
    EXPECT_EQ(single()->IsChallengeNewLv(), pos == 5) << "position " << pos;
  }
}

TEST_F(InventoryTest, TodayIsWrittenAsEightDigits) {
  engine::Clock::instance().setFixed(1467626400);  // 4 July 2016, 10:00 UTC
  const std::string today = single()->GetCurrentTime();
  // Real time returns before the first check, because a failed ASSERT leaves the test at once and
  // would keep the clock fixed for later tests.
  engine::Clock::instance().useRealTime();
  ASSERT_EQ(today.size(), 8u);
  // The day is not compared: at this instant local time can be the third, fourth or fifth of July,
  // depending on the zone, while year and month are the same everywhere.
  EXPECT_EQ(today.substr(0, 6), "201607");
}

}  // namespace
