#pragma once
// The single-player store.
//
//   1. Inventory: the three tools, the two stamina potions, silver, stamina ("power") and the
//      levels passed, kept only in the writable file "single_data.plist" (every read and write
//      goes to the file).
//   2. The free ("temporary") tools of the entered level, and the daily share bonus.
//   3. The entered level's tasks, status flags and score.
//   4. The play log "test_data.plist": one entry per attempt that reached a logged moment.
//
// Where the store calls into a screen (the play scene's share tip, the heads-up display's
// "level won"), the screen that owns it installs a hook here and clears it when it goes; the
// store knows nothing of screens. Game thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/base/Types.h"
#include "engine/data/Value.h"

class CSingleData {
 public:
  static CSingleData* Instance();
  virtual ~CSingleData() = default;

  // Back to a fresh construction: reloads the tables and prepares the inventory file of the
  // current writable folder (the runner after --data, and tests). Hooks are dropped too.
  void Reset() { *this = CSingleData(); }

  // --- 1. Inventory ---------------------------------------------------------------------------
  // Each setter re-reads the file, replaces its key and writes the file back atomically; each
  // getter re-reads the file (a missing key reads 0). A missing file, or one that cannot be
  // parsed (kept aside as "single_data.plist.bad"), is first recreated with the defaults, so
  // no write ever leaves a file that holds only its own key.
  void SetRealignment(int n) { SetInventory("tool_1", n); }
  int GetReNumb() { return GetInventory("tool_1"); }
  void SetHammer(int n) { SetInventory("tool_2", n); }
  int GetHmNumb() { return GetInventory("tool_2"); }
  void SetMagicWand(int n) { SetInventory("tool_3", n); }
  int GetMwNumb() { return GetInventory("tool_3"); }
  void SetPowerPotionAdd1(int n) { SetInventory("power_potion_1", n); }
  int GetPPA1() { return GetInventory("power_potion_1"); }
  void SetPowerPotionAdd5(int n) { SetInventory("power_potion_2", n); }
  int GetPPA5() { return GetInventory("power_potion_2"); }
  void SetSilver(int n) { SetInventory("silver", n); }
  int GetSilverNumb() { return GetInventory("silver"); }
  void SetPower(int n) { SetInventory("power", n); }
  int GetPowerNumb() { return GetInventory("power"); }
  void SetLevel(int n) { SetInventory("level", n); }
  int GetLvNumb() { return GetInventory("level"); }
  // Stores the logged-in player's id (CPlayerData::GetPlayerId) as the inventory's owner.
  void SetPlayerId();
  // The inventory's owner; 0 before any SetPlayerId.
  int GetPlayerId() { return GetInventory("playerid"); }
  // Every tool, potion and the silver 0, stamina 30, levels 0; the owner is kept.
  void initSingleData();
  const std::string& GetInventoryPath() const { return inventoryPath_; }

  // --- 2. Free tools of the entered level and the share bonus -------------------------------
  void SetTempToolNumb(int realignment, int hammer, int magicWand);
  int getIntTempRe() const { return tempRe_; }
  void setIntTempRe(int n) { tempRe_ = n; }
  int getIntTempHm() const { return tempHm_; }
  void setIntTempHm(int n) { tempHm_ = n; }
  int getIntTempMw() const { return tempMw_; }
  void setIntTempMw(int n) { tempMw_ = n; }
  // Reads the "tool" map of layout `layoutId` from the layout store (MatrixData::getTempTool):
  // when it holds all three kinds 1, 2 and 3 the counts become theirs, otherwise nothing
  // changes. The hub calls it with the entered level, after SetTempToolNumb(0, 0, 0).
  void InitTempToolNumb(int layoutId);
  // The entered road position is the next new level.
  bool IsChallengeNewLv();
  // The first rewarded share of a day gives 30 stamina (stamina capped at 30). See the .cpp.
  void AddPowerForShare();
  int GetIncreaseSharePower() const { return increaseSharePower_; }
  void SetIncreaseSharePower(int n) { increaseSharePower_ = n; }
  // The play scene's share tip (PlayGame::SingleShareSuccess); the play scene installs it.
  void SetShareSuccessHook(std::function<void()> hook) { shareSuccessHook_ = std::move(hook); }
  // Today's local date as "%d%02d%02d".
  std::string GetCurrentTime() const;
  // The packaged "plist/single_ui_bt.plist" and "plist/single_ui_pic.plist".
  const engine::Value& GetSingleBtDict() const { return singleBt_; }
  const engine::Value& GetSinglePicDict() const { return singlePic_; }

