/*
 * Scripts and records the network side of a client test through a FakeLink that outlives the
 * transports built on it. Deliver and Notice queue packets on the link; Receive moves the front
 * one into the transport, which owns it until DeallocatePacket gets the same pointer back. Sends,
 * connects and shutdowns are only written down, so tests read results from the link even after the
 * transport is gone.
 */
#pragma once
// A transport for the game-server client that never touches a socket: a test hands it the
// packets the client is to receive, and it keeps everything the client did with it.
#include <arpa/inet.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/BitStream.h"
#include "online/ServerTransport.h"

namespace online_testing {

// The host is stored in network byte order, the port exactly as given.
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
    // Copied from the link when Connect is called, so it stays 0 if SetTimeout had not run by
    // then.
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
  // Falls only when a transport is destroyed: made 2 with alive 1 means the first one was
  // replaced.
  int alive = 0;
  uint32_t timeoutMs = 0;
  std::vector<Connect> connects;
  std::vector<Sent> sent;
  std::vector<Shutdown> shutdowns;
  std::deque<engine::Packet> incoming;  // for the live transport
  int receivedPackets = 0;              // handed to the client
  // Equals receivedPackets once the client has returned every packet it took.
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
    // Emptied so that a later transport on this link cannot receive packets queued for this one.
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
    // Held by unique_ptr so the pointer given out stays valid when the vector grows or erases
    // other entries.
    handedOut_.push_back(std::make_unique<engine::Packet>(std::move(link_.incoming.front())));
    link_.incoming.pop_front();
    ++link_.receivedPackets;
    return handedOut_.back().get();
  }
  void DeallocatePacket(engine::Packet* packet) override {
    // Matches by address; an unknown or already returned pointer changes no count.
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

}  // namespace online_testing
