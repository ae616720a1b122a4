/*
 * Runs an ENet host on a service thread and turns its events into packets the game thread
 * collects. connect() only queues a request; the service thread resolves the name, makes the
 * attempts, and takes each link through a password exchange on channel 0 before game bytes may
 * pass. Messages and connection notices share one queue, so receive() yields them in the order
 * they were recorded. One mutex guards the links, requests, queue and host, and the thread
 * releases it while resolving names and waiting on the socket. Stopping follows a fixed order:
 * release the mutex, join the thread, then destroy the host.
 */
#include "engine/net/Peer.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "engine/base/Log.h"
#include "engine/net/BitStream.h"

namespace engine {
namespace {

// ENet channel 0 carries the password handshake; ordering channel n travels on ENet channel n+1.
constexpr size_t kEnetChannels = Peer::kOrderingChannels + 1;
// Spare transport slots beyond maxConnections, so a full peer can still answer a newcomer
// with a refusal instead of silence.
constexpr size_t kSpareSlots = 4;
// The largest message either side accepts; the game's messages are a few kilobytes at most.
constexpr size_t kMaxPacketBytes = 1 << 20;
// connect() returns false for a longer password: 255 bytes pass, 256 do not.
constexpr size_t kMaxPasswordBytes = 255;
// How long each side waits for the other's handshake message after the transport connects.
constexpr auto kHandshakeWait = std::chrono::seconds(5);
// How long the service thread waits for traffic before it runs its timers again.
constexpr enet_uint32 kServiceWaitMs = 5;

// The value sent with the transport connect, and the reasons sent with a disconnect.
constexpr enet_uint32 kProtocolId = 0x4D334E31;  // "M3N1"
// The only reason that makes an accepted link report kNoticeDisconnected; with any other value,
// handleDisconnect reports the connection as lost.
constexpr enet_uint32 kReasonGoodbye = 0x4D330001;
constexpr enet_uint32 kReasonBadPassword = 0x4D330002;
constexpr enet_uint32 kReasonFull = 0x4D330003;
// Sent for a wrong protocol id or a malformed hello, and also by runTimers when the handshake wait
// runs out.
constexpr enet_uint32 kReasonProtocol = 0x4D330004;

// Handshake messages on channel 0: the password after the first, nothing after the second.
constexpr char kHello[4] = {'M', '3', 'H', '1'};
constexpr char kWelcome[4] = {'M', '3', 'O', 'K'};

// The flag is static, so it is shared by every Peer in the process: the first one initialises
// ENet, and a failure is logged but not retried.
void initEnetOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) log("net: ENet failed to initialise");
  });
}

