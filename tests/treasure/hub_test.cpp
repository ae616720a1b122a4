// The hub's side of the treasure-server connection: the seize-treasure button, the address the
// host named, the seize pump, the lost-connection prompt and its retry, and the lottery's
// prompts.
#include <gtest/gtest.h>

#include "hub/HubFixture.h"
#include "lobby/MainInterface.h"
#include "online/FakeTransport.h"
#include "treasure/SeizeTreasure.h"
#include "treasure/SeizeTreasureServer.h"
#include "treasure/SeizeTreasureTargets.h"
#include "treasure/TreasureFixture.h"

using namespace online_testing;

namespace {

// Runs the hub against a treasure server played by the test. The client's transports all work on
// `link`: a test reads there what the hub connected to and sent, puts notices and replies in, and
// calls step() so that the hub takes them up. The client and its data store are singletons, so
// they are reset both before and after each test.
class HubSeizeTreasure : public hub_testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    CSeizeTreasureServer::Instance()->Connection().Reset();
    // The factory holds a pointer to this fixture and may be called only while the fixture lives.
    // A retry gets a new transport on the same link, so link.made counts the attempts over the
    // whole test.
    CSeizeTreasureServer::Instance()->Connection().SetTransportFactory([this] { return std::make_unique<FakeTransport>(link); });
    CSeizeTreasureData::Instance()->Reset();
    reachMainInterface();
    GetHostAnswerStores().seizeTreasure = SeizeTreasureAnswers{"127.0.0.1", 6200};
    // Lines logged on the way to the main interface would spoil the tests that count log lines.
    engine::clearLog();
  }
  void TearDown() override {
    CSeizeTreasureServer::Instance()->Connection().Reset();
    CSeizeTreasureData::Instance()->Reset();
    HubTest::TearDown();
    // The target tables are global. Setting them back to empty ones keeps this test's callbacks
    // from being called in the next.
    GetGameServerTargets() = GameServerTargets{};
    GetSeizeTreasureTargets() = SeizeTreasureTargets{};
  }
  static CSeizeTreasureServer* client() { return CSeizeTreasureServer::Instance(); }
  bool loading() const { return CStateMachine::Instance()->GetBeingLoadingSt(); }
  bool pumping() const { return hub()->isScheduled(&GameScene::SeizeTreasureServerUnpackPacketTimer); }
  const engine::Address server = Loopback(6200);
  // Needs a connection already begun. The notice only waits in the link until the frame run by
  // step().
  void Accept() {
    link.Notice(engine::kNoticeConnectionAccepted, server);
    step();
  }
  FakeLink link;
};

TEST_F(HubSeizeTreasure, TheSeizeTreasureButtonConnectsToTheHostsAddressAndPumps) {
  hub()->MainInterfaceCallback(button(MainTagSeizeTreasure));
  EXPECT_TRUE(loading());
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects[0].host, "127.0.0.1");
  EXPECT_EQ(link.connects[0].port, 6200);
  EXPECT_TRUE(pumping());
  EXPECT_EQ(CStateMachine::Instance()->GetConnectWhichServer(), NetWorkTreasureServer);
  Accept();
  ASSERT_EQ(link.sent.size(), 1u);
  // By the frame after the acceptance exactly one message has gone out, without the test asking
  // for it.
  EXPECT_EQ(link.sent[0].bytes[0], 200);

  // The login reply opens the screen on the shop, which ends the loading box.
  link.Deliver(treasure_testing::LoginBytes({treasure_testing::Treasure(11)}), server);
  step();
  EXPECT_FALSE(loading());
  EXPECT_EQ(CSeizeTreasureData::Instance()->GetTreasureInfoList().size(), 1u);
}

TEST_F(HubSeizeTreasure, AnAddressThatIsNoHostAndPortEndsTheBoxWithOneLine) {
  struct Case {
    const char* name;
    SeizeTreasureAnswers answer;
  };
  // Each address is refused before any connection is tried: an empty one, a host of 24 characters,
  // and a host whose colon would blur where the port begins.
  const Case cases[] = {
      {"never answered", SeizeTreasureAnswers{}},
      {"a host too long for the address record", SeizeTreasureAnswers{"treasure.example.invalid", 6200}},
      {"a colon in the host", SeizeTreasureAnswers{"a:b", 6200}},
  };
  for (const Case& c : cases) {
    GetHostAnswerStores().seizeTreasure = c.answer;
    engine::clearLog();
    hub()->ConnectSeizeTreasureServer();
    EXPECT_FALSE(loading()) << c.name;
    EXPECT_FALSE(pumping()) << c.name;
    // The link is shared by all the cases and its count is not reset, so 0 here also covers the
    // cases before.
    EXPECT_EQ(link.made, 0) << c.name;
    int lines = 0;
    // Each line that names the client adds 1. The log was cleared at the start of the case, so
    // exactly one line must come from this attempt.
    for (const std::string& l : engine::recentLogLines()) lines += l.find("CSeizeTreasureServer") != std::string::npos;
    EXPECT_EQ(lines, 1) << c.name;
  }
}

