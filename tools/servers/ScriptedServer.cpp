/*
 * Plays a scripted list of network steps against one client at a time and stops at the first step
 * that is not met. Start stores the options and opens the loopback port, Run walks the steps on
 * the calling thread, and Stop closes the picture server and the peer. client_ and haveClient_
 * carry the connection from an accept step to the expect, send, close and drop steps after it.
 * Start has to come before Run, which takes its time-out and base folder from options_.
 */
#include "tools/servers/ScriptedServer.h"

#include <chrono>
#include <thread>

namespace servers {
namespace {

using Clock = std::chrono::steady_clock;

const char* StepName(Step::Kind kind) {
  switch (kind) {
    case Step::Kind::Accept: return "accept";
    case Step::Kind::Expect: return "expect";
    case Step::Kind::Send: return "send";
    case Step::Kind::Close: return "close";
    case Step::Kind::Drop: return "drop";
    case Step::Kind::Wait: return "wait";
    case Step::Kind::Http: return "http";
  }
  return "?";
}

}  // namespace

bool ScriptedServer::Start(const ServerOptions& options, std::string& error) {
  options_ = options;
  if (options.password.empty()) {
    error = "a connection password is needed";
    return false;
  }
  if (!peer_.startup(options.maxConnections, options.port, "127.0.0.1")) {
    error = "cannot open 127.0.0.1 port " + std::to_string(options.port);
    return false;
  }
  peer_.setMaximumIncomingConnections(options.maxConnections);
  peer_.setIncomingPassword(options.password);
  return true;
}

void ScriptedServer::Stop(int lingerMs) {
  // The picture server is stopped before the early return below, so it goes down even when the
  // peer is not active.
  pictures_.Stop();
  if (!peer_.isActive()) return;
  if (lingerMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
  peer_.shutdown(200);
  haveClient_ = false;
}

std::string ScriptedServer::Where(const Step& step, size_t index) const {
  return "step " + std::to_string(index + 1) + " (line " + std::to_string(step.line) + ", " + StepName(step.kind) + ")";
}

// Polls with a 1 ms sleep between tries. The queue is read before the clock, so a packet already
// waiting is returned even with a time-out of 0. Senders are not filtered here; the caller does
// that and hands the packet back through deallocatePacket.
engine::Packet* ScriptedServer::NextPacket(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (engine::Packet* p = peer_.receive()) return p;
    if (Clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool ScriptedServer::Run(const std::vector<Step>& steps, std::string& report) {
  const int timeoutMs = options_.stepTimeoutMs;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    switch (step.kind) {
      case Step::Kind::Accept: {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        bool accepted = false;
        while (!accepted) {
          // The deadline is fixed once for the step, so stray packets use up the time instead of
          // extending it: with 10000 ms and a stray packet after 4000 ms, about 6000 ms are left.
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
          engine::Packet* p = left > 0 ? NextPacket(static_cast<int>(left)) : nullptr;
          if (!p) {
            report = Where(step, i) + ": no client connected within " + std::to_string(timeoutMs) + " ms";
            return false;
          }
          // Whatever else arrives here belongs to an earlier connection.
          if (p->identifier() == engine::kNoticeNewIncomingConnection) {
            client_ = p->systemAddress;
            haveClient_ = true;
            accepted = true;
          }
          peer_.deallocatePacket(p);
        }
        break;
      }
      case Step::Kind::Expect: {
        if (!haveClient_) {
          report = Where(step, i) + ": no client is connected";
          return false;
        }
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (bool met = false; !met;) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
          engine::Packet* p = left > 0 ? NextPacket(static_cast<int>(left)) : nullptr;
          if (!p) {
            report = Where(step, i) + ": no message within " + std::to_string(timeoutMs) + " ms";
            return false;
          }
          // Address and bytes are copied out first, because the packet must not be read after
          // deallocatePacket.
          const engine::Address from = p->systemAddress;
          const std::vector<uint8_t> got = p->bytes;
          peer_.deallocatePacket(p);
          // Besides skipping other senders, this keeps an empty message away from got[0] below.
          if (from != client_ || got.empty()) continue;
          // First bytes below kFirstGameMessage are notices. The two that end the connection fail
          // the step; after another one the wait goes on.
          if (got[0] < engine::kFirstGameMessage) {
            if (got[0] == engine::kNoticeDisconnected || got[0] == engine::kNoticeConnectionLost) {
              haveClient_ = false;
              report = Where(step, i) + (got[0] == engine::kNoticeDisconnected ? ": the client closed the connection"
                                                                                : ": the client's connection was lost");
              return false;
            }
            continue;
          }
          std::vector<uint8_t> expected;
          if (!MatchFields(step.fields, got, expected)) {
            report = Where(step, i) + ": the message differs\n  expected: " + DescribeBytes(expected) +
                     "\n  got:      " + DescribeBytes(got);
            return false;
          }
          met = true;
        }
        break;
      }
      case Step::Kind::Send: {
        // Addresses are expanded when the step runs, so an http step has to come earlier in the
        // scenario for its address to be known here.
        const engine::BitStream message = EncodeFields(ExpandHttp(step.fields, pictures_.Address()));
        if (!haveClient_ || !peer_.send(message, engine::PacketPriority::Medium,
                                        engine::PacketReliability::ReliableOrdered, 1, client_)) {
          report = Where(step, i) + ": no client to send to";
          return false;
        }
        break;
      }
      case Step::Kind::Close:
      case Step::Kind::Drop:
        if (!haveClient_) {
          report = Where(step, i) + ": no client is connected";
          return false;
        }
        peer_.closeConnection(client_, step.kind == Step::Kind::Close);
        haveClient_ = false;
        break;
      case Step::Kind::Wait: std::this_thread::sleep_for(std::chrono::milliseconds(step.waitMs)); break;
      case Step::Kind::Http: {
        // "pics" with the base "/tmp/run" becomes "/tmp/run/pics"; "/srv/pics" and an empty folder
        // are passed on unchanged.
        const bool relative = !step.folder.empty() && step.folder[0] != '/' && !options_.baseDir.empty();
        const std::string folder = relative ? options_.baseDir + "/" + step.folder : step.folder;
        std::string why;
        if (!pictures_.Start(folder, why)) {
          report = Where(step, i) + ": " + why;
          return false;
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace servers
