// The match screens played for real: the game headless with the desktop host, a scripted game
// server on loopback. From the main interface to the match rooms, a room, the connection and
// the login reply's sign-up dialog; then today's matches, a row's ranking and back, the zone
// details, a refused and an accepted sign-up, and the dialog's close reaching the server.
#include <gtest/gtest.h>

#include "mscreens/MatchRows.h"

#include "data/Records.h"
#include "mscreens/MatchFlow.h"

namespace {

using namespace mscreens_testing;

class MatchFlow : public ::testing::Test {
 protected:
  // The flow up to the sign-up dialog, with its dump.
  RunResult ReachSignUp() { return ReachSignUpDialog(flow, hostRan); }
  const json* SignUpButton(const RunResult& r, int tag) {
    const json* dialog = FindIn(r.dump, "CSignUp");
    return dialog ? Find(*dialog, "MenuItemSprite", tag) : nullptr;
  }

  testing_support::TempDir dir;
  MatchFlowRun flow{dir};
  bool hostRan = true;  // the rooms come from the desktop host, which needs a Java runtime
};

#define REACH_SIGN_UP(r)                                         \
  const RunResult r = ReachSignUp();                             \
  if (!hostRan) GTEST_SKIP() << "no desktop host in this build"

TEST_F(MatchFlow, RoomConnectsAndTheLoginReplyOpensTheSignUpDialog) {
  REACH_SIGN_UP(r);
  ASSERT_EQ(r.serverExit, 0) << r.report;
  EXPECT_NE(r.log.find("CGameServer: connecting to 127.0.0.1:"), std::string::npos) << r.log;
  const json* dialog = FindIn(r.dump, "CSignUp");
  ASSERT_NE(dialog, nullptr) << r.log;
  EXPECT_NE(FindIn(r.dump, "MaskLayer"), nullptr);
  const std::vector<std::string> texts = TextsOf(dialog);
  for (const char* t : {"Entry fee: 100 gold", "Prize settlements: 4", "You can buy 5 challenges", "Spring Cup",
                        "1st: 5000 gold", "4th-10th: 200", "How many challenges?"}) {
    EXPECT_TRUE(HasText(dialog, t)) << t << " in " << testing::PrintToString(texts);
  }
  for (int tag = 0; tag <= 5; ++tag) EXPECT_NE(SignUpButton(r, tag), nullptr) << tag;
}

TEST_F(MatchFlow, TodaysMatchesRowRankingAndBack) {
  REACH_SIGN_UP(signUp);
  ASSERT_NE(FindIn(signUp.dump, "CSignUp"), nullptr);

  flow.Tap(SignUpButton(signUp, 1));
  flow.Script("waitfor CTodayMatchInfo\nwait 1\n");
  flow.Server("expect u8:152 i32:*\nsend u8:152 i32:2 rec:" + RecHex(History(71, "2026-01-01 09:00", 3, true, 40)) +
              " rec:" + RecHex(History(72, "2026", 4, false, 12)) + "\n");
  const RunResult today = flow.Run("today");
  ASSERT_EQ(today.serverExit, 0) << today.report;
  const json* board = FindIn(today.dump, "CTodayMatchInfo");
  ASSERT_NE(board, nullptr) << today.log;
  for (const char* t : {"-01-01 09:00", "Zone 3", "40", "Finished", "Zone 4", "12", "Running", "Time", "Status"}) {
    EXPECT_TRUE(HasText(board, t)) << t << " in " << testing::PrintToString(TextsOf(board));
  }
  EXPECT_FALSE(HasText(board, "2026")) << "a text of four characters shows nothing";
  EXPECT_NE(Find(*board, "MenuItemSprite", 1), nullptr) << "the second row's detail button";
  EXPECT_NE(FindIn(signUp.dump, "CSignUp"), nullptr);

  flow.Tap(Find(*board, "MenuItemSprite", 0));
  flow.Script("waitfor CTodayMatchRank\nwait 1\n");
  flow.Server("expect u8:153 i32:71\nsend u8:153 i32:4 rec:" + RecHex(Detail(1, "Ann", 9100)) + " rec:" +
              RecHex(Detail(2, "Bo", 8800)) + " rec:" + RecHex(Detail(3, "Cy", 7000)) + " rec:" +
              RecHex(Detail(4, "Di", 6500)) + "\n");
  const RunResult rank = flow.Run("rank");
  ASSERT_EQ(rank.serverExit, 0) << rank.report;
  const json* ranking = FindIn(rank.dump, "CTodayMatchRank");
  ASSERT_NE(ranking, nullptr) << rank.log;
  for (const char* t : {"Match Ranking", "Ann", "9100", "Di", "6500", "4"}) {
    EXPECT_TRUE(HasText(ranking, t)) << t << " in " << testing::PrintToString(TextsOf(ranking));
  }
  EXPECT_NE(FindIn(rank.dump, "CTodayMatchInfo"), nullptr) << "today's matches stays under the ranking";

  flow.Tap(Find(*ranking, "MenuItemSprite", 0));
  const RunResult back = flow.Run("rank-closed");
  EXPECT_EQ(FindIn(back.dump, "CTodayMatchRank"), nullptr);
  EXPECT_NE(FindIn(back.dump, "CTodayMatchInfo"), nullptr);
  EXPECT_EQ(FindIn(back.dump, "MaskLayer"), nullptr) << "the one mask went with the ranking";

  flow.Tap(Find(*board, "MenuItemSprite", 1000));
  const RunResult closed = flow.Run("today-closed");
  EXPECT_EQ(FindIn(closed.dump, "CTodayMatchInfo"), nullptr);
  EXPECT_NE(FindIn(closed.dump, "CSignUp"), nullptr);
  EXPECT_EQ(closed.serverExit, 0) << closed.report;
}

TEST_F(MatchFlow, ZoneDetailsOpenAndClose) {
  REACH_SIGN_UP(signUp);
  ASSERT_NE(FindIn(signUp.dump, "CSignUp"), nullptr);
  flow.Tap(SignUpButton(signUp, 2));
  flow.Script("waitfor CZoneDetalInfo\nwait 1\n");
  flow.Server("expect u8:156\nsend u8:156 i32:2 str:\"Zone 3: the spring cup\" str:\"Prizes every night\"\n");
  const RunResult zone = flow.Run("zone");
  ASSERT_EQ(zone.serverExit, 0) << zone.report;
  const json* board = FindIn(zone.dump, "CZoneDetalInfo");
  ASSERT_NE(board, nullptr) << zone.log;
  for (const char* t : {"Zone Details", "Zone 3: the spring cup", "Prizes every night"}) {
    EXPECT_TRUE(HasText(board, t)) << t << " in " << testing::PrintToString(TextsOf(board));
  }
  flow.Tap(Find(*board, "MenuItemSprite", 0));
  const RunResult closed = flow.Run("zone-closed");
  EXPECT_EQ(FindIn(closed.dump, "CZoneDetalInfo"), nullptr);
  EXPECT_NE(FindIn(closed.dump, "CSignUp"), nullptr);
}

TEST_F(MatchFlow, RefusedThenAcceptedSignUpEntersThePlayScene) {
  REACH_SIGN_UP(signUp);
  ASSERT_NE(FindIn(signUp.dump, "CSignUp"), nullptr);
  flow.Tap(SignUpButton(signUp, 0));
  flow.Script("waitfor CPrompt\nwait 1\n");
  flow.Server("expect u8:143 i32:* i32:1\nsend u8:143 i32:0 i32:-6\n");
  const RunResult refused = flow.Run("refused");
  ASSERT_EQ(refused.serverExit, 0) << refused.report;
  const json* prompt = FindIn(refused.dump, "CPrompt");
  ASSERT_NE(prompt, nullptr) << refused.log;
  EXPECT_TRUE(HasText(prompt, "This room is full. Try another one."));
  EXPECT_NE(FindIn(refused.dump, "CSignUp"), nullptr) << "the dialog stays under the refusal";

  flow.Tap(Find(*prompt, "MenuItemSprite", 0));
  flow.Script("wait 1\n");
  flow.Tap(SignUpButton(signUp, 4));  // plus: 2 challenges
  flow.Tap(SignUpButton(signUp, 0));
  // The reply takes wall-clock time: hold until the hub (and the dialog with it) makes way for
  // the play scene. While there is no play scene to enter the hub stays, and the wait ends
  // after its three seconds with exit code 3, the reply long handled.
  flow.Script("waitgone CSignUp 3\n");
  flow.Server("expect u8:143 i32:* i32:2\n"
              "send u8:143 i32:0 i32:1 i32:25 i32:300 i32:0 i32:4 i32:2 i64:7000 i64:600"
              " i32:1 i32:2 i32:3 i32:4 i32:9 board step=25 mode=1 g_map=1,2,3\n");
  const RunResult accepted = flow.Run("accepted");
  ASSERT_EQ(accepted.serverExit, 0) << accepted.report;
  EXPECT_TRUE(accepted.gameExit == 0 || accepted.gameExit == 3) << accepted.log;
  EXPECT_NE(accepted.log.find("GameScene::GoToPlayGame()-begin"), std::string::npos) << accepted.log;
}

TEST_F(MatchFlow, TheDialogsCloseReachesTheServerAsADisconnect) {
  REACH_SIGN_UP(signUp);
  ASSERT_NE(FindIn(signUp.dump, "CSignUp"), nullptr);
  flow.Tap(SignUpButton(signUp, 3));
  flow.Script("wait 1\n");
  // Nothing may come from the client after the login; it closes with a goodbye.
  flow.Server("expect u8:*\n");
  const RunResult closed = flow.Run("closed");
  EXPECT_EQ(FindIn(closed.dump, "CSignUp"), nullptr);
  EXPECT_EQ(FindIn(closed.dump, "MaskLayer"), nullptr);
  EXPECT_NE(FindIn(closed.dump, "CMatch"), nullptr) << "back on the room list";
  EXPECT_EQ(closed.serverExit, 1);
  EXPECT_NE(closed.report.find("the client closed the connection"), std::string::npos) << closed.report;
}

}  // namespace
