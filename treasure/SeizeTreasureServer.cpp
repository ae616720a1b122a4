/*
 * Fits the treasure server to the shared connection core: a table of constants and callbacks tells
 * the core how this server differs, and the class forwards the connection calls to it. Requests
 * are built on the spot from the player and lottery stores, so the open treasure, record or draw
 * must be in the store before one is sent. Replies come back through the pump and go to the
 * dispatcher named in the table.
 */
#include "treasure/SeizeTreasureServer.h"

#include "data/PlayerData.h"
#include "data/StateMachine.h"
#include "treasure/SeizeTreasureCodec.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureReplies.h"

namespace {

bool ScreenIsOpen() { return CStateMachine::Instance()->GetSeizeTreasureSt(); }

// The connection outlives the screen: a loss while the player is elsewhere is nobody's concern
// until the lottery is opened again, which connects afresh.
bool PromptWhileInUse(bool awaitingLogin) { return awaitingLogin || ScreenIsOpen(); }

// A host that does not fit the address record is refused rather than cut to another name.
bool IsTreasureHost(const std::string& host) { return CSeizeTreasureData::IsUsableServerAddress(host, 1); }

// The core gets functions rather than values, so whether the screen is open is judged at the
// moment of asking, not when the connection was made. The host check passes port 1, a valid one,
// so that the host alone decides its result.
const ServerKind kTreasureServerKind = {
    "CSeizeTreasureServer", NetWorkTreasureServer, kStLogin,   &IsTreasureHost,
    &ScreenIsOpen,          &PromptWhileInUse,     &DispatchSeizeTreasureReply,
};

int PlayerId() { return CPlayerData::Instance()->GetPlayerId(); }
CSeizeTreasureData* Data() { return CSeizeTreasureData::Instance(); }

}  // namespace

CSeizeTreasureServer* CSeizeTreasureServer::Instance() {
  static CSeizeTreasureServer instance;
  return &instance;
}

CSeizeTreasureServer::CSeizeTreasureServer() : connection_(kTreasureServerKind) {}

// ---------------------------------------------------------------------------------------------
// Connection

void CSeizeTreasureServer::ConnectServer(const char* host, int port) { connection_.Connect(host, port); }

void CSeizeTreasureServer::PeerConnect() { connection_.PeerConnect(); }

void CSeizeTreasureServer::RetryConnectServer() { connection_.Retry(); }

void CSeizeTreasureServer::CloseConnect() { connection_.CloseConnect(); }

void CSeizeTreasureServer::LostConnectTip() { connection_.LostConnectTip(); }

void CSeizeTreasureServer::StartServerUnpackPacket() { connection_.Pump(); }

// ---------------------------------------------------------------------------------------------
// Requests

void CSeizeTreasureServer::AskTreasureInfo() {
  connection_.Send(EncodeAskTreasureRequest(PlayerId(), Data()->GetTreasureId()));
}

void CSeizeTreasureServer::BuySeizeTreasure() {
  connection_.Send(EncodeBuyTreasureRequest(PlayerId(), Data()->GetTreasureId(), Data()->GetHumanTimesOfInput()));
}

void CSeizeTreasureServer::InquireSeizeTreasureShopInfo() { connection_.Send(EncodeShopRequest(PlayerId())); }

void CSeizeTreasureServer::InquireSeizeRecordRunning() { connection_.Send(EncodeRecordRunningRequest(PlayerId())); }

void CSeizeTreasureServer::LookupNumbOfRecordRunning() {
  CSeizeTreasureData* d = Data();
  // The period goes along because a treasure id alone does not tell one draw of a treasure from
  // the next. The getter named a page count supplies the request's page index.
  connection_.Send(EncodeNumbOfRecordRunningRequest(PlayerId(), d->GetTreasureIdOfRecordRunning(),
                                                    d->GetRuntimesFromRecordRunningInfo(),
                                                    d->GetRecordRunningPageCount()));
}

void CSeizeTreasureServer::InquirePastLotteryInfo() {
  connection_.Send(EncodePastLotteryRequest(Data()->GetTreasureId()));
}

void CSeizeTreasureServer::InquirePastLotteryDetail() {
  connection_.Send(EncodePastLotteryDetailRequest(PlayerId(), Data()->GetDetailSaveId()));
}

void CSeizeTreasureServer::InquireSeizeRecordEnd() { connection_.Send(EncodeRecordEndRequest(PlayerId())); }

void CSeizeTreasureServer::LookupNumbOfRecordEnd() {
  // One id is enough here: an ended record has a number of its own, while a running one is named
  // by treasure and period.
  connection_.Send(EncodeNumbOfRecordEndRequest(PlayerId(), Data()->GetSaveNoFromRecordEnd(),
                                                Data()->GetRecordEndPageCount()));
}
