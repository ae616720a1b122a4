/*
 * Tests the datagram peer over loopback, with the server and its clients as Peer objects in one
 * process. The fixture starts a server on a port the system picks; tests connect clients to it and
 * poll either side with a helper that copies packets into a log and frees them. Connection notices
 * and game messages arrive in the same log and differ by their first byte, so tests often clear
 * the log after the handshake before looking at later traffic. Covered are passwords, capacity,
 * ordering, failed attempts, the ways a connection ends, and refused sends.
 */
#include "engine/net/Peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/BitStream.h"

using engine::Address;
using engine::Packet;
using engine::PacketPriority;
using engine::PacketReliability;
using engine::Peer;
using namespace std::chrono_literals;

namespace {

// Used by both the server's setup and connectClient's default, so a test is refused only if it
// passes something else.
const std::string kPassword = "test-only-secret";

// What a test keeps of a received packet.
struct Got {
  uint8_t id = 0;
  Address from;
  // The whole message with its identifier at index 0, such as {151, 3} for the reply to message 3.
  std::vector<uint8_t> bytes;
};

// Drains `peer` into `log` until `done` holds or `limit` passes; returns done(). Packets are
// freed through the peer as the game's clients do.
bool drainUntil(Peer& peer, std::vector<Got>& log, const std::function<bool()>& done,
                std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so packets taken in the last pass still count. It
  // runs once per pass, and one test relies on that to read a socket of its own.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // Empties the queue before the condition is tested again, so the log can end up with more
    // packets than the caller waited for.
    while (Packet* p = peer.receive()) {
      // Copied before the packet is returned to the peer, as it must not be touched afterwards.
      log.push_back(Got{p->identifier(), p->systemAddress, p->bytes});
      peer.deallocatePacket(p);
    }
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

bool has(const std::vector<Got>& log, uint8_t id) {
  for (const auto& g : log) {
    if (g.id == id) return true;
  }
  return false;
}

int countOf(const std::vector<Got>& log, uint8_t id) {
  int n = 0;
  for (const auto& g : log) n += g.id == id ? 1 : 0;
  return n;
}

Address loopback(uint16_t port) {
  Address a;
  // The host is in network byte order but the port in host order. Tests compare this value with
  // addresses the peer reports, so both have to follow the same convention.
  a.host = htonl(INADDR_LOOPBACK);
  a.port = port;
  return a;
}

// A scripted server on 127.0.0.1 and clients that connect to it.
class PeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    // Room for eight connections, on port 0 so that the system picks a free one and parallel runs
    // do not collide.
    ASSERT_TRUE(server.startup(8, 0, "127.0.0.1"));
    server.setMaximumIncomingConnections(8);
    server.setIncomingPassword(kPassword);
    // Known only once startup has bound the socket.
    port = server.getLocalPort();
    ASSERT_NE(port, 0);
  }
  // The server is not shut down here: as a member it is destroyed with the fixture, after the
  // clients local to the test body.
  void TearDown() override { engine::setLogToStderr(true); }

  // Starts a client for one connection and connects it; true once accepted.
  bool connectClient(Peer& client, std::vector<Got>& log, const std::string& password = kPassword) {
    if (!client.startup(1)) return false;
    // A true result only means that the attempt has begun; the outcome arrives later as a packet.
    // Twelve attempts of 500 ms would take 6 seconds, so the 5 second wait below gives up first.
    if (!client.connect("127.0.0.1", port, password, 12, 500)) return false;
    // The log must be empty on entry, because the first packet ends the wait and is taken as the
    // server's verdict.
    return drainUntil(client, log, [&] { return !log.empty(); }, 5s) &&
           log.front().id == engine::kNoticeConnectionAccepted;
  }

  Peer server;
  uint16_t port = 0;
  std::vector<Got> serverLog;
};

