// The game-server client's connection: how it connects, what each notice of the transport does,
// which messages it listens to, and how every request leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/HostAnswers.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "online/GameServerCodec.h"
#include "online/OnlineFixture.h"
#include "online/ReplyBytes.h"

using namespace online_testing;
using engine::PacketPriority;
using engine::PacketReliability;

namespace {

// Encodes with the keys CMatchData holds at the moment of the call, so a figure made before the
// keys change no longer fits them.
int Protected(int plain) { return CMatchData::Instance()->GetSecretCode().Encode(plain); }

// Finds the text anywhere within a line. A false answer speaks only for the lines recentLogLines
// still returns.
bool LogMentions(const std::string& text) {
  for (const std::string& line : engine::recentLogLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class GameServerClient : public OnlineTest {};

// ---- Connecting

TEST_F(GameServerClient, ConnectsOnceWithTheStoredPasswordAndTheTiming) {
  // The flag starts on the other server, so the check below shows that connecting itself switches
  // it.
  flags()->SetConnectWhichServer(NetWorkTreasureServer);
  engine::SettingsStore::getInstance()->setString("server_password", "room-key-42");
  client()->ConnectGameServer("127.0.0.1", 5000);

  EXPECT_EQ(flags()->GetConnectWhichServer(), NetWorkGameServer);
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects[0].host, "127.0.0.1");
  EXPECT_EQ(link.connects[0].port, 5000);
  EXPECT_EQ(link.connects[0].password, "room-key-42");
  EXPECT_EQ(link.connects[0].attempts, 12);
  EXPECT_EQ(link.connects[0].intervalMs, 500);
  EXPECT_EQ(link.connects[0].timeoutMs, 0u);  // the library's own silence time-out
  // No acceptance has been delivered yet: IsConnected tells that a transport is open, not that the
  // server has let the client in.
  EXPECT_TRUE(client()->IsConnected());
  EXPECT_FALSE(client()->IsRetry());
}

TEST_F(GameServerClient, PasswordSettingFallsBackToTheShippedOneWhenUnusable) {
  // Reading it never writes it.
  ASSERT_FALSE(engine::SettingsStore::getInstance()->hasKey("server_password"));
  EXPECT_EQ(LoadServerPassword(), "vintaskold470");
  EXPECT_FALSE(engine::SettingsStore::getInstance()->hasKey("server_password"));

  struct Case {
    const char* stored;
    const char* used;
  };
  // An empty text, one with a blank inside and one of 68 characters are all refused in favour of
  // the built-in password; the last case is used as stored.
  const Case cases[] = {
      {"", "vintaskold470"},
      {"two words", "vintaskold470"},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnop", "vintaskold470"},
      {"Ok-1", "Ok-1"},
  };
  for (const Case& c : cases) {
    engine::SettingsStore::getInstance()->setString("server_password", c.stored);
    EXPECT_EQ(LoadServerPassword(), c.used) << "stored \"" << c.stored << "\"";
    // A refused text stays in the settings untouched, so falling back never overwrites what was
    // stored.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getString("server_password"), c.stored);
  }
}

TEST_F(GameServerClient, TestsMayShortenTheIntervalAndTheSilenceTimeOut) {
  // The timing must be set before connecting, because ConnectGameServer hands it to the transport:
  // 20 arrives as intervalMs and 300 as timeoutMs.
  client()->SetConnectionTiming({12, 20, 300});
  client()->ConnectGameServer("127.0.0.1", 5000);
  ASSERT_EQ(link.connects.size(), 1u);
  EXPECT_EQ(link.connects[0].intervalMs, 20);
  EXPECT_EQ(link.connects[0].timeoutMs, 300u);
}

TEST_F(GameServerClient, HostIsCutToNineteenCharacters) {
  client()->ConnectGameServer("abcdefghijklmnopqrstuvwxyz", 80);
  EXPECT_EQ(client()->GetHost(), "abcdefghijklmnopqrs");
  ASSERT_EQ(link.connects.size(), 1u);
  // The cut name is also the one the transport dials, so a host longer than 19 characters is not
  // reached under its full name.
  EXPECT_EQ(link.connects[0].host, "abcdefghijklmnopqrs");
}

TEST_F(GameServerClient, NoServerNoTransportAndTheLoadingBoxEnds) {
  struct Case {
    const char* host;
    int port;
  };
  // An empty or null host and ports outside 1 to 65535 are turned down before any transport is
  // made, so link.made stays 0 throughout.
  const Case cases[] = {{"", 5000}, {nullptr, 5000}, {"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}};
  for (bool hub : {true, false}) {
    for (const Case& c : cases) {
      // Exactly one scene flag is set in each pass, and the call that ends the loading box must go
      // to that scene alone.
      flags()->SetGameSceneSt(hub);
      flags()->SetPlayGameSt(!hub);
      scenes.calls.clear();
      client()->ConnectGameServer(c.host, c.port);
      EXPECT_EQ(link.made, 0) << c.port;
      EXPECT_EQ(scenes.calls, std::vector<std::string>{hub ? "hub.EndBeingLoading" : "play.EndBeingLoading"});
      // Nothing is known to retry either.
      client()->RetryConnectGameServer();
      EXPECT_EQ(link.made, 0);
    }
  }
}

TEST_F(GameServerClient, ConnectingAgainClosesTheOpenConnectionFirst) {
  client()->ConnectGameServer("127.0.0.1", 5000);
  client()->PeerConnect();
  // Two transports were made and one is alive, so the first was destroyed and not merely left
  // idle.
  EXPECT_EQ(link.made, 2);
  EXPECT_EQ(link.alive, 1);
  ASSERT_EQ(link.shutdowns.size(), 1u);
  EXPECT_EQ(link.shutdowns[0].blockMs, 100);
}

TEST_F(GameServerClient, TransportThatCannotStartIsAFailedAttempt) {
  OnHub();
  // The first pass fails in startup; the second gets through startup and fails in the connect
  // call. Both must leave no transport behind and give the same single prompt.
  for (bool startup : {false, true}) {
    link.startupWorks = startup;
    link.connectWorks = false;
    scenes.calls.clear();
    client()->ConnectGameServer("127.0.0.1", 5000);
    EXPECT_FALSE(client()->IsConnected());
    EXPECT_EQ(link.alive, 0);
    EXPECT_EQ(scenes.calls,
              std::vector<std::string>{"hub.AddPrompt(" + T("lost_connect") + ",12,11,retry_connect,exit_game)"});
  }
}

TEST_F(GameServerClient, RetryFlagFollowsTheSceneThatRetries) {
  struct Case {
    bool hub, signUpOpen, play;
    bool retry;
  };
  // On the hub the retry flag follows the sign-up window and the play flag is ignored; off the hub
  // it follows the play flag and the sign-up window is ignored.
  const Case cases[] = {
      {true, true, false, true}, {true, false, true, false}, {false, false, true, true}, {false, true, false, false}};
  // A retry needs a server known from an earlier connect, so this call comes before the loop.
  client()->ConnectGameServer("127.0.0.1", 5000);
  for (const Case& c : cases) {
    flags()->SetGameSceneSt(c.hub);
    flags()->SetSignupSt(c.signUpOpen);
    flags()->SetPlayGameSt(c.play);
    client()->RetryConnectGameServer();
    EXPECT_EQ(client()->IsRetry(), c.retry);
    EXPECT_EQ(link.connects.back().port, 5000);
  }
  // A first connect clears it.
  client()->ConnectGameServer("127.0.0.1", 5001);
  EXPECT_FALSE(client()->IsRetry());
}

// ---- The pump

TEST_F(GameServerClient, AcceptedNoticeSendsTheLoginToItsSenderAndStoresIt) {
  // The login data must be in place before the connection is accepted, because the acceptance
  // notice itself triggers the login request.
  _QZRegistLoginRes login;
  login.playerid = 7;
  CopyFixedText(login.password, "host-pass");
  player()->SetQZRegistLoginRes(login);
  player()->ReadVersion("2.1");
  ConnectAndAccept();

  ASSERT_EQ(link.sent.size(), 1u);
  const FakeLink::Sent& s = link.sent[0];
  EXPECT_EQ(s.bytes, Bytes(EncodeLoginRequest(7, "host-pass", "2.1")));
  EXPECT_EQ(s.reliability, PacketReliability::ReliableOrdered);
  EXPECT_EQ(s.priority, PacketPriority::Medium);
  EXPECT_EQ(s.channel, 1);
  EXPECT_EQ(s.to, server);
  EXPECT_EQ(client()->GetServerAddress(), server);
  // Every packet taken from the transport has to be given back to it; equal counters show that
  // none was kept.
  EXPECT_EQ(link.freedPackets, link.receivedPackets);
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct LossCase {
  const char* name;
  uint8_t id;
};

class ConnectionLoss : public OnlineTest, public testing::WithParamInterface<LossCase> {};

// Failed attempts, losses, remote notices and refusals all end the same way: the transport
// goes, with what it still held, and the scene offers a retry.
TEST_P(ConnectionLoss, EndsTheTransportAndOffersARetry) {
  for (bool hub : {true, false}) {
    flags()->SetGameSceneSt(hub);
    flags()->SetPlayGameSt(!hub);
    // The play pass expects this flag to be raised, so it is lowered before each pass to show that
    // the loss raised it.
    flags()->SetIsPopRetryConnectSt(false);
    scenes.calls.clear();
    // A fresh link sets the counters and recorded calls back to zero, so the numbers below belong
    // to this pass only.
    link = FakeLink{};
    ConnectAndAccept();
    // Three packets wait in one queue when the pump runs. It must stop at the first, which ends
    // the transport: the banner and the second acceptance are the two packets lost with it, so no
    // banner is shown and no second login is sent.
    link.Notice(GetParam().id, server);
    link.Deliver(BannerBytes("never"), server);
    link.Notice(engine::kNoticeConnectionAccepted, server);
    client()->StartGameServerUnpackNetworkPacket();

    EXPECT_FALSE(client()->IsConnected());
    ASSERT_EQ(link.shutdowns.size(), 1u);
    EXPECT_EQ(link.shutdowns[0].blockMs, 100);
    EXPECT_EQ(link.shutdowns[0].channel, 0);
    EXPECT_EQ(link.shutdowns[0].priority, PacketPriority::Low);
    EXPECT_EQ(link.packetsLostWithTransport, 2);
    const std::string prompt = hub ? "hub.AddPrompt(" + T("lost_connect") + ",12,11,retry_connect,exit_game)"
                                   : "play.AddPrompt(" + T("lost_connect") + ",12,10,retry_connect,exit)";
    EXPECT_EQ(scenes.calls, std::vector<std::string>{prompt});
    // Only the play scene raises this flag; a prompt on the hub leaves it down.
    EXPECT_EQ(flags()->GetIsPopRetryConnectSt(), !hub);
    EXPECT_EQ(link.sent.size(), 1u);  // only the first login
  }
}

// Eight notices run through the same test, each on the hub and in play.
INSTANTIATE_TEST_SUITE_P(Notices, ConnectionLoss,
                         testing::Values(LossCase{"attempts_failed", 17}, LossCase{"lost", 22},
                                         LossCase{"remote_disconnection", 31}, LossCase{"remote_lost", 32},
                                         LossCase{"remote_new_connection", 33}, LossCase{"wrong_password", 40},
                                         LossCase{"server_full", 41}, LossCase{"incompatible", 42}),
                         [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(GameServerClient, ServerGoodbyeClosesSilentlyAndDropsTheNextRequest) {
  OnHub();
  ConnectAndAccept();
  link.Notice(engine::kNoticeDisconnected, server);
  // Queued behind the goodbye, the banner must go down with the transport; reading on would show
  // up as a scene call.
  link.Deliver(BannerBytes("after"), server);
  client()->StartGameServerUnpackNetworkPacket();

  EXPECT_FALSE(client()->IsConnected());
  EXPECT_TRUE(scenes.calls.empty());  // no prompt, and any loading box stays
  EXPECT_EQ(link.packetsLostWithTransport, 1);
  client()->SignUp();
  // The one message on record is the login; the sign-up was dropped without an error and without
  // opening a new connection.
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(client()->GetPort(), 5000);  // the server stays known for a retry
}

TEST_F(GameServerClient, UnknownIdentifiersAreSkipped) {
  InPlay();
  ConnectAndAccept();
  for (uint8_t id : {0, 19, 50, 134, 137, 200, 255}) link.Notice(id, server);
  // The banner comes last, so its arrival shows that the pump went past every unknown identifier
  // instead of stopping at one.
  link.Deliver(BannerBytes("still here"), server);
  client()->StartGameServerUnpackNetworkPacket();
  EXPECT_TRUE(client()->IsConnected());
  EXPECT_EQ(scenes.calls, std::vector<std::string>{"ad.PushMessageToEveryone(still here)"});
  EXPECT_EQ(link.freedPackets, link.receivedPackets);
}

TEST_F(GameServerClient, OnlyTheAcceptingServerIsListenedTo) {
  InPlay();
  _MatchSetWin w;
  w.result = 1;
  w.rank = 4;
  // Before acceptance nobody is.
  client()->ConnectGameServer("127.0.0.1", 5000);
  FromServer(ScoreReplyBytes(w));
  EXPECT_EQ(match()->GetCurrentRank(), 0);

  link.Notice(engine::kNoticeConnectionAccepted, server);
  client()->StartGameServerUnpackNetworkPacket();
  // The message is well formed but comes from another port than the one that accepted, so neither
  // the rank nor the stored result may change.
  link.Deliver(ScoreReplyBytes(w), Loopback(5001));
  client()->StartGameServerUnpackNetworkPacket();
  EXPECT_EQ(match()->GetCurrentRank(), 0);
  EXPECT_EQ(match()->GetMatchSetWin().rank, 0);
  EXPECT_TRUE(scenes.calls.empty());

  // The same bytes from the accepting server do take effect, so it was the sender and not the
  // content that kept the earlier ones out.
  FromServer(ScoreReplyBytes(w));
  EXPECT_EQ(match()->GetCurrentRank(), 4);
}

TEST_F(GameServerClient, NoPasswordIsEverLogged) {
  // The connection and the login use different passwords, so a failed check below tells which of
  // the two got into the log.
  engine::SettingsStore::getInstance()->setString("server_password", "conn-secret-9");
  _QZRegistLoginRes login;
  login.playerid = 3;
  CopyFixedText(login.password, "login-secret-8");
  player()->SetQZRegistLoginRes(login);
  OnHub();
  ConnectAndAccept();
  link.Notice(engine::kNoticeInvalidPassword, server);
  client()->StartGameServerUnpackNetworkPacket();
  client()->RetryConnectGameServer();
  client()->CloseConnect();
  // This line must be found first: it shows that the refusal was logged at all, without which the
  // two searches below would pass on an empty log.
  EXPECT_TRUE(LogMentions("wrong connection password"));
  EXPECT_FALSE(LogMentions("conn-secret-9"));
  EXPECT_FALSE(LogMentions("login-secret-8"));
}

// ---- Requests

TEST_F(GameServerClient, EveryRequestLeavesWithItsPayloadAndSendParameters) {
  _QZRegistLoginRes login;
  login.playerid = 7;
  player()->SetQZRegistLoginRes(login);
  match()->SetChallangeTimes(3);
  match()->SetZoneId(2);
  ConnectAndAccept();
  // Acceptance has already sent the login; clearing it makes sent[0] the request under test.
  link.sent.clear();

  struct Case {
    const char* name;
    std::function<void()> send;
    engine::BitStream bytes;
    PacketReliability reliability;
  };
  // The expected bytes are encoded while the table is built, the requests only when send is
  // called, so the player, challenge count and zone must be set before this point and stay
  // unchanged. The score report alone is sent ordered; the others are just reliable.
  const Case cases[] = {
      {"sign-up", [&] { client()->SignUp(); }, EncodeSignUpRequest(7, 3), PacketReliability::Reliable},
      {"re-match", [&] { client()->RetryMatch(); }, EncodeReMatchRequest(7, 2), PacketReliability::Reliable},
      {"share gold", [&] { client()->GetShareGold(); }, EncodeShareGoldRequest(7), PacketReliability::Reliable},
      {"top ten", [&] { client()->TenTopRankRequest(); }, EncodeTopTenRequest(2), PacketReliability::Reliable},
      {"today", [&] { client()->TodayMatchInfo(); }, EncodeTodayMatchInfoRequest(7), PacketReliability::Reliable},
      {"ranking", [&] { client()->TodayMatchRank(41); }, EncodeTodayMatchRankRequest(41), PacketReliability::Reliable},
      {"zones", [&] { client()->GetZoneDetalInfo(); }, EncodeZoneDetailRequest(), PacketReliability::Reliable},
      {"score", [&] { client()->UpdateMatchScore(false, Protected(0), Protected(0), Protected(0)); },
       EncodeScoreReport({7, 2, false, 0, 0, 0, 0}),
       PacketReliability::ReliableOrdered},
  };
  for (const Case& c : cases) {
    link.sent.clear();
    c.send();
    ASSERT_EQ(link.sent.size(), 1u) << c.name;
    EXPECT_EQ(link.sent[0].bytes, Bytes(c.bytes)) << c.name;
    EXPECT_EQ(link.sent[0].reliability, c.reliability) << c.name;
    EXPECT_EQ(link.sent[0].priority, PacketPriority::Medium) << c.name;
    EXPECT_EQ(link.sent[0].channel, 1) << c.name;
    EXPECT_EQ(link.sent[0].to, server) << c.name;
  }

  // Without a connection every one of them is dropped, and the tool flag stays.
  client()->CloseConnect();
  link.sent.clear();
  // A score report that cannot be sent must not use up the tool flag, which therefore stays 1 for
  // a later report.
  match()->SetUseTool(1);
  for (const Case& c : cases) c.send();
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(match()->GetUseTool(), 1);
}

TEST_F(GameServerClient, ScoreReportGoesOutPlainAndClearsTheToolFlag) {
  _QZRegistLoginRes login;
  login.playerid = 7;
  player()->SetQZRegistLoginRes(login);
  match()->SetZoneId(2);
  _SecretCode keys;
  keys.key[0] = 0x1234;
  keys.key[1] = -77;
  keys.key[2] = 9;
  keys.key[3] = 1 << 20;
  // The client decodes the figures with the keys stored here, so they must be the same keys the
  // test encodes with below.
  match()->SetSecretCode(keys);
  ConnectAndAccept();
  link.sent.clear();

  // The match layer hands its figures over as it holds them, protected.
  client()->UpdateMatchScore(true, keys.Encode(30), keys.Encode(120), keys.Encode(5));
  ASSERT_EQ(link.sent.size(), 1u);
  // The request carries 30, 120 and 5 as plain numbers: the protection is taken off before
  // encoding.
  EXPECT_EQ(link.sent[0].bytes, Bytes(EncodeScoreReport({7, 2, true, 30, 120, 5, 0})));

  // The flag goes out as the last field of the next report and is then reset, so one use of a tool
  // is reported once.
  match()->SetUseTool(1);
  client()->UpdateMatchScore(false, keys.Encode(50), keys.Encode(170), keys.Encode(4));
  EXPECT_EQ(link.sent[1].bytes, Bytes(EncodeScoreReport({7, 2, false, 50, 170, 4, 1})));
  EXPECT_EQ(match()->GetUseTool(), 0);
}

TEST_F(GameServerClient, TopTenAsksForTheZoneOfTheAskSignupRecord) {
  AskSignupInfoStr record;
  record.word[AskSignupInfoStr::kZoneIdWord] = 12;
  // Another word gets a different number, so reading the wrong one would ask for zone 99 instead
  // of 12.
  record.word[0] = 99;
  match()->SetAskSignupInfo(record);
  ConnectAndAccept();
  client()->TenTopRankRequest();
  EXPECT_EQ(link.sent.back().bytes, Bytes(EncodeTopTenRequest(12)));
}

TEST_F(GameServerClient, ShareResultDuringAMatchSendsTheShareRequest) {
  // The targets live outside the fixture and could still be linked from an earlier test. Emptying
  // them makes the assertion below show that LinkShareReward filled the entry.
  GetHostAnswerTargets() = HostAnswerTargets{};
  client()->LinkShareReward();
  ASSERT_TRUE(static_cast<bool>(GetHostAnswerTargets().gameServer.GetShareGold));
  _QZRegistLoginRes login;
  login.playerid = 7;
  player()->SetQZRegistLoginRes(login);
  ConnectAndAccept();
  link.sent.clear();

  // Both conditions are needed: result 1 with tag 0 sends nothing, result 0 with tag 1 sends
  // nothing, and only result 1 with tag 1 sends the request.
  player()->SetModuelTag(0);
  ShareResult(1);
  EXPECT_TRUE(link.sent.empty());
  player()->SetModuelTag(1);
  ShareResult(0);
  EXPECT_TRUE(link.sent.empty());
  ShareResult(1);
  ASSERT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(link.sent[0].bytes, Bytes(EncodeShareGoldRequest(7)));
}

TEST_F(GameServerClient, FinishChoiceClearsBothFlags) {
  struct Case {
    bool finishOk, reMatch;
    int tag;
  };
  // Only a finish without a re-match gives 10. When both flags are set the re-match wins and the
  // answer is 0, the same as for no choice.
  for (const Case& c : {Case{false, false, 0}, Case{true, false, 10}, Case{false, true, 0}, Case{true, true, 0}}) {
    flags()->SetIfFinishGameOk(c.finishOk);
    flags()->SetIfClickReMatch(c.reMatch);
    EXPECT_EQ(client()->GetIfClickReMatchOrFinishGame(), c.tag);
    // Asking uses the choice up: both flags are down afterwards, so a second call would return 0.
    EXPECT_FALSE(flags()->GetIfFinishGameOk());
    EXPECT_FALSE(flags()->GetIfClickReMatch());
  }
}

}  // namespace
