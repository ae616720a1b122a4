// The treasure-server client: how it connects and to what, how every request leaves, what each
// notice of the transport does, and what each reply does to the store, the hub and the screen.
#include <gtest/gtest.h>

#include "engine/data/SettingsStore.h"
#include "treasure/TreasureFixture.h"

using namespace treasure_testing;
using engine::PacketPriority;
using engine::PacketReliability;

namespace {

// The client, the store and the flags are reached through Instance() and so outlive a single test.
// This suite relies on the inherited SetUp and TearDown to reset the connection, the store and the
// recorded targets around each test.
class SeizeTreasureClient : public TreasureTest {};

// ---- Connecting

TEST_F(SeizeTreasureClient, ConnectsToTheTreasureServerWithTheStoredPassword) {
  // The password is no argument of ConnectServer; it is read from the settings, so it must be
  // stored before the call.
  engine::SettingsStore::getInstance()->setString("server_password", "lottery-key-3");
  // Starting from the other server's value makes the check after the connect prove that
  // ConnectServer itself switched the flag.
  flags()->SetConnectWhichServer(NetWorkGameServer);
  client()->ConnectServer("10.0.0.5", 6200);
  EXPECT_EQ(flags()->GetConnectWhichServer(), NetWorkTreasureServer);
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects[0].host, "10.0.0.5");
  EXPECT_EQ(link.connects[0].port, 6200);
  EXPECT_EQ(link.connects[0].password, "lottery-key-3");
  // Twelve attempts at 500 ms intervals give an unreachable server roughly six seconds.
  EXPECT_EQ(link.connects[0].attempts, 12);
  EXPECT_EQ(link.connects[0].intervalMs, 500);
  // The wait for the login starts with the connect call, before the server has accepted anything.
  // A loss during that wait is reported to the player even if the screen is closed.
  EXPECT_TRUE(client()->Connection().IsAwaitingLogin());
  EXPECT_FALSE(client()->Connection().IsRetry());
  EXPECT_EQ(LogLinesWith("lottery-key-3"), 0);
}