TEST_F(PeerTest, RightPasswordIsAcceptedThenTrafficFlowsBothWaysInOrder) {
  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(connectClient(client, clientLog));
  EXPECT_EQ(clientLog.front().from, loopback(port));

  ASSERT_TRUE(drainUntil(server, serverLog, [&] { return !serverLog.empty(); }, 5s));
  EXPECT_EQ(serverLog.front().id, engine::kNoticeNewIncomingConnection);
  // The client's port was picked by the system, so the server's notice is where the test learns
  // its address.
  const Address clientAddress = serverLog.front().from;
  EXPECT_EQ(server.getConnections(), std::vector<Address>{clientAddress});
  // Drops the connection notice, so that the size below counts messages only.
  serverLog.clear();

  // Messages of growing size (the last ones span several datagrams) on ordering channel 1.
  constexpr int kCount = 40;
  for (int i = 0; i < kCount; ++i) {
    engine::BitStream s;
    s.writeUInt8(150);
    s.writeInt32(i);
    // Message 0 carries an empty string and message 39 carries 3900 characters, so small and split
    // messages share one ordered channel.
    s.writeString(std::string(static_cast<size_t>(i) * 100, 'a'));
    ASSERT_TRUE(client.send(s, PacketPriority::Medium, PacketReliability::ReliableOrdered, 1,
                            clientLog.front().from));
  }
  // The size has to match exactly: a duplicate taken in the same drain would make it 41, and the
  // wait would time out.
  ASSERT_TRUE(drainUntil(server, serverLog, [&] { return serverLog.size() == kCount; }, 5s));
  for (int i = 0; i < kCount; ++i) {
    const Got& g = serverLog[static_cast<size_t>(i)];
    EXPECT_EQ(g.id, 150);
    EXPECT_EQ(g.from, clientAddress);
    engine::BitStream r(g.bytes.data(), g.bytes.size());
    int32_t seq = -1;
    // The first byte is the identifier; the sequence number follows it.
    ASSERT_TRUE(r.skipBytes(1) && r.readInt32(seq));
    EXPECT_EQ(seq, i);
    // The server answers each message to its sender.
    const uint8_t reply[] = {151, static_cast<uint8_t>(i)};
    ASSERT_TRUE(server.send(reply, sizeof reply, PacketPriority::Medium,
                            PacketReliability::ReliableOrdered, 1, g.from));
  }
  // Removes only the acceptance notice. The client has not been polled since it connected, so no
  // reply can be in this log yet.
  clientLog.clear();
  ASSERT_TRUE(drainUntil(client, clientLog, [&] { return clientLog.size() == kCount; }, 5s));
  for (int i = 0; i < kCount; ++i) {
    // Reply i must sit at index i, which proves the order in this direction too.
    EXPECT_EQ(clientLog[static_cast<size_t>(i)].bytes, (std::vector<uint8_t>{151, static_cast<uint8_t>(i)}));
  }
}

TEST_F(PeerTest, WrongPasswordIsRefusedAndNeverAccepted) {
  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(client.startup(1));
  ASSERT_TRUE(client.connect("127.0.0.1", port, "wrong", 12, 500));
  // Waits for this one notice rather than for any packet, so the log is still checked for an
  // acceptance afterwards.
  ASSERT_TRUE(drainUntil(client, clientLog, [&] { return has(clientLog, engine::kNoticeInvalidPassword); }, 5s));
  // Give a late "accepted" the chance to show up: the server has finished with us once it
  // has no connection left.
  drainUntil(server, serverLog, [&] { return false; }, 200ms);
  // A condition that stays false turns drainUntil into a plain timed drain, so its result is
  // ignored.
  drainUntil(client, clientLog, [&] { return false; }, 50ms);
  EXPECT_FALSE(has(clientLog, engine::kNoticeConnectionAccepted));
  EXPECT_FALSE(has(serverLog, engine::kNoticeNewIncomingConnection));
  EXPECT_EQ(server.getConnectionCount(), 0);
  // A send to the server is refused: the connection was never accepted.
  const uint8_t msg[] = {150};
  EXPECT_FALSE(client.send(msg, 1, PacketPriority::Medium, PacketReliability::Reliable, 1, loopback(port)));
}

// The game ignores notices it does not know; a refusal must never look like one it acts on.
TEST(PeerNotices, RefusalsStayClearOfTheGamesIdentifiers) {
  for (uint8_t refusal : {engine::kNoticeInvalidPassword, engine::kNoticeNoFreeIncomingConnections,
                          engine::kNoticeIncompatibleProtocol}) {
    // Messages of the game start at kFirstGameMessage, so a notice below it cannot be taken for
    // one.
    EXPECT_LT(refusal, engine::kFirstGameMessage);
    for (uint8_t acted : {16, 17, 21, 22, 31, 32, 33}) EXPECT_NE(refusal, acted);
  }
}

