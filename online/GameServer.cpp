#include "online/GameServer.h"

#include "app/HostAnswers.h"
#include "data/MatchData.h"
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

// Why a notice ends the connection, for the log.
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

CGameServer* CGameServer::Instance() {
  static CGameServer instance;
  return &instance;
}

CGameServer::CGameServer() { LinkShareReward(); }

void CGameServer::LinkShareReward() {
  GetHostAnswerTargets().gameServer.GetShareGold = [] { CGameServer::Instance()->GetShareGold(); };
}

void CGameServer::SetTransportFactory(ServerTransportFactory factory) { factory_ = std::move(factory); }

void CGameServer::Reset() {
  if (transport_) transport_->Shutdown(0, 0, engine::PacketPriority::Low);
  transport_.reset();
  serverAddress_ = {};
  accepted_ = false;
  host_.clear();
  port_ = 0;
  retry_ = false;
  factory_ = nullptr;
  timing_ = {};
}

// ---------------------------------------------------------------------------------------------
// Connection

void CGameServer::ConnectGameServer(const char* host, int port) {
  CStateMachine::Instance()->SetConnectWhichServer(NetWorkGameServer);
  const std::string text = host ? host : "";
  if (text.empty() || port < 1 || port > 65535) {
    engine::log("CGameServer::ConnectGameServer: no server at \"%s\" port %d", text.substr(0, kMaxHostLength).c_str(), port);
    host_.clear();
    port_ = 0;
    auto& targets = GetGameServerTargets();
    auto& endLoading = CStateMachine::Instance()->GetGameSceneSt() ? targets.hub.EndBeingLoading
                                                                    : targets.play.EndBeingLoading;
    if (endLoading) endLoading();
    return;
  }
  retry_ = false;
  host_ = text.substr(0, kMaxHostLength);
  port_ = port;
  PeerConnect();
}

void CGameServer::PeerConnect() {
  if (port_ == 0) return;
  CloseConnect();
  transport_ = factory_ ? factory_() : MakePeerTransport();
  accepted_ = false;
  serverAddress_ = {};
  if (!transport_ || !transport_->Startup()) {
    LoseConnection("the network could not be started");
    return;
  }
  transport_->SetTimeout(timing_.silenceTimeoutMs);
  if (!transport_->Connect(host_, static_cast<uint16_t>(port_), LoadServerPassword(), timing_.attempts,
                           timing_.intervalMs)) {
    LoseConnection("the connection could not be started");
    return;
  }
  engine::log("CGameServer: connecting to %s:%d", host_.c_str(), port_);
}

void CGameServer::RetryConnectGameServer() {
  CStateMachine* flags = CStateMachine::Instance();
  retry_ = flags->GetGameSceneSt() ? flags->GetSignupSt() : flags->GetPlayGameSt();
  PeerConnect();
}

void CGameServer::CloseConnect() {
  if (!transport_) return;
  transport_->Shutdown(kShutdownBlockMs, 0, engine::PacketPriority::Low);
  transport_.reset();
  accepted_ = false;
}

void CGameServer::LoseConnection(const char* why) {
  engine::log("CGameServer: %s", why);
  CloseConnect();
  LostConnectTip();
}

void CGameServer::LostConnectTip() {
  const std::string text = GameServerPromptText("lost_connect");
  auto& targets = GetGameServerTargets();
  if (CStateMachine::Instance()->GetGameSceneSt()) {
    if (targets.hub.AddPromptTwoButtons) targets.hub.AddPromptTwoButtons(text, 12, 11, "retry_connect", "exit_game");
    return;
  }
  CStateMachine::Instance()->SetIsPopRetryConnectSt(true);
  if (targets.play.AddPromptTwoButtons) targets.play.AddPromptTwoButtons(text, 12, 10, "retry_connect", "exit");
}

// ---------------------------------------------------------------------------------------------
// Pump

