/*
 * Checks the goals a level file gives, the log of play attempts, and the animations built from
 * cached picture frames. The level and log tests share one fixture, which puts a small task file
 * into the resource folder and resets the inventory store; what they log is read back from its
 * plist file. The animation tests need no store files and fill the shared frame cache themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/AnimalData.h"
#include "data/StoreFixture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

using testing_support::StoreTest;

namespace {

// A level-task file of our own: level 7 has two tasks of one tag, given out of id order.
const char* kTaskFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>lv_7</key><dict>
    <key>task_b</key><dict>
      <key>task_id</key><string>2</string><key>task_tag</key><string>14</string>
      <key>name</key><string>play_ice_3.png</string>
      <key>bg_pos</key><string>{0.5,0.1}</string><key>numb_pos</key><string>{0.5,0.12}</string>
      <key>pos</key><string>{0.5,0.08}</string><key>numb</key><string>12</string>
      <key>scale</key><string>0.6</string>
    </dict>
    <key>task_a</key><dict>
      <key>task_id</key><string>1</string><key>task_tag</key><string>14</string>
      <key>name</key><string>a_goal_picture_name_far_longer_than_its_field.png</string>
      <key>numb</key><string>30</string>
    </dict>
    <key>task_c</key><dict>
      <key>task_id</key><string>3</string><key>task_tag</key><string>2</string>
      <key>numb</key><string>5</string>
    </dict>
  </dict>
</dict></plist>
)";

class LevelTasksTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The reset follows the write, so a test starts without tasks loaded earlier and reads this
    // file.
    testing_support::writeText(resources.file("plist/each_lv_task.plist"), kTaskFile);
    CSingleData::Instance()->Reset();
  }
  CSingleData* single() { return CSingleData::Instance(); }
};

// The lookups by tag and by id keep the first entry in file order, while the list keeps all three.
// Tag 14 therefore means task_b with 12, not task_a with 30, although task_a has the lower id.
TEST_F(LevelTasksTest, TheFirstTaskOfATagOrAnIdWinsAndTheListKeepsThemAll) {
  single()->initLvTaskData(7);
  std::vector<_LvTaskStr> tasks = single()->GetLvTaskDataVect();
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0].task_id, 2);  // the file's order
  EXPECT_EQ(tasks[1].task_id, 1);
  EXPECT_FLOAT_EQ(tasks[0].bg_pos.y, 0.1f);
  EXPECT_FLOAT_EQ(tasks[0].scale, 0.6f);
  // Missing keys read as 0 and (0, 0); a long name is cut to its field.
  EXPECT_EQ(tasks[1].pos, engine::Vec2());
  // The literal is exactly 31 characters long, so this expects the name to end after 31.
  EXPECT_EQ(std::string(tasks[1].name), std::string("a_goal_picture_name_far_longer_").substr(0, 31));

  EXPECT_EQ(single()->GetTaskTagNumb(14), 12);
  EXPECT_EQ(single()->GetTaskTagMap().at(14).task_id, 2);
  EXPECT_EQ(single()->GetTaskIdMap().at(1).numb, 30);
  EXPECT_EQ(single()->GetTaskTagNumb(2), 5);
  EXPECT_EQ(single()->GetTaskTagNumb(13), 0);
  // Setting a number overwrites the entry of the tag, unlike loading, where the first one wins.
  single()->SetTaskTagNumbToMap(14, 3);
  EXPECT_EQ(single()->GetTaskTagNumb(14), 3);

  // A level without tasks empties everything.
  single()->initLvTaskData(8);
  EXPECT_TRUE(single()->GetLvTaskDataVect().empty());
  EXPECT_TRUE(single()->GetTaskIdMap().empty());
  // The 3 set by hand is gone too, so nothing of level 7 carries over into the next level.
  EXPECT_EQ(single()->GetTaskTagNumb(14), 0);
}

TEST_F(LevelTasksTest, ThePackagedLevelsHaveTheirGoals) {
  ResetStores();
  // Replaces the fixture's resource folder, so level 1 comes from the packaged file and not from
  // the small one above, which has only level 7.
  engine::FileUtils::getInstance()->setResourceRoots({M3_RESOURCE_DIR});
  single()->Reset();
  single()->initLvTaskData(1);
  ASSERT_FALSE(single()->GetLvTaskDataVect().empty());
  const _LvTaskStr first = single()->GetLvTaskDataVect().front();
  EXPECT_EQ(first.task_id, 1);
  EXPECT_GT(first.numb, 0);
  EXPECT_GT(std::string(first.name).size(), 0u);
}

TEST_F(LevelTasksTest, GoalPicturesAndPlacesComeFromTables) {
  // Tags 4 to 9 have a picture; their neighbours 3 and 10 give an empty name.
  const std::pair<int, const char*> pictures[] = {{4, "play_lock.png"}, {5, "play_nor_cane.png"},
                                                   {6, "play_mon_cane.png"}, {7, "play_son_cane.png"},
                                                   {8, "play_ice_3.png"}, {9, "play_snow_3.png"},
                                                   {3, ""}, {10, ""}};
  for (const auto& [tag, pic] : pictures) EXPECT_EQ(single()->GetImageByScoreTag(tag), pic) << tag;

  struct Place {
    int count, index;
    engine::Vec2 icon, label;
  };
  // Goals are centred on 0.5 for the icon and 254 for the label, with neighbours 0.13 and 70
  // apart. Two goals sit half a step to each side, at 0.435 and 0.565; three sit at 0.37, 0.5 and
  // 0.63. A single goal ignores its index, while for the other counts an index out of range gives
  // (0, 0), as do counts of 0 and 4.
  const Place places[] = {
      {1, 0, {0.5f, 0.5f}, {254, 97}},   {1, 5, {0.5f, 0.5f}, {254, 97}},
      {2, 0, {0.435f, 0.5f}, {219, 97}}, {2, 1, {0.565f, 0.5f}, {289, 97}},
      {3, 0, {0.37f, 0.5f}, {184, 97}},  {3, 1, {0.5f, 0.5f}, {254, 97}},
      {3, 2, {0.63f, 0.5f}, {324, 97}},  {3, 3, {0, 0}, {0, 0}},
      {2, 2, {0, 0}, {0, 0}},            {4, 0, {0, 0}, {0, 0}},
      {0, 0, {0, 0}, {0, 0}},            {2, -1, {0, 0}, {0, 0}},
  };
  for (const auto& p : places) {
    EXPECT_EQ(single()->GetTaskGoalStartPos(p.count, p.index), p.icon) << p.count << "/" << p.index;
    EXPECT_EQ(single()->GetTaskGoalNumbPos(p.count, p.index), p.label) << p.count << "/" << p.index;
  }
}

// The hook runs only when the play state is set and the module tag is 0. The first call lacks the
// play state and the second has tag 1, so only the third one counts.
TEST_F(LevelTasksTest, AWonLevelReachesTheDisplayOnlyInASingleLevel) {
  int finished = 0;
  single()->SetFinishTaskHook([&] { ++finished; });
  single()->IndirectAddFinishTask();  // no play scene
  EXPECT_EQ(finished, 0);
  CStateMachine::Instance()->SetPlayGameSt(true);
  CPlayerData::Instance()->SetModuelTag(1);  // an online match
  single()->IndirectAddFinishTask();
  EXPECT_EQ(finished, 0);
  CPlayerData::Instance()->SetModuelTag(0);
  single()->IndirectAddFinishTask();
  EXPECT_EQ(finished, 1);

  single()->InitFinishTaskElimentCounter();
  single()->FinishTaskElimentCounterPlusPlus();
  single()->FinishTaskElimentCounterMinusMinus();
  // The counter went from 0 to 1 and back to 0; this further step down must not take it to -1.
  single()->FinishTaskElimentCounterMinusMinus();
  EXPECT_EQ(single()->GetFinishTaskElimentCounter(), 0);
}

using PlayLogTest = LevelTasksTest;

// An attempt gets its entry with the first value logged, not when the log is opened. Its number
// therefore stays free until then, and a scene left without logging makes no gap.
TEST_F(PlayLogTest, AttemptsAreNumberedByWhatWasLogged) {
  CSingleData* s = single();
  s->CreateTestDataDict();
  EXPECT_EQ(s->GetTestDataAttempt(), 0);
  EXPECT_EQ(ReadData("test_data.plist").size(), 0u);  // an empty log, nothing of the attempt
  s->ReleaseTestDataDicDict();

  // A play scene that logs nothing leaves no entry: the next one takes the same number.
  s->CreateTestDataDict();
  EXPECT_EQ(s->GetTestDataAttempt(), 0);
  // Tool calls count up, so two of them store "2", while calls such as TD_LEVEL store the value
  // they are given.
  s->TD_TOOL2();
  s->TD_TOOL2();
  s->TD_TOOL3();
  s->TD_LEVEL(7);
  s->TD_TASK_ST(1);
  s->TD_TASK_COUNT(2);
  // The two arguments are stored as one text with a comma between them, so 14 and 0 become "14,0".
  s->TD_TASK1(14, 0);
  s->TD_TASK2(2, 0);
  s->TD_STEP(6);
  s->TD_SCORE(4500);
  s->ReleaseTestDataDicDict();
  s->TD_SCORE(1);  // after release: dropped

  engine::Value log = ReadData("test_data.plist");
  ASSERT_EQ(log.size(), 1u);
  const engine::Value& a = log["0"];
  EXPECT_EQ(a["tool_2"].asString(), "2");
  EXPECT_EQ(a["tool_3"].asString(), "1");
  // A tool that was not used has no key at all, rather than a 0.
  EXPECT_EQ(a.find("tool_1"), nullptr);
  EXPECT_EQ(a["level"].asString(), "7");
  EXPECT_EQ(a["task_1"].asString(), "14,0");
  EXPECT_EQ(a["task_2"].asString(), "2,0");
  EXPECT_EQ(a["totalscore"].asString(), "4500");

  // The next attempt is number 1 and starts its tool counts again.
  s->CreateTestDataDict();
  EXPECT_EQ(s->GetTestDataAttempt(), 1);
  s->TD_TOOL2();
  // The attempt is still open here, so the count reached the file without waiting for the release.
  // The entry of attempt 0 keeps its own count of 2.
  log = ReadData("test_data.plist");
  EXPECT_EQ(log["1"]["tool_2"].asString(), "1");
  EXPECT_EQ(log["0"]["tool_2"].asString(), "2");
}

// The number starts from the count of entries and moves on when that key is taken. With the keys 0
// and 2 the count is 2, which exists, so the attempt becomes 3 and the old entry 2 keeps its
// level.
TEST_F(PlayLogTest, AnEditedLogNeverLosesAnAttempt) {
  engine::Value log = engine::Value::dict();
  engine::Value attempt = engine::Value::dict();
  attempt.set("level", "3");
  log.set("0", attempt);
  log.set("2", attempt);  // "1" is missing, so the count (2) is taken
  ASSERT_TRUE(engine::writePlistAtomic(data.file("test_data.plist"), log));
  single()->CreateTestDataDict();
  EXPECT_EQ(single()->GetTestDataAttempt(), 3);
  single()->TD_LEVEL(9);
  EXPECT_EQ(ReadData("test_data.plist")["2"]["level"].asString(), "3");
}

TEST(AnimalDataTest, PieceColoursNameTheirPictures) {
  CAnimalData* animals = CAnimalData::getInstance();
  EXPECT_EQ(animals, CAnimalData::getInstance());
  EXPECT_EQ(animals->getFishDataPath(), "plist/animal_data.plist");
  EXPECT_EQ(animals->animalImageFromKey(0), "eliment_1_n.png");
  // A colour without a picture gives an empty name.
  EXPECT_EQ(animals->animalImageFromKey(99), "");
}

TEST(AnimalDataTest, AnimationsTakeTheCachedFramesInOrder) {
  engine::Texture2D* texture = engine::Texture2D::createWithBitmap(engine::makeBitmap(4, 4));
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // Frame names count from 1, so a count of 4 asks for 1 to 4. The missing 3 is skipped and leaves
  // no hole: three frames remain, and index 2 holds picture 4.
  for (int i : {1, 2, 4})  // frame 3 is missing
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4)),
                          "test_burst_" + std::to_string(i) + ".png");

  CAnimalData* animals = CAnimalData::getInstance();
  engine::RefPtr<engine::Animation> burst = animals->imageAnimation("test_burst_%d.png", 4, 0.035f);
  ASSERT_TRUE(burst);
  ASSERT_EQ(burst->getFrames().size(), 3u);
  EXPECT_EQ(burst->getFrames()[2].get(), cache->getSpriteFrameByName("test_burst_4.png"));
  EXPECT_FLOAT_EQ(burst->getDelayPerUnit(), 0.035f);
  EXPECT_EQ(burst->getLoops(), 1u);

  // Nothing to show ends at once; a format that is not one %d shows nothing.
  engine::setLogToStderr(false);
  // These inputs give no frames: a count of 0, a conversion other than %d, two conversions, and no
  // format at all. Each call still returns an object with a duration of 0, so a caller can run it
  // without a null check.
  for (auto* empty : {animals->imageAnimation("test_burst_%d.png", 0, 0.1f),
                      animals->imageAnimation("test_burst_%s.png", 4, 0.1f),
                      animals->imageAnimation("test_%d_burst_%d.png", 4, 0.1f),
                      animals->imageAnimation(nullptr, 4, 0.1f)}) {
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getFrames().empty());
    EXPECT_EQ(empty->getDuration(), 0.0f);
  }
  engine::setLogToStderr(true);

  std::string name;
  EXPECT_TRUE(CAnimalData::frameName("ef_eliment_3_remove_%d.png", 16, name));
  EXPECT_EQ(name, "ef_eliment_3_remove_16.png");
  // %% is a literal percent sign and not a place for the number, so this format still has exactly
  // one %d.
  EXPECT_TRUE(CAnimalData::frameName("100%%_%d", 2, name));
  EXPECT_EQ(name, "100%_2");
  // The pool is emptied last, once the raw animation pointers above are no longer used.
  engine::AutoreleasePool::instance().clear();
}

}  // namespace
