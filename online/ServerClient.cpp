/*
 * Takes one server connection from connect through login to close or loss, asking the ServerKind
 * wherever servers differ. Connect checks and stores the address, and PeerConnect opens a
 * transport. From then on Pump must be called repeatedly: it alone reads notices and messages,
 * sends the login and hands game messages to the kind's Dispatch. Failed starts, refusals and
 * losses meet in LoseConnection, which closes the transport and may raise the prompt.
 */
#include "online/ServerClient.h"

#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/base/Log.h"
#include "engine/net/BitStream.h"
#include "online/GameServerCodec.h"
#include "online/GameServerReplies.h"
#include "online/GameServerTargets.h"

namespace {

constexpr size_t kMaxHostLength = 19;
constexpr int kShutdownBlockMs = 100;
constexpr int kRequestChannel = 1;

// Why a notice ends the connection, for the log; null for notices that do not.
const char* LossReason(uint8_t id) {
  switch (id) {
    case engine::kNoticeConnectionAttemptFailed: return "no answer to any connection attempt";
    case engine::kNoticeConnectionLost: return "connection lost";
    case engine::kNoticeInvalidPassword: return "refused: wrong connection password";
    case engine::kNoticeNoFreeIncomingConnections: return "refused: the server is full";
    case engine::kNoticeIncompatibleProtocol: return "refused: incompatible protocol";
    case 31: return "remote disconnection";
    case 32: return "remote connection lost";
    case 33: return "remote new incoming connection";
    default: return nullptr;
  }
}

}  // namespace

void CServerClient::Reset() {
  if (transport_) transport_->Shutdown(0, 0, engine::PacketPriority::Low);
  transport_.reset();
  serverAddress_ = {};
  accepted_ = false;
  awaitingLogin_ = false;
  host_.clear();
  port_ = 0;
  retry_ = false;
  factory_ = nullptr;
  timing_ = {};
}

// ---------------------------------------------------------------------------------------------
// Connection

void CServerClient::Connect(const char* host, int port) {
  // Set before the address is checked, so a refused connect also changes which server is marked.
  CStateMachine::Instance()->SetConnectWhichServer(kind_.which);
  const std::string text = host ? host : "";
  // The kind judges the whole text; the cut to 19 characters comes only after it has accepted.
  const bool hostOk = !text.empty() && (!kind_.AcceptsHost || kind_.AcceptsHost(text));
  // The range keeps the later cast to uint16_t lossless, and port 0 stays free to mean that no
  // server is known.
  if (!hostOk || port < 1 || port > 65535) {
    engine::log("%s: no server at \"%s\" port %d", kind_.name, text.substr(0, kMaxHostLength).c_str(), port);
    host_.clear();
    port_ = 0;
    auto& targets = GetGameServerTargets();
    auto& endLoading = CStateMachine::Instance()->GetGameSceneSt() ? targets.hub.EndBeingLoading
                                                                    : targets.play.EndBeingLoading;
    if (endLoading) endLoading();
    return;
  }
  // A fresh connect is not a retry. Retry sets the flag itself and goes straight to PeerConnect,
  // so this line does not undo it.
  retry_ = false;
  host_ = text.substr(0, kMaxHostLength);
  port_ = port;
  PeerConnect();
}

void CServerClient::PeerConnect() {
  if (port_ == 0) return;
  // The old transport gets its goodbye here; replacing the pointer alone would skip the Shutdown
  // call.
  CloseConnect();
  transport_ = factory_ ? factory_() : MakePeerTransport();
  accepted_ = false;
  // Set before the first step that can fail, so that LoseConnection below tells the kind a login
  // was still awaited.
  awaitingLogin_ = true;
  serverAddress_ = {};
  if (!transport_ || !transport_->Startup()) {
    LoseConnection("the network could not be started");
    return;
  }
  transport_->SetTimeout(timing_.silenceTimeoutMs);
  // The password is loaded for each attempt, so a changed setting counts from the next connect or
  // retry.
  if (!transport_->Connect(host_, static_cast<uint16_t>(port_), LoadServerPassword(), timing_.attempts,
                           timing_.intervalMs)) {
    LoseConnection("the connection could not be started");
    return;
  }
  engine::log("%s: connecting to %s:%d", kind_.name, host_.c_str(), port_);
}

