/*
 * Checks how level stars and the player's inventory are kept in plist files, packed into one text
 * for the host and restored from the host's answer. The road, inventory and progress stores are
 * singletons over the same test folder, so a value written through one shows in the others and in
 * the raw files read back here. The fixtures build on each other: star files first, then a player
 * who owns local progress, then that player after the star file was damaged. Whether an answer is
 * applied depends on who is logged in and who owns the files, so the login comes before a restore.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StoreFixture.h"

using testing_support::StoreTest;

namespace {

// A star entry as the file holds it.
struct StarEntry {
  // The fields stay text, as in the file. The star number is one more than the stars won: "4" is
  // three stars and "1" a finish without a star.
  std::string starNumb, isFinish, alreadyThree;
};

// Looks the level up by its number written as text. A key that the entry lacks comes out as an
// empty string, which tells an unset three-star mark from a set one.
StarEntry starEntry(const engine::Value& stars, int lv) {
  const engine::Value& e = stars[std::to_string(lv)];
  return {e["star_numb"].asString(), e["is_finish"].asString(), e["alreadyThreeStars"].asString()};
}

class RoadStarsTest : public StoreTest {
 protected:
  CRoadData* road() { return CRoadData::Instance(); }
  // Goes past the store to the file, so it shows what was written and not what the store answers.
  StarEntry onDisk(int lv) const { return starEntry(ReadData("level_star.plist"), lv); }
};

TEST_F(RoadStarsTest, AFreshInstallHasEmptyStarAndPositionFiles) {
  EXPECT_TRUE(testing_support::fileExists(data.file("level_star.plist")));
  EXPECT_TRUE(testing_support::fileExists(data.file("lv_pos_by_table.plist")));
  EXPECT_EQ(ReadData("level_star.plist").size(), 0u);
  // 0 means a level never finished; a finished one has at least 1.
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 0);
  EXPECT_EQ(road()->GetAlreadThreeStarsFromList(1), 0);
  // The packaged tables are there.
  EXPECT_GT(road()->GetRoadPicDict().size(), 0u);
  EXPECT_GT(road()->GetLvPosByTableDict().size(), 0u);
  EXPECT_FALSE(road()->GetMatchInvalid(1001));
}

// Two values with different rules share an entry. The star number follows the last write, even
// downwards, while the three-star mark is set by "4" and stays through weaker writes. Level 5
// therefore ends with number 1 and mark 1.
TEST_F(RoadStarsTest, ThreeStarsAreRememberedForGood) {
  struct Step {
    const char* starNumb;
    StarEntry expected;
  };
  // Level 5: a first three-star finish, then weaker writes.
  const Step steps[] = {
      {"4", {"4", "1", "1"}},
      {"2", {"2", "1", "1"}},  // the mark stays
      {"1", {"1", "1", "1"}},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(road()->SaveLvStarData("5", "1", s.starNumb));
    StarEntry got = onDisk(5);
    EXPECT_EQ(got.starNumb, s.expected.starNumb);
    EXPECT_EQ(got.isFinish, s.expected.isFinish);
    EXPECT_EQ(got.alreadyThree, s.expected.alreadyThree);
  }
  EXPECT_EQ(road()->GetAlreadThreeStarsFromList(5), 1);
  EXPECT_EQ(road()->GetStarNumbFromLv(5), 1);

  // A first finish without a star.
  road()->SaveLvStarData("6", "1", "1");
  StarEntry six = onDisk(6);
  EXPECT_EQ(six.starNumb, "1");
  // The mark is absent rather than "0"; the getter turns the absence into 0.
  EXPECT_EQ(six.alreadyThree, "");
  EXPECT_EQ(road()->GetAlreadThreeStarsFromList(6), 0);
  EXPECT_EQ(road()->GetStarNumbFromLv(7), 0);
}

TEST_F(RoadStarsTest, EveryReadGoesToDisk) {
  road()->SaveLvStarData("1", "1", "3");
  // Another writer (the progress restore, a second store instance) changes the file.
  engine::Value stars = ReadData("level_star.plist");
  engine::Value entry = stars["1"];
  entry.set("star_numb", "4");
  stars.set("1", entry);
  ASSERT_TRUE(engine::writePlistAtomic(data.file("level_star.plist"), stars));
  // The store itself wrote 3, so 4 can only come from the changed file.
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 4);

  // With the file gone a read gives 0 instead of failing, and creating it again starts from an
  // empty dictionary.
  road()->DeleteStarFile();
  EXPECT_FALSE(testing_support::fileExists(data.file("level_star.plist")));
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 0);
  road()->CreateStarPlist();
  EXPECT_EQ(ReadData("level_star.plist").size(), 0u);
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 0);
}

TEST_F(RoadStarsTest, ADamagedStarFileIsKeptAsideBeforeItIsReplaced) {
  road()->SaveLvStarData("1", "1", "4");
  std::string good = testing_support::readText(data.file("level_star.plist"));
  testing_support::writeText(data.file("level_star.plist"), good.substr(0, good.size() / 2));
  engine::setLogToStderr(false);
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 0);  // unreadable: never finished
  EXPECT_EQ(testing_support::readText(data.file("level_star.plist.bad")), good.substr(0, good.size() / 2));
  road()->SaveLvStarData("2", "1", "2");
  EXPECT_EQ(road()->GetStarNumbFromLv(2), 2);
}

class ProgressTest : public RoadStarsTest {
 protected:
  CSingleData* single() { return CSingleData::Instance(); }
  CSavePlayData* progress() { return CSavePlayData::Instance(); }

  // The local progress of a player who owns the files.
  void Owns(int playerId, int levels, const std::vector<const char*>& starNumbs) {
    // The login comes first because SetPlayerId takes no argument and records the player logged in
    // at that moment. The level count and the star entries are set separately, so a test can give
    // them different sizes, such as 9 levels with 5 entries.
    LogIn(playerId);
    single()->SetPlayerId();
    single()->SetLevel(levels);
    for (size_t i = 0; i < starNumbs.size(); ++i) road()->SaveLvStarData(std::to_string(i + 1), "1", starNumbs[i]);
  }
  // The order is that of keys 1 to 7 in the saved text, so one comparison covers the inventory a
  // restore sets.
  std::vector<int> tools() {
    return {single()->GetReNumb(), single()->GetHmNumb(), single()->GetMwNumb(), single()->GetPPA1(),
            single()->GetPPA5(), single()->GetSilverNumb(), single()->GetPowerNumb()};
  }
};

// Keys 1 to 7 hold the inventory, 8 the level count and 9 the star numbers joined without
// separators, level 1 first. Without any progress all nine keys are still written, with power at
// its default of 30 and key 9 empty.
TEST_F(ProgressTest, TheSavedTextPacksTheInventoryAndOneDigitPerLevel) {
  EXPECT_EQ(progress()->GetSaveData(), "{1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,30},{8,0},{9,}");

  single()->SetRealignment(3);
  single()->SetHammer(3);
  single()->SetMagicWand(3);
  single()->SetSilver(120);
  single()->SetPower(25);
  single()->SetLevel(4);
  const char* stars[] = {"4", "3", "4", "1"};
  for (int lv = 1; lv <= 4; ++lv) road()->SaveLvStarData(std::to_string(lv), "1", stars[lv - 1]);
  EXPECT_EQ(progress()->GetSaveData(), "{1,3},{2,3},{3,3},{4,0},{5,0},{6,120},{7,25},{8,4},{9,4341}");
}

// Three entries exist, so the text covers levels 1 to 3. Level 3 has no entry and adds no digit,
// and level 4 lies beyond the count, which leaves 23.
TEST_F(ProgressTest, LevelsBeyondTheEntryCountAreLeftOut) {
  road()->SaveLvStarData("1", "1", "2");
  road()->SaveLvStarData("2", "1", "3");
  road()->SaveLvStarData("4", "1", "4");
  const std::string text = progress()->GetSaveData();
  EXPECT_EQ(text.substr(text.rfind('{')), "{9,23}");
}

// The levels an answer passed are the digits of key 9, not the value of key 8: 432143 counts as
// six although key 8 says 8. Six must be more than the local count, so 5 gives way while 6 and 8
// stay.
TEST_F(ProgressTest, TheSamePlayerTakesOnlyAnswersThatPassedMoreLevels) {
  const std::string answer = "{1,7},{2,6},{3,5},{4,4},{5,3},{6,200},{7,12},{8,8},{9,432143}";
  struct Case {
    const char* name;
    int localLevels;
    int levelsAfter;
    bool restored;
  };
  const Case cases[] = {
      {"fewer local levels: restores the six levels with digits", 5, 6, true},
      {"as many local levels: nothing changes", 6, 6, false},
      {"more local levels: nothing changes", 8, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A restore in one case would leave its six levels to the next, so the stores and the star
    // file start afresh.
    ResetStores();
    CRoadData::Instance()->DeleteStarFile();
    CRoadData::Instance()->CreateStarPlist();
    Owns(11, c.localLevels, {"2", "2"});
    single()->SetHammer(1);
    progress()->HandleDataFromServer(answer);
    EXPECT_TRUE(progress()->GetReadSuccess());
    EXPECT_EQ(single()->GetLvNumb(), c.levelsAfter);
    if (c.restored) {
      EXPECT_EQ(tools(), (std::vector<int>{7, 6, 5, 4, 3, 200, 12}));
      EXPECT_EQ(road()->GetStarNumbFromLv(1), 4);
      EXPECT_EQ(road()->GetStarNumbFromLv(6), 3);
      // The restore derives the mark from the digit: 4 sets it, 3 does not.
      EXPECT_EQ(road()->GetAlreadThreeStarsFromList(1), 1);
      EXPECT_EQ(road()->GetAlreadThreeStarsFromList(2), 0);
    } else {
      EXPECT_EQ(single()->GetHmNumb(), 1);
      EXPECT_EQ(road()->GetStarNumbFromLv(1), 2);
      EXPECT_EQ(road()->GetStarNumbFromLv(3), 0);
    }
    EXPECT_EQ(single()->GetPlayerId(), 11);
  }
}

// For another owner the level counts are not compared: three digits replace a local count of 9,
// and the inventory and the owner id change with them.
TEST_F(ProgressTest, AnotherPlayersAnswerReplacesTheLocalProgress) {
  Owns(11, 9, {"4", "4", "4", "4", "4"});
  LogIn(22);
  progress()->HandleDataFromServer("{1,1},{2,2},{3,3},{4,0},{5,0},{6,5},{7,20},{8,10},{9,321}");
  EXPECT_EQ(single()->GetLvNumb(), 3);
  EXPECT_EQ(single()->GetPlayerId(), 22);
  EXPECT_EQ(tools(), (std::vector<int>{1, 2, 3, 0, 0, 5, 20}));
  engine::Value stars = road()->GetLvStarDataDict();
  // The five earlier entries are replaced, not merged; a merge would leave levels 4 and 5 behind.
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_EQ(starEntry(stars, 1).starNumb, "3");
  EXPECT_EQ(starEntry(stars, 3).starNumb, "1");
  // The earlier player's three-star marks do not carry over.
  EXPECT_EQ(starEntry(stars, 1).alreadyThree, "");
}

// Blanks are dropped even inside a value, so "2 3" becomes 23 and counts as two levels.
TEST_F(ProgressTest, BlanksAndTabsInTheAnswerAreIgnored) {
  Owns(11, 0, {});
  progress()->HandleDataFromServer("{1, 2},\t{2,2}, {3,2},{4,0},{5,0},{6,0},{7, 30},{8,\t2},{9,2 3}");
  EXPECT_EQ(single()->GetLvNumb(), 2);
  EXPECT_EQ(single()->GetReNumb(), 2);
  EXPECT_EQ(road()->GetStarNumbFromLv(2), 3);
  EXPECT_EQ(progress()->GetReadMap().at(9), "23");
}

TEST_F(ProgressTest, EmptyAnswersKeepOrResetByOwner) {
  Owns(11, 4, {"3", "3"});
  progress()->HandleDataFromServer("");
  EXPECT_TRUE(progress()->GetReadSuccess());
  EXPECT_EQ(single()->GetLvNumb(), 4);
  EXPECT_EQ(road()->GetStarNumbFromLv(2), 3);

  // Another player with nothing saved: the local progress goes, and the files now belong to
  // that player...
  LogIn(22);
  progress()->HandleDataFromServer("");
  EXPECT_EQ(single()->GetLvNumb(), 0);
  EXPECT_EQ(single()->GetPowerNumb(), 30);
  EXPECT_EQ(ReadData("level_star.plist").size(), 0u);
  EXPECT_EQ(single()->GetPlayerId(), 22);
  // ...so the progress made afterwards survives that player's next start.
  single()->SetLevel(2);
  road()->SaveLvStarData("1", "1", "2");
  ResetStores();
  LogIn(22);
  progress()->HandleDataFromServer("");
  EXPECT_EQ(single()->GetLvNumb(), 2);
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 2);
}

// The text is kept as it was read, but nothing is applied without all nine keys, even though the
// nine digits here would beat the local 4 levels.
TEST_F(ProgressTest, AnswersWithoutAllNineKeysCarryNoProgress) {
  Owns(11, 4, {"3"});
  progress()->HandleDataFromServer("{1,5},{2,5},{8,9},{9,444444444}");
  EXPECT_EQ(progress()->GetReadText(), "{1,5},{2,5},{8,9},{9,444444444}");
  EXPECT_EQ(single()->GetLvNumb(), 4);
  EXPECT_EQ(single()->GetReNumb(), 0);

  progress()->HandleDataFromServer("{1,5},{2}");  // odd pieces: nothing parsed
  EXPECT_TRUE(progress()->GetReadMap().empty());
  EXPECT_EQ(single()->GetLvNumb(), 4);
  EXPECT_TRUE(progress()->GetReadSuccess());
}

// A damaged star file while the host keeps the player's progress.
class LostStarsTest : public ProgressTest {
 protected:
  // Level 1 to 3 finished with three, two and one stars, saved with the host; then the star
  // file is damaged and the game starts again.
  void SetUp() override {
    ProgressTest::SetUp();
    Owns(11, 3, {"4", "3", "2"});
    // The copy is taken while the star file is still intact; after the damage the text would lack
    // these stars.
    hostCopy = progress()->GetSaveData();
    ASSERT_EQ(hostCopy.substr(hostCopy.rfind('{')), "{9,432}");
    testing_support::writeText(data.file("level_star.plist"), "<plist><dict><key>1</key><dict>");
    engine::setLogToStderr(false);
    Restart();
  }
  void Restart() {
    ResetStores();
    LogIn(11);
  }
  std::string hostCopy;
};

// A save now would replace the host's 432 with a text that lacks those stars. The wait outlasts a
// restart, and a star saved in the meantime does not end it.
TEST_F(LostStarsTest, NoSaveGoesToTheHostUntilARestoreAcrossRestartsToo) {
  EXPECT_EQ(testing_support::readText(data.file("level_star.plist.bad")), "<plist><dict><key>1</key><dict>");
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 0);
  EXPECT_FALSE(progress()->CanSaveToHost());
  road()->SaveLvStarData("4", "1", "2");  // a level played before the host answered
  Restart();                              // and the game was closed before it did
  EXPECT_FALSE(progress()->CanSaveToHost());
  EXPECT_EQ(road()->GetStarNumbFromLv(4), 2);
}

// The stars are merged level by level. Levels 1 and 2 are missing locally and come from the host,
// level 3 keeps the local 4 over the host's 2, and level 4, unknown to the host, keeps its 2. The
// next text therefore ends in 4342.
TEST_F(LostStarsTest, TheNextRestoreBringsTheHostsStarsBackAndKeepsLaterOnes) {
  road()->SaveLvStarData("3", "1", "4");  // replayed with three stars since the damage
  road()->SaveLvStarData("4", "1", "2");  // and a new level
  progress()->HandleDataFromServer(hostCopy);  // no more levels than the local 3: only the stars
  EXPECT_EQ(single()->GetLvNumb(), 3);
  EXPECT_EQ(road()->GetStarNumbFromLv(1), 4);
  EXPECT_EQ(road()->GetStarNumbFromLv(2), 3);
  EXPECT_EQ(road()->GetStarNumbFromLv(3), 4);
  EXPECT_EQ(road()->GetStarNumbFromLv(4), 2);
  EXPECT_EQ(road()->GetAlreadThreeStarsFromList(1), 1);
  EXPECT_TRUE(progress()->CanSaveToHost());
  const std::string text = progress()->GetSaveData();
  EXPECT_EQ(text.substr(text.rfind('{')), "{9,4342}");
  Restart();
  EXPECT_TRUE(progress()->CanSaveToHost());
}

// An answer that has no stars to give must still end the wait, or this player's progress could not
// be saved again.
TEST_F(LostStarsTest, AnAnswerWithoutStarsToGiveEndsTheWaitToo) {
  struct Case {
    const char* name;
    std::string answer;
  } cases[] = {
      {"nothing saved", ""},
      {"a text without every key", "{1,5},{9,4}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Ends a wait left by SetUp, so the check below sees only the new damage.
    CRoadData::Instance()->SetStarsKnown();
    testing_support::writeText(data.file("level_star.plist"), "damaged");
    Restart();
    ASSERT_FALSE(progress()->CanSaveToHost());
    progress()->HandleDataFromServer(c.answer);
    EXPECT_TRUE(progress()->CanSaveToHost());
  }
}

}  // namespace
