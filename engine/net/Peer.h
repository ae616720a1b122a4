#pragma once
// A reliable-datagram peer over ENet: one class for both ends of a connection.
//
// The connecting side starts a peer for one connection and connects with a password; the
// accepting side (the scripted servers) starts one for many connections on a known port with an
// incoming password. Both then send bytes to an address and drain one receive queue per frame.
// Everything the peer has to say about its connections arrives in that queue too, as one-byte
// packets whose identifier is one of the PeerNotice values below, so a client handles
// "connected", "lost" and its own messages in one switch on the first byte.
//
// Threads: a peer services its sockets on a thread of its own (resends, keep-alives, time-outs
// and connection attempts run on wall-clock time, whatever the frame rate), and hands packets
// over through the receive queue. Every public function is meant for the game thread; none of
// them blocks except shutdown(), which blocks for at most the time it is given.
//
// The password is checked by the accepting side before anything is reported: the connecting
// side sends it in a first handshake message right after the transport connects, and only when
// it matches does the accepting side answer, report kNoticeNewIncomingConnection, and the
// connecting side report kNoticeConnectionAccepted. A wrong password ends in a refusal notice on
// the connecting side, never in "accepted".
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace engine {

class BitStream;

// Identifiers of the peer's own notices. The game's messages use 134 and up; the refusals stay
// clear of the identifiers the game acts on (16, 17, 21, 22, 31, 32, 33), so a client that
// ignores unknown notices ignores them.
enum PeerNotice : uint8_t {
  kNoticeConnectionAccepted = 16,       // our connection passed the other side's password check
  kNoticeConnectionAttemptFailed = 17,  // every attempt went unanswered (or the host is unknown)
  kNoticeNewIncomingConnection = 19,    // accepting side: a connection passed our password check
  kNoticeDisconnected = 21,             // the other side closed the connection
  kNoticeConnectionLost = 22,           // the other side stopped answering
  kNoticeInvalidPassword = 40,          // refused: the password did not match
  kNoticeNoFreeIncomingConnections = 41,  // refused: the other side has no room
  kNoticeIncompatibleProtocol = 42,     // refused: the other side speaks another handshake
};
constexpr uint8_t kFirstGameMessage = 134;

// Accepted for every send; ENet has no priorities, so packets leave in the order sent.
enum class PacketPriority { Immediate, High, Medium, Low };
// ENet delivers reliable packets in order on their channel, so both kinds arrive in order;
// the difference is kept so callers say what they need.
enum class PacketReliability { Reliable, ReliableOrdered };

// An IPv4 address and port. `host` is in network byte order.
struct Address {
  uint32_t host = 0;
  uint16_t port = 0;

  // "a.b.c.d:port".
  std::string toString() const;
  bool operator==(const Address& o) const { return host == o.host && port == o.port; }
  bool operator!=(const Address& o) const { return !(*this == o); }
};

// One received message or notice. The peer that returned it owns it until deallocatePacket.
struct Packet {
  Address systemAddress;  // who sent it (for notices: the connection they are about)
  std::vector<uint8_t> bytes;

  const uint8_t* data() const { return bytes.data(); }
  size_t length() const { return bytes.size(); }
  uint8_t identifier() const { return bytes.empty() ? 0 : bytes[0]; }
};

class Peer {
 public:
  // Ordering channels 0 .. kOrderingChannels-1 may be used for sends.
  static constexpr int kOrderingChannels = 16;

  Peer();
  // Shuts down without blocking (shutdown(0)) when still started.
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Opens the socket and starts servicing it. `maxConnections` counts incoming and outgoing
  // connections together; `localPort` 0 takes any free port; `bindHost` "" binds every local
  // address. False when already started or the socket cannot be opened.
  bool startup(int maxConnections, uint16_t localPort = 0, const std::string& bindHost = "");
  bool isActive() const { return host_ != nullptr; }
  // The bound port (useful after starting on port 0); 0 when not started.
  uint16_t getLocalPort() const;

  // Accepting side: how many incoming connections are accepted (0 by default, so a client
  // refuses every incoming connection) and the password they must present.
  void setMaximumIncomingConnections(int count);
  void setIncomingPassword(const std::string& password);
  // How long a connection may stay silent before it is reported lost, for connections made
  // from now on and those already open; 0 restores ENet's default (5 to 30 s).
  void setTimeout(uint32_t milliseconds);

  // Starts connecting; the outcome arrives in the receive queue: kNoticeConnectionAccepted, a
  // refusal, or kNoticeConnectionAttemptFailed after `attempts` attempts `intervalMs` apart.
  // The host is a name or a dotted address, resolved on the peer's thread. False (and no
  // notice) when not started, when every connection is in use, or for a bad argument.
  bool connect(const std::string& host, uint16_t port, const std::string& password,
               int attempts = 12, int intervalMs = 500);

  // Sends `length` bytes to a connection on `orderingChannel`. False when no accepted
  // connection has that address, the channel is out of range, or the message is empty.
  bool send(const uint8_t* data, size_t length, PacketPriority priority,
            PacketReliability reliability, int orderingChannel, const Address& to);
  bool send(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
            int orderingChannel, const Address& to);

  // The oldest waiting packet, or nullptr. It stays valid until deallocatePacket (or the
  // peer's destruction).
  Packet* receive();
  void deallocatePacket(Packet* packet);

  // Closes one connection; with `sendNotice` the other side gets kNoticeDisconnected, without
  // it the connection is dropped silently (the other side will see it lost).
  void closeConnection(const Address& address, bool sendNotice = true);
  // Addresses of the accepted connections.
  std::vector<Address> getConnections() const;
  int getConnectionCount() const;

  // Says goodbye to every connection (the other sides get kNoticeDisconnected), waits up to
  // `blockMs` for those goodbyes to be acknowledged, then closes the socket and drops the
  // packets not yet received. The ordering channel and priority of the goodbye are accepted
  // for the callers' sake; ENet sends its goodbye on its own control channel.
  void shutdown(int blockMs, int orderingChannel = 0, PacketPriority priority = PacketPriority::Low);
  // Closes the socket at once without a word to anyone: the other sides see their connection
  // lost (what a crash looks like from outside).
  void abort();

 private:
  enum class LinkState { Connecting, AwaitingVerdict, AwaitingHandshake, Accepted };
  struct Link;
  struct ConnectRequest {
    std::string host;
    uint16_t port = 0;
    std::string password;
    int attempts = 0;
    int intervalMs = 0;
  };
  using TimePoint = std::chrono::steady_clock::time_point;

  void serviceLoop();
  void startConnects(std::vector<ConnectRequest>& requests);
  void handleEvent(const ENetEvent& event);
  void handleConnect(ENetPeer* enetPeer, uint32_t data);
  void handleReceive(ENetPeer* enetPeer, int channel, const uint8_t* data, size_t length);
  void handleDisconnect(ENetPeer* enetPeer, uint32_t data);
  void runTimers(TimePoint now);
  bool startAttempt(Link& link);
  void refuse(ENetPeer* enetPeer, uint32_t reason);
  void dropLink(Link* link);
  Link* findAccepted(const Address& address) const;
  int linkCountLocked() const;
  void applyTimeout(ENetPeer* enetPeer) const;
  void pushNotice(uint8_t id, const Address& address);
  void stopThread();

  mutable std::mutex mutex_;  // guards everything below except thread_
  ENetHost* host_ = nullptr;
  int maxConnections_ = 0;
  int maxIncoming_ = 0;
  std::string incomingPassword_;
  uint32_t timeoutMs_ = 0;
  std::vector<std::unique_ptr<Link>> links_;
  std::vector<ConnectRequest> requests_;
  std::deque<std::unique_ptr<Packet>> queue_;
  std::vector<std::unique_ptr<Packet>> handedOut_;
  bool stopping_ = false;
  std::condition_variable serviced_;  // signalled after every service round
  std::thread thread_;
};

}  // namespace engine