// Each row goes through two gates: the store splits the host's text into address and port, then
// the client is asked to connect with whatever came out, even when the split was refused.
TEST_F(SeizeTreasureClient, OnlyAHostAndAPortConnect) {
  struct Case {
    const char* text;  // what the host answered
    bool connects;
    const char* host;
    int port;
  };
  // A row connects only with one colon, a host of 1 to 19 characters without a space, and a port
  // of plain digits from 1 to 65535. The rows sit on both sides of each limit: 65535 passes and
  // 65536 fails, 19 characters pass and 20 fail.
  const Case cases[] = {
      {"127.0.0.1:60200", true, "127.0.0.1", 60200},
      {"lottery.example:1", true, "lottery.example", 1},
      {"h:65535", true, "h", 65535},
      {"abcdefghijklmnopqrs:80", true, "abcdefghijklmnopqrs", 80},  // 19 characters
      {"abcdefghijklmnopqrst:80", false, "", 0},                     // 20: not cut to another name
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:-80", false, "", 0},
      {"host:80x", false, "", 0},
      {"host:", false, "", 0},
      {":80", false, "", 0},
      {"host", false, "", 0},
      {"8080", false, "", 0},
      {"a:b:80", false, "", 0},
      {"my host:80", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    // Blank answers keep the previous row's address from deciding this one.
    GetHostAnswerStores().seizeTreasure = SeizeTreasureAnswers{};
    store()->SetTreasureServerIp(c.text);
    std::string ip;
    int port = 0;
    EXPECT_EQ(store()->GetTreasureServerIpAndPort(ip, port), c.connects) << c.text;
    link.connects.clear();
    scenes.calls.clear();
    engine::clearLog();
    // Called for refused rows too, so the client has to turn down an unusable address by itself
    // and not rely on its caller checking the split's result.
    client()->ConnectServer(ip.c_str(), port);
    if (c.connects) {
      ASSERT_EQ(link.connects.size(), 1u) << c.text;
      EXPECT_EQ(link.connects[0].host, c.host);
      EXPECT_EQ(link.connects[0].port, c.port);
      EXPECT_TRUE(scenes.calls.empty()) << c.text;
    } else {
      EXPECT_TRUE(link.connects.empty()) << c.text;
      EXPECT_FALSE(client()->IsConnected()) << c.text;
      // A refused connect must still end the loading box, since no notice or reply will follow to
      // do it.
      EXPECT_EQ(scenes.calls, Calls{"hub.EndBeingLoading"}) << c.text;
      EXPECT_EQ(LogLinesWith("CSeizeTreasureServer: no server at"), 1) << c.text;
      // With the log cleared just before the connect, a total of one line means the refusal is
      // reported once and nothing else is logged.
      EXPECT_EQ(engine::recentLogLines().size(), 1u) << c.text;
    }
    // Leaves no open connection behind; otherwise the next row's connect would first shut this one
    // down.
    client()->CloseConnect();
  }
}

TEST_F(SeizeTreasureClient, ANewConnectClosesTheOpenOneWithoutAPrompt) {
  Connect();
  client()->ConnectServer("127.0.0.1", 6201);
  ASSERT_EQ(link.shutdowns.size(), 1u);
  EXPECT_EQ(link.shutdowns[0].blockMs, 100);
  // One living transport means the old one was destroyed and only the replacement is left.
  EXPECT_EQ(link.alive, 1);
  EXPECT_TRUE(scenes.calls.empty());
  EXPECT_FALSE(client()->Connection().IsRetry()) << "every connect clears the retry flag";
}

TEST_F(SeizeTreasureClient, TheRetryFlagIsWhetherTheScreenIsOpenAtTheRetry) {
  Connect();
  // Going back to true on the third pass shows that the flag is taken afresh at each retry and
  // does not stick at an earlier value.
  for (bool open : {true, false, true}) {
    flags()->SetSeizeTreasureSt(open);
    client()->CloseConnect();
    client()->RetryConnectServer();
    EXPECT_EQ(client()->Connection().IsRetry(), open);
    EXPECT_EQ(link.connects.back().port, server.port) << "the stored server";
    EXPECT_EQ(flags()->GetConnectWhichServer(), NetWorkTreasureServer);
  }
}

// ---- Requests

TEST_F(SeizeTreasureClient, EveryRequestCarriesItsPayloadReliablyOnChannelOne) {
  Connect();
  // Connect() makes no request of its own: the client sends the login by itself when it handles
  // the accepted notice.
  ASSERT_EQ(link.sent.size(), 1u);
  const auto& login = link.sent[0];
  // Integers are big-endian and each text follows a two-byte length: c8 is message 200, 00000007
  // the player, 0009 the length of "host-pass", and 0003 the length of "1.0".
  EXPECT_EQ(login.bytes, Hex("c8 00000007 0009 686f73742d70617373 0003 312e30"));
  EXPECT_EQ(login.reliability, PacketReliability::ReliableOrdered);
  EXPECT_EQ(login.priority, PacketPriority::Medium);
  EXPECT_EQ(login.channel, 1);
  EXPECT_EQ(login.to, server) << "to the sender of the accepted notice";

  // The requests take no arguments and read what they send from the store. The values differ from
  // each other so that a swapped field shows up in the bytes.
  store()->SetTreasureId(11);
  store()->SetHumanTimesOfInput(3);
  store()->SetRecordRunningList(Treasure(21));  // period 210
  // Request 205 needs the period as well as the id. Only the id is chosen here; the period, 210 or
  // d2 in the packet, comes from the row with that id in the running list.
  store()->SetTreasureIdOfRecordRunning(21);
  store()->SetRecordRunningPageCount(2);
  store()->SetDetailSaveId(90);
  store()->SetSaveNoFromRecordEnd(33);
  store()->SetRecordEndPageCount(1);
  struct Case {
    const char* name;
    void (CSeizeTreasureServer::*send)();
    const char* bytes;
  };
  // For example, 202 is ca, then player 7, treasure 11 (0b) and 3 shares. 206 alone carries no
  // player id, only the treasure.
  const Case cases[] = {
      {"201", &CSeizeTreasureServer::AskTreasureInfo, "c9 00000007 0000000b"},
      {"202", &CSeizeTreasureServer::BuySeizeTreasure, "ca 00000007 0000000b 00000003"},
      {"203", &CSeizeTreasureServer::InquireSeizeTreasureShopInfo, "cb 00000007"},
      {"204", &CSeizeTreasureServer::InquireSeizeRecordRunning, "cc 00000007"},
      {"205", &CSeizeTreasureServer::LookupNumbOfRecordRunning, "cd 00000007 00000015 000000d2 00000064 00000002"},
      {"206", &CSeizeTreasureServer::InquirePastLotteryInfo, "ce 0000000b"},
      {"207", &CSeizeTreasureServer::InquirePastLotteryDetail, "cf 00000007 0000005a"},
      {"208", &CSeizeTreasureServer::InquireSeizeRecordEnd, "d0 00000007"},
      {"209", &CSeizeTreasureServer::LookupNumbOfRecordEnd, "d1 00000007 00000021 00000064 00000001"},
  };
  for (const Case& c : cases) {
    link.sent.clear();
    (client()->*c.send)();
    ASSERT_EQ(link.sent.size(), 1u) << c.name;
    EXPECT_EQ(link.sent[0].bytes, Hex(c.bytes)) << c.name;
    // Only the login is sent ordered; the requests are reliable but may overtake one another.
    EXPECT_EQ(link.sent[0].reliability, PacketReliability::Reliable) << c.name;
    EXPECT_EQ(link.sent[0].priority, PacketPriority::Medium) << c.name;
    EXPECT_EQ(link.sent[0].channel, 1) << c.name;
    EXPECT_EQ(link.sent[0].to, server) << c.name;
  }

  // Without a connection nothing is sent, and nothing is made to send it.
  client()->CloseConnect();
  link.sent.clear();
  const int made = link.made;
  for (const Case& c : cases) (client()->*c.send)();
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(link.made, made);
  // A dropped request is silent: neither a prompt nor the end of a loading box tells the caller
  // that it was not sent.
  EXPECT_TRUE(scenes.calls.empty());
}

// ---- Notices

TEST_F(SeizeTreasureClient, ALossPromptsWhileTheLotteryIsInUseAndOtherwiseClosesSilently) {
  // The lottery counts as in use while the login is unanswered or the screen is open, so only the
  // last of these states closes without a prompt.
  enum When { kAwaitingLogin, kScreenOpen, kScreenClosed };
  struct Case {
    const char* name;
    When when;
    bool prompt;
  };
  const Case cases[] = {
      {"before the login reply", kAwaitingLogin, true},
      {"screen open", kScreenOpen, true},
      {"screen closed after the login reply", kScreenClosed, false},
  };
  for (const uint8_t notice : {uint8_t{17}, uint8_t{22}, uint8_t{31}, uint8_t{32}, uint8_t{33}}) {
    for (const Case& c : cases) {
      const std::string name = std::to_string(notice) + ", " + c.name;
      // Connect() stops with the login sent and unanswered, while ConnectAndLogIn() also delivers
      // the reply that ends the wait.
      if (c.when == kAwaitingLogin) {
        Connect();
      } else {
        ConnectAndLogIn();
      }
      flags()->SetSeizeTreasureSt(c.when == kScreenOpen);
      link.shutdowns.clear();
      link.packetsLostWithTransport = 0;
      link.Notice(notice, server);
      // Queued behind the notice before the client reads either. If the client went on reading
      // after the loss, this treasure would reach the store.
      link.Deliver(ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(1)}), server);
      client()->StartServerUnpackPacket();

      EXPECT_FALSE(client()->IsConnected()) << name;
      ASSERT_EQ(link.shutdowns.size(), 1u) << name;
      EXPECT_EQ(link.shutdowns[0].blockMs, 100) << name;
      EXPECT_EQ(link.shutdowns[0].channel, 0) << name;
      EXPECT_EQ(link.shutdowns[0].priority, PacketPriority::Low) << name;
      EXPECT_EQ(scenes.calls, c.prompt ? Calls{kHubLostPrompt} : Calls{}) << name;
      EXPECT_EQ(link.packetsLostWithTransport, 1) << name << ": the rest of the queue went with the peer";
      EXPECT_TRUE(store()->GetTreasureInfoList().empty()) << name;
      // The flag outlives the connection, so it is lowered here to let the next case connect and
      // log in with the screen closed.
      flags()->SetSeizeTreasureSt(false);
    }
  }
}