bool samePassword(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Looks at every byte whatever the first mismatch, so the answer time says nothing.
  unsigned diff = 0;
  // XOR leaves bits set only where two bytes differ, and OR keeps them to the end. For "ab"
  // against "cb", 0x61 ^ 0x63 gives 0x02, the second pair adds 0, and diff ends as 2, so the
  // passwords do not match.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

Address addressOf(const ENetAddress& a) { return Address{a.host, a.port}; }

// A successful enet_peer_send hands the packet to ENet, which frees it later. After a failed one
// it still belongs to this function, which has to destroy it or leak it.
bool sendRaw(ENetPeer* peer, enet_uint8 channel, const void* data, size_t length) {
  ENetPacket* packet = enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE);
  if (!packet) return false;
  if (enet_peer_send(peer, channel, packet) < 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

}  // namespace

// An address ENet cannot format becomes "?:port" rather than an error, so the result can go
// straight into a log line.
std::string Address::toString() const {
  ENetAddress a;
  a.host = host;
  a.port = port;
  char text[64] = {0};
  if (enet_address_get_host_ip(&a, text, sizeof text) != 0) std::strcpy(text, "?");
  return std::string(text) + ":" + std::to_string(port);
}

// One connection, from its first attempt or incoming connect until it is dropped. While a
// transport exists, enetPeer->data points back here, which is how events find their link. links_
// holds these through unique_ptr so that pointer stays valid when the vector grows or shifts.
struct Peer::Link {
  LinkState state = LinkState::Connecting;
  bool outgoing = false;
  ENetPeer* enetPeer = nullptr;  // null between two connection attempts
  Address address;
  std::string password;  // what an outgoing link presents
  int attemptsLeft = 0;
  std::chrono::milliseconds interval{0};
  TimePoint nextAttempt;
  TimePoint deadline;  // end of the handshake wait
};

Peer::Peer() { initEnetOnce(); }

Peer::~Peer() { shutdown(0); }

bool Peer::startup(int maxConnections, uint16_t localPort, const std::string& bindHost) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (host_ || maxConnections < 1) return false;
  ENetAddress address;
  address.host = ENET_HOST_ANY;
  address.port = localPort;
  // Only a dotted address here: a name lookup could block the game thread.
  if (!bindHost.empty() && enet_address_set_host_ip(&address, bindHost.c_str()) != 0) {
    log("net: bad bind address %s", bindHost.c_str());
    return false;
  }
  // Asking for 8 connections opens 12 transport slots; handleConnect still holds the links to 8.
  // The two zeros leave bandwidth unlimited in both directions.
  host_ = enet_host_create(&address, static_cast<size_t>(maxConnections) + kSpareSlots,
                           kEnetChannels, 0, 0);
  if (!host_) {
    log("net: cannot open a socket on port %u", static_cast<unsigned>(localPort));
    return false;
  }
  // ENet applies this limit to sends as well as arrivals, so an oversized message makes
  // enet_peer_send fail and send() return false.
  host_->maximumPacketSize = kMaxPacketBytes;
  maxConnections_ = maxConnections;
  stopping_ = false;
  // The new thread first locks mutex_, so it does no work until this function has returned and
  // released it.
  thread_ = std::thread(&Peer::serviceLoop, this);
  return true;
}

// Asks the socket rather than remembering localPort, because a peer started on port 0 gets its
// port from the system.
uint16_t Peer::getLocalPort() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!host_) return 0;
  ENetAddress address;
  if (enet_socket_get_address(host_->socket, &address) != 0) return 0;
  return address.port;
}

void Peer::setMaximumIncomingConnections(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  maxIncoming_ = std::max(0, count);
}

void Peer::setIncomingPassword(const std::string& password) {
  std::lock_guard<std::mutex> lock(mutex_);
  incomingPassword_ = password;
}

void Peer::setTimeout(uint32_t milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  timeoutMs_ = milliseconds;
  // Links between two attempts have no transport to update; startAttempt applies the new value
  // when it makes one.
  for (auto& link : links_) {
    if (link->enetPeer) applyTimeout(link->enetPeer);
  }
}

// The same value serves as minimum and maximum, so the limit does not depend on how many resends
// were tried. Needs mutex_ held.
void Peer::applyTimeout(ENetPeer* enetPeer) const {
  // Zeros restore ENet's defaults.
  enet_peer_timeout(enetPeer, 0, timeoutMs_, timeoutMs_);
}

