/*
 * Supplies the game's real transport and the password its connections use. PeerTransport forwards
 * each call to an engine::Peer it holds by value, so the peer lives exactly as long as the
 * transport. LoadServerPassword judges the stored setting anew on each call and falls back to the
 * shipped password.
 */
#include "online/ServerTransport.h"

#include "data/UserDefaultTest.h"
#include "engine/base/Log.h"
#include "engine/net/BitStream.h"

namespace {

class PeerTransport final : public CServerTransport {
 public:
  bool Startup() override { return peer_.startup(1, 0, ""); }
  void SetTimeout(uint32_t milliseconds) override { peer_.setTimeout(milliseconds); }
  bool Connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
               int intervalMs) override {
    return peer_.connect(host, port, password, attempts, intervalMs);
  }
  bool Send(const engine::BitStream& message, engine::PacketPriority priority, engine::PacketReliability reliability,
            int orderingChannel, const engine::Address& to) override {
    return peer_.send(message, priority, reliability, orderingChannel, to);
  }
  engine::Packet* Receive() override { return peer_.receive(); }
  void DeallocatePacket(engine::Packet* packet) override { peer_.deallocatePacket(packet); }
  void Shutdown(int blockMs, int orderingChannel, engine::PacketPriority priority) override {
    peer_.shutdown(blockMs, orderingChannel, priority);
  }

 private:
  engine::Peer peer_;
};

bool IsUsablePassword(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    // Space (0x20) and delete (0x7f) both fall outside. A byte from 0x80 up fails too: as a signed
    // char it is negative and below 0x21, as an unsigned one it is above 0x7e.
    if (c < 0x21 || c > 0x7e) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<CServerTransport> MakePeerTransport() { return std::make_unique<PeerTransport>(); }

std::string LoadServerPassword() {
  std::string stored = UserDefaultTest::Instance()->GetServerPassword();
  // An unset password is a normal case and stays silent; only an unusable one is logged, without
  // its text.
  if (stored.empty()) return kDefaultServerPassword;
  if (IsUsablePassword(stored)) return stored;
  engine::log("server connection: the setting server_password is not 1 to 64 printable characters; "
              "using the shipped password");
  return kDefaultServerPassword;
}