TEST_F(SeizeTreasureClient, ACloseNoticeClosesSilentlyAndTheNextRequestIsDropped) {
  // Unlike a loss, a close by the server brings no prompt even with the screen open, so both
  // states expect the same result.
  for (bool open : {true, false}) {
    ConnectAndLogIn();
    flags()->SetSeizeTreasureSt(open);
    link.sent.clear();
    Notice(engine::kNoticeDisconnected);
    EXPECT_FALSE(client()->IsConnected());
    EXPECT_TRUE(scenes.calls.empty());
    client()->InquireSeizeTreasureShopInfo();
    EXPECT_TRUE(link.sent.empty());
  }
}

TEST_F(SeizeTreasureClient, LoginRepliesOpenTheScreenOnceAndRefreshItOtherwise) {
  // The two flags are separate because the screen can close between the retry and the reply. The
  // reply opens the screen only when both are false; otherwise it just ends the loading box.
  struct Case {
    const char* name;
    bool retry;        // the connection is a retry with the screen open
    bool screenOpen;   // when the reply arrives
    Calls calls;
  };
  const Case cases[] = {
      {"first connection", false, false, {"hub.AddSeizeTreasure"}},
      {"screen already open", false, true, {"hub.EndBeingLoading"}},
      {"retry, screen open", true, true, {"hub.EndBeingLoading"}},
      {"retry, screen closed meanwhile", true, false, {"hub.EndBeingLoading"}},
  };
  for (const Case& c : cases) {
    // An empty store makes the single treasure found below the work of this row's reply.
    store()->Reset();
    // Must come before the retry, which takes its retry flag from the screen's state at that
    // moment.
    flags()->SetSeizeTreasureSt(c.retry);
    client()->ConnectServer("127.0.0.1", server.port);
    if (c.retry) {
      client()->CloseConnect();
      client()->RetryConnectServer();
    }
    ASSERT_EQ(client()->Connection().IsRetry(), c.retry) << c.name;
    Notice(engine::kNoticeConnectionAccepted);
    // Changed only after the retry flag is fixed, so the reply meets a screen state that may
    // differ from the one at the retry.
    flags()->SetSeizeTreasureSt(c.screenOpen);
    scenes.calls.clear();
    FromServer(LoginBytes({Treasure(11, 100, 0, 0, 10, "http://p/a.png")}, "http://p/readme.png", "http://p/f.png"));
    EXPECT_EQ(scenes.calls, c.calls) << c.name;
    ASSERT_EQ(store()->GetTreasureInfoList().size(), 1u) << c.name;
    EXPECT_EQ(store()->GetInstructionOfPlayingUrl(), "http://p/readme.png");
    EXPECT_EQ(store()->GetFormulaUrl(), "http://p/f.png");
    // From here on a loss with the screen closed is silent, because the login is no longer
    // awaited.
    EXPECT_FALSE(client()->Connection().IsAwaitingLogin()) << c.name;
  }
}

