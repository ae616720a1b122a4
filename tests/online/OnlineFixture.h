/*
 * Runs the CGameServer singleton against a FakeLink and recorded scene calls. SetUp resets the
 * client, installs the transport factory and fills the global targets. A test then picks its state
 * with OnHub or InPlay, connects with ConnectAndAccept and feeds messages through FromServer.
 * Results appear in link.sent and, in call order, in scenes.calls.
 */
#pragma once
// The game-server client in a test: fresh stores, a fake transport that hands the client
// scripted packets and keeps what it sent, and scenes and a match layer that only write down
// what they were asked to do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/StoreFixture.h"
#include "online/FakeTransport.h"
#include "online/GameServer.h"
#include "online/GameServerReplies.h"
#include "online/GameServerTargets.h"

namespace online_testing {

// Scenes and a match layer that write down each call.
struct RecordingScenes {
  std::vector<std::string> calls;
  bool countingDown = false;  // what CAdMode::IsCountDown answers

  void Install() {
    GameServerTargets& t = GetGameServerTargets();
    // Clears the whole table first, so no handler from an earlier test survives. The handlers
    // capture this, so the object must stay in place until Uninstall.
    t = GameServerTargets{};
    InstallScene(t.hub, "hub");
    InstallScene(t.play, "play");
    t.hub.AddSignUp = Note("hub.AddSignUp");
    t.hub.GoToPlayGame = Note("hub.GoToPlayGame");
    t.hub.AddNoEnoughThirtySecond = Note("hub.AddNoEnoughThirtySecond");
    t.play.AddGameException = Note("play.AddGameException");
    t.play.AddFinishGame = NoteInt("play.AddFinishGame");
    t.play.AddRankTenTop = Note("play.AddRankTenTop");
    t.play.ShareSuccess = NoteInt("play.ShareSuccess");
    // Answers from countingDown at the moment of the call and is not itself written to calls.
    t.adMode.IsCountDown = [this] { return countingDown; };
    t.adMode.AddCountDown = [this](int64_t s) { calls.push_back("ad.AddCountDown(" + std::to_string(s) + ")"); };
    t.adMode.AddTipForLostNetworkSychronData = Note("ad.AddTipForLostNetworkSychronData");
    t.adMode.SynchronDataForRetryConnect = Note("ad.SynchronDataForRetryConnect");
    t.adMode.ReMatch = Note("ad.ReMatch");
    t.adMode.SetRank = NoteInt("ad.SetRank");
    t.adMode.PlayVelqiraAction = NoteInt("ad.PlayVelqiraAction");
    t.adMode.ChangeChampionUpdateScroll = NoteInt("ad.ChangeChampionUpdateScroll");
    t.adMode.PushMessageToEveryone = [this](const std::string& s) { calls.push_back("ad.PushMessageToEveryone(" + s + ")"); };
    t.adMode.SynchroTotalGolds = [this](int64_t g) { calls.push_back("ad.SynchroTotalGolds(" + std::to_string(g) + ")"); };
  }

  static void Uninstall() { GetGameServerTargets() = GameServerTargets{}; }

 private:
  std::function<void()> Note(const std::string& call) {
    return [this, call] { calls.push_back(call); };
  }
  std::function<void(int)> NoteInt(const std::string& call) {
    // Appends the argument to the name, so SetRank with 3 is kept as "ad.SetRank(3)".
    return [this, call](int v) { calls.push_back(call + "(" + std::to_string(v) + ")"); };
  }
  void InstallScene(GameServerTargets::Scene& s, const std::string& who) {
    s.EndBeingLoading = Note(who + ".EndBeingLoading");
    s.AddPrompt = [this, who](const std::string& text, int tag) {
      calls.push_back(who + ".AddPrompt(" + text + "," + std::to_string(tag) + ")");
    };
    // Recorded under the same AddPrompt name as the one-button prompt; only the longer argument
    // list tells the two apart.
    s.AddPromptTwoButtons = [this, who](const std::string& text, int t1, int t2, const std::string& k1,
                                        const std::string& k2) {
      calls.push_back(who + ".AddPrompt(" + text + "," + std::to_string(t1) + "," + std::to_string(t2) + "," + k1 +
                      "," + k2 + ")");
    };
    s.AddForceExitGame = Note(who + ".AddForceExitGame");
    s.AddTodayMatchInfo = Note(who + ".AddTodayMatchInfo");
    s.AddTodayMatchRank = Note(who + ".AddTodayMatchRank");
    s.AddZoneDetailInfo = Note(who + ".AddZoneDetailInfo");
  }
};

// The text of a "prompt_text" key, as the prompts show it.
inline std::string T(const char* key) { return GameServerPromptText(key); }

class OnlineTest : public testing_support::StoreTest {
 protected:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the client is reset while the
    // stores are set up.
    StoreTest::SetUp();
    engine::setLogToStderr(false);
    engine::clearLog();
    CGameServer::Instance()->Reset();
    CGameServer::Instance()->SetTransportFactory([this] { return std::make_unique<FakeTransport>(link); });
    scenes.Install();
  }
  void TearDown() override {
    // Runs while link still exists, because a FakeTransport writes its counts to it when
    // destroyed.
    CGameServer::Instance()->Reset();
    RecordingScenes::Uninstall();
    StoreTest::TearDown();
  }

  CGameServer* client() { return CGameServer::Instance(); }
  CMatchData* match() { return CMatchData::Instance(); }
  CPlayerData* player() { return CPlayerData::Instance(); }
  CStateMachine* flags() { return CStateMachine::Instance(); }
  void OnHub() { flags()->SetGameSceneSt(true); }
  // Sets both flags, unlike OnHub, which needs one.
  void InPlay() {
    flags()->SetPlayGameSt(true);
    flags()->SetIsOpenAdMode(true);
  }

  // Connects to `server` and lets it accept: the client sends its login.
  void ConnectAndAccept() {
    client()->ConnectGameServer("127.0.0.1", server.port);
    // Must follow the connect call: if connecting drops an earlier transport, that one's
    // destructor empties the queue and the notice would be lost.
    link.Notice(engine::kNoticeConnectionAccepted, server);
    client()->StartGameServerUnpackNetworkPacket();
  }
  // Hands the client one message from the server and pumps.
  void FromServer(const engine::BitStream& message) {
    link.Deliver(message, server);
    // Deliver only queues the packet; the client handles it during this call, so effects can be
    // checked as soon as FromServer returns.
    client()->StartGameServerUnpackNetworkPacket();
  }

  FakeLink link;
  RecordingScenes scenes;
  // The sender of each packet the helpers above queue; ConnectAndAccept dials the same loopback
  // host and port, so the two agree.
  const engine::Address server = Loopback(5000);
};

}  // namespace online_testing
