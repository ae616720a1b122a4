// A level played from the road and back, headless through the runner with the desktop host: the
// entry popup's stamina, the automatic player winning level 1 in the play scene (the runner's
// autoplay), the success panel with its stars and share panel, "next" back to the road where
// the portrait walks on to level 2 past the lucky wheel of level 1's box, and the stars and the
// progress the host keeps. A level that cannot be won: the +5-step offer bought, the failure
// panel without a second offer, and its retry paid with stamina. A tool bought from the tip
// counted on its button. Each step taps what the last dump showed (PlayerWalk). The pictures
// docs/screens/lobby_*.png come from here (written to the build folder).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/Plist.h"
#include "hub/ProgramRun.h"

namespace {

using namespace hub_testing;
using testing_support::readText;

constexpr int kLevels = 1017;  // the main interface's level road button

// The centre of a dump node's box.
struct Centre {
  double x = 0, y = 0;
};
Centre CentreOf(const json& node) {
  const json& b = node["box"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}

std::string Picture(const char* name) { return std::string(M3_BINARY_DIR) + "/" + name; }

class LevelFlow : public PlayerWalk {
 protected:
  // From the main interface up the road into level 1's play scene, through its entry popup.
  void enterLevelOne() {
    wait(3);
    ASSERT_TRUE(tap("MenuItemSprite", kLevels, 1.5));
    ASSERT_TRUE(tap("MenuItemSprite", 1, 0.6, "CSliderRoad"));
    // Begin: the heart flies to the button, then the play scene replaces the hub.
    ASSERT_TRUE(tapControl(2, 2));
    script += "waitfor CSinglePlay 1\n";
  }

  // The one shown node of class `cls` (null json, and a failure, when there is not one).
  static json Only(const json& d, const char* cls) {
    std::vector<json> shown;
    for (const json& n : Nodes(d, cls))
      if (n.value("shown", false)) shown.push_back(n);
    EXPECT_EQ(shown.size(), 1u) << cls;
    return shown.size() == 1 ? shown[0] : json();
  }
  static json PlayScene(const json& d) { return Only(d, "PlayGame"); }
  static int Steps(const json& d) { return Only(d, "CSinglePlay").value("steps", -1); }

  // The stamina in the stored single-player file of the last run.
  std::string StoredPower() {
    engine::Value single;
    EXPECT_TRUE(engine::readPlist(runFile("single_data.plist"), single));
    return single["power"].asString();
  }

  // Taps the control button with `tag` of the shown node of class `within`.
  bool tapButtonOf(const std::string& within, int tag, double seconds) {
    return tap("ControlButton", tag, seconds, within);
  }
};

TEST_F(LevelFlow, WinningLevelOneWalksThePortraitOnToLevelTwo) {
  const std::string success = Picture("lobby_success.png");
  std::filesystem::remove(success);
  enterLevelOne();
  script += "autoplay\n";
  wait(3);  // the stars have flown in
  script += "screenshot " + success + "\n";
  const json won = look();
  EXPECT_EQ(PlayScene(won).value("state", ""), "won");
  const json panel = Only(won, "CFinishOne");
  ASSERT_TRUE(panel.is_object());
  EXPECT_TRUE(Contains(ShownTexts(panel), "Level 1"));
  EXPECT_TRUE(HasFrame(panel, "com_star_light.png"));
  EXPECT_NE(last.log.find("autoplay: won after"), std::string::npos) << last.log;
  EXPECT_GT(std::filesystem::file_size(success), 1000u);
  // The stars are stored at once: level 1 finished with three ("star_numb" is stars + 1).
  engine::Value stars;
  ASSERT_TRUE(engine::readPlist(runFile("level_star.plist"), stars));
  EXPECT_EQ(stars["1"]["star_numb"].asString(), "4");
  EXPECT_EQ(stars["1"]["alreadyThreeStars"].asString(), "1");
  // First three stars: a tool, shown on its button below the panel.
  const json display = Only(won, "CSingleUI");
  int rewarded = 0;
  for (int tag = 2; tag <= 4; ++tag) {
    const json* button = FindShown(display, "ControlButton", tag);
    ASSERT_NE(button, nullptr) << tag;
    if (Contains(ShownTexts(*button), "1")) ++rewarded;
  }
  EXPECT_EQ(rewarded, 1);

  // Share: the screen is captured and the share panel drops in over a mask.
  const std::string atPanel = script;
  ASSERT_TRUE(tap("MenuItemSprite", 3, 1.5, "CFinishOne"));
  const json sharing = look();
  EXPECT_TRUE(Only(sharing, "CShare").is_object());
  const json sharingScene = PlayScene(sharing);
  EXPECT_NE(std::find(sharingScene["popups"].begin(), sharingScene["popups"].end(), "share"), sharingScene["popups"].end());
  script = atPanel;

  // Next: back to the hub's road, where the portrait walks on; level 1's box opens its wheel.
  ASSERT_TRUE(tap("MenuItemSprite", 2, 6, "CFinishOne"));
  const json walked = look();
  EXPECT_TRUE(Nodes(walked, "PlayGame").empty());
  EXPECT_TRUE(Only(walked, "CSliderRoad").is_object());
  EXPECT_TRUE(Only(walked, "CTurntable").is_object());
  ASSERT_TRUE(tap("MenuItemSprite", 7, 1.5, "CTurntable"));  // its close button
  const json road = look();
  EXPECT_TRUE(Nodes(road, "CTurntable").empty());
  const json shownRoad = Only(road, "CSliderRoad");
  ASSERT_TRUE(shownRoad.is_object());
  std::vector<json> portraits;
  FindAll(shownRoad, "Sprite", portraits);
  std::erase_if(portraits, [](const json& s) { return s.value("frame", "") != "portrait_bg_1.png" || !s.value("shown", false); });
  ASSERT_EQ(portraits.size(), 1u);
  const json* levelTwo = FindShown(shownRoad, "MenuItemSprite", 2);
  ASSERT_NE(levelTwo, nullptr);
  const Centre portrait = CentreOf(portraits[0]), button = CentreOf(*levelTwo);
  EXPECT_NEAR(portrait.x, button.x, 10) << "the portrait stands over level 2";
  EXPECT_GT(portrait.y, button.y);
  EXPECT_LT(portrait.y - button.y, 120);
  // 25 after the entry, 5 back for three stars on a new level.
  EXPECT_EQ(StoredPower(), "30");

  // The next save (level 2's entry popup) carries level 1 passed with its stars to the host.
  ASSERT_TRUE(tap("MenuItemSprite", 2, 0.6, "CSliderRoad"));
  const json entry = look();
  EXPECT_TRUE(Contains(ShownTexts(Only(entry, "CEntry")), "Level 2"));
  const std::string progress = readText(runFile("desktop_host/progress.properties"));
  EXPECT_NE(progress.find("{7,30},{8,1},{9,4}"), std::string::npos) << progress;
}

// Level 1 with 2 steps for 200 pieces: the automatic player cannot win it.
class LostLevel : public LevelFlow {
 protected:
  void SetUp() override {
    PlayerWalk::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::Value maps;
    ASSERT_TRUE(engine::readPlist(std::string(M3_RESOURCE_DIR) + "/animal/stand_map.plist", maps));
    engine::Value* levelOne = maps.find("map1");
    ASSERT_NE(levelOne, nullptr);
    levelOne->set("step", "2");
    engine::Value tasks;
    ASSERT_TRUE(engine::readPlist(std::string(M3_RESOURCE_DIR) + "/plist/each_lv_task.plist", tasks));
    engine::Value* goals = tasks.find("lv_1");
    engine::Value* goal = goals ? goals->find("task_1") : nullptr;
    ASSERT_NE(goal, nullptr);
    goal->set("numb", "200");
    std::filesystem::create_directories(dir.file("res/animal"));
    std::filesystem::create_directories(dir.file("res/plist"));
    ASSERT_TRUE(engine::writePlistAtomic(dir.file("res/animal/stand_map.plist"), maps));
    ASSERT_TRUE(engine::writePlistAtomic(dir.file("res/plist/each_lv_task.plist"), tasks));
    options = " --resources " + dir.file("res");
  }
};

TEST_F(LostLevel, FiveMoreStepsThenTheFailurePanelWhoseRetryCostsStamina) {
  const std::string offerPicture = Picture("lobby_tip_5step.png"), failPicture = Picture("lobby_fail.png");
  std::filesystem::remove(offerPicture);
  std::filesystem::remove(failPicture);
  enterLevelOne();
  script += "autoplay\n";
  wait(0.5);
  script += "screenshot " + offerPicture + "\n";
  const json offer = look();
  EXPECT_EQ(PlayScene(offer).value("state", ""), "offer");
  EXPECT_EQ(Steps(offer), 0);
  const json tip = Only(offer, "CTip");
  ASSERT_TRUE(tip.is_object());
  EXPECT_TRUE(Contains(ShownTexts(tip), "(10)"));
  EXPECT_EQ(StoredPower(), "25");

  // Bought: the host takes 10 gems and the level goes on with 5 steps.
  ASSERT_TRUE(tapButtonOf("CTip", 2, 1));
  const json bought = look();
  EXPECT_NE(last.log.find("BuyGoodsGemOrGold buy_5_step for 10 in gems: bought"), std::string::npos) << last.log;
  EXPECT_TRUE(Nodes(bought, "CTip").empty());
  EXPECT_EQ(PlayScene(bought).value("state", ""), "playing");
  EXPECT_EQ(Steps(bought), 5);

  // Those run out too: the level fails without a second offer.
  script += "autoplay\n";
  wait(1);
  script += "screenshot " + failPicture + "\n";
  const json lost = look();
  EXPECT_NE(last.log.find("autoplay: lost after"), std::string::npos) << last.log;
  EXPECT_EQ(PlayScene(lost).value("state", ""), "lost");
  EXPECT_TRUE(Nodes(lost, "CTip").empty());
  EXPECT_TRUE(Only(lost, "CFinishOneFail").is_object());
  EXPECT_GT(std::filesystem::file_size(offerPicture), 1000u);
  EXPECT_GT(std::filesystem::file_size(failPicture), 1000u);

  // Retry: the entry popup over the board, whose begin takes 5 more stamina and starts again.
  ASSERT_TRUE(tap("MenuItemSprite", 2, 0.6, "CFinishOneFail"));
  const json entry = look();
  EXPECT_TRUE(Nodes(entry, "CFinishOneFail").empty());
  EXPECT_TRUE(Contains(ShownTexts(Only(entry, "CEntry")), "-5"));
  ASSERT_TRUE(tapControl(2, 1));
  const json again = look();
  const json scene = PlayScene(again);
  EXPECT_EQ(scene.value("state", ""), "playing");
  EXPECT_TRUE(scene["popups"].empty());
  EXPECT_EQ(Steps(again), 2);
  EXPECT_EQ(StoredPower(), "20");
}

TEST_F(LevelFlow, AToolBoughtFromTheTipCountsOnItsButton) {
  const std::string exchangePicture = Picture("lobby_tip_exchange.png");
  std::filesystem::remove(exchangePicture);
  enterLevelOne();
  wait(4);
  // No hammer held: its button opens the exchange, one unit for 4 gems.
  ASSERT_TRUE(tap("ControlButton", 3, 0.5, "CSingleUI"));
  const json one = look();
  const json tip = Only(one, "CTip");
  ASSERT_TRUE(tip.is_object());
  EXPECT_TRUE(Contains(ShownTexts(tip), "Hammer"));
  EXPECT_TRUE(Contains(ShownTexts(tip), "1"));
  EXPECT_TRUE(Contains(ShownTexts(tip), "4"));
  ASSERT_TRUE(tap("MenuItemSprite", 10, 0.2, "CTip"));  // plus
  ASSERT_TRUE(tap("MenuItemSprite", 10, 0.2, "CTip"));
  script += "screenshot " + exchangePicture + "\n";
  const json three = look();
  EXPECT_TRUE(Contains(ShownTexts(Only(three, "CTip")), "3"));
  EXPECT_TRUE(Contains(ShownTexts(Only(three, "CTip")), "12"));
  EXPECT_GT(std::filesystem::file_size(exchangePicture), 1000u);

  ASSERT_TRUE(tapButtonOf("CTip", 3, 1));  // buy
  const json bought = look();
  EXPECT_NE(last.log.find("BuyGoodsGemOrGold buy_hm for 12 in gems: bought"), std::string::npos) << last.log;
  EXPECT_TRUE(Nodes(bought, "CTip").empty());
  const json display = Only(bought, "CSingleUI");
  EXPECT_EQ(display["tools"], json::array({0, 3, 0}));
  const json* hammer = FindShown(display, "ControlButton", 3);
  ASSERT_NE(hammer, nullptr);
  EXPECT_TRUE(Contains(ShownTexts(*hammer), "3"));
}

}  // namespace