TEST_F(SeizeTreasureClient, ARetryWhileTheScreenIsClosedOpensItAsAFirstConnectionDoes) {
  ConnectAndLogIn();
  Notice(engine::kNoticeConnectionLost);  // closed silently: no prompt, no screen
  client()->RetryConnectServer();
  EXPECT_FALSE(client()->Connection().IsRetry());
  Notice(engine::kNoticeConnectionAccepted);
  FromServer(LoginBytes({Treasure(1)}));
  // The calls were last cleared in ConnectAndLogIn(), so this exact match also shows that the loss
  // in between added no prompt.
  EXPECT_EQ(scenes.calls, Calls{"hub.AddSeizeTreasure"});
}

TEST_F(SeizeTreasureClient, OnlyTheAcceptingServerIsHeard) {
  client()->ConnectServer("127.0.0.1", server.port);
  FromServer(ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(1)}));
  EXPECT_TRUE(store()->GetTreasureInfoList().empty()) << "before the connection was accepted";
  Notice(engine::kNoticeConnectionAccepted);
  // The same message from another port, 6999 instead of 6200: the sender is matched on the port as
  // well as the host.
  link.Deliver(ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(1)}), online_testing::Loopback(6999));
  client()->StartServerUnpackPacket();
  EXPECT_TRUE(store()->GetTreasureInfoList().empty()) << "another sender";
  // The same bytes from the accepted sender do arrive, so the two drops above were due to timing
  // and sender, not to the message.
  FromServer(ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(1)}));
  EXPECT_EQ(store()->GetTreasureInfoList().size(), 1u);
}