TEST_F(HubSeizeTreasure, TheLostConnectionPromptRetriesTheTreasureServer) {
  hub()->ConnectSeizeTreasureServer();
  Accept();
  // No login reply is delivered before the loss, so nothing has opened the screen and the flag is
  // set by hand. Without it the loss would bring no prompt, and the new connection would not count
  // as a retry.
  CStateMachine::Instance()->SetSeizeTreasureSt(true);  // the screen is open
  link.Notice(engine::kNoticeConnectionLost, server);
  step();
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  EXPECT_FALSE(client()->IsConnected());

  // 12 is the tag of the prompt's button that connects again.
  hub()->PromptCallback(button(12));
  EXPECT_TRUE(loading());
  // One transport comes from the first connection and one from the retry.
  ASSERT_EQ(link.made, 2);
  EXPECT_EQ(link.connects.back().port, 6200);
  EXPECT_TRUE(client()->Connection().IsRetry()) << "the screen was open at the retry";
  EXPECT_TRUE(pumping());
  Accept();
  link.Deliver(treasure_testing::LoginBytes({treasure_testing::Treasure(11)}), server);
  step();
  EXPECT_FALSE(loading()) << "the retry's login reply ends the box";
}

TEST_F(HubSeizeTreasure, ALossWithTheScreenClosedShowsNothing) {
  hub()->ConnectSeizeTreasureServer();
  Accept();
  // A login reply without a single treasure still opens the screen.
  link.Deliver(treasure_testing::LoginBytes({}), server);
  step();
  // The login opened the screen; the player closes it.
  ASSERT_NE(hub()->GetSeizeTreasure(), nullptr);
  hub()->RemoveSeizeTreasure();
  // Closing the screen may take several frames. The flag has to be down before the loss arrives,
  // since an open screen would bring the prompt.
  for (int i = 0; i < 20; ++i) step();
  EXPECT_FALSE(CStateMachine::Instance()->GetSeizeTreasureSt());
  link.Notice(engine::kNoticeConnectionLost, server);
  step();
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
  EXPECT_FALSE(client()->IsConnected());
}

TEST_F(HubSeizeTreasure, CloseAndRetryGoByTheServerConnectedLast) {
  hub()->ConnectSeizeTreasureServer();
  // Connecting made the treasure server the current one. Changing that by hand shows that
  // CloseNetwork goes by this value and not by which connection is open.
  CStateMachine::Instance()->SetConnectWhichServer(NetWorkGameServer);
  hub()->CloseNetwork();
  // No acceptance was delivered in this test, so IsConnected does not wait for that notice.
  EXPECT_TRUE(client()->IsConnected()) << "the game server's close leaves the treasure server";
  CStateMachine::Instance()->SetConnectWhichServer(NetWorkTreasureServer);
  hub()->CloseNetwork();
  EXPECT_FALSE(client()->IsConnected());
  // The value still names the treasure server after the close, and that is what the retry goes by.
  hub()->RetryConnectNetwork();
  EXPECT_TRUE(client()->IsConnected());
  EXPECT_EQ(link.made, 2);
  EXPECT_FALSE(client()->Connection().IsRetry()) << "no screen is open";
}

TEST_F(HubSeizeTreasure, TheLotterysPromptsAndSlotsLiveWithTheHub) {
  // A reference to the global table, not a copy, so the last check sees what became of the slots
  // once the hub was gone.
  const SeizeTreasureTargets::Hub& slots = GetSeizeTreasureTargets().hub;
  ASSERT_TRUE(slots.AddSeizeTreasure && slots.AddPromptForSeizeTreasureHaveLottery &&
              slots.AddPromptForRewardingOfRecordRunning);
  slots.AddPromptForSeizeTreasureHaveLottery();
  EXPECT_NE(hub()->GetPrompt(), nullptr);
  // Taking the first prompt away lets the next check speak for the second slot.
  hub()->RemovePrompt();
  slots.AddPromptForRewardingOfRecordRunning();
  EXPECT_NE(hub()->GetPrompt(), nullptr);
  // An empty scene takes the hub's place. The step lets the change happen before the slots are
  // looked at.
  director()->replaceScene(engine::Scene::create());
  step();
  EXPECT_FALSE(slots.AddSeizeTreasure || slots.AddPromptForSeizeTreasureHaveLottery);
}

}  // namespace
