#pragma once
// CServerClient: one connection to a server of the game, the core of both server clients.
//
// The game-server client (CGameServer) and the treasure-server client (CSeizeTreasureServer)
// connect, log in, pump, lose and retry their connections the same way; what differs between
// them is a ServerKind: the connect-which-server value, the login's identifier, what the retry
// flag becomes, when a loss shows the lost-connection prompt, and what is done with each of
// the server's messages.
//
// Life of a connection:
//   idle        no transport: at start, after a close or a loss; the pump does nothing and
//               every request is dropped
//   connecting  Connect or Retry started a transport
//   connected   the accepted notice arrived: the login went out to its sender, whose address
//               every later request goes to; only messages from that address are handled
//   lost        a failed attempt, a refusal or a loss: the transport is gone, with every packet
//               still queued in it, and the kind decides whether the scene's lost-connection
//               prompt offers a retry
// From the connect (or retry) until the server's login reply, the client awaits its login.
//
// Neither the connection password nor the player's login password is ever logged.
//
// Game thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/Records.h"
#include "engine/net/Peer.h"
#include "online/ServerTransport.h"

// What makes a client the client of one server.
struct ServerKind {
  const char* name;   // for the log: "CGameServer"
  NetWorkMode which;  // the connect-which-server value its connects set
  uint8_t loginId;    // the identifier of the login request, and of its reply
  // Whether a host text names this server's host; null: any host, cut to 19 characters.
  bool (*AcceptsHost)(const std::string& host);
  // The retry flag a reconnection starts with.
  bool (*RetryFlag)();
  // Whether a lost connection shows the lost-connection prompt (else it is closed silently);
  // `awaitingLogin` says that a connect or retry has not had its login reply yet.
  bool (*PromptOnLoss)(bool awaitingLogin);
  // Decodes one of the server's messages (identifier first) and acts on it.
  void (*Dispatch)(const uint8_t* data, size_t length, bool retry);
};

class CServerClient {
 public:
  explicit CServerClient(const ServerKind& kind) : kind_(kind) {}
  CServerClient(const CServerClient&) = delete;
  CServerClient& operator=(const CServerClient&) = delete;

  // Marks this server as the one a retry reconnects, then connects to it. An empty host, one
  // the kind does not accept or a port outside 1 to 65535 connects nothing, forgets the server,
  // ends the current scene's loading box and logs one line; a host longer than 19 characters
  // is cut to 19.
  void Connect(const char* host, int port);
  // Starts a transport and asks for the connection to the stored host and port, closing an
  // open one first. Nothing while no server is known. A transport that cannot start or
  // connect counts as a failed attempt.
  void PeerConnect();
  // Connects again to the stored server with the retry flag the kind gives.
  void Retry();
  // Shuts the connection down (100 ms for the goodbye) and destroys it; the server stays known.
  void CloseConnect();
  // The lost-connection prompt of the current scene: on the hub retry (12) or leave the game
  // (11); in play, under the retry-prompt flag, retry (12) or back to the hub (10).
  void LostConnectTip();
  // Drains every waiting packet and acts on each.
  void Pump();
  // Sends a request to the server (medium priority, channel 1); dropped without a connection.
  void Send(const engine::BitStream& message,
            engine::PacketReliability reliability = engine::PacketReliability::Reliable);

  bool IsConnected() const { return transport_ != nullptr; }
  bool IsRetry() const { return retry_; }
  // A connect or retry has not had its login reply yet.
  bool IsAwaitingLogin() const { return awaitingLogin_; }
  const std::string& GetHost() const { return host_; }
  int GetPort() const { return port_; }
  engine::Address GetServerAddress() const { return serverAddress_; }

  // ---- Test seams
  void SetTransportFactory(ServerTransportFactory factory) { factory_ = std::move(factory); }
  void SetConnectionTiming(const ServerConnectionTiming& timing) { timing_ = timing; }
  // Drops the connection without a goodbye and forgets the server, the flags, the transport
  // factory and the timing.
  void Reset();

 private:
  // Shuts the transport down and, when the kind says so, shows the prompt; `why` is logged.
  void LoseConnection(const char* why);

  const ServerKind& kind_;
  std::unique_ptr<CServerTransport> transport_;
  engine::Address serverAddress_;
  bool accepted_ = false;  // the accepted notice of the current transport has arrived
  bool awaitingLogin_ = false;
  std::string host_;       // at most 19 characters
  int port_ = 0;           // 0: no server known
  bool retry_ = false;
  ServerTransportFactory factory_;
  ServerConnectionTiming timing_;
};