int CGameServer::StartGameServerUnpackNetworkPacket() {
  while (transport_) {
    engine::Packet* packet = transport_->Receive();
    if (!packet) break;
    // The packet is the transport's, and handling it may end the transport: keep a copy.
    const engine::Address from = packet->systemAddress;
    const std::vector<uint8_t> bytes = packet->bytes;
    transport_->DeallocatePacket(packet);
    if (bytes.empty()) continue;

    const uint8_t id = bytes[0];
    if (id >= engine::kFirstGameMessage) {
      // Only the server this connection was accepted by speaks for it.
      if (!accepted_ || from != serverAddress_) continue;
      DispatchGameServerReply(bytes.data(), bytes.size(), retry_);
      continue;
    }
    switch (id) {
      case engine::kNoticeConnectionAccepted: {
        CPlayerData* player = CPlayerData::Instance();
        engine::BitStream login = EncodeLoginRequest(player->GetPlayerId(), player->GetPassword(), player->GetVersion());
        transport_->Send(login, engine::PacketPriority::Medium, engine::PacketReliability::ReliableOrdered,
                         kRequestChannel, from);
        serverAddress_ = from;
        accepted_ = true;
        engine::log("CGameServer: connected to %s, login sent", from.toString().c_str());
        break;
      }
      case engine::kNoticeDisconnected:
        // The server said goodbye: no prompt; the next request finds no connection.
        engine::log("CGameServer: the server closed the connection");
        CloseConnect();
        break;
      default:
        // A failed attempt, a loss or a refusal all leave the player with the retry prompt,
        // never under a loading box that nothing will end.
        if (const char* why = LossReason(id)) LoseConnection(why);
        break;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Requests

void CGameServer::SendRequest(const engine::BitStream& message, engine::PacketReliability reliability) {
  if (!transport_) return;
  transport_->Send(message, engine::PacketPriority::Medium, reliability, kRequestChannel, serverAddress_);
}

void CGameServer::SignUp() {
  SendRequest(EncodeSignUpRequest(CPlayerData::Instance()->GetPlayerId(), CMatchData::Instance()->GetChallangeTimes()));
}

void CGameServer::RetryMatch() {
  SendRequest(EncodeReMatchRequest(CPlayerData::Instance()->GetPlayerId(), CMatchData::Instance()->GetZoneId()));
}

void CGameServer::GetShareGold() { SendRequest(EncodeShareGoldRequest(CPlayerData::Instance()->GetPlayerId())); }

void CGameServer::UpdateMatchScore(bool final, int moveScore, int totalScore, int steps) {
  if (!transport_) return;
  CMatchData* match = CMatchData::Instance();
  const _SecretCode code = match->GetSecretCode();
  ScoreReport report;
  report.playerId = CPlayerData::Instance()->GetPlayerId();
  report.zoneId = match->GetZoneId();
  report.final = final;
  report.moveScore = code.Decode(moveScore);
  report.totalScore = code.Decode(totalScore);
  report.steps = code.Decode(steps);
  report.toolFlag = match->GetUseTool();
  engine::BitStream message = EncodeScoreReport(report);
  if (report.toolFlag != 0) match->SetUseTool(0);
  SendRequest(message, engine::PacketReliability::ReliableOrdered);
}

void CGameServer::TenTopRankRequest() {
  SendRequest(EncodeTopTenRequest(CMatchData::Instance()->GetAskSignupInfo().word[AskSignupInfoStr::kZoneIdWord]));
}

void CGameServer::TodayMatchInfo() { SendRequest(EncodeTodayMatchInfoRequest(CPlayerData::Instance()->GetPlayerId())); }

void CGameServer::TodayMatchRank(int matchId) { SendRequest(EncodeTodayMatchRankRequest(matchId)); }

void CGameServer::GetZoneDetalInfo() { SendRequest(EncodeZoneDetailRequest()); }

int CGameServer::GetIfClickReMatchOrFinishGame() { return FinishChoiceTag(); }