void CServerClient::Retry() {
  // Must precede PeerConnect's result: Pump passes this flag to Dispatch along with every message
  // of the new connection, the login reply included.
  retry_ = kind_.RetryFlag();
  PeerConnect();
}

// Leaves awaitingLogin_ alone, since its meaning depends on the caller: PeerConnect raises it
// afterwards, while LoseConnection and the disconnect notice clear it.
void CServerClient::CloseConnect() {
  if (!transport_) return;
  transport_->Shutdown(kShutdownBlockMs, 0, engine::PacketPriority::Low);
  transport_.reset();
  accepted_ = false;
}

void CServerClient::LoseConnection(const char* why) {
  // Asked first, because the kind decides by awaitingLogin_, which is cleared below.
  const bool prompt = kind_.PromptOnLoss(awaitingLogin_);
  engine::log("%s: %s%s", kind_.name, why, prompt ? "" : "; closed without a prompt");
  // The transport is gone before the prompt appears, so a retry chosen there starts from the idle
  // state.
  CloseConnect();
  awaitingLogin_ = false;
  if (prompt) LostConnectTip();
}

void CServerClient::LostConnectTip() {
  const std::string text = GameServerPromptText("lost_connect");
  auto& targets = GetGameServerTargets();
  if (CStateMachine::Instance()->GetGameSceneSt()) {
    if (targets.hub.AddPromptTwoButtons) targets.hub.AddPromptTwoButtons(text, 12, 11, "retry_connect", "exit_game");
    return;
  }
  // Raised before the prompt is requested, and also when the play scene has set no prompt target.
  CStateMachine::Instance()->SetIsPopRetryConnectSt(true);
  if (targets.play.AddPromptTwoButtons) targets.play.AddPromptTwoButtons(text, 12, 10, "retry_connect", "exit");
}

// ---------------------------------------------------------------------------------------------
// Pump

void CServerClient::Pump() {
  // Tested again for each packet, because handling one may close the connection or replace the
  // transport.
  while (transport_) {
    engine::Packet* packet = transport_->Receive();
    if (!packet) break;
    // The packet is the transport's, and handling it may end the transport: keep a copy.
    const engine::Address from = packet->systemAddress;
    const std::vector<uint8_t> bytes = packet->bytes;
    // Given back before handling: Dispatch or a loss may destroy the transport, and then nobody
    // could release the packet.
    transport_->DeallocatePacket(packet);
    // An empty packet has no identifier byte to read.
    if (bytes.empty()) continue;

    const uint8_t id = bytes[0];
    if (id >= engine::kFirstGameMessage) {
      // Only the server this connection was accepted by speaks for it.
      if (!accepted_ || from != serverAddress_) continue;
      // Cleared before Dispatch, so a loss during or after the handling of the reply no longer
      // counts as one before login.
      if (id == kind_.loginId) awaitingLogin_ = false;
      kind_.Dispatch(bytes.data(), bytes.size(), retry_);
      continue;
    }
    switch (id) {
      case engine::kNoticeConnectionAccepted: {
        CPlayerData* player = CPlayerData::Instance();
        const engine::BitStream login =
            EncodeServerLogin(kind_.loginId, player->GetPlayerId(), player->GetPassword(), player->GetVersion());
        // Sent directly to the notice's sender, as Send would use serverAddress_, which is filled
        // in only afterwards.
        transport_->Send(login, engine::PacketPriority::Medium, engine::PacketReliability::ReliableOrdered,
                         kRequestChannel, from);
        serverAddress_ = from;
        accepted_ = true;
        engine::log("%s: connected to %s, login sent", kind_.name, from.toString().c_str());
        break;
      }
      case engine::kNoticeDisconnected:
        // The server said goodbye: no prompt; the next request finds no connection.
        engine::log("%s: the server closed the connection", kind_.name);
        CloseConnect();
        awaitingLogin_ = false;
        break;
      default:
        // A failed attempt, a loss or a refusal: where the kind shows the prompt, the player is
        // left with a retry, never under a loading box that nothing will end.
        if (const char* why = LossReason(id)) LoseConnection(why);
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Requests

void CServerClient::Send(const engine::BitStream& message, engine::PacketReliability reliability) {
  if (!transport_) return;
  transport_->Send(message, engine::PacketPriority::Medium, reliability, kRequestChannel, serverAddress_);
}
