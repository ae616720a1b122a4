#pragma once
// The lobby's screens on a headless scene, over fresh stores in an empty writable folder of
// their own, with the sheets the screens draw from, a fixed wall clock, a fixed random seed and
// empty links to the hub and the level's display.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/MatrixData.h"
#include "data/StoreFixture.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "lobby/EntryData.h"
#include "lobby/LobbyLinks.h"
#include "lobby/PowerData.h"
#include "lobby/SliderRoad.h"
#include "screen/ScreenFixture.h"

namespace lobby_testing {

// 2026-01-01 12:00:00 UTC, half a second in, so whole seconds never sit on a frame's edge.
constexpr double kNow = 1767268800.5;

// Every node under `root` (itself included) for which `pick` holds, depth first.
template <class Pick>
void Collect(const engine::Node* root, const Pick& pick, std::vector<const engine::Node*>& out) {
  if (pick(root)) out.push_back(root);
  for (const engine::Node* c : root->getSortedChildren()) Collect(c, pick, out);
}

// The sprites under `root` that show `frame`.
inline std::vector<const engine::Node*> SpritesShowing(const engine::Node* root, const std::string& frame) {
  std::vector<const engine::Node*> out;
  Collect(root, [&](const engine::Node* n) { return screen_testing::frameOf(n) == frame; }, out);
  return out;
}

// The log lines since the last clearLog that say a picture was missing.
inline std::vector<std::string> MissingPictures() {
  std::vector<std::string> out;
  for (const std::string& line : engine::recentLogLines())
    if (line.find("no sprite frame") != std::string::npos || line.find("cannot be read") != std::string::npos)
      out.push_back(line);
  return out;
}

class LobbyTest : public screen_testing::ScreenTest, protected testing_support::StoreFolders {
 protected:
  void SetUp() override {
    EnterFolders();
    ScreenTest::SetUp();
    for (const char* sheet : {"UI/ui_1_main_interface.plist", "UI/ui_4_slider_road.plist", "UI/ui_6_signup.plist",
                              "UI/ui_7_power.plist",
                              "UI/ui_8_entry.plist", "UI/ui_10_rank.plist", "UI/ui_11_play.plist", "UI/ui_12_finish_task.plist",
                              "UI/ui_23_other.plist"})
      ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    engine::Clock::instance().setFixed(kNow);
    engine::seedRandom(7);
    ResetStores();
    CEntryData::Instance()->ClearChoice();
    CPowerData::Instance()->SetUpdateCountDown(false);
    GetLobbyLinks() = LobbyLinks{};
    GameInit::shareData()->setInitLv(0, 1);
    engine::clearLog();
  }
  void TearDown() override {
    GetLobbyLinks() = LobbyLinks{};
    ScreenTest::TearDown();
    LeaveFolders();
  }

  // The level road as the hub opens it, reporting to `owner`.
  CSliderRoad* AddRoad() {
    CSliderRoad* road = CSliderRoad::create("main_interface_bg.jpg");
    road->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(road, 2);
    return road;
  }

  // A level file of the test's own in place of the packaged one: levels 1 to 51, each with
  // "one_star" `oneStar` and the free tools `tools` gives it ("{1,1},{2,1}" style), then loaded
  // as the hub loads it.
  void WriteLevels(const std::map<int, std::string>& tools, int oneStar = 1000) {
    engine::Value maps = engine::Value::dict();
    for (int lv = 1; lv <= 51; ++lv) {
      engine::Value m = engine::Value::dict();
      const auto it = tools.find(lv);
      m.set("tool", it == tools.end() ? "" : it->second);
      m.set("one_star", std::to_string(oneStar));
      m.set("step", "20");
      maps.set("map" + std::to_string(lv), m);
    }
    std::filesystem::create_directories(resources.path() + "animal");
    ASSERT_TRUE(engine::writePlistAtomic(resources.path() + "animal/stand_map.plist", maps));
    GameInit::shareData()->setInitLv(0, 1);
  }

  // The stored recovery state, as a closed game would have left it `ago` seconds before now.
  static void StoreRecovery(int power, int remaining, int toNextPoint, int ago) {
    CSingleData::Instance()->SetPower(power);
    UserDefaultTest* settings = UserDefaultTest::Instance();
    settings->SetPowerRemainTime(remaining);
    settings->SetRemainTimeForFive(toNextPoint);
    settings->SetPowerCloseTime(std::to_string(engine::Clock::instance().nowSeconds() - ago));
  }
};

}  // namespace lobby_testing