TEST_F(PeerTest, FullServerRefusesWithItsOwnNotice) {
  // Lowers the fixture's limit of eight before anyone connects.
  server.setMaximumIncomingConnections(1);
  Peer first, second;
  std::vector<Got> firstLog, secondLog;
  ASSERT_TRUE(connectClient(first, firstLog));
  ASSERT_TRUE(second.startup(1));
  // The password is right, so only the lack of a free place can cause the refusal.
  ASSERT_TRUE(second.connect("127.0.0.1", port, kPassword, 12, 500));
  ASSERT_TRUE(drainUntil(second, secondLog, [&] { return !secondLog.empty(); }, 5s));
  EXPECT_EQ(secondLog.front().id, engine::kNoticeNoFreeIncomingConnections);
  // The refused client takes up no place.
  EXPECT_EQ(server.getConnectionCount(), 1);
}

// Attempts go to a socket that reads and never answers: each attempt shows up there, then the
// connecting side reports the failure.
TEST_F(PeerTest, UnansweredAttemptsEndInAttemptFailed) {
  // An open socket that stays quiet differs from a closed port: the system accepts the datagrams,
  // so the client meets silence rather than an error.
  const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(silent, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The bind used port 0, so the chosen port has to be read back before the client can aim at it.
  socklen_t len = sizeof addr;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
  ::fcntl(silent, F_SETFL, O_NONBLOCK);

  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(client.startup(1));
  const auto start = std::chrono::steady_clock::now();
  // Three attempts of 100 ms each, so the failure is due after about 300 ms.
  ASSERT_TRUE(client.connect("127.0.0.1", ntohs(addr.sin_port), kPassword, 3, 100));
  int datagrams = 0;
  // The condition doubles as the reader of the silent socket. That socket is non-blocking, so recv
  // fails once it is empty and the loop ends instead of stalling the client's polling.
  ASSERT_TRUE(drainUntil(client, clientLog, [&] {
    char buf[2048];
    while (::recv(silent, buf, sizeof buf, 0) > 0) ++datagrams;
    return !clientLog.empty();
  }, 5s));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ::close(silent);
  EXPECT_EQ(clientLog.front().id, engine::kNoticeConnectionAttemptFailed);
  // One notice for the whole connect, not one per attempt.
  EXPECT_EQ(clientLog.size(), 1u);
  // A lower bound, since an attempt may send more than one datagram.
  EXPECT_GE(datagrams, 3);
  EXPECT_GE(elapsed, 300ms);  // the third attempt had its whole interval
}

TEST_F(PeerTest, ClosedPortEndsInAttemptFailed) {
  Peer gone;
  ASSERT_TRUE(gone.startup(1, 0, "127.0.0.1"));
  // Read while the peer still runs; shutting it down then frees a port that was certainly usable a
  // moment ago.
  const uint16_t closed = gone.getLocalPort();
  gone.shutdown(0);

  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(client.startup(1));
  // Two attempts of 50 ms leave the failure well inside the 5 second wait.
  ASSERT_TRUE(client.connect("127.0.0.1", closed, kPassword, 2, 50));
  ASSERT_TRUE(drainUntil(client, clientLog, [&] { return !clientLog.empty(); }, 5s));
  EXPECT_EQ(clientLog.front().id, engine::kNoticeConnectionAttemptFailed);
}

TEST_F(PeerTest, ServerShutdownGivesDisconnected) {
  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(connectClient(client, clientLog));
  clientLog.clear();
  server.shutdown(100, 0, PacketPriority::Low);
  ASSERT_TRUE(drainUntil(client, clientLog, [&] { return !clientLog.empty(); }, 5s));
  // An orderly shutdown tells the client, so it gets this notice and not the one for a lost
  // connection.
  EXPECT_EQ(clientLog.front().id, engine::kNoticeDisconnected);
  EXPECT_EQ(clientLog.front().from, loopback(port));
  // By the time the notice can be read, the connection is already gone from the count.
  EXPECT_EQ(client.getConnectionCount(), 0);
}

TEST_F(PeerTest, ClientShutdownGivesTheServerDisconnected) {
  Peer client;
  std::vector<Got> clientLog;
  ASSERT_TRUE(connectClient(client, clientLog));
  // The server's notice of the new connection is taken first. It supplies the client's address,
  // and the next packet is then the one about the shutdown.
  ASSERT_TRUE(drainUntil(server, serverLog, [&] { return !serverLog.empty(); }, 5s));
  const Address who = serverLog.front().from;
  serverLog.clear();
  client.shutdown(100);
  ASSERT_TRUE(drainUntil(server, serverLog, [&] { return !serverLog.empty(); }, 5s));
  EXPECT_EQ(serverLog.front().id, engine::kNoticeDisconnected);
  EXPECT_EQ(serverLog.front().from, who);
}

TEST_F(PeerTest, ServerKilledWithoutGoodbyeGivesLost) {
  Peer client;
  // Set before connecting, so that it applies to this connection and the loss is noticed within
  // the 5 second wait.
  client.setTimeout(1000);
  std::vector<Got> clientLog;
  ASSERT_TRUE(connectClient(client, clientLog));
  clientLog.clear();
  // Unlike shutdown, this sends no farewell, so the client can find out only from the silence that
  // follows.
  server.abort();
  ASSERT_TRUE(drainUntil(client, clientLog, [&] { return !clientLog.empty(); }, 5s));
  EXPECT_EQ(clientLog.front().id, engine::kNoticeConnectionLost);
  EXPECT_EQ(countOf(clientLog, engine::kNoticeDisconnected), 0);
}

// Several clients at once: each connection has its own address and gets its own answers.
TEST_F(PeerTest, ServerTalksToEachConnectionByAddress) {
  constexpr int kClients = 3;
  std::vector<std::unique_ptr<Peer>> clients;
  std::vector<std::vector<Got>> logs(kClients);
  for (int i = 0; i < kClients; ++i) {
    // Held by pointer, so a growing vector does not move a running peer.
    clients.push_back(std::make_unique<Peer>());
    ASSERT_TRUE(connectClient(*clients.back(), logs[static_cast<size_t>(i)]));
    logs[static_cast<size_t>(i)].clear();
    // The second byte tells the clients apart. The server answers with ten times that number, so
    // client 2 must receive {161, 20}, and a reply sent to the wrong address would show.
    const uint8_t hello[] = {160, static_cast<uint8_t>(i)};
    ASSERT_TRUE(clients.back()->send(hello, sizeof hello, PacketPriority::Medium,
                                     PacketReliability::Reliable, 1, loopback(port)));
  }
  // Counts by identifier because the connection notices land in the same log.
  ASSERT_TRUE(drainUntil(server, serverLog, [&] { return countOf(serverLog, 160) == kClients; }, 5s));
  EXPECT_EQ(server.getConnectionCount(), kClients);
  for (const Got& g : serverLog) {
    // Passes over those notices, which are not to be answered.
    if (g.id != 160) continue;
    const uint8_t answer[] = {161, static_cast<uint8_t>(g.bytes[1] * 10)};
    ASSERT_TRUE(server.send(answer, sizeof answer, PacketPriority::Medium,
                            PacketReliability::Reliable, 1, g.from));
  }
  for (int i = 0; i < kClients; ++i) {
    auto& log = logs[static_cast<size_t>(i)];
    ASSERT_TRUE(drainUntil(*clients[static_cast<size_t>(i)], log, [&] { return !log.empty(); }, 5s));
    EXPECT_EQ(log.front().bytes, (std::vector<uint8_t>{161, static_cast<uint8_t>(i * 10)}));
  }
}

TEST_F(PeerTest, SendsThatCannotGoAreRefused) {
  Peer client;
  std::vector<Got> clientLog;
  const uint8_t msg[] = {150, 1};
  EXPECT_FALSE(client.send(msg, sizeof msg, PacketPriority::Medium, PacketReliability::Reliable, 1,
                           loopback(port)));  // not started
  ASSERT_TRUE(connectClient(client, clientLog));
  const Address to = clientLog.front().from;
  // Channels run from 0 to kOrderingChannels - 1, so this is the first one past the end; -1 below
  // tests the other side.
  EXPECT_FALSE(client.send(msg, sizeof msg, PacketPriority::Medium, PacketReliability::Reliable,
                           Peer::kOrderingChannels, to));
  EXPECT_FALSE(client.send(msg, sizeof msg, PacketPriority::Medium, PacketReliability::Reliable, -1, to));
  // An empty message has no identifier byte, so it is refused.
  EXPECT_FALSE(client.send(msg, 0, PacketPriority::Medium, PacketReliability::Reliable, 1, to));
  // The address is well formed, but the client has no connection to it.
  EXPECT_FALSE(client.send(msg, sizeof msg, PacketPriority::Medium, PacketReliability::Reliable, 1,
                           loopback(static_cast<uint16_t>(port + 1))));
  // The same message on the lowest channel goes through, so the refusals above came from their
  // arguments and not from the connection.
  EXPECT_TRUE(client.send(msg, sizeof msg, PacketPriority::Medium, PacketReliability::Reliable, 0, to));
  // One connection only: a second connect is refused up front.
  EXPECT_FALSE(client.connect("127.0.0.1", port, kPassword));
}

}  // namespace
