// A match played for real: the game headless with the desktop host, a scripted game server on
// loopback, from the room and the sign-up into the play scene, its display, a move reported to
// the server, a tool move, the last step with the end of the run and its panel, and the clock.
//
// The board of the fixture has four colours, no spawns and no obstacles, and three moves on its
// top row: (8,2) with (7,2), (8,5) with (7,5), (8,8) with (7,8), each lining up three.
#include <gtest/gtest.h>

#include <string>

#include "mscreens/MatchFlow.h"

namespace {

using namespace mscreens_testing;

// The login reply of kind 3; its first match text ("Spring Cup") heads the zone title.
const char* kLoginReply =
    "send u8:136 i32:1 i32:2 i64:3 i64:4 i32:5 i32:3 i32:7 i32:8"
    " i32:9 i32:5 i32:1 i32:100 i32:13 i32:2 i32:15 str:\"Gold ticket(red)\" i32:17 i64:600 i32:19 i32:20"
    " bool:0 i32:25 i32:0 i32:24 i32:25 i32:26"
    " str:\"Spring Cup\" str:\"1st: 5000 gold\" str:\"2nd: 2000 gold\" str:\"3rd: 1000 gold\" str:\"4th-10th: 200\""
    " str:\"Play as often as you like; your best score counts.\""
    " i32:3 i32:50 i32:1 i32:10 i32:4 str:t1 str:t2 str:t3\n";

std::string Board(const std::string& more = "") {
  const int top[9] = {1, 1, 2, 4, 4, 1, 3, 3, 4};
  std::string g;
  for (int cell = 0; cell < 81; ++cell) {
    const int r = cell / 9, c = cell % 9;
    const int colour = r < 8 ? (c + 2 * r) % 4 + 1 : top[c];
    g += (cell ? ",{" : "{") + std::to_string(cell) + "," + std::to_string(colour) + "}";
  }
  return "board step=10 mode=1 dw_sum=4 g_map=" + g + more;
}

// The sign-up reply: 10 steps, score 0, rank 5, 2 bought, the time, keys 1 to 4, zone 2.
std::string SignUpReply(int steps, long long seconds, const std::string& board = Board()) {
  return "send u8:143 i32:0 i32:1 i32:" + std::to_string(steps) + " i32:0 i32:0 i32:5 i32:2 i64:7000 i64:" +
         std::to_string(seconds) + " i32:1 i32:2 i32:3 i32:4 i32:2 " + board + "\n";
}

// A node of a class whose label (or a descendant's) shows `name` as its name.
const json* Named(const json& node, const std::string& name) {
  if (node.value("name", "") == name && node.value("shown", false)) return &node;
  if (node.contains("children"))
    for (const json& c : node["children"])
      if (const json* f = Named(c, name)) return f;
  return nullptr;
}
std::string TextOf(const json& dump, const std::string& name) {
  const json* n = dump.contains("scene") ? Named(dump["scene"], name) : nullptr;
  return n && n->contains("text") ? (*n)["text"].get<std::string>() : "<none>";
}
const json* Piece(const json& node, int cell) {
  if (node.value("class", "") == "ElimentSprite" && node.value("cell", -1) == cell) return &node;
  if (node.contains("children"))
    for (const json& c : node["children"])
      if (const json* f = Piece(c, cell)) return f;
  return nullptr;
}
std::string Centre(const json* node) {
  const json& box = (*node)["box"];
  return std::to_string(box[0].get<double>() + box[2].get<double>() / 2) + " " +
         std::to_string(box[1].get<double>() + box[3].get<double>() / 2);
}

class MatchLayerFlow : public ::testing::Test {
 protected:
  // The flow into the play scene with a sign-up reply; the board has grown in and is still.
  RunResult EnterMatch(const std::string& signUpReply, const std::string& afterEntry = "") {
    flow.Script("wait 4\n");
    RunResult hub = flow.Run("hub");
    EXPECT_EQ(hub.gameExit, 0) << hub.log;
    hostRan = hub.log.find("the game runs without a host") == std::string::npos;
    if (!hostRan) return hub;
    flow.Tap(FindIn(hub.dump, "MenuItemSprite", 1016));
    flow.Script("wait 2\n");
    RunResult rooms = flow.Run("rooms");
    const json* list = FindIn(rooms.dump, "CMatch");
    EXPECT_NE(list, nullptr);
    if (!list) return rooms;
    flow.Tap(Find(*list, "MenuItemSprite", 1));
    flow.Script("waitfor CSignUp\nwait 1\n");
    flow.Server(std::string("accept\nexpect u8:136 i32:* str:* str:*\n") + kLoginReply);
    RunResult signUp = flow.Run("signup");
    const json* dialog = FindIn(signUp.dump, "CSignUp");
    EXPECT_NE(dialog, nullptr) << signUp.log;
    if (!dialog) return signUp;
    flow.Tap(Find(*dialog, "MenuItemSprite", 4));  // plus: 2 challenges
    flow.Tap(Find(*dialog, "MenuItemSprite", 0));
    flow.Script("waitfor CAdMode\nwait 3\n");
    flow.Server("expect u8:143 i32:* i32:2\n" + signUpReply + "expect u8:147 i32:2\n" + afterEntry);
    RunResult entered = flow.Run("entered");
    EXPECT_EQ(entered.gameExit, 0) << entered.log;
    return entered;
  }
  // A drag between two cells of the board as the last dump shows it.
  void Drag(const json& dump, int from, int to) {
    const json* a = Piece(dump["scene"], from);
    const json* b = Piece(dump["scene"], to);
    ASSERT_TRUE(a && b) << "no pieces at " << from << ", " << to;
    flow.Script("drag " + Centre(a) + " " + Centre(b) + " 0.2\nwait 3\n");
  }

