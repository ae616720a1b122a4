// A match played for real: the game headless with the desktop host, a scripted game server on
// loopback, from the room and the sign-up into the play scene, its display, a move reported to
// the server, a tool move, the last step with the end of the run and its panel, and the clock.
//
// The board of the fixture has four colours, no spawns and no obstacles, and three moves on its
// top row: (8,2) with (7,2), (8,5) with (7,5), (8,8) with (7,8), each lining up three.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mscreens/MatchFlow.h"

namespace {

using namespace mscreens_testing;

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
std::string SignUpReply(int steps, long long seconds, const std::string& board = Board(), int bought = 2) {
  return "send u8:143 i32:0 i32:1 i32:" + std::to_string(steps) + " i32:0 i32:0 i32:5 i32:" + std::to_string(bought) +
         " i64:7000 i64:" +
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
  // `afterEntry` are the server's steps after the top-ten request; `settle` the script's wait
  // once the match layer shows.
  RunResult EnterMatch(const std::string& signUpReply, const std::string& afterEntry = "", int challenges = 2,
                       const std::string& settle = "wait 3\n") {
    RunResult signUp = ReachSignUpDialog(flow, hostRan);
    if (!hostRan) return signUp;
    const json* dialog = FindIn(signUp.dump, "CSignUp");
    EXPECT_NE(dialog, nullptr) << signUp.log;
    if (!dialog) return signUp;
    for (int i = 1; i < challenges; ++i) flow.Tap(Find(*dialog, "MenuItemSprite", 4));  // plus
    flow.Tap(Find(*dialog, "MenuItemSprite", 0));
    flow.Script("waitfor CAdMode\n" + settle);
    flow.Server("expect u8:143 i32:* i32:" + std::to_string(challenges) + "\n" + signUpReply + "expect u8:147 i32:2\n" +
                afterEntry);
    RunResult entered = flow.Run("entered");
    EXPECT_EQ(entered.gameExit, 0) << entered.log;
    return entered;
  }
  // The only step of a one-step run on the entered board, and the server's reply in `rank`.
  void PlayTheLastStep(const RunResult& entered, int rank, const std::string& more = "") {
    Drag(entered.dump, 74, 65);
    flow.Server("expect u8:145 i32:* i32:2 bool:1 i32:30 i32:30 i32:0 i32:0\n"
                "send u8:145 i32:0 i32:1 bool:1 i32:30 i32:30 i32:" + std::to_string(rank) + " i32:0\n" + more);
  }
  // The first move, after whose report the server sends the time left; the top ten after it marks
  // the frame it came in.
  RunResult MoveThenServerTime(const RunResult& entered, int seconds) {
    Drag(entered.dump, 74, 65);
    flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:30 i32:9 i32:0\n"
                "send u8:155 i32:" + std::to_string(seconds) + "\nsend u8:147 i32:1 i32:0 i32:900 str:Ann\n");
    flow.Script("waitfor CRankTenTop\n");
    return flow.Run("timed");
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
  const RunResult r = EnterMatch(SignUpReply(10, 300), "", 2, "");
  if (!hostRan) GTEST_SKIP() << "no desktop host in this build";
  ASSERT_EQ(r.serverExit, 0) << r.report;
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  EXPECT_EQ(TextOf(r.dump, "step"), "10");
  EXPECT_EQ(TextOf(r.dump, "score"), "0");
  EXPECT_EQ(TextOf(r.dump, "rank"), "5");
  EXPECT_EQ(TextOf(r.dump, "clock"), "00:05:00");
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
  // The run is over in rank 7: the panel opens at once, in the mode of a challenge left.
  PlayTheLastStep(r, 7);
  flow.Script("waitfor CFinishGame\nwait 1\n");
  const RunResult over = flow.Run("over");
  EXPECT_EQ(over.serverExit, 0) << over.report;
  EXPECT_NE(FindIn(over.dump, "CFinishGame"), nullptr) << over.log;
  EXPECT_EQ(TextOf(over.dump, "step"), "0");
}

TEST_F(MatchLayerFlow, TheServersTimeRestartsTheClockAndItsEndSendsNothing) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  // After a move the server gives 5 seconds.
  const RunResult timed = MoveThenServerTime(r, 5);
  // It came during the move's last seconds, so it may have ticked once or twice since.
  EXPECT_EQ(TextOf(timed.dump, "clock").substr(0, 7), "00:00:0") << TextOf(timed.dump, "clock");
  flow.Script("wait 7\n");
  const RunResult late = flow.Run("time-over");
  EXPECT_EQ(late.serverExit, 0) << late.report;
  EXPECT_EQ(TextOf(late.dump, "clock"), "00:00:00");
  const json* prompt = FindIn(late.dump, "CPrompt");
  ASSERT_NE(prompt, nullptr) << late.log;
  EXPECT_TRUE(HasText(prompt, "Time is up! The match is over.")) << testing::PrintToString(TextsOf(prompt));
  // Nothing was reported after the move (the server has no more steps; the report would show in the log).
  EXPECT_EQ(late.log.find("CAdMode: report 0 30 60"), std::string::npos) << late.log;
}