// ---- Replies

TEST_F(SeizeTreasureClient, RepliesForAClosedScreenOnlyUpdateTheStore) {
  struct Case {
    const char* name;
    std::function<engine::BitStream()> reply;
    std::function<bool()> stored;
    const char* screenCall;
  };
  const Case cases[] = {
      {"201", [] { return Reply(kStAskTreasure, {1, 2, 500}); }, [] { return store()->GetPlayerSeizeCoupon() == 500; },
       "screen.AddShopDetail"},
      {"202", [] { return Reply(kStBuy, {1, 0, 3, 470, 40}); },
       [] { return store()->GetHumanTimesOfSuccessBuy() == 3 && store()->GetBuyTreasureInfo().remainTimes == 40; },
       "screen.HandleBuyTreasure"},
      {"205", [] { return NumbersBytes(kStNumbOfRecordRunning, 0, {{10000001, "t"}}); },
       [] { return store()->GetLookupNumbOfRecordRunningList().size() == 1; },
       "screen.AddLookupNumbOfRecordRunningTableView"},
      {"206", [] { return ListBytes(kStPastLottery, std::vector<_PastStInfo>{_PastStInfo{}, _PastStInfo{}}); },
       [] { return store()->GetPastLotteryInfoList().size() == 2; }, "screen.AddPastLottery"},
      {"207", [] { return DetailBytes({"l1", "l2", "l3"}, {_PurStDetail{}, _PurStDetail{}}); },
       [] {
         std::string a, b, c;
         store()->GetCalculateProcess(a, b, c);
         // The reply has no field for the last-buy number; the 2 follows from the two rows sent.
         return a == "l1" && c == "l3" && store()->GetPastLotteryDetailList().size() == 2 &&
                store()->GetLastBuyNumb() == 2;
       },
       "screen.AddPastLotteryDetail"},
      {"209", [] { return NumbersBytes(kStNumbOfRecordEnd, 77, {{1, "a"}, {2, "b"}, {3, "c"}}); },
       [] { return store()->GetLookupNumbOfRecordEndList().size() == 3; }, "screen.AddLookupNumbOfRecordEndTableView"},
      {"203", [] { return ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(1)}); },
       [] { return store()->GetTreasureInfoList().size() == 1; }, "screen.AddShop"},
      {"204", [] { return ListBytes(kStRecordRunning, std::vector<_TreasureInfo>{Treasure(2)}); },
       [] { return store()->GetRecordRunningList().size() == 1; }, "screen.AddRecordRunningTableView"},
      {"208", [] { return ListBytes(kStRecordEnd, std::vector<_PlayerStRec>{Ended(3)}); },
       [] { return store()->GetRecordEndList().size() == 1; }, "screen.AddRecordEndTableView"},
  };
  ConnectAndLogIn();
  for (bool open : {false, true}) {
    for (const Case& c : cases) {
      // Without the reset, a value left by the closed pass would satisfy the stored check in the
      // open pass.
      store()->Reset();
      if (open) {
        scenes.OpenScreen();
      } else {
        // Closing lowers the flag and also empties the screen's slots, so the reply has no screen
        // function to call and must still reach the store.
        RecordingScenes::CloseScreen();
      }
      scenes.calls.clear();
      FromServer(c.reply());
      EXPECT_TRUE(c.stored()) << c.name;
      EXPECT_EQ(scenes.calls, open ? Calls{c.screenCall} : Calls{}) << c.name << (open ? ", open" : ", closed");
    }
  }
}

