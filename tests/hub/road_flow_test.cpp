// The hub with its real screens, played headless through the runner with the desktop host: the
// level road from the main interface, a level's entry popup and the stamina it costs, the
// stamina panel, the settings kept across a restart, and a treasure box's lucky wheel drawn
// with the desktop host's prizes. Each step taps what the last dump showed (PlayerWalk). The
// pictures docs/screens/main_interface.png and hub_road.png come from here (written to the
// build folder).
#include <regex>

#include "ProgramRun.h"
#include "engine/data/Plist.h"

namespace {

using hub_testing::Contains;
using hub_testing::FindShown;
using hub_testing::HasFrame;
using hub_testing::Nodes;
using hub_testing::PlayerWalk;
using hub_testing::ShownTexts;
using nlohmann::json;
using testing_support::readText;
using testing_support::writeText;

// The main interface's buttons.
constexpr int kLevels = 1017, kMatches = 1016, kSettings = 1005;

class RoadFlow : public PlayerWalk {
 protected:
  // A returning player: the host holds `progress` for them (the progress string, as the game
  // saves it) and the game's stored settings hold `settings`.
  void preparePlayer(const std::string& progress, const std::map<std::string, std::string>& settings = {}) {
    const std::string profile = readText(dir.file("start/desktop_host/profile.properties"));
    std::smatch id;
    ASSERT_TRUE(std::regex_search(profile, id, std::regex("player_id=(\\d+)"))) << profile;
    writeText(dir.file("start/desktop_host/progress.properties"), id[1].str() + "=" + progress + "\n");
    engine::Value stored;
    ASSERT_TRUE(engine::readPlist(dir.file("start/settings.plist"), stored));
    for (const auto& [key, value] : settings) stored.set(key, value);
    ASSERT_TRUE(engine::writePlistAtomic(dir.file("start/settings.plist"), stored));
  }
  // Up to the level road.
  void openRoad() {
    wait(3);
    ASSERT_TRUE(tap("MenuItemSprite", kLevels, 1.5));
  }
  // The one node of class `cls` in a dump (null json, and a failure, when there is not one).
  static json Only(const json& d, const char* cls) {
    const std::vector<json> found = Nodes(d, cls);
    EXPECT_EQ(found.size(), 1u) << cls;
    return found.size() == 1 ? found[0] : json();
  }
  // The stamina the road shows: its first label of its own (the levels' numbers are in its
  // table's cells).
  static std::string RoadStamina(const json& road) {
    for (const json& c : road.value("children", json::array()))
      if (c.value("class", "") == "Label") return c.value("text", "");
    return "";
  }
};

TEST_F(RoadFlow, TheRoadOpensOnLevelOneWhoseEntryPopupTakesFiveStamina) {
  openRoad();
  const json road = look();
  const json shownRoad = Only(road, "CSliderRoad");
  ASSERT_TRUE(shownRoad.is_object());
  EXPECT_TRUE(HasFrame(shownRoad, "portrait_bg_1.png"));  // the player stands at level 1
  EXPECT_EQ(RoadStamina(shownRoad), "30");
  EXPECT_NE(FindShown(shownRoad, "MenuItemSprite", 1), nullptr);
  EXPECT_TRUE(HasFrame(shownRoad, "slider_bt_blue.png"));

  ASSERT_TRUE(tap("MenuItemSprite", 1, 0.6, "CSliderRoad"));
  const json entry = look();
  const json popup = Only(entry, "CEntry");
  ASSERT_TRUE(popup.is_object());
  EXPECT_EQ(Nodes(entry, "MaskLayer").size(), 1u);
  const std::vector<std::string> texts = ShownTexts(popup);
  EXPECT_TRUE(Contains(texts, "Level 1"));
  EXPECT_TRUE(Contains(texts, "-5"));  // a new level

  // Begin: five stamina go at once, while the heart flies to the button.
  ASSERT_TRUE(tapControl(2, 0.3));
  const json paid = look();
  EXPECT_EQ(RoadStamina(Only(paid, "CSliderRoad")), "25");
  EXPECT_TRUE(HasFrame(Only(paid, "CEntry"), "entry_power_red.png"));
}

TEST_F(RoadFlow, BeginWithTooLittleStaminaOpensTheStaminaPanel) {
  // Level 1 passed with three stars and 3 stamina left, 27 points still to recover.
  preparePlayer("{1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,3},{8,1},{9,4}",
                {{"power_remain_time", "8100"}, {"power_close_time", "1767268800"}, {"rt_f_5", "300"}});
  openRoad();
  ASSERT_TRUE(tap("MenuItemSprite", 2, 0.6, "CSliderRoad"));  // level 2 is new: 5 stamina
  ASSERT_TRUE(tapControl(2, 0.6));
  const json d = look();
  const json panel = Only(d, "CPower");
  ASSERT_TRUE(panel.is_object());
  EXPECT_TRUE(Contains(ShownTexts(panel), "3/30"));
  EXPECT_EQ(Nodes(d, "CEntry").size(), 1u);  // the entry popup waits under it
  EXPECT_EQ(Nodes(d, "MaskLayer").size(), 1u);
  EXPECT_EQ(RoadStamina(Only(d, "CSliderRoad")), "3");

  // Its close button goes back to the entry popup.
  ASSERT_TRUE(tap("MenuItemSprite", 1, 0.5, "CPower"));
  const json closed = look();
  EXPECT_TRUE(Nodes(closed, "CPower").empty());
  EXPECT_EQ(Nodes(closed, "CEntry").size(), 1u);
}

TEST_F(RoadFlow, SettingsChangedStayChangedAfterARestart) {
  wait(3);
  // The match button's box reaches over the settings button's middle.
  ASSERT_TRUE(tapClearOf("MenuItemSprite", kSettings, "MenuItemSprite", kMatches, 1));
  const json open = look();
  const json panel = Only(open, "CSettings");
  ASSERT_TRUE(panel.is_object());
  for (int tag : {2, 4, 6}) {
    const json* sw = FindShown(panel, "ControlSwitch", tag);
    ASSERT_NE(sw, nullptr) << tag;
    EXPECT_TRUE((*sw)["on"].get<bool>()) << tag;
  }
  ASSERT_TRUE(tap("ControlSwitch", 2, 0.3));  // music off
  ASSERT_TRUE(tap("ControlSwitch", 6, 0.3));  // vibration off
  ASSERT_TRUE(tap("MenuItemSprite", 1, 0.5, "CSettings"));
  const json closed = look();
  EXPECT_TRUE(Nodes(closed, "CSettings").empty());
  engine::Value stored;
  ASSERT_TRUE(engine::readPlist(runFile("settings.plist"), stored));
  // Stored as "closed".
  EXPECT_EQ(stored["bMusicSettings"].asString(), "1");
  EXPECT_EQ(stored["bVibrateSettings"].asString(), "1");

  // A new start on the same folder shows them as they were left.
  const std::string again = "wait 3\n";
  last = run(again + "dump " + dir.file("before.json") + "\nquit\n", {}, "run");
  ASSERT_EQ(last.exitCode, 0) << last.log;
  const json before = dump("before.json");
  const json* settingsBt = FindShown(before["scene"], "MenuItemSprite", kSettings);
  const json* matchBt = FindShown(before["scene"], "MenuItemSprite", kMatches);
  ASSERT_TRUE(settingsBt && matchBt);
  last = run(again + hub_testing::TapClearOf(*settingsBt, *matchBt) + "wait 1\ndump " + dir.file("restart.json") +
                 "\nquit\n",
             {}, "run");
  ASSERT_EQ(last.exitCode, 0) << last.log;
  const json restarted = dump("restart.json");
  const json restartedPanel = Only(restarted, "CSettings");
  ASSERT_TRUE(restartedPanel.is_object());
  const std::map<int, bool> expected = {{2, false}, {4, true}, {6, false}};
  for (const auto& [tag, on] : expected) {
    const json* sw = FindShown(restartedPanel, "ControlSwitch", tag);
    ASSERT_NE(sw, nullptr) << tag;
    EXPECT_EQ((*sw)["on"].get<bool>(), on) << tag;
  }
}

TEST_F(RoadFlow, ATreasureBoxOpensTheWheelWhoseDrawIsGranted) {
  preparePlayer("{1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,30},{8,1},{9,4}");
  openRoad();
  ASSERT_TRUE(tap("MenuItemSprite", 10001, 1, "CSliderRoad"));  // level 1's box
  const json wheel = look();
  const json shown = Only(wheel, "CTurntable");
  ASSERT_TRUE(shown.is_object());
  // The desktop host's prizes for box 1 on the player's VIP level 1.
  for (const char* amount : {"1000", "10", "2000", "4", "4000", "20", "2"})
    EXPECT_TRUE(Contains(ShownTexts(shown), amount)) << amount;

  ASSERT_TRUE(tap("MenuItemSprite", 8, 12, "CTurntable"));  // the spin, the prize, the close
  const json after = look();
  std::smatch drawn;
  ASSERT_TRUE(std::regex_search(last.log, drawn, std::regex("wheel of box 1 drew sector \\d: (\\d+) (gold|gems)")))
      << last.log;
  const int amount = std::stoi(drawn[1].str());
  const bool gold = drawn[2].str() == "gold";
  EXPECT_TRUE(Nodes(after, "CTurntable").empty());
  const std::vector<std::string> top = ShownTexts(Only(after, "CMainInterface"));
  EXPECT_TRUE(Contains(top, std::to_string(gold ? 20000 + amount : 20000))) << drawn[0];
  EXPECT_TRUE(Contains(top, std::to_string(gold ? 60 : 60 + amount))) << drawn[0];
  engine::Value stored;
  ASSERT_TRUE(engine::readPlist(runFile("settings.plist"), stored));
  EXPECT_EQ(stored["treasure_box_id"].asString(), "1");
}

TEST_F(RoadFlow, PicturesOfTheMainInterfaceAndTheRoad) {
  preparePlayer("{1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,21},{8,6},{9,434243}",
                {{"power_remain_time", "2700"}, {"power_close_time", "1767268800"}, {"rt_f_5", "300"}});
  const std::string main = std::string(M3_BINARY_DIR) + "/main_interface.png";
  const std::string road = std::string(M3_BINARY_DIR) + "/hub_road.png";
  std::filesystem::remove(main);
  std::filesystem::remove(road);
  wait(3);
  script += "screenshot " + main + "\n";
  ASSERT_TRUE(tap("MenuItemSprite", kLevels, 2));
  script += "screenshot " + road + "\n";
  const json d = look();
  EXPECT_EQ(RoadStamina(Only(d, "CSliderRoad")), "21");
  EXPECT_GT(std::filesystem::file_size(main), 1000u);
  EXPECT_GT(std::filesystem::file_size(road), 1000u);
}

}  // namespace