TEST_F(MatchLayerFlow, AMatchWithoutATimeLimitHasNoClockUntilTheServerGivesOne) {
  ENTER_MATCH(r, SignUpReply(10, -1));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  EXPECT_EQ(TextOf(r.dump, "clock"), "<none>");
  const RunResult timed = MoveThenServerTime(r, 10);
  EXPECT_EQ(timed.serverExit, 0) << timed.report;
  const std::string clock = TextOf(timed.dump, "clock");
  // It may have ticked once or twice since it came.
  EXPECT_TRUE(clock == "00:00:10" || clock == "00:00:09" || clock == "00:00:08") << clock;
}

// The second mascot's tracks as the dump shows them.
std::vector<std::string> Tracks(const json& node) {
  std::vector<std::string> out;
  if (node.contains("tracks"))
    for (const json& t : node["tracks"]) out.push_back(t.value("animation", ""));
  if (node.contains("children"))
    for (const json& c : node["children"])
      for (const std::string& t : Tracks(c)) out.push_back(t);
  return out;
}

TEST_F(MatchLayerFlow, ARunOverInSecondPlacePlaysTheWinnerBeforeThePanel) {
  const RunResult r = EnterMatch(SignUpReply(1, 300, Board(), 1), "", 1);
  if (!hostRan) GTEST_SKIP() << "no desktop host in this build";
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  // A top ten right after the reply marks the frame the reply was handled in.
  PlayTheLastStep(r, 2, "send u8:147 i32:1 i32:0 i32:900 str:Ann\n");
  flow.Script("waitfor CRankTenTop\n");
  const RunResult won = flow.Run("won");
  EXPECT_EQ(won.serverExit, 0) << won.report;
  const std::vector<std::string> tracks = Tracks(won.dump["scene"]);
  EXPECT_NE(std::find(tracks.begin(), tracks.end(), "win03"), tracks.end()) << testing::PrintToString(tracks);
  EXPECT_EQ(FindIn(won.dump, "CFinishGame"), nullptr) << "the panel waits for the mascot";
  // The mascot's animation runs in game time (a wait for the panel would hold it).
  flow.Script("wait 8\n");
  // Touches on the board send nothing more.
  Drag(r.dump, 77, 68);
  const RunResult panel = flow.Run("won-panel");
  EXPECT_EQ(panel.serverExit, 0) << panel.report;
  const json* shown = FindIn(panel.dump, "CFinishGame");
  ASSERT_NE(shown, nullptr) << panel.log;
  EXPECT_NE(panel.log.find("PlayGame::AddFinishGame(1)"), std::string::npos);
}