TEST_F(SeizeTreasureClient, ListRepliesReplaceTheirLists) {
  ConnectAndLogIn({Treasure(1), Treasure(2)});
  ASSERT_EQ(store()->GetTreasureInfoList().size(), 2u);
  FromServer(ListBytes(kStShop, std::vector<_TreasureInfo>{Treasure(3)}));
  ASSERT_EQ(store()->GetTreasureInfoList().size(), 1u);
  EXPECT_EQ(store()->GetTreasureInfoList()[0].treasureId, 3);
  FromServer(NumbersBytes(kStNumbOfRecordRunning, 4, {{1, "a"}, {2, "b"}}));
  // A second page takes the place of the first and is not appended: one row is left, numbered 3,
  // and the page index moves from 4 to 5.
  FromServer(NumbersBytes(kStNumbOfRecordRunning, 5, {{3, "c"}}));
  EXPECT_EQ(store()->GetPageIndexCheckupNumpOfRecordRunning(), 5);
  ASSERT_EQ(store()->GetLookupNumbOfRecordRunningList().size(), 1u);
  EXPECT_EQ(store()->GetLookupNumbOfRecordRunningList()[0].numb, 3);
}

TEST_F(SeizeTreasureClient, AnEmptyShopOnlyEndsTheLoadingBox) {
  ConnectAndLogIn({Treasure(1, 100, 0, 0, 10, "http://p/a.png")});
  // With the screen's slots filled, a missing screen.AddShop means the client chose not to call
  // it.
  scenes.OpenScreen();
  int fetches = 0;
  CDownloadSTreasureRes::getInstance()->SetFetchForTests(
      [&](const std::string&, const std::string&, engine::HttpClient::Completion) { ++fetches; });
  FromServer(ListBytes(kStShop, std::vector<_TreasureInfo>{}));
  EXPECT_EQ(scenes.calls, Calls{"hub.EndBeingLoading"});
  EXPECT_EQ(fetches, 0);
}

TEST_F(SeizeTreasureClient, UnknownMessagesAndTheNoticeIntegerAreDropped) {
  ConnectAndLogIn({Treasure(1)});
  FromServer(Reply(kStNotice, {5}));
  // 136 and 210 lie on either side of the replies' range, 200 to 209. An unknown number is skipped
  // without closing the connection.
  FromServer(Reply(136, {1}));
  FromServer(Reply(210, {1}));
  EXPECT_TRUE(scenes.calls.empty());
  EXPECT_TRUE(client()->IsConnected());
  // The treasure from the login is still there, so a dropped message leaves the store as it was.
  EXPECT_EQ(store()->GetTreasureInfoList().size(), 1u);
}

}  // namespace
