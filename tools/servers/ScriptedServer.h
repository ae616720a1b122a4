#pragma once
// A game server that plays a scenario (Scenario.h) on 127.0.0.1: the stand-in for the real
// servers (the game server, the treasure server and the treasure server's picture host) in
// tests and in headless runs of the game.
//
// It accepts engine::Peer connections with a password, then runs the steps in order, each
// waiting step (accept, expect) for at most the step time-out. Run() blocks, so an in-process
// test runs it on a thread of its own while the game's client is pumped on the test's thread.
// A mismatch is reported with the step, its line and both byte strings; login passwords are
// masked there and the connection password is never printed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Peer.h"
#include "tools/servers/PictureServer.h"
#include "tools/servers/Scenario.h"

namespace servers {

struct ServerOptions {
  std::string password;      // the connection password clients must give
  uint16_t port = 0;         // 0: any free port (see Port())
  int stepTimeoutMs = 10000;  // how long accept and expect wait
  int maxConnections = 4;
  std::string baseDir;       // where a relative http folder is found ("": the working folder)
};

class ScriptedServer {
 public:
  ScriptedServer() = default;
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // Opens the port on 127.0.0.1. False with the reason in `error`.
  bool Start(const ServerOptions& options, std::string& error);
  uint16_t Port() const { return peer_.getLocalPort(); }

  // Runs every step. True when all were met; otherwise false with the report of the first
  // that was not.
  bool Run(const std::vector<Step>& steps, std::string& report);

  // Gives messages sent last `lingerMs` to arrive, then says goodbye and closes the port (and
  // the HTTP server of an http step).
  void Stop(int lingerMs = 0);

  // The HTTP server of the http steps: its "http://127.0.0.1:PORT" ("" before one ran) and the
  // paths asked of it so far. Safe from any thread.
  std::string HttpAddress() const { return pictures_.Address(); }
  std::vector<std::string> HttpRequests() const { return pictures_.Requests(); }

 private:
  // The next packet from the current client (or any notice), or null once `timeoutMs` passed.
  engine::Packet* NextPacket(int timeoutMs);
  std::string Where(const Step& step, size_t index) const;

  engine::Peer peer_;
  PictureServer pictures_;
  ServerOptions options_;
  engine::Address client_;
  bool haveClient_ = false;
};

}  // namespace servers
