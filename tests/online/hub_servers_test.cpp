// The hub's side of the game-server connection: which room a button connects to, the pump, the
// lost-connection prompt and its retry, closing and retrying by the server connected last, and
// entering the match.
#include <gtest/gtest.h>

#include "hub/HubFixture.h"
#include "online/FakeTransport.h"
#include "online/GameServer.h"
#include "online/GameServerTargets.h"
#include "online/ReplyBytes.h"

using namespace online_testing;

namespace {

// Each room sits on loopback, so it is the port that shows which one was connected to;
// `maxrequest` is the number a button key is matched against.
_QZRoom Room(const char* name, int maxrequest, int port) {
  _QZRoom r;
  CopyFixedText(r.roomname, name);
  CopyFixedText(r.ip, "127.0.0.1");
  r.port = port;
  r.maxrequest = maxrequest;
  return r;
}

// Matches a whole log line, not a part of one, so the expected text must be exact.
bool Logged(const std::string& line) {
  for (const std::string& l : engine::recentLogLines()) {
    if (l == line) return true;
  }
  return false;
}

// CGameServer is a singleton that outlives each test, and the transports it makes work over this
// fixture's `link`. TearDown therefore resets it first, while `link` still exists, and empties the
// shared reply targets last, after the hub fixture has been torn down.
class HubServers : public hub_testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    CGameServer::Instance()->Reset();
    CGameServer::Instance()->SetTransportFactory([this] { return std::make_unique<FakeTransport>(link); });
    reachMainInterface();
    // Two rooms share the number 3, so a lookup for 3 has to settle on the first, at port 6001.
    // The room numbered 0 is the one that entry models other than 1 and 2 end up with.
    CMatchData::Instance()->SetSecondRoomInfoToList(
        std::vector<_QZRoom>{Room("First three", 3, 6001), Room("Second three", 3, 6002), Room("Zero", 0, 6003),
                             Room("Seven", 7, 6004)});
    CStateMachine::Instance()->SetMatchEnterModel(1);
  }
  void TearDown() override {
    CGameServer::Instance()->Reset();
    HubTest::TearDown();
    GetGameServerTargets() = GameServerTargets{};
  }
  bool loading() const { return CStateMachine::Instance()->GetBeingLoadingSt(); }
  bool pumping() const { return hub()->isScheduled(&GameScene::StartGameServerUnpackNetworkPacketTimer); }
  // The server of the room connected to last.
  engine::Address server() const { return Loopback(link.connects.back().port); }
  // The notice only waits on the link until a step runs the pump, so nothing has reacted to it
  // before step() returns.
  void Accept() {
    link.Notice(engine::kNoticeConnectionAccepted, server());
    step();
  }

  // Connected to a room, the server accepts a sign-up that leaves `seconds` of the match.
  void SignUpAcceptedWith(int64_t seconds) {
    hub()->ConnectGameServer(3);
    Accept();
    _SignUpInfo info;
    info.result = 1;
    info.remainSeconds = seconds;
    link.Deliver(SignUpReplyBytes(info), server());
    // Clearing between delivery and step leaves only the lines logged while the reply is handled,
    // so Logged() cannot match one from the connection phase.
    engine::clearLog();
    step();
  }

  FakeLink link;
};

// Under model 1 the key is the room's number itself. Under model 2 it carries an offset of 10000:
// 10007 finds the room numbered 7, while a bare 3 finds none. Models 0 and 5 lead to the room
// numbered 0 whatever the key, as 3 and 7 show.
TEST_F(HubServers, ButtonKeyNamesTheRoomByTheEntryModel) {
  struct Case {
    int model;
    int key;
    const char* room;  // null: no room
    int port;
  };
  const Case cases[] = {
      {1, 3, "First three", 6001},  {2, 10003, "First three", 6001}, {2, 10007, "Seven", 6004},
      {0, 3, "Zero", 6003},         {5, 7, "Zero", 6003},            {1, 9, nullptr, 0},
      {2, 3, nullptr, 0},
  };
  for (const Case& c : cases) {
    // A connection, room name or loading box left by the previous case would hide a wrong result,
    // so each is cleared before the next key is tried.
    CGameServer::Instance()->CloseConnect();
    CMatchData::Instance()->SetRoomName("");
    hub()->EndBeingLoading();
    link.connects.clear();
    CStateMachine::Instance()->SetMatchEnterModel(c.model);
    hub()->ConnectGameServer(c.key);
    if (!c.room) {
      EXPECT_TRUE(link.connects.empty()) << c.key;
      EXPECT_FALSE(loading()) << "the loading box ends at once";
      EXPECT_EQ(CMatchData::Instance()->GetRoomName(), "");
      continue;
    }
    ASSERT_EQ(link.connects.size(), 1u) << c.key;
    EXPECT_EQ(link.connects[0].port, c.port) << c.key;
    EXPECT_EQ(link.connects[0].host, "127.0.0.1");
    EXPECT_EQ(CMatchData::Instance()->GetRoomName(), c.room);
    EXPECT_TRUE(loading());
    EXPECT_TRUE(pumping());
  }
}

