#pragma once
// The play scene of one level, headless, with the lobby's popups played by stand-ins.
//
//   WriteLevel(Layout(picture, steps), {Goal(colour 1, 3)})   level 1 of those texts and goals
//   Open();  SkipIntro();                                      the play scene, the board taking touches
//   Swap(from, to);  RunToStill();                             a move, run until the board rests
//   play->TipCallback(Click(2))                                a click on a popup's button
//
// Every popup the scene makes through PlayLinks is a StubPopup that records what the scene
// asked of it; the entry and tip data the scene reads are the fixture's fields.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardPictures.h"
#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/RoadData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/data/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "enginedata/TempDir.h"
#include "play/AutoPlayer.h"
#include "play/PlayGame.h"
#include "play/PlayLinks.h"
#include "play/SinglePlay.h"
#include "play/SingleUI.h"
#include "support/Headless.h"
#include "ui/CommonLayer.h"

namespace play_testing {

using board_testing::Cell;

// A popup of another folder, standing in for the real one: it records what the scene asks of it.
class StubPopup : public CCommonLayer {
 public:
  static StubPopup* create(const std::string& kind) {
    auto* popup = new StubPopup();
    popup->kind = kind;
    if (!popup->init()) {
      delete popup;
      return nullptr;
    }
    popup->autorelease();
    return popup;
  }
  std::string kind;
  std::vector<std::string> calls;
};

// The sprite shows the frame of that name.
inline bool Shows(const engine::Sprite* sprite, const std::string& frame) {
  return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

inline std::vector<std::string>& CallsOf(CCommonLayer* popup) {
  static std::vector<std::string> none;
  auto* stub = dynamic_cast<StubPopup*>(popup);
  return stub ? stub->calls : none;
}

// One goal of a level: a colour goal (tag colour + 1) or an obstacle goal tag.
struct Goal {
  int tag = 1;
  int count = 1;
};

class PlayTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine::setLogToStderr(false);
    engine::Clock::instance().setFixed(1767268800.0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    roots_ = files->getResourceRoots();
    search_ = files->getSearchPaths();
    writable_ = files->getWritablePath();
    files->setResourceRoots({res_.path(), M3_RESOURCE_DIR});
    files->setSearchPaths({"animal"});
    ASSERT_TRUE(files->setWritablePath(data_.path()));
    engine::SettingsStore::getInstance()->reload();
    CStateMachine::Instance()->Reset();
    CPlayerData::Instance()->Reset();
    CMatchData::Instance()->Reset();
    CRoadData::Instance()->Reset();
    PlayData::shareData()->setOnSkill(SkillNone);
    engine::seedRandom(11);
    srand48(11);
    LinkStubs();
  }

  void TearDown() override {
    play = nullptr;
    GetPlayLinks() = PlayLinks{};
    HeadlessTest::TearDown();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots(roots_);
    files->setSearchPaths(search_);
    files->setWritablePath(writable_);
    engine::SettingsStore::getInstance()->reload();
  }

  // Level 1 of these layout texts ("one_star" 1000 unless given) and goals.
  void WriteLevel(std::map<std::string, std::string> layout, const std::vector<Goal>& goals) {
    if (!layout.count("one_star")) layout["one_star"] = "1000";
    engine::Value level = engine::Value::dict();
    for (const auto& [key, text] : layout) level.set(key, text);
    engine::Value maps = engine::Value::dict();
    maps.set("map1", level);
    std::filesystem::create_directories(res_.file("animal"));
    std::filesystem::create_directories(res_.file("plist"));
    ASSERT_TRUE(engine::writePlistAtomic(res_.file("animal/stand_map.plist"), maps));
    engine::Value tasks = engine::Value::dict();
    for (size_t i = 0; i < goals.size(); ++i) {
      engine::Value task = engine::Value::dict();
      task.set("task_id", std::to_string(i + 1));
      task.set("task_tag", std::to_string(goals[i].tag));
      task.set("name", goals[i].tag <= 6 ? "task_eliment_" + std::to_string(goals[i].tag) + ".png" : "play_lock.png");
      task.set("pos", "{" + std::to_string(0.6 + 0.12 * i) + ",0.08}");
      task.set("numb_pos", "{" + std::to_string(0.6 + 0.12 * i) + ",0.125}");
      task.set("numb", std::to_string(goals[i].count));
      task.set("scale", "0.75");
      tasks.set("task_" + std::to_string(i + 1), task);
    }
    engine::Value file = engine::Value::dict();
    file.set("lv_1", tasks);
    ASSERT_TRUE(engine::writePlistAtomic(res_.file("plist/each_lv_task.plist"), file));
    CSingleData::Instance()->Reset();
  }

  // A full board of background colours with one ready move: the 1 at (1,2) comes down into the
  // bottom row's 1 1; the top row spawns new pieces.
  static std::vector<std::string> OneMovePicture() { return board_testing::Bottom({"..1......", "11......."}); }
  static constexpr int kMoveFrom = Cell(1, 2);
  static constexpr int kMoveTo = Cell(0, 2);

  // The play scene of level 1, running.
  PlayGame* Open() {
    engine::Scene* next = PlayGame::createLevelScene(1);
    director()->replaceScene(next);
    frames(1);
    play = play_game;
    EXPECT_NE(play, nullptr);
    return play;
  }
  // Frames until the goal introduction lets go of the board.
  void SkipIntro() {
    for (int i = 0; i < 600 && !Board()->getBoolFinishAddGoal(); ++i) frames(1);
    ASSERT_TRUE(Board()->getBoolFinishAddGoal());
    RunToStill();
  }

  CSinglePlay* Board() const { return play ? play->GetSinglePlay() : nullptr; }
  CSingleUI* Ui() const { return play ? play->GetSingleUiPointer() : nullptr; }

  engine::Vec2 At(int cell) const { return Board()->positionOfItem(RowOf(cell), ColOf(cell)); }
  void Drag(int from, int to) {
    input()->touchBegan(0, At(from));
    frames(1);
    input()->touchMoved(0, At(to));
    frames(1);
    input()->touchEnded(0, At(to));
    frames(1);
  }
  bool Still() const {
    const CSinglePlay* board = Board();
    const BoardModel& m = board->board();
    if (!board->isIdle() || !board->isSettled() || m.needRefill || !m.pending.empty()) return false;
    for (int c = 0; c < kBoardCells; ++c)
      if (ElimentSprite* p = board->pieceAt(c); p && p->getNumberOfRunningActions() > 0) return false;
    return true;
  }
  void RunToStill(int limit = 3600) {
    int still = 0;
    for (int i = 0; i < limit && still < 2; ++i) {
      frames(1);
      still = Still() ? still + 1 : 0;
    }
  }
  // Frames until `done` holds (at most `limit`); whether it did.
  bool RunUntil(const std::function<bool()>& done, int limit = 3600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  void Seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  // A node carrying a tag, as a clicked button hands it over.
  engine::Node* Click(int tag) {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    clicks_.emplace_back(node);
    return node;
  }

  // The short tip the loading layer shows now ("" when none).
  std::string TipText() const {
    Loading* loading = play->GetLoadingPoint();
    engine::Label* label = loading ? loading->getSpriteTempTipTTF() : nullptr;
    return label && label->getParent() ? label->getString() : "";
  }
  std::string Text(const std::string& key) const { return play->GetEliminateDict()[key].asString(); }
  // Lets the current short tip go, so the next one can show.
  void ClearTip() { Seconds(1.1f); }

  int Goals(int tag) const { return CSingleData::Instance()->GetTaskTagNumb(tag); }

  // The host's answer to a purchase: the key echoed into the flag store.
  void HostEchoes(const std::string& key) {
    CStateMachine::Instance()->SetSelfParam(key);
    frames(1);
  }

  // What the stand-ins give the scene.
  std::array<int, 3> carried{};  // CEntryData's carried-in tools
  std::array<bool, 3> chosen{};  // the entry popup's chosen tools
  bool entryPressed = false;
  std::string tempKey;
  int tempPrice = 0;
  std::array<int, 3> units{1, 1, 1};   // units bought in the exchange panel
  std::array<int, 3> gems{4, 4, 5};    // their gem price
  std::vector<int> buyTags;            // CTipData::SetBuyTag calls
  int giveBacks = 0;                   // CEntryData::GiveBackUngivenToolGold calls
  std::vector<std::pair<int, int>> powerSpent;  // CPowerData::RecordPowerSpent (before, cost)
  int hubScenes = 0;

  PlayGame* play = nullptr;

 private:
  void LinkStubs() {
    PlayLinks& links = GetPlayLinks();
    links = PlayLinks{};
    auto make = [](const char* kind) { return [kind]() -> CCommonLayer* { return StubPopup::create(kind); }; };
    links.popups.FinishOne = make("finish_one");
    links.popups.FinishOneFail = make("finish_one_fail");
    links.popups.Entry = make("entry");
    links.popups.Power = make("power");
    links.popups.Tip = make("tip");
    links.popups.Share = [](const std::string& path) -> CCommonLayer* {
      StubPopup* share = StubPopup::create("share");
      share->calls.push_back("path " + path);
      return share;
    };
    auto record = [](const char* what) {
      return [what](CCommonLayer* popup) { CallsOf(popup).push_back(what); };
    };
    links.entry.GetCarried = [this](int tool) { return carried[tool - 1]; };
    links.entry.SetCarried = [this](int tool, int n) { carried[tool - 1] = n; };
    links.entry.GetChosen = [this](int tool) { return chosen[tool - 1]; };
    links.entry.GetClickEntrySt = [this] { return entryPressed; };
    links.entry.SetClickEntrySt = [this](bool v) { entryPressed = v; };
    links.entry.GetTempBuyToolsSelfparam = [this](int& price) {
      if (tempPrice > 0) price = tempPrice;
      return tempKey;
    };
    links.entry.GetSelectedGold = [this] {
      constexpr int kGold[3] = {4000, 4000, 5000};
      int gold = 0;
      for (int i = 0; i < 3; ++i) gold += chosen[i] ? kGold[i] : 0;
      return gold;
    };
    links.entry.GiveBackUngivenToolGold = [this] {
      ++giveBacks;
      return 0;
    };
    links.entry.Choose = [this](CCommonLayer* popup, int tool) {
      chosen[tool - 1] = true;
      CallsOf(popup).push_back("choose " + std::to_string(tool));
    };
    links.entry.Drop = [this](CCommonLayer* popup, int tool) {
      chosen[tool - 1] = false;
      CallsOf(popup).push_back("drop " + std::to_string(tool));
    };
    links.power.updateBtStatus = record("updateBtStatus");
    links.power.DisplayRedHeartFly = [](CCommonLayer* popup, int kind) { CallsOf(popup).push_back("heart " + std::to_string(kind)); };
    links.power.SetUpdateCountDown = [](bool) {};
    links.power.RecordPowerSpent = [this](int before, int cost) { powerSpent.push_back({before, cost}); };
    links.tip.SetBuyTag = [this](int kind) { buyTags.push_back(kind); };
    links.tip.Add5StepTip = record("Add5StepTip");
    links.tip.SetCountDownLabel = [](CCommonLayer* popup, int n) { CallsOf(popup).push_back("countdown " + std::to_string(n)); };
    links.tip.HideCountDownLabel = record("hide countdown");
    links.tip.FillExchange = [](CCommonLayer* popup, int tool) { CallsOf(popup).push_back("exchange " + std::to_string(tool)); };
    links.tip.AddToolNumb = record("more");
    links.tip.MinusToolNumb = record("fewer");
    links.tip.GetUnits = [this](int tool) { return units[tool - 1]; };
    links.tip.GetGems = [this](int tool) { return gems[tool - 1]; };
    links.share.SetUI = record("SetUI");
    links.share.CloseEffect = [](CCommonLayer* popup) { popup->removeFromParentAndCleanup(true); };
    links.hub.createScene = [this]() -> engine::Scene* {
      ++hubScenes;
      return engine::Scene::create();
    };
  }

  testing_support::TempDir res_, data_;
  std::vector<std::string> roots_, search_;
  std::string writable_;
  std::vector<engine::RefPtr<engine::Node>> clicks_;
};

}  // namespace play_testing
