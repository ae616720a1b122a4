#pragma once
// The game-server client in a test: fresh stores, a fake transport that hands the client
// scripted packets and keeps what it sent, and scenes and a match layer that only write down
// what they were asked to do.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/StoreFixture.h"
#include "engine/net/BitStream.h"
#include "online/GameServer.h"
#include "online/GameServerReplies.h"
#include "online/GameServerTargets.h"

namespace online_testing {

inline engine::Address Loopback(uint16_t port) {
  engine::Address a;
  a.host = htonl(INADDR_LOOPBACK);
  a.port = port;
  return a;
}

// What every fake transport of one test did, and the packets waiting for the live one.
struct FakeLink {
  struct Connect {
    std::string host;
    uint16_t port = 0;
    std::string password;
    int attempts = 0;
    int intervalMs = 0;
    uint32_t timeoutMs = 0;
  };
  struct Sent {
    std::vector<uint8_t> bytes;
    engine::PacketPriority priority;
    engine::PacketReliability reliability;
    int channel;
    engine::Address to;
  };
  struct Shutdown {
    int blockMs;
    int channel;
    engine::PacketPriority priority;
  };

  bool startupWorks = true;
  bool connectWorks = true;
  int made = 0;
  int alive = 0;
  uint32_t timeoutMs = 0;
  std::vector<Connect> connects;
  std::vector<Sent> sent;
  std::vector<Shutdown> shutdowns;
  std::deque<engine::Packet> incoming;  // for the live transport
  int receivedPackets = 0;              // handed to the client
  int freedPackets = 0;                 // given back by the client
  int packetsLostWithTransport = 0;     // still queued when a transport went

  void Deliver(const std::vector<uint8_t>& bytes, const engine::Address& from) {
    engine::Packet p;
    p.systemAddress = from;
    p.bytes = bytes;
    incoming.push_back(std::move(p));
  }
  void Deliver(const engine::BitStream& message, const engine::Address& from) {
    Deliver(std::vector<uint8_t>(message.data(), message.data() + message.sizeInBytes()), from);
  }
  void Notice(uint8_t id, const engine::Address& from) { Deliver(std::vector<uint8_t>{id}, from); }
};

class FakeTransport final : public CServerTransport {
 public:
  explicit FakeTransport(FakeLink& link) : link_(link) {
    ++link_.made;
    ++link_.alive;
  }
  ~FakeTransport() override {
    --link_.alive;
    link_.packetsLostWithTransport += static_cast<int>(link_.incoming.size());
    link_.incoming.clear();
  }
  bool Startup() override { return link_.startupWorks; }
  void SetTimeout(uint32_t ms) override { link_.timeoutMs = ms; }
  bool Connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
               int intervalMs) override {
    link_.connects.push_back({host, port, password, attempts, intervalMs, link_.timeoutMs});
    return link_.connectWorks;
  }
  bool Send(const engine::BitStream& m, engine::PacketPriority priority, engine::PacketReliability reliability,
            int channel, const engine::Address& to) override {
    link_.sent.push_back({std::vector<uint8_t>(m.data(), m.data() + m.sizeInBytes()), priority, reliability, channel, to});
    return true;
  }
  engine::Packet* Receive() override {
    if (link_.incoming.empty()) return nullptr;
    handedOut_.push_back(std::make_unique<engine::Packet>(std::move(link_.incoming.front())));
    link_.incoming.pop_front();
    ++link_.receivedPackets;
    return handedOut_.back().get();
  }
  void DeallocatePacket(engine::Packet* packet) override {
    for (auto it = handedOut_.begin(); it != handedOut_.end(); ++it) {
      if (it->get() == packet) {
        handedOut_.erase(it);
        ++link_.freedPackets;
        return;
      }
    }
  }
  void Shutdown(int blockMs, int channel, engine::PacketPriority priority) override {
    link_.shutdowns.push_back({blockMs, channel, priority});
  }

 private:
  FakeLink& link_;
  std::vector<std::unique_ptr<engine::Packet>> handedOut_;
};

// Scenes and a match layer that write down each call.
struct RecordingScenes {
  std::vector<std::string> calls;
  bool countingDown = false;  // what CAdMode::IsCountDown answers

  void Install() {
    GameServerTargets& t = GetGameServerTargets();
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
    return [this, call](int v) { calls.push_back(call + "(" + std::to_string(v) + ")"); };
  }
  void InstallScene(GameServerTargets::Scene& s, const std::string& who) {
    s.EndBeingLoading = Note(who + ".EndBeingLoading");
    s.AddPrompt = [this, who](const std::string& text, int tag) {
      calls.push_back(who + ".AddPrompt(" + text + "," + std::to_string(tag) + ")");
    };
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
    StoreTest::SetUp();
    engine::setLogToStderr(false);
    engine::clearLog();
    CGameServer::Instance()->Reset();
    CGameServer::Instance()->SetTransportFactory([this] { return std::make_unique<FakeTransport>(link); });
    scenes.Install();
  }
  void TearDown() override {
    CGameServer::Instance()->Reset();
    RecordingScenes::Uninstall();
    StoreTest::TearDown();
  }

  CGameServer* client() { return CGameServer::Instance(); }
  CMatchData* match() { return CMatchData::Instance(); }
  CPlayerData* player() { return CPlayerData::Instance(); }
  CStateMachine* flags() { return CStateMachine::Instance(); }
  void OnHub() { flags()->SetGameSceneSt(true); }
  void InPlay() {
    flags()->SetPlayGameSt(true);
    flags()->SetIsOpenAdMode(true);
  }

  // Connects to `server` and lets it accept: the client sends its login.
  void ConnectAndAccept() {
    client()->ConnectGameServer("127.0.0.1", server.port);
    link.Notice(engine::kNoticeConnectionAccepted, server);
    client()->StartGameServerUnpackNetworkPacket();
  }
  // Hands the client one message from the server and pumps.
  void FromServer(const engine::BitStream& message) {
    link.Deliver(message, server);
    client()->StartGameServerUnpackNetworkPacket();
  }

  FakeLink link;
  RecordingScenes scenes;
  const engine::Address server = Loopback(5000);
};

}  // namespace online_testing
