#pragma once
// The treasure server's messages as bytes: the lottery's requests, and its replies turned into
// typed values.
//
// The encoding is the game server's (GameServerCodec.h): a one-byte identifier, big-endian
// integers, 16-bit length-prefixed strings and fixed records sent back to front; replies are
// read by the same reader (online/WireReader.h), with its caps: a short reply leaves zeros at
// its end, and a row count never keeps more rows than the bytes held. A text inside a fixed
// record is the text before its first zero byte within its field, so one that fills its field
// ends there.
//
// Nothing here touches a store or a scene.
//
// Sections: 1. identifiers; 2. requests; 3. replies.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/BitStream.h"
#include "treasure/SeizeTreasureRecords.h"

// ---------------------------------------------------------------------------------------------
// 1. Identifiers

enum SeizeTreasureMessageId : uint8_t {
  kStNotice = 135,             // reply: one integer, dropped
  kStLogin = 200,              // request (sent on connecting) and reply (the shop)
  kStAskTreasure = 201,        // request and reply
  kStBuy = 202,                // request and reply
  kStShop = 203,               // request and reply
  kStRecordRunning = 204,      // request and reply
  kStNumbOfRecordRunning = 205,  // request and reply
  kStPastLottery = 206,        // request and reply
  kStPastLotteryDetail = 207,  // request and reply
  kStRecordEnd = 208,          // request and reply
  kStNumbOfRecordEnd = 209,    // request and reply
};

// Share numbers come a page of this many at a time, for both kinds of record.
constexpr int32_t kStNumbsPerPage = 100;

// ---------------------------------------------------------------------------------------------
// 2. Requests (each a whole message, identifier first; the login is EncodeServerLogin)

engine::BitStream EncodeAskTreasureRequest(int32_t playerId, int32_t treasureId);
engine::BitStream EncodeBuyTreasureRequest(int32_t playerId, int32_t treasureId, int32_t shares);
engine::BitStream EncodeShopRequest(int32_t playerId);
engine::BitStream EncodeRecordRunningRequest(int32_t playerId);
engine::BitStream EncodeNumbOfRecordRunningRequest(int32_t playerId, int32_t treasureId, int32_t runtimes,
                                                   int32_t pageIndex);
engine::BitStream EncodePastLotteryRequest(int32_t treasureId);
engine::BitStream EncodePastLotteryDetailRequest(int32_t playerId, int32_t saveId);
engine::BitStream EncodeRecordEndRequest(int32_t playerId);
engine::BitStream EncodeNumbOfRecordEndRequest(int32_t playerId, int32_t saveNo, int32_t pageIndex);

// ---------------------------------------------------------------------------------------------
// 3. Replies. Each decoder takes the whole message, identifier byte included.

// 200: the shop and the addresses of two pictures.
struct StLoginReply {
  int32_t value0 = 0;  // not used
  std::vector<_TreasureInfo> treasures;
  std::string instructionUrl;
  std::string formulaUrl;
};
StLoginReply DecodeStLoginReply(const uint8_t* data, size_t length);
// 201.
_AskTreasureInfoStr DecodeAskTreasureReply(const uint8_t* data, size_t length);
// 202.
_BuyTreasureRespond DecodeBuyTreasureReply(const uint8_t* data, size_t length);
// 203 (the shop) and 204 (the running records).
std::vector<_TreasureInfo> DecodeTreasureListReply(const uint8_t* data, size_t length);
// 205 and 209: a page of share numbers after one integer (205: the page index, -1 once the
// draw has taken place; 209: not used).
struct StNumbersReply {
  int32_t pageIndex = 0;
  std::vector<_PlayerPurNo> numbers;
};
StNumbersReply DecodeNumbersReply(const uint8_t* data, size_t length);
// 206.
std::vector<_PastStInfo> DecodePastLotteryReply(const uint8_t* data, size_t length);
// 207: the three lines of the calculation and its rows.
struct StLotteryDetailReply {
  std::array<std::string, 3> lines;
  std::vector<_PurStDetail> rows;
};
StLotteryDetailReply DecodePastLotteryDetailReply(const uint8_t* data, size_t length);
// 208.
std::vector<_PlayerStRec> DecodeRecordEndReply(const uint8_t* data, size_t length);

