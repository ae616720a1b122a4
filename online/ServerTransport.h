#pragma once
// The link a server client talks through, and the settings it connects with.
//
// A client owns at most one transport at a time: made when it connects, destroyed when the
// connection is closed or lost, and every packet it received goes with it. In the game the
// transport is an engine::Peer; tests hand the client a factory that makes a scripted fake, so
// what the client does with each notice and message can be driven packet by packet.
//
// The connection settings are shared by the game-server and the treasure-server clients. The
// password comes from the stored setting "server_password" and is never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/Peer.h"

namespace engine {
class BitStream;
}

class CServerTransport {
 public:
  virtual ~CServerTransport() = default;

  // Opens the link for one outgoing connection on any free local port. False when it cannot.
  virtual bool Startup() = 0;
  // How long a connection may stay silent before it is reported lost; 0 is the library's own.
  virtual void SetTimeout(uint32_t milliseconds) = 0;
  // Starts connecting; the outcome arrives later as a notice packet. False, and no notice,
  // when the attempt could not even start.
  virtual bool Connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
                       int intervalMs) = 0;
  virtual bool Send(const engine::BitStream& message, engine::PacketPriority priority,
                    engine::PacketReliability reliability, int orderingChannel, const engine::Address& to) = 0;
  // The oldest waiting packet, or null. It stays the transport's until DeallocatePacket.
  virtual engine::Packet* Receive() = 0;
  virtual void DeallocatePacket(engine::Packet* packet) = 0;
  // Says goodbye, waits at most `blockMs` for it to be acknowledged, and closes the link.
  virtual void Shutdown(int blockMs, int orderingChannel, engine::PacketPriority priority) = 0;
};

// Makes the transport of each new connection.
using ServerTransportFactory = std::function<std::unique_ptr<CServerTransport>()>;

// An engine::Peer behind the interface: the transport of the game.
std::unique_ptr<CServerTransport> MakePeerTransport();

// How a connection is attempted and when a silent one counts as lost.
struct ServerConnectionTiming {
  int attempts = 12;
  int intervalMs = 500;
  uint32_t silenceTimeoutMs = 0;  // 0: the library's default
};

// The shipped connection password, used while the setting holds no usable one.
constexpr const char* kDefaultServerPassword = "vintaskold470";

// The connection password: the stored setting "server_password" when it is 1 to 64 printable
// ASCII characters, else the shipped default. The setting is only read, never written.
std::string LoadServerPassword();
