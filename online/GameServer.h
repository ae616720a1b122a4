#pragma once
// CGameServer: the client of the game server that runs the online matches.
//
// Its connection is the shared core of ServerClient.h under the game server's kind: connects
// mark the game server (connect-which-server 0), the login is 136, a retry's flag is the
// sign-up-open flag on the hub and the play-present flag elsewhere, every loss shows the
// lost-connection prompt, and each reply goes to the dispatcher of GameServerReplies.h. It has
// no thread: the current scene calls the pump once a frame, on the game thread.
//
// The retry flag is cleared by every first connect and set only by a retry; with it set, the
// login reply re-synchronises the open screen instead of opening the sign-up dialog.
//
// Neither the connection password nor the player's login password is ever logged.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/Peer.h"
#include "online/ServerClient.h"
#include "online/ServerTransport.h"

class CGameServer {
 public:
  static CGameServer* Instance();

  // ---- Connection
  // Connects to a room's server. An empty host or a port outside 1 to 65535 connects nothing
  // and ends the current scene's loading box.
  void ConnectGameServer(const char* host, int port);
  // Starts a transport and asks for the connection to the stored host and port, closing an
  // open one first. Nothing while no server is known. A transport that cannot start or
  // connect counts as a failed attempt.
  void PeerConnect();
  // Connects again to the stored server; the retry flag becomes the sign-up-open flag on the
  // hub and the play-present flag elsewhere.
  void RetryConnectGameServer();
  // Shuts the connection down (100 ms for the goodbye) and destroys it; the server stays known.
  void CloseConnect();
  // The lost-connection prompt of the current scene.
  void LostConnectTip();
  // Drains every waiting packet and acts on each. Returns 0.
  int StartGameServerUnpackNetworkPacket();

  // ---- Requests (dropped without a connection)
  void SignUp();      // 143: the player id and the chosen challenges
  void RetryMatch();  // 159: the player id and the zone id
  void GetShareGold();  // 141: the player id
  // 145. The three figures come in the protected form the match layer holds them in and go
  // out plain; the tool flag goes with them and is then cleared.
  void UpdateMatchScore(bool final, int moveScore, int totalScore, int steps);
  void TenTopRankRequest();  // 147: the zone id of the ask-signup record
  void TodayMatchInfo();     // 152: the player id
  void TodayMatchRank(int matchId);  // 153
  void GetZoneDetalInfo();   // 156

  // The prompt tag a refused sign-up gives in the play scene: 10 (back to the hub) after the
  // match-end panel was acknowledged, 0 after a re-match click or otherwise; both flags are
  // cleared on the way.
  int GetIfClickReMatchOrFinishGame();

  // A successful share during an online match earns gold through this client: fills the host
  // answers' game-server slot (done when the client is made; the hub does it again as it comes up).
  void LinkShareReward();

  // ---- State, for the scenes and tests
  bool IsConnected() const { return connection_.IsConnected(); }
  bool IsRetry() const { return connection_.IsRetry(); }
  std::string GetHost() const { return connection_.GetHost(); }
  int GetPort() const { return connection_.GetPort(); }
  engine::Address GetServerAddress() const { return connection_.GetServerAddress(); }

  // ---- Test seams
  void SetTransportFactory(ServerTransportFactory factory) { connection_.SetTransportFactory(std::move(factory)); }
  void SetConnectionTiming(const ServerConnectionTiming& timing) { connection_.SetConnectionTiming(timing); }
  // Drops the connection without a goodbye and forgets the server, the flags, the transport
  // factory and the timing.
  void Reset() { connection_.Reset(); }

 private:
  CGameServer();
  CGameServer(const CGameServer&) = delete;
  CGameServer& operator=(const CGameServer&) = delete;

  CServerClient connection_;
};