bool Peer::connect(const std::string& host, uint16_t port, const std::string& password,
                   int attempts, int intervalMs) {
  if (host.empty() || port == 0 || attempts < 1 || intervalMs < 1 ||
      password.size() > kMaxPasswordBytes) {
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Queued requests count beside existing links, so several calls in one frame cannot overbook.
  // With maxConnections 1, a second call fails while the first is still queued, although links_ is
  // empty.
  if (!host_ || linkCountLocked() + static_cast<int>(requests_.size()) >= maxConnections_) {
    return false;
  }
  requests_.push_back(ConnectRequest{host, port, password, attempts, intervalMs});
  return true;
}

int Peer::linkCountLocked() const { return static_cast<int>(links_.size()); }

bool Peer::send(const uint8_t* data, size_t length, PacketPriority, PacketReliability,
                int orderingChannel, const Address& to) {
  if (!data || length == 0 || orderingChannel < 0 || orderingChannel >= kOrderingChannels) {
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (!host_) return false;
  Link* link = findAccepted(to);
  if (!link) return false;
  // Ordering channel 0 goes out on ENet channel 1 and 15 on 16, which keeps game bytes off the
  // handshake channel.
  if (!sendRaw(link->enetPeer, static_cast<enet_uint8>(orderingChannel + 1), data, length)) {
    return false;
  }
  // Puts the message on the wire now instead of at the service thread's next round.
  enet_host_flush(host_);
  return true;
}

bool Peer::send(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                int orderingChannel, const Address& to) {
  return send(stream.data(), stream.sizeInBytes(), priority, reliability, orderingChannel, to);
}

Packet* Peer::receive() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (queue_.empty()) return nullptr;
  // Ownership moves to handedOut_, not to the caller. The vector stores unique_ptrs, so a Packet
  // stays at its address when later calls make the vector grow.
  handedOut_.push_back(std::move(queue_.front()));
  queue_.pop_front();
  return handedOut_.back().get();
}

// Null is ignored, and so is a pointer not in handedOut_: the search compares addresses without
// reading through the argument.
void Peer::deallocatePacket(Packet* packet) {
  if (!packet) return;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(handedOut_.begin(), handedOut_.end(),
                         [&](const std::unique_ptr<Packet>& p) { return p.get() == packet; });
  if (it != handedOut_.end()) handedOut_.erase(it);
}

void Peer::closeConnection(const Address& address, bool sendNotice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!host_) return;
  for (auto& link : links_) {
    if (link->address != address || !link->enetPeer) continue;
    // Copied out first because dropLink destroys the link. Dropping before disconnecting also
    // clears the back pointer, so the later disconnect event raises no notice on this side. The
    // erase invalidates the loop's iterators, which is why the function returns after one match.
    ENetPeer* enetPeer = link->enetPeer;
    dropLink(link.get());
    if (sendNotice) {
      enet_peer_disconnect(enetPeer, kReasonGoodbye);
    } else {
      enet_peer_reset(enetPeer);
    }
    enet_host_flush(host_);
    return;
  }
}

std::vector<Address> Peer::getConnections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Address> out;
  for (const auto& link : links_) {
    if (link->state == LinkState::Accepted) out.push_back(link->address);
  }
  return out;
}

// Takes no lock itself: getConnections() does, and std::mutex cannot be locked twice by one
// thread.
int Peer::getConnectionCount() const { return static_cast<int>(getConnections().size()); }

// Works in two stages. Under the lock it drops the links, queues the goodbyes and waits; the wait
// releases mutex_ so the service thread can process the replies. Then it joins the thread and
// tears down the host. With blockMs 0 the condition is tested without waiting. Packets already
// handed out survive, since only queue_ is cleared.
void Peer::shutdown(int blockMs, int, PacketPriority) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!host_) return;
    while (!links_.empty()) {
      ENetPeer* enetPeer = links_.back()->enetPeer;
      dropLink(links_.back().get());
      if (enetPeer) enet_peer_disconnect(enetPeer, kReasonGoodbye);
    }
    requests_.clear();
    enet_host_flush(host_);
    // The service thread keeps running meanwhile and collects the acknowledgements.
    serviced_.wait_for(lock, std::chrono::milliseconds(std::max(0, blockMs)), [&] {
      // Scans the transport slots, not links_, which is already empty; refused newcomers still
      // disconnecting are therefore waited for too.
      for (size_t i = 0; i < host_->peerCount; ++i) {
        if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return false;
      }
      return true;
    });
  }
  stopThread();
  std::lock_guard<std::mutex> lock(mutex_);
  // Whoever has not acknowledged yet gets one last unacknowledged goodbye.
  for (size_t i = 0; i < host_->peerCount; ++i) {
    if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
      enet_peer_disconnect_now(&host_->peers[i], kReasonGoodbye);
    }
  }
  enet_host_destroy(host_);
  host_ = nullptr;
  queue_.clear();
}