TEST_F(MatchLayerFlow, RankChangesShowAtTheNextRankCheck) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  Drag(r.dump, 74, 65);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:30 i32:9 i32:0\n"
              "send u8:145 i32:0 i32:1 bool:0 i32:30 i32:30 i32:3 i32:9\n");
  // The checks run every 30 s from the layer's start: the first sees 5 -> 3.
  flow.Script("wait 26\n");
  Drag(r.dump, 77, 68);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:60 i32:8 i32:0\n"
              "send u8:145 i32:0 i32:1 bool:0 i32:60 i32:60 i32:6 i32:8\n");
  flow.Script("wait 60\n");
  const RunResult ranks = flow.Run("ranks");
  EXPECT_EQ(ranks.serverExit, 0) << ranks.report;
  const std::string& log = ranks.log;
  const size_t up = log.find("PlayGame::AddRankUp(0, 3, -2)");
  const size_t down = log.find("PlayGame::AddRankUp(1, 6, -3)");
  ASSERT_NE(up, std::string::npos) << log;
  ASSERT_NE(down, std::string::npos) << log;
  EXPECT_LT(up, down);
  EXPECT_EQ(log.find("PlayGame::AddRankUp", down + 1), std::string::npos) << "an unchanged check opens nothing";
  EXPECT_EQ(TextOf(ranks.dump, "rank"), "6");
}

TEST_F(MatchLayerFlow, ABroadcastScrollsAcrossTheTopAndASecondMeanwhileIsLost) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  // The top ten comes in the same breath: the board's arrival marks the frame the banner starts.
  flow.Server("send u8:147 i32:1 i32:0 i32:900 str:Ann\nsend u8:149 str:abc\nsend u8:149 str:second\n");
  flow.Script("waitfor CRankTenTop\n");
  const RunResult shown = flow.Run("banner");
  EXPECT_EQ(TextOf(shown.dump, "banner"), "abc");
  flow.Script("wait 5\n");
  const RunResult gone = flow.Run("banner-gone");
  EXPECT_EQ(TextOf(gone.dump, "banner"), "<none>") << "gone after (540 + w) / 3 frames, and nothing after it";
}

TEST_F(MatchLayerFlow, TheTopTenOpensByItselfAndClosesInTwoSteps) {
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  flow.Server("send u8:147 i32:2 i32:0 i32:900 str:Ann i32:0 i32:30 str:Bo\n");
  flow.Script("waitfor CRankTenTop\nwait 1\n");
  const RunResult open = flow.Run("top-ten");
  const json* board = FindIn(open.dump, "CRankTenTop");
  ASSERT_NE(board, nullptr) << open.log;
  EXPECT_TRUE(HasText(board, "Ann")) << testing::PrintToString(TextsOf(board));
  EXPECT_EQ(Find(*board, "MenuItemSprite", 2), nullptr) << "the first board has no share button";
  EXPECT_EQ(TextOf(open.dump, "champion_score"), "900") << "the champion's bar follows the first row";
  flow.Tap(Find(*board, "MenuItemSprite", 1));
  flow.Script("wait 1\n");
  const RunResult closed = flow.Run("top-ten-closed");
  EXPECT_EQ(FindIn(closed.dump, "CRankTenTop"), nullptr);
  EXPECT_EQ(FindIn(closed.dump, "MaskLayer"), nullptr);
}

// The login reply again, after a reconnect: the server kept `steps` and `total`.
std::string ReconnectLogin(int steps, int total) {
  std::string login = kLoginReply;
  const std::string kept = " bool:0 i32:25 i32:0 ";
  login.replace(login.find(kept), kept.size(),
                " bool:0 i32:" + std::to_string(steps) + " i32:" + std::to_string(total) + " ");
  return login;
}

class MatchReconnect : public MatchLayerFlow, public ::testing::WithParamInterface<int> {};

