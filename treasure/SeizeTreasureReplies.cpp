/*
 * Turns each reply of the treasure server into a change of the lottery store, followed by at most
 * one step that shows it. The dispatcher picks a decoder and a handler by the message's first
 * byte; the handler fills the store before it calls a slot or a step of the store. That order
 * matters because the slots take no arguments, so a view finds the reply's values only in the
 * store. Lists are cleared and refilled whole, not merged with what an earlier reply left.
 */
#include "treasure/SeizeTreasureReplies.h"

#include "data/StateMachine.h"
#include "online/GameServerTargets.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureTargets.h"

namespace {

CSeizeTreasureData* Data() { return CSeizeTreasureData::Instance(); }
const SeizeTreasureTargets::Hub& Hub() { return GetSeizeTreasureTargets().hub; }
const SeizeTreasureTargets::Screen& Screen() { return GetSeizeTreasureTargets().screen; }

// Shared by the login and shop replies. Clearing first drops any treasure the new list lacks; an
// empty list leaves the shop empty.
void ReplaceShop(const std::vector<_TreasureInfo>& treasures) {
  Data()->ClearTreasureInfoList();
  for (const _TreasureInfo& t : treasures) Data()->SetTreasureInfoList(t);
}

}  // namespace

void HandleStLoginReply(const StLoginReply& reply, bool retry) {
  ReplaceShop(reply.treasures);
  Data()->SetInstructionOfPlayingUrl(reply.instructionUrl);
  Data()->SetFormulaUrl(reply.formulaUrl);
  // A reconnection, or a login while the screen is already up, refreshes what the screen
  // reads; only a first connection opens the screen.
  if (retry || CStateMachine::Instance()->GetSeizeTreasureSt()) {
    // No view step runs on this path, and those are what end the loading box elsewhere, so it is
    // ended here through the hub's slot.
    ReachSlot(GetGameServerTargets().hub.EndBeingLoading);
    return;
  }
  ReachSlot(Hub().AddSeizeTreasure);
}

void HandleAskTreasureReply(const _AskTreasureInfoStr& reply) {
  Data()->SetAskTreasureInfo(reply);
  ReachSlot(Screen().AddShopDetail);
}

void HandleBuyTreasureReply(const _BuyTreasureRespond& reply) {
  Data()->SetBuyTreasureInfo(reply);
  ReachSlot(Screen().HandleBuyTreasure);
}

void HandleShopReply(const std::vector<_TreasureInfo>& treasures) {
  ReplaceShop(treasures);
  // The store takes over here instead of a screen slot, as the prizes in this list have pictures
  // that may have to be fetched before the shop is shown.
  Data()->SeizeTreasureShop();
}

void HandleRecordRunningReply(const std::vector<_TreasureInfo>& records) {
  Data()->ClearRecordRunningList();
  for (const _TreasureInfo& r : records) Data()->SetRecordRunningList(r);
  Data()->HandleRecordRunningInfo();
}

void HandleNumbOfRecordRunningReply(const StNumbersReply& reply) {
  Data()->SetPageIndexCheckupNumpOfRecordRunning(reply.pageIndex);
  Data()->ClearLookupNumbOfRecordRunningList();
  for (const _PlayerPurNo& n : reply.numbers) Data()->SetLookupNumbOfRecordRunningList(n);
  Data()->HandleCheckupNumbInfoOfRecordRunning();
}

void HandlePastLotteryReply(const std::vector<_PastStInfo>& draws) {
  Data()->ClearPastLotteryInfoList();
  for (const _PastStInfo& d : draws) Data()->SetPastLotteryInfoList(d);
  ReachSlot(Screen().AddPastLottery);
}

void HandlePastLotteryDetailReply(const StLotteryDetailReply& reply) {
  // Everything the detail view reads is stored before its slot runs: the three lines, the count,
  // then the rows. With 50 rows received the count stored is 50, whatever number the message
  // announced.
  Data()->SetCalculateProcess(reply.lines[0], reply.lines[1], reply.lines[2]);
  // The count the reply gives is both the rows that follow and the purchases the calculation
  // takes; only the rows that arrived are counted.
  Data()->SetLastBuyNumb(static_cast<int>(reply.rows.size()));
  Data()->ClearPastLotteryDetailList();
  for (const _PurStDetail& row : reply.rows) Data()->SetPastLotteryDetailList(row);
  ReachSlot(Screen().AddPastLotteryDetail);
}

void HandleRecordEndReply(const std::vector<_PlayerStRec>& records) {
  Data()->ClearRecordEndList();
  for (const _PlayerStRec& r : records) Data()->SetRecordEndList(r);
  Data()->HandleRecordEnd();
}

void HandleNumbOfRecordEndReply(const StNumbersReply& reply) {
  Data()->ClearLookupNumbOfRecordEndList();
  for (const _PlayerPurNo& n : reply.numbers) Data()->SetLookupNumbOfRecordEndList(n);
  ReachSlot(Screen().AddLookupNumbOfRecordEndTableView);
}

// The empty check must come before the read of data[0]. Decoders receive the whole message,
// identifier included, and two of them serve two replies each: the treasure lists of shop and
// running records, and the share numbers of running and ended records.
void DispatchSeizeTreasureReply(const uint8_t* data, size_t length, bool retry) {
  if (length == 0) return;
  switch (data[0]) {
    case kStNotice: break;  // its one integer means nothing to the client
    case kStLogin: HandleStLoginReply(DecodeStLoginReply(data, length), retry); break;
    case kStAskTreasure: HandleAskTreasureReply(DecodeAskTreasureReply(data, length)); break;
    case kStBuy: HandleBuyTreasureReply(DecodeBuyTreasureReply(data, length)); break;
    case kStShop: HandleShopReply(DecodeTreasureListReply(data, length)); break;
    case kStRecordRunning: HandleRecordRunningReply(DecodeTreasureListReply(data, length)); break;
    case kStNumbOfRecordRunning: HandleNumbOfRecordRunningReply(DecodeNumbersReply(data, length)); break;
    case kStPastLottery: HandlePastLotteryReply(DecodePastLotteryReply(data, length)); break;
    case kStPastLotteryDetail: HandlePastLotteryDetailReply(DecodePastLotteryDetailReply(data, length)); break;
    case kStRecordEnd: HandleRecordEndReply(DecodeRecordEndReply(data, length)); break;
    case kStNumbOfRecordEnd: HandleNumbOfRecordEndReply(DecodeNumbersReply(data, length)); break;
    default: break;
  }
}