  testing_support::TempDir dir;
  MatchFlowRun flow{dir};
  bool hostRan = true;
};

#define ENTER_MATCH(r, reply)                     \
  const RunResult r = EnterMatch(reply);          \
  if (!hostRan) GTEST_SKIP() << "no desktop host in this build"

TEST_F(MatchLayerFlow, EntryAsksForTheTopTenAndShowsTheRecord) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_EQ(r.serverExit, 0) << r.report;
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  EXPECT_EQ(TextOf(r.dump, "step"), "10");
  EXPECT_EQ(TextOf(r.dump, "score"), "0");
  EXPECT_EQ(TextOf(r.dump, "rank"), "5");
  // A few seconds after the clock started at 300.
  EXPECT_EQ(TextOf(r.dump, "clock").substr(0, 7), "00:04:5");
  EXPECT_EQ(TextOf(r.dump, "zone"), "Spring Cup - Zone 3");
}

TEST_F(MatchLayerFlow, AMoveIsReportedOnceAndABouncedSwapSendsNothing) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  // (0,0) with (0,1) lines nothing up: it bounces and is not reported.
  Drag(r.dump, 0, 1);
  Drag(r.dump, 74, 65);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:30 i32:9 i32:0\n");
  const RunResult moved = flow.Run("moved");
  EXPECT_EQ(moved.serverExit, 0) << moved.report;
  EXPECT_EQ(TextOf(moved.dump, "step"), "9");
  EXPECT_EQ(TextOf(moved.dump, "score"), "30");
}

TEST_F(MatchLayerFlow, TheHammerIsAToolMoveAndTheNextMoveIsNot) {
  ENTER_MATCH(r, SignUpReply(10, 300, Board(" tool={2,1}")));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  const json* hammer = FindIn(r.dump, "ControlButton", 7);
  ASSERT_NE(hammer, nullptr) << "the hammer's button";
  flow.Tap(hammer);
  flow.Script("tap " + Centre(Piece(r.dump["scene"], 77)) + "\nwait 3\n");
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:10 i32:10 i32:10 i32:1\n");
  const RunResult hit = flow.Run("hammer");
  EXPECT_EQ(hit.serverExit, 0) << hit.report;
  EXPECT_EQ(TextOf(hit.dump, "step"), "10");
  Drag(r.dump, 74, 65);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:40 i32:9 i32:0\n");
  const RunResult moved = flow.Run("after-hammer");
  EXPECT_EQ(moved.serverExit, 0) << moved.report;
}

TEST_F(MatchLayerFlow, TheLastStepEndsTheRunAndTheReplyOpensThePanel) {
  ENTER_MATCH(r, SignUpReply(1, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  Drag(r.dump, 74, 65);
  // The run is over in rank 7: the panel opens at once, in the mode of a challenge left.
  flow.Server("expect u8:145 i32:* i32:2 bool:1 i32:30 i32:30 i32:0 i32:0\n"
              "send u8:145 i32:0 i32:1 bool:1 i32:30 i32:30 i32:7 i32:0\n");
  flow.Script("waitfor CFinishGame\nwait 1\n");
  const RunResult over = flow.Run("over");
  EXPECT_EQ(over.serverExit, 0) << over.report;
  EXPECT_NE(FindIn(over.dump, "CFinishGame"), nullptr) << over.log;
  EXPECT_EQ(TextOf(over.dump, "step"), "0");
}

TEST_F(MatchLayerFlow, TheServersTimeRestartsTheClockAndItsEndSendsNothing) {
  // The server's time message replaces the running clock; at 00:00:00 the match ends by time.
  const RunResult r = EnterMatch(SignUpReply(10, 300), "send u8:155 i32:5\n");
  if (!hostRan) GTEST_SKIP() << "no desktop host in this build";
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  // The clock showed 5 about three seconds ago; no report follows its end.
  flow.Script("wait 4\n");
  const RunResult late = flow.Run("time-over");
  EXPECT_EQ(late.serverExit, 0) << late.report;
  EXPECT_EQ(TextOf(late.dump, "clock"), "00:00:00");
  const json* prompt = FindIn(late.dump, "CPrompt");
  ASSERT_NE(prompt, nullptr) << late.log;
  EXPECT_TRUE(HasText(prompt, "Time is up! The match is over.")) << testing::PrintToString(TextsOf(prompt));
}

}  // namespace
