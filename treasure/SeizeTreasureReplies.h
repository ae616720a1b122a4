#pragma once
// What the treasure-server client does with each reply: the lottery store's lists and values,
// then the step that shows them (pictures first where the list has any), the hub or the screen
// through SeizeTreasureTargets. A reply for a screen that is not open only updates the store.
//
// Game thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "treasure/SeizeTreasureCodec.h"

// Decodes one of the treasure server's messages (identifier first) and acts on it; `retry` is
// the client's retry flag. Identifiers the treasure server does not send are ignored.
void DispatchSeizeTreasureReply(const uint8_t* data, size_t length, bool retry);

// One handler per reply, for the dispatcher and for tests that start from typed values.
void HandleStLoginReply(const StLoginReply& reply, bool retry);
void HandleAskTreasureReply(const _AskTreasureInfoStr& reply);
void HandleBuyTreasureReply(const _BuyTreasureRespond& reply);
void HandleShopReply(const std::vector<_TreasureInfo>& treasures);
void HandleRecordRunningReply(const std::vector<_TreasureInfo>& records);
void HandleNumbOfRecordRunningReply(const StNumbersReply& reply);
void HandlePastLotteryReply(const std::vector<_PastStInfo>& draws);
void HandlePastLotteryDetailReply(const StLotteryDetailReply& reply);
void HandleRecordEndReply(const std::vector<_PlayerStRec>& records);
void HandleNumbOfRecordEndReply(const StNumbersReply& reply);