// The first call finds no room for 9. The second finds one, but its port is 0, which counts as
// having no address: no transport is made and the loading box does not stay up.
TEST_F(HubServers, NoRoomOrNoAddressStartsNoPump) {
  hub()->ConnectGameServer(9);
  EXPECT_FALSE(pumping());
  CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{Room("Closed", 9, 0)});
  hub()->ConnectGameServer(9);
  EXPECT_FALSE(pumping());
  EXPECT_EQ(link.made, 0);
  EXPECT_FALSE(loading());
}

// One step after the acceptance is enough for the login to go out, its first byte being the
// message number 136.
TEST_F(HubServers, ThePumpRunsEveryFrameAndSendsTheLogin) {
  hub()->ConnectGameServer(3);
  Accept();
  ASSERT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(link.sent[0].bytes[0], 136);
  EXPECT_EQ(link.sent[0].to, server());
}

TEST_F(HubServers, LostConnectionPromptRetriesTheSameRoom) {
  hub()->ConnectGameServer(7);
  Accept();
  link.Notice(engine::kNoticeConnectionLost, server());
  step();
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  EXPECT_FALSE(CGameServer::Instance()->IsConnected());

  // Button 12 closes the prompt and connects again through a new transport, the second one made.
  // Port 6004 belongs to the room for key 7, so the room is remembered across the loss.
  hub()->PromptCallback(button(12));
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
  EXPECT_TRUE(loading());
  ASSERT_EQ(link.made, 2);
  EXPECT_EQ(link.connects.back().port, 6004);
  EXPECT_FALSE(CGameServer::Instance()->IsRetry()) << "no sign-up dialog was open";
  Accept();
  EXPECT_EQ(link.sent.size(), 2u) << "a second login";
}

// With another server recorded as the last one, closing and retrying leave the game connection
// alone, so `made` stays at 1. Once NetWorkGameServer is recorded, a retry shuts the old transport
// before making the next.
TEST_F(HubServers, CloseAndRetryGoByTheServerConnectedLast) {
  hub()->ConnectGameServer(3);
  for (int which : {static_cast<int>(NetWorkTreasureServer), 7}) {
    CStateMachine::Instance()->SetConnectWhichServer(which);
    hub()->CloseNetwork();
    hub()->RetryConnectNetwork();
    EXPECT_TRUE(CGameServer::Instance()->IsConnected()) << which;
    EXPECT_EQ(link.made, 1) << which;
  }
  CStateMachine::Instance()->SetConnectWhichServer(NetWorkGameServer);
  CStateMachine::Instance()->SetSignupSt(true);
  hub()->RetryConnectNetwork();
  EXPECT_EQ(link.made, 2);
  EXPECT_EQ(link.shutdowns.size(), 1u);
  EXPECT_TRUE(CGameServer::Instance()->IsRetry()) << "the sign-up dialog is open";
  hub()->CloseNetwork();
  EXPECT_FALSE(CGameServer::Instance()->IsConnected());
  hub()->RetryConnectNetwork();
  hub()->CloseGameServer();
  EXPECT_FALSE(CGameServer::Instance()->IsConnected());
  // The three shutdowns are the first retry replacing the live transport, CloseNetwork ending the
  // second one, and CloseGameServer ending the third.
  EXPECT_EQ(link.shutdowns.size(), 3u);
}

TEST_F(HubServers, SignUpReplyEntersThePlaySceneWithItsLogLines) {
  SignUpAcceptedWith(600);
  EXPECT_TRUE(Logged("GameScene::GoToPlayGame()-begin"));
  EXPECT_TRUE(Logged("GameScene::GoToPlayGame()-end"));
}

// Twelve seconds is under the hub's limit of thirty, so the scene change is not even begun.
TEST_F(HubServers, TooLateSignUpShowsItsPromptOnTheHub) {
  SignUpAcceptedWith(12);
  EXPECT_NE(hub()->GetPrompt(), nullptr);
  EXPECT_FALSE(Logged("GameScene::GoToPlayGame()-begin"));
}

TEST_F(HubServers, ReplySlotsLiveWithTheHub) {
  // A reference, not a copy, so the checks after the scene change read the slots as they are then.
  const GameServerTargets::Hub& slots = GetGameServerTargets().hub;
  EXPECT_TRUE(slots.EndBeingLoading && slots.AddPrompt && slots.AddPromptTwoButtons && slots.GoToPlayGame &&
              slots.AddNoEnoughThirtySecond && slots.AddForceExitGame);
  EXPECT_TRUE(static_cast<bool>(GetHostAnswerTargets().gameServer.GetShareGold));
  // The replacement takes effect in the step. By then the hub must have emptied its slots, or a
  // later reply would call into a scene that is gone.
  director()->replaceScene(engine::Scene::create());
  step();
  EXPECT_FALSE(slots.EndBeingLoading || slots.AddPrompt || slots.GoToPlayGame);
}

}  // namespace
