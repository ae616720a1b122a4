#include "data/SingleData.h"

#include <algorithm>
#include <cstdio>

#include "board/MatrixData.h"
#include "data/ParseText.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "data/StoreFile.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Clock.h"
#include "engine/data/Plist.h"

namespace {

// The inventory of a fresh install, in the order the file lists it.
const std::pair<const char*, const char*> kInventoryDefaults[] = {
    {"tool_1", "0"}, {"tool_2", "0"}, {"tool_3", "0"}, {"power_potion_1", "0"},
    {"power_potion_2", "0"}, {"silver", "0"}, {"power", "30"}, {"level", "0"},
};

// Stamina is capped here, and the day's first share tops it up by this much.
constexpr int kMaxPower = 30;
constexpr int kSharePower = 30;

engine::Value loadTable(const char* name) {
  engine::Value v;
  if (engine::readPlist(name, v) && v.isDict()) return v;
  return engine::Value::dict();
}

void putDefaults(engine::Value& inventory) {
  for (const auto& [key, value] : kInventoryDefaults) inventory.set(key, value);
}

}  // namespace

CSingleData* CSingleData::Instance() {
  static CSingleData instance;
  return &instance;
}

CSingleData::CSingleData()
    : singlePic_(loadTable("plist/single_ui_pic.plist")),
      singleBt_(loadTable("plist/single_ui_bt.plist")),
      taskList_(loadTable("plist/each_lv_task.plist")) {
  inventoryPath_ = StoreFilePath("single_data.plist");
  inventory_ = LoadInventory();
}

// ---------------------------------------------------------------------------------------------
// Inventory

engine::Value CSingleData::LoadInventory() {
  engine::Value inventory;
  if (ReadStoreFile(inventoryPath_, inventory) == StoreFileState::Ok) return inventory;
  // Missing, or damaged and kept aside: start again from a fresh install's inventory.
  putDefaults(inventory);
  WriteStoreFile(inventoryPath_, inventory);
  return inventory;
}

void CSingleData::SetInventory(const std::string& key, int value) {
  inventory_ = LoadInventory();
  inventory_.set(key, std::to_string(value));
  WriteStoreFile(inventoryPath_, inventory_);
}

int CSingleData::GetInventory(const std::string& key) {
  inventory_ = LoadInventory();
  return inventory_[key].asInt();
}

void CSingleData::SetPlayerId() { SetInventory("playerid", CPlayerData::Instance()->GetPlayerId()); }

void CSingleData::initSingleData() {
  inventory_ = LoadInventory();
  putDefaults(inventory_);
  WriteStoreFile(inventoryPath_, inventory_);
}

// ---------------------------------------------------------------------------------------------
// Free tools and the share bonus

void CSingleData::SetTempToolNumb(int realignment, int hammer, int magicWand) {
  tempRe_ = realignment;
  tempHm_ = hammer;
  tempMw_ = magicWand;
}

void CSingleData::InitTempToolNumb(int layoutId) {
  const std::map<int, int> layoutTools = MatrixData::sharedMatrix()->getTempTool(layoutId);
  auto re = layoutTools.find(1), hm = layoutTools.find(2), mw = layoutTools.find(3);
  if (re == layoutTools.end() || hm == layoutTools.end() || mw == layoutTools.end()) return;
  SetTempToolNumb(re->second, hm->second, mw->second);
}

bool CSingleData::IsChallengeNewLv() { return CPlayerData::Instance()->GetEnterWhichLv() == GetLvNumb() + 1; }

// The bonus is paid while the day's share count is 0; a negative count (only a damaged
// setting gives one) pays nothing but still caps stamina, shows the tip and counts the share.
// The hub resets the count on a new day, so the bonus comes once a day.
void CSingleData::AddPowerForShare() {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  const int count = settings->GetShareCount();
  if (count > 0) return;
  const int bonus = count == 0 ? kSharePower : 0;
  const int power = GetPowerNumb();
  SetPower(power >= kMaxPower - bonus ? kMaxPower : power + bonus);
  increaseSharePower_ = bonus;
  if (shareSuccessHook_) shareSuccessHook_();
  settings->SetShareCount();
}

std::string CSingleData::GetCurrentTime() const {
  std::tm t = engine::Clock::instance().localTime();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return buf;
}

// ---------------------------------------------------------------------------------------------
// Tasks