void Peer::abort() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!host_) return;
  }
  // Joining first means the service thread can no longer be using host_ when it is destroyed
  // below.
  stopThread();
  std::lock_guard<std::mutex> lock(mutex_);
  links_.clear();
  requests_.clear();
  enet_host_destroy(host_);  // resets every connection without sending anything
  host_ = nullptr;
  queue_.clear();
}

// Must be called without mutex_ held: the service thread needs it to see stopping_ and leave its
// loop, so joining under the lock would deadlock.
void Peer::stopThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
}

// --- The service thread ------------------------------------------------------------------

void Peer::serviceLoop() {
  // The lock is held for the whole round except during name lookup and the socket wait, and those
  // gaps are when the game thread's calls get in.
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!requests_.empty()) {
      std::vector<ConnectRequest> requests;
      // Empties requests_ while locked, so the lookups can work on a private list while connect()
      // keeps adding to the shared one.
      requests.swap(requests_);
      lock.unlock();
      startConnects(requests);  // resolves names without the lock, then takes it
      lock.lock();
      // stopping_ may have been set while the lock was released.
      if (stopping_) break;
    }
    ENetEvent event;
    int got;
    while ((got = enet_host_service(host_, &event, 0)) > 0) handleEvent(event);
    if (got < 0) log("net: socket error while servicing");
    // Timers run after all waiting events, so an answer that has already arrived is handled before
    // its deadline is judged.
    runTimers(std::chrono::steady_clock::now());
    enet_host_flush(host_);
    // Lets shutdown() test again whether every slot has disconnected.
    serviced_.notify_all();
    // Copied under the lock so that the wait below does not read host_ without it.
    const ENetSocket socket = host_->socket;
    lock.unlock();
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(socket, &condition, kServiceWaitMs);
    lock.lock();
  }
}