// Two moves are reported, then the connection goes; the retry's login reply keeps 9 steps and
// the total of the server's count.
TEST_P(MatchReconnect, ALowerServerTotalRollsTheBoardBackToWhatFollowedIt) {
  const int serverTotal = GetParam();
  ENTER_MATCH(r, SignUpReply(10, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  Drag(r.dump, 74, 65);
  Drag(r.dump, 77, 68);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:30 i32:9 i32:0\n"
              "expect u8:145 i32:* i32:2 bool:0 i32:30 i32:60 i32:8 i32:0\n"
              "drop\n");
  // The game finds the connection lost after the transport's silence time-out (wall clock).
  flow.Script("waitfor CPrompt 60\nwait 1\n");
  const RunResult lost = flow.Run("lost");
  const json* prompt = FindIn(lost.dump, "CPrompt");
  ASSERT_NE(prompt, nullptr) << lost.log;
  flow.Tap(Find(*prompt, "MenuItemSprite", 12));
  // The top ten after the login reply marks the frame the reply has been handled in.
  // The game finds the loss after the transport's time-out, some seconds after the drop: the
  // server waits for that before it takes the new connection.
  flow.Server("wait 4000\naccept\nexpect u8:136 i32:* str:* str:*\n" + ReconnectLogin(9, serverTotal) +
              "send u8:147 i32:1 i32:0 i32:900 str:Ann\n");
  if (serverTotal < 60) {
    flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:60 i32:8 i32:0\n");
  } else {
    // Nothing is rolled back and nothing is sent.
    flow.Server("expect u8:*\n");
  }
  flow.Script("waitfor CRankTenTop\nwait 0.5\n");
  const RunResult back = flow.Run("back");
  if (serverTotal < 60) {
    EXPECT_EQ(back.serverExit, 0) << back.report;
    EXPECT_TRUE(HasText(FindIn(back.dump, "Loading"), "Syncing with the server..."));
  } else {
    EXPECT_NE(back.serverExit, 0) << "a message came: " << back.report;
    EXPECT_FALSE(HasText(FindIn(back.dump, "Loading"), "Syncing with the server..."));
  }
  // The board and the display after move 2 either way.
  EXPECT_EQ(TextOf(back.dump, "score"), "60");
  EXPECT_EQ(TextOf(back.dump, "step"), "8");
}

INSTANTIATE_TEST_SUITE_P(ServerTotals, MatchReconnect, ::testing::Values(30, 60));

TEST_F(MatchLayerFlow, ARunOverWithAChallengeLeftStartsAgainFromThePanel) {
  ENTER_MATCH(r, SignUpReply(1, 300));
  ASSERT_NE(FindIn(r.dump, "CAdMode"), nullptr) << r.log;
  PlayTheLastStep(r, 7);
  flow.Script("waitfor CFinishGame\nwait 1\n");
  const RunResult over = flow.Run("over");
  ASSERT_NE(FindIn(over.dump, "CFinishGame"), nullptr) << over.log;
  // The rank tip comes over the panel: its OK first.
  if (const json* tip = FindIn(over.dump, "CPrompt")) {
    flow.Tap(Find(*tip, "MenuItemSprite", 14));
    flow.Script("wait 1\n");
  }
  const json* panel = FindIn(over.dump, "CFinishGame");
  flow.Tap(Find(*panel, "MenuItemSprite", 0));
  flow.Server("expect u8:159 i32:* i32:2\n"
              "send u8:159 i32:1 i32:15 i32:0 i32:0 i32:8 i32:0 i64:7000 i64:120 i32:1 i32:2 i32:3 i32:4\n");
  flow.Script("waitgone CFinishGame\n");
  const RunResult again = flow.Run("again");
  EXPECT_EQ(again.serverExit, 0) << again.report;
  EXPECT_EQ(TextOf(again.dump, "step"), "15");
  EXPECT_EQ(TextOf(again.dump, "rank"), "8");
  EXPECT_EQ(TextOf(again.dump, "score"), "0");
  EXPECT_EQ(TextOf(again.dump, "clock"), "00:02:00");
  // The board begins again from the same record; its first move counts from 15.
  flow.Script("wait 2\n");
  Drag(r.dump, 74, 65);
  flow.Server("expect u8:145 i32:* i32:2 bool:0 i32:30 i32:30 i32:14 i32:0\n");
  const RunResult next = flow.Run("again-moved");
  EXPECT_EQ(next.serverExit, 0) << next.report;
  EXPECT_EQ(TextOf(next.dump, "step"), "14");
}

}  // namespace