  // --- 3. Tasks, status and score of the entered level --------------------------------------
  // Loads the tasks of "lv_<level>" from "plist/each_lv_task.plist", in file order; a level
  // without an entry has no tasks. The first task of a tag or an id wins in the maps.
  void initLvTaskData(int level);
  std::vector<_LvTaskStr> GetLvTaskDataVect() const { return tasks_; }
  std::map<int, _LvTaskStr> GetTaskIdMap() const { return tasksById_; }
  std::map<int, _LvTaskStr> GetTaskTagMap() const { return tasksByTag_; }
  // Still needed of a tag; 0 when the level has no task of that tag.
  int GetTaskTagNumb(int taskTag) const;
  void SetTaskTagNumbToMap(int taskTag, int count) { remainingByTag_[taskTag] = count; }
  // The obstacle goal picture of a ScoreTag (4 to 9); "" for any other.
  std::string GetImageByScoreTag(int scoreTag) const;
  // Where the goals are shown at the level's start, by goal count (1 to 3) and index: the
  // icon as a ratio of the screen, the count label in points. (0, 0) for any other pair.
  engine::Vec2 GetTaskGoalStartPos(int goalCount, int index) const;
  engine::Vec2 GetTaskGoalNumbPos(int goalCount, int index) const;
  // Goal pieces flying to the display and not yet counted there; the level's end waits for 0.
  void InitFinishTaskElimentCounter() { goalsInFlight_ = 0; }
  void FinishTaskElimentCounterPlusPlus() { ++goalsInFlight_; }
  // Never below 0: an extra call must not leave the level's end waiting for ever.
  void FinishTaskElimentCounterMinusMinus() {
    if (goalsInFlight_ > 0) --goalsInFlight_;
  }
  int GetFinishTaskElimentCounter() const { return goalsInFlight_; }

  void SetCurrentMatchScore(int score) { currentScore_ = score; }
  int GetCurrentMatchScore() const { return currentScore_; }
  void SetTaskFinishStatus(bool v) { taskFinished_ = v; }
  bool GetTaskFinishStatus() const { return taskFinished_; }
  void SetTaskFailureSt(bool v) { levelFailed_ = v; }
  bool GetTaskFailureSt() const { return levelFailed_; }
  void SetTaskSuccessSt(bool v) { levelSucceeded_ = v; }
  bool GetTaskSuccessSt() const { return levelSucceeded_; }
  // The won level's end: with a play scene up and a single-player level (module tag 0), calls
  // the heads-up display's hook (CSingleUI::FinishTask); otherwise nothing.
  void IndirectAddFinishTask();
  void SetFinishTaskHook(std::function<void()> hook) { finishTaskHook_ = std::move(hook); }

  // --- 4. Play log ----------------------------------------------------------------------------
  // Opens the log for a new attempt, numbered by the entries already logged (the first free
  // number from there). Nothing is written until the attempt logs something.
  void CreateTestDataDict();
  void TD_LEVEL(int level) { WriteTestData("level", std::to_string(level)); }
  void TD_TASK_ST(int status) { WriteTestData("task_status", std::to_string(status)); }
  void TD_TASK_COUNT(int count) { WriteTestData("task_count", std::to_string(count)); }
  void TD_STEP(int steps) { WriteTestData("step", std::to_string(steps)); }
  void TD_SCORE(int score) { WriteTestData("totalscore", std::to_string(score)); }
  void TD_TASK1(int tag, int remaining) { WriteTestData("task_1", TaskText(tag, remaining)); }
  void TD_TASK2(int tag, int remaining) { WriteTestData("task_2", TaskText(tag, remaining)); }
  void TD_TASK3(int tag, int remaining) { WriteTestData("task_3", TaskText(tag, remaining)); }
  void TD_TOOL2() { WriteTestData("tool_2", std::to_string(++hammerUses_)); }
  void TD_TOOL3() { WriteTestData("tool_3", std::to_string(++wandUses_)); }
  // Closes the log; later writes are dropped until the next CreateTestDataDict.
  void ReleaseTestDataDicDict();
  int GetTestDataAttempt() const { return attempt_; }

 private:
  CSingleData();
  CSingleData(const CSingleData&) = default;
  CSingleData& operator=(const CSingleData&) = default;

  engine::Value LoadInventory();
  void SetInventory(const std::string& key, int value);
  int GetInventory(const std::string& key);
  void WriteTestData(const std::string& key, const std::string& text);
  static std::string TaskText(int tag, int remaining) { return std::to_string(tag) + "," + std::to_string(remaining); }

  // Play log.
  std::string logPath_;
  engine::Value log_ = engine::Value::dict();
  bool logOpen_ = false;
  int attempt_ = 0;
  int hammerUses_ = 0;
  int wandUses_ = 0;
  // Level status.
  bool levelFailed_ = false;
  bool levelSucceeded_ = false;
  bool taskFinished_ = false;
  int currentScore_ = 0;
  // Inventory.
  std::string inventoryPath_;
  engine::Value inventory_ = engine::Value::dict();
  // Packaged tables.
  engine::Value singlePic_, singleBt_, taskList_;
  // Tasks.
  int goalsInFlight_ = 0;
  std::map<int, _LvTaskStr> tasksByTag_;
  std::map<int, _LvTaskStr> tasksById_;
  std::vector<_LvTaskStr> tasks_;
  std::map<int, int> remainingByTag_;
  // Share bonus and free tools.
  int increaseSharePower_ = 0;
  int tempRe_ = 0, tempHm_ = 0, tempMw_ = 0;
  // Hooks into the screens.
  std::function<void()> shareSuccessHook_;
  std::function<void()> finishTaskHook_;
};
