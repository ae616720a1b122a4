// The real program, headless, with the desktop host, driven by the automation runner and read
// through its scene dump: the start, the configuration, the back key and the way out.
#include <set>

#include "ConfigServer.h"
#include "ProgramRun.h"
#include "engine/data/Plist.h"

namespace {

using hub_testing::ConfigPlist;
using hub_testing::ConfigServer;
using hub_testing::FindAll;
using hub_testing::GameRun;
using hub_testing::HasFrame;
using hub_testing::Nodes;
using hub_testing::ProgramTest;
using nlohmann::json;
using testing_support::readText;

constexpr int kEarlyFrames = 32;

TEST_F(ProgramTest, AFreshStartEndsOnTheLeaderboardWithTheConfigurationFetched) {
  ConfigServer server;
  ASSERT_TRUE(server.running());
  server.answer(ConfigServer::configPath("desktop"), 200,
                ConfigPlist("1", "<key>push_message</key><dict><key>a</key><string>Welcome!</string></dict>\n"));
  // A dump after each of the first frames, then one on the hub.
  std::string script;
  for (int f = 1; f <= kEarlyFrames; ++f) script += "wait 1f\ndump " + dir.file("f" + std::to_string(f) + ".json") + "\n";
  script += "wait 3\ndump " + dir.file("hub.json") + "\nquit\n";
  const GameRun r = run(script, {{"download_host", server.host()}});
  REQUIRE_HOST(r);
  ASSERT_EQ(r.exitCode, 0) << r.log;

  // At the start: the login background and the bar at 0 %, then a step of 100/26 % per sheet
  // up to exactly 100, and one tip from the second sheet on.
  const json start = dump("f1.json");
  ASSERT_FALSE(start.is_discarded());
  EXPECT_TRUE(HasFrame(start["scene"], "login_bg.jpg"));
  std::vector<double> steps;
  std::set<std::string> tips;
  for (int f = 1; f <= kEarlyFrames; ++f) {
    const json d = dump("f" + std::to_string(f) + ".json");
    const std::vector<json> bars = Nodes(d, "ProgressTimer");
    if (bars.empty()) break;
    const double p = bars[0]["percentage"];
    if (steps.empty() || steps.back() != p) steps.push_back(p);
    for (const json& label : Nodes(d, "Label")) {
      if (label["z"] == 3 && !label.value("text", "").empty()) tips.insert(label["text"].get<std::string>());
    }
  }
  ASSERT_EQ(steps.size(), 27u);
  for (int n = 0; n <= 26; ++n) EXPECT_NEAR(steps[n], n * 100.0 / 26, 1e-3) << n;
  EXPECT_EQ(steps.back(), 100);
  ASSERT_EQ(tips.size(), 1u);
  const engine::Value texts = [] {
    engine::Value v;
    engine::readPlist(std::string(M3_RESOURCE_DIR) + "/plist/config.plist", v);
    return v;
  }();
  bool oneOfTen = false;
  for (int n = 1; n <= 10; ++n) oneOfTen = oneOfTen || texts["loading_res_tip"]["tip_" + std::to_string(n)].asString() == *tips.begin();
  EXPECT_TRUE(oneOfTen) << *tips.begin();

  // The host was asked in order, and the configuration was fetched.
  const size_t login = Where(r, "GameScene::LaunchGame() - Login");
  const size_t up = Where(r, "GameScene::LoginTimer() - GetUpline");
  const size_t data = Where(r, "GameScene::GetUplineTimer() - GetPlayData");
  ASSERT_NE(login, std::string::npos);
  ASSERT_NE(up, std::string::npos);
  ASSERT_NE(data, std::string::npos);
  EXPECT_LT(login, up);
  EXPECT_LT(up, data);
  EXPECT_NE(Where(r, "DesktopHost: Login as player"), std::string::npos);
  EXPECT_EQ(server.targets(), (std::vector<std::string>{ConfigServer::configPath("desktop"),
                                                        ConfigServer::configPath("desktop")}));
  EXPECT_NE(readText(dir.file("data/res_config.plist")).find("Welcome!"), std::string::npos);
  EXPECT_NE(Where(r, "CDownloadRes::AnalyseDict:s_message[Welcome!]"), std::string::npos);

  // The end: the main interface with the leaderboard, no loading box, no login background.
  const json hub = dump("hub.json");
  EXPECT_EQ(Nodes(hub, "GameScene").size(), 1u);
  EXPECT_EQ(Nodes(hub, "CMainInterface").size(), 1u);
  ASSERT_EQ(Nodes(hub, "CTreasureRank").size(), 1u);
  EXPECT_EQ(Nodes(hub, "ProgressTimer").size(), 0u);
  EXPECT_FALSE(HasFrame(hub["scene"], "login_bg.jpg"));
  const std::vector<json> loading = Nodes(hub, "Loading");
  ASSERT_EQ(loading.size(), 1u);
  EXPECT_FALSE(HasFrame(loading[0], "com_loading_bg.png"));  // no busy box
  EXPECT_TRUE(HasFrame(Nodes(hub, "CTreasureRank")[0], "t_r_champion.png"));  // the host's rows
}

TEST_F(ProgramTest, WithNothingAnsweringForTheConfigurationTheHubStillOpens) {
  const GameRun r = run("wait 3\ndump " + dir.file("hub.json") + "\nquit\n");
  REQUIRE_HOST(r);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const json hub = dump("hub.json");
  EXPECT_EQ(Nodes(hub, "CMainInterface").size(), 1u);
  EXPECT_EQ(Nodes(hub, "CTreasureRank").size(), 1u);
  EXPECT_NE(Where(r, "no configuration; the local copy is used"), std::string::npos);
}

TEST_F(ProgramTest, TheBackKeyAsksAndLeavingEndsTheRunWithTheStaminaClockStored) {
  // "Leave" sits left of the exit prompt's middle.
  const GameRun r = run("wait 3\nkey back\nwait 0.5\ndump " + dir.file("exit.json") + "\ntap 182 403\nwait 1f\nwait 10\n");
  REQUIRE_HOST(r);
  EXPECT_EQ(r.exitCode, 0) << r.log;
  const json exitDump = dump("exit.json");
  const std::vector<json> prompts = Nodes(exitDump, "CPrompt");
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]["z"], 5);
  std::vector<json> items;
  FindAll(prompts[0], "MenuItemSprite", items);
  bool leaveAtTap = false;
  for (const json& item : items) {
    if (item["tag"] != 11) continue;
    const json& b = item["box"];
    leaveAtTap = b[0] <= 182 && 182 <= b[0].get<double>() + b[2].get<double>() && b[1] <= 403 &&
                 403 <= b[1].get<double>() + b[3].get<double>();
  }
  EXPECT_TRUE(leaveAtTap);
  engine::Value settings;
  ASSERT_TRUE(engine::readPlist(dir.file("data/settings.plist"), settings));
  // The headless clock starts at 2026-01-01 12:00:00 UTC and runs with the frames.
  const int closed = settings["power_close_time"].asInt();
  EXPECT_GE(closed, 1767268800 + 3);
  EXPECT_LT(closed, 1767268800 + 10);
  // The progress went to the host when the prompt opened.
  EXPECT_NE(readText(dir.file("data/desktop_host/progress.properties")).find("{7,30}"), std::string::npos);
}

}  // namespace