// Call without mutex_ held, since it locks after the lookups. resolved[i] belongs to requests[i];
// a failed lookup keeps an empty entry so the indexes stay aligned.
void Peer::startConnects(std::vector<ConnectRequest>& requests) {
  std::vector<std::optional<ENetAddress>> resolved;
  for (const auto& request : requests) {
    ENetAddress address;
    address.port = request.port;
    if (enet_address_set_host(&address, request.host.c_str()) == 0) {
      resolved.emplace_back(address);
    } else {
      resolved.emplace_back(std::nullopt);
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  const auto now = std::chrono::steady_clock::now();
  for (size_t i = 0; i < requests.size(); ++i) {
    if (!resolved[i]) {
      log("net: cannot resolve %s", requests[i].host.c_str());
      // No host was found, so the notice carries host 0 and the requested port.
      pushNotice(kNoticeConnectionAttemptFailed, Address{0, requests[i].port});
      continue;
    }
    auto link = std::make_unique<Link>();
    link->outgoing = true;
    link->address = addressOf(*resolved[i]);
    link->password = requests[i].password;
    link->attemptsLeft = requests[i].attempts;
    link->interval = std::chrono::milliseconds(requests[i].intervalMs);
    // Makes the link due at once for the runTimers call below, which gets the same time.
    link->nextAttempt = now;
    links_.push_back(std::move(link));
  }
  runTimers(now);  // the first attempt goes out at once
}

// Replaces any unanswered transport with a new one. The attempt is counted before connecting, so
// one that finds no free slot is used up too.
bool Peer::startAttempt(Link& link) {
  if (link.enetPeer) {
    link.enetPeer->data = nullptr;
    enet_peer_reset(link.enetPeer);
    link.enetPeer = nullptr;
  }
  --link.attemptsLeft;
  link.nextAttempt = std::chrono::steady_clock::now() + link.interval;
  ENetAddress address;
  address.host = link.address.host;
  address.port = link.address.port;
  ENetPeer* enetPeer = enet_host_connect(host_, &address, kEnetChannels, kProtocolId);
  if (!enetPeer) return false;  // no free slot now; the next attempt tries again
  enetPeer->data = &link;
  link.enetPeer = enetPeer;
  applyTimeout(enetPeer);
  return true;
}

void Peer::handleEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      handleConnect(event.peer, event.data);
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      handleReceive(event.peer, event.channelID, event.packet->data, event.packet->dataLength);
      // A received packet belongs to the receiver and must be freed here; handleReceive has
      // already copied what it keeps.
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      handleDisconnect(event.peer, event.data);
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

// Handles both directions. An outgoing transport is recognised by the back pointer startAttempt
// stored; anything else is a newcomer and must show the protocol id and fit the limits.
void Peer::handleConnect(ENetPeer* enetPeer, uint32_t data) {
  auto* link = static_cast<Link*>(enetPeer->data);
  if (link && link->outgoing && link->enetPeer == enetPeer) {
    // The transport is up; present the password and wait for the verdict.
    std::string hello(kHello, sizeof kHello);
    hello += link->password;
    sendRaw(enetPeer, 0, hello.data(), hello.size());
    link->state = LinkState::AwaitingVerdict;
    link->deadline = std::chrono::steady_clock::now() + kHandshakeWait;
    return;
  }
  enetPeer->data = nullptr;
  if (data != kProtocolId) {
    refuse(enetPeer, kReasonProtocol);
    return;
  }
  int incoming = 0;
  // Newcomers still in their handshake count as incoming, so they use up room before their
  // password is checked.
  for (const auto& l : links_) incoming += l->outgoing ? 0 : 1;
  if (incoming >= maxIncoming_ || linkCountLocked() >= maxConnections_) {
    refuse(enetPeer, kReasonFull);
    return;
  }
  auto fresh = std::make_unique<Link>();
  fresh->state = LinkState::AwaitingHandshake;
  fresh->enetPeer = enetPeer;
  fresh->address = addressOf(enetPeer->address);
  fresh->deadline = std::chrono::steady_clock::now() + kHandshakeWait;
  enetPeer->data = fresh.get();
  applyTimeout(enetPeer);
  links_.push_back(std::move(fresh));
}

// Channel 0 drives the handshake and the other channels carry game messages. Handshake messages
// that do not fit the link's state are ignored.
void Peer::handleReceive(ENetPeer* enetPeer, int channel, const uint8_t* data, size_t length) {
  auto* link = static_cast<Link*>(enetPeer->data);
  if (!link) return;
  if (channel == 0) {
    if (link->state == LinkState::AwaitingHandshake) {
      if (length < sizeof kHello || std::memcmp(data, kHello, sizeof kHello) != 0) {
        dropLink(link);
        refuse(enetPeer, kReasonProtocol);
        return;
      }
      // All bytes after the four-byte tag are the password, with no terminator: a 7-byte hello
      // holds a 3-byte password, and a 4-byte hello an empty one.
      const std::string password(reinterpret_cast<const char*>(data) + sizeof kHello,
                                 length - sizeof kHello);
      if (!samePassword(password, incomingPassword_)) {
        // The link goes before the refusal is sent, so nothing about this newcomer reaches the
        // receive queue.
        dropLink(link);
        refuse(enetPeer, kReasonBadPassword);
        return;
      }
      sendRaw(enetPeer, 0, kWelcome, sizeof kWelcome);
      link->state = LinkState::Accepted;
      pushNotice(kNoticeNewIncomingConnection, link->address);
    } else if (link->state == LinkState::AwaitingVerdict && length == sizeof kWelcome &&
               std::memcmp(data, kWelcome, sizeof kWelcome) == 0) {
      link->state = LinkState::Accepted;
      pushNotice(kNoticeConnectionAccepted, link->address);
    }
    return;
  }
  // Game bytes that arrive before the password is accepted are discarded, not held back.
  if (link->state != LinkState::Accepted || length == 0) return;
  auto packet = std::make_unique<Packet>();
  packet->systemAddress = link->address;
  packet->bytes.assign(data, data + length);
  queue_.push_back(std::move(packet));
}

void Peer::handleDisconnect(ENetPeer* enetPeer, uint32_t data) {
  auto* link = static_cast<Link*>(enetPeer->data);
  enetPeer->data = nullptr;
  if (!link) return;  // a connection we had already let go
  // The transport is gone, so it is cleared before dropLink, and a link still connecting can begin
  // a new attempt.
  link->enetPeer = nullptr;
  switch (link->state) {
    case LinkState::Connecting:
      return;  // the attempt died; the timers make the next one
    case LinkState::AwaitingVerdict: {
      // The fallback when no known refusal reason came, such as a time-out during the handshake.
      uint8_t notice = kNoticeConnectionAttemptFailed;
      if (data == kReasonBadPassword) notice = kNoticeInvalidPassword;
      if (data == kReasonFull) notice = kNoticeNoFreeIncomingConnections;
      if (data == kReasonProtocol) notice = kNoticeIncompatibleProtocol;
      pushNotice(notice, link->address);
      break;
    }
    // Ends without a notice, because this newcomer was never announced to the game.
    case LinkState::AwaitingHandshake:
      break;
    case LinkState::Accepted:
      pushNotice(data == kReasonGoodbye ? kNoticeDisconnected : kNoticeConnectionLost,
                 link->address);
      break;
  }
  dropLink(link);
}

// Retries or gives up on unanswered attempts and ends overdue handshakes. With 12 attempts 500 ms
// apart, tries start at about 0, 500, up to 5500 ms, and the failure notice follows at about 6000
// ms, once the last try has had its interval.
void Peer::runTimers(TimePoint now) {
  for (size_t i = 0; i < links_.size();) {
    Link& link = *links_[i];
    if (link.state == LinkState::Connecting && now >= link.nextAttempt) {
      // An attempt that has had an answer is left to finish.
      const bool answered =
          link.enetPeer && link.enetPeer->state != ENET_PEER_STATE_CONNECTING;
      if (!answered) {
        if (link.attemptsLeft > 0) {
          startAttempt(link);
        } else {
          if (link.enetPeer) {
            link.enetPeer->data = nullptr;
            enet_peer_reset(link.enetPeer);
            link.enetPeer = nullptr;
          }
          pushNotice(kNoticeConnectionAttemptFailed, link.address);
          dropLink(&link);
          // dropLink moved the next link into position i, so the index must not advance.
          continue;
        }
      }
    } else if ((link.state == LinkState::AwaitingVerdict ||
                link.state == LinkState::AwaitingHandshake) &&
               now >= link.deadline) {
      ENetPeer* enetPeer = link.enetPeer;
      // Pushed before dropLink, which destroys the address it reads. Incoming links expire without
      // a notice.
      if (link.outgoing) pushNotice(kNoticeConnectionAttemptFailed, link.address);
      dropLink(&link);
      if (enetPeer) enet_peer_disconnect(enetPeer, kReasonProtocol);
      continue;
    }
    ++i;
  }
}

// Clearing data makes the later disconnect event find no link, so a refusal is not reported on
// this side. The caller must already have dropped any link.
void Peer::refuse(ENetPeer* enetPeer, uint32_t reason) {
  enetPeer->data = nullptr;
  enet_peer_disconnect(enetPeer, reason);
}

// Destroys the link, so callers must copy what they still need first. It only detaches the
// transport; disconnecting or resetting that is the caller's job.
void Peer::dropLink(Link* link) {
  if (link->enetPeer) link->enetPeer->data = nullptr;
  auto it = std::find_if(links_.begin(), links_.end(),
                         [&](const std::unique_ptr<Link>& l) { return l.get() == link; });
  if (it != links_.end()) links_.erase(it);
}

// Call with mutex_ held, and use the result only while holding it, because the service thread may
// drop the link afterwards.
Peer::Link* Peer::findAccepted(const Address& address) const {
  for (const auto& link : links_) {
    if (link->state == LinkState::Accepted && link->enetPeer && link->address == address) {
      return link.get();
    }
  }
  return nullptr;
}

// Copies the address, so the link it came from may be dropped right after. Needs mutex_ held.
void Peer::pushNotice(uint8_t id, const Address& address) {
  auto packet = std::make_unique<Packet>();
  packet->systemAddress = address;
  packet->bytes.push_back(id);
  queue_.push_back(std::move(packet));
}

}  // namespace engine