void CSingleData::initLvTaskData(int level) {
  remainingByTag_.clear();
  tasksByTag_.clear();
  tasksById_.clear();
  tasks_.clear();
  const engine::Value* entry = taskList_.find("lv_" + std::to_string(level));
  if (!entry) return;
  for (const auto& [key, task] : entry->items()) {
    if (!task.isDict()) continue;
    _LvTaskStr t;
    t.task_id = task["task_id"].asInt();
    t.task_tag = task["task_tag"].asInt();
    CopyFixedText(t.name, task["name"].asString());
    t.bg_pos = ParsePoint(task["bg_pos"].asString());
    t.numb_pos = ParsePoint(task["numb_pos"].asString());
    t.pos = ParsePoint(task["pos"].asString());
    t.numb = task["numb"].asInt();
    t.scale = task["scale"].asFloat();
    tasksByTag_.emplace(t.task_tag, t);
    tasksById_.emplace(t.task_id, t);
    tasks_.push_back(t);
    remainingByTag_.emplace(t.task_tag, t.numb);
  }
}

int CSingleData::GetTaskTagNumb(int taskTag) const {
  auto it = remainingByTag_.find(taskTag);
  return it == remainingByTag_.end() ? 0 : it->second;
}

std::string CSingleData::GetImageByScoreTag(int scoreTag) const {
  switch (scoreTag) {
    case 4: return "play_lock.png";
    case 5: return "play_nor_cane.png";
    case 6: return "play_mon_cane.png";
    case 7: return "play_son_cane.png";
    case 8: return "play_ice_3.png";
    case 9: return "play_snow_3.png";
    default: return "";
  }
}

namespace {

struct GoalPlace {
  float iconX;
  float labelX;
};

// The goal display at the level's start: icons spread around the screen's centre, labels at
// a fixed height below them.
bool goalPlace(int goalCount, int index, GoalPlace& out) {
  static const GoalPlace one[] = {{0.5f, 254}};
  static const GoalPlace two[] = {{0.435f, 219}, {0.565f, 289}};
  static const GoalPlace three[] = {{0.37f, 184}, {0.5f, 254}, {0.63f, 324}};
  switch (goalCount) {
    case 1: out = one[0]; return true;  // any index
    case 2:
      if (index < 0 || index > 1) return false;
      out = two[index];
      return true;
    case 3:
      if (index < 0 || index > 2) return false;
      out = three[index];
      return true;
    default: return false;
  }
}

}  // namespace

engine::Vec2 CSingleData::GetTaskGoalStartPos(int goalCount, int index) const {
  GoalPlace p;
  return goalPlace(goalCount, index, p) ? engine::Vec2(p.iconX, 0.5f) : engine::Vec2();
}

engine::Vec2 CSingleData::GetTaskGoalNumbPos(int goalCount, int index) const {
  GoalPlace p;
  return goalPlace(goalCount, index, p) ? engine::Vec2(p.labelX, 97) : engine::Vec2();
}

void CSingleData::IndirectAddFinishTask() {
  if (!CStateMachine::Instance()->GetPlayGameSt() || CPlayerData::Instance()->GetModuelTag() != 0) return;
  if (finishTaskHook_) finishTaskHook_();
}

// ---------------------------------------------------------------------------------------------
// Play log

void CSingleData::CreateTestDataDict() {
  logPath_ = StoreFilePath("test_data.plist");
  if (ReadStoreFile(logPath_, log_) != StoreFileState::Ok) WriteStoreFile(logPath_, log_);
  hammerUses_ = 0;
  wandUses_ = 0;
  // Attempts are numbered 0, 1, 2, ...; the count of entries is the next number, unless an
  // edited file already uses it: never overwrite a logged attempt.
  attempt_ = static_cast<int>(log_.size());
  while (log_.find(std::to_string(attempt_))) ++attempt_;
  log_.set(std::to_string(attempt_), engine::Value::dict());
  logOpen_ = true;
}

void CSingleData::WriteTestData(const std::string& key, const std::string& text) {
  if (!logOpen_) return;
  engine::Value* attempt = log_.find(std::to_string(attempt_));
  if (!attempt) return;
  attempt->set(key, text);
  WriteStoreFile(logPath_, log_);
}

void CSingleData::ReleaseTestDataDicDict() {
  log_ = engine::Value::dict();
  logOpen_ = false;
}
