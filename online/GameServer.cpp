/*
 * Turns the scenes' calls into game server messages: each request gathers its ids from the player
 * and match data, encodes them and hands them to the one connection. Replies come in only while
 * the pump runs, and go to the dispatcher named in the server kind. The score report does more
 * than the others, since it decodes protected figures and clears the tool flag.
 */
#include "online/GameServer.h"

#include "app/HostAnswers.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "engine/net/BitStream.h"
#include "online/GameServerCodec.h"
#include "online/GameServerReplies.h"

namespace {

bool GameServerRetryFlag() {
  CStateMachine* flags = CStateMachine::Instance();
  return flags->GetGameSceneSt() ? flags->GetSignupSt() : flags->GetPlayGameSt();
}

// A match lost its connection: always worth a retry.
bool AlwaysPrompt(bool) { return true; }

const ServerKind kGameServerKind = {
    "CGameServer", NetWorkGameServer, kGsLogin, nullptr, &GameServerRetryFlag, &AlwaysPrompt, &DispatchGameServerReply,
};

}  // namespace

CGameServer* CGameServer::Instance() {
  static CGameServer instance;
  return &instance;
}

CGameServer::CGameServer() : connection_(kGameServerKind) { LinkShareReward(); }

void CGameServer::LinkShareReward() {
  // The lambda asks for the instance only when it runs. Calling Instance() here directly would
  // re-enter it while the constructor is still at work.
  GetHostAnswerTargets().gameServer.GetShareGold = [] { CGameServer::Instance()->GetShareGold(); };
}

// ---------------------------------------------------------------------------------------------
// Connection

void CGameServer::ConnectGameServer(const char* host, int port) { connection_.Connect(host, port); }

void CGameServer::PeerConnect() { connection_.PeerConnect(); }

void CGameServer::RetryConnectGameServer() { connection_.Retry(); }

void CGameServer::CloseConnect() { connection_.CloseConnect(); }

void CGameServer::LostConnectTip() { connection_.LostConnectTip(); }

int CGameServer::StartGameServerUnpackNetworkPacket() {
  connection_.Pump();
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Requests

void CGameServer::SignUp() {
  connection_.Send(EncodeSignUpRequest(CPlayerData::Instance()->GetPlayerId(), CMatchData::Instance()->GetChallangeTimes()));
}

void CGameServer::RetryMatch() {
  connection_.Send(EncodeReMatchRequest(CPlayerData::Instance()->GetPlayerId(), CMatchData::Instance()->GetZoneId()));
}

void CGameServer::GetShareGold() { connection_.Send(EncodeShareGoldRequest(CPlayerData::Instance()->GetPlayerId())); }

void CGameServer::UpdateMatchScore(bool final, int moveScore, int totalScore, int steps) {
  // Checked before anything else, so that a report that cannot go out leaves the tool flag set for
  // the next one.
  if (!connection_.IsConnected()) return;
  CMatchData* match = CMatchData::Instance();
  // The three figures must have been encoded with these same keys, as CMatchCounter::stored()
  // gives them.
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
  // Cleared only once the message holds it: after a hammer blow one report carries 1 and the next
  // 0.
  if (report.toolFlag != 0) match->SetUseTool(0);
  // Ordered delivery keeps an earlier total from arriving after a later one.
  connection_.Send(message, engine::PacketReliability::ReliableOrdered);
}

void CGameServer::TenTopRankRequest() {
  // The zone comes from the ask-signup record here, not from GetZoneId() as in RetryMatch and the
  // score report.
  connection_.Send(EncodeTopTenRequest(CMatchData::Instance()->GetAskSignupInfo().word[AskSignupInfoStr::kZoneIdWord]));
}

void CGameServer::TodayMatchInfo() { connection_.Send(EncodeTodayMatchInfoRequest(CPlayerData::Instance()->GetPlayerId())); }

void CGameServer::TodayMatchRank(int matchId) { connection_.Send(EncodeTodayMatchRankRequest(matchId)); }

void CGameServer::GetZoneDetalInfo() { connection_.Send(EncodeZoneDetailRequest()); }

int CGameServer::GetIfClickReMatchOrFinishGame() { return FinishChoiceTag(); }
