/*
 * Builds the lottery's request messages and turns the replies into structs, keeping nothing
 * between calls. Every request goes through Message, which writes the identifier and then the
 * integers in the order given. Every decoder sets one Reader over the whole message and takes the
 * fields strictly in wire order, since the reader moves forward with each one. Rows of fixed size
 * pass through ReadRows to ReadRecord, which loads the bytes into an Image and lets a Fill
 * function pick the fields by offset.
 */
#include "treasure/SeizeTreasureCodec.h"

#include <cstring>

#include "online/WireReader.h"

namespace {

using wire::Reader;
using wire::ReadRows;

// ---- Record images

// A record's image as it arrives: the bytes are turned back into little-endian order by the
// reader, and each field is then taken at its offset.
template <size_t N>
struct Image {
  std::array<uint8_t, N> bytes{};

  // Builds the value from the byte at offset + 3 down to the one at offset, so neither the host's
  // byte order nor alignment matters: bytes 2C 01 00 00 give 300. The assertion only covers N; the
  // caller must keep offset + 3 below N.
  int32_t Int(size_t offset) const {
    static_assert(N >= 4);
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | bytes[offset + k];
    return static_cast<int32_t>(v);
  }
  // The text before the first zero byte of the field, or the whole field when it has none.
  std::string Text(size_t offset, size_t size) const {
    const char* at = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(at, strnlen(at, size));
  }
};

// N must be named by the caller; Record and Fill are deduced. When the reader has failed, fill is
// skipped and the row keeps the values it came with.
template <size_t N, class Record, class Fill>
void ReadRecord(Reader& in, Record& row, Fill fill) {
  Image<N> image;
  in.FixedRecord(image.bytes);
  if (in.ok()) fill(image, row);
}

// Bytes 8 to 11 and 88 to 91 are passed over. The last field ends at 380, so kWireSize must be no
// smaller.
void FillTreasureInfo(const Image<_TreasureInfo::kWireSize>& i, _TreasureInfo& r) {
  r.treasureId = i.Int(0);
  r.runtimes = i.Int(4);
  r.goodsName = i.Text(12, 68);
  r.totalTimesNeed = i.Int(80);
  r.humanTimeMax = i.Int(84);
  r.couponName = i.Text(92, 32);
  r.couponNumbPerTime = i.Int(124);
  r.goodsUrl = i.Text(128, 244);
  r.alreadyBuyTimes = i.Int(372);
  r.playerBuyTimes = i.Int(376);
}

void FillPastStInfo(const Image<_PastStInfo::kWireSize>& i, _PastStInfo& r) {
  r.runtimes = i.Int(0);
  r.luckyNumb = i.Int(4);
  r.winnerName = i.Text(8, 32);
  r.winnerTimes = i.Int(40);
  r.revealTime = i.Text(44, 32);
  r.saveId = i.Int(76);
}

// The first 4 bytes are not taken; the three texts then fill bytes 4 to 79 without a gap.
void FillPurStDetail(const Image<_PurStDetail::kWireSize>& i, _PurStDetail& r) {
  r.leftText = i.Text(4, 30);
  r.rightText = i.Text(34, 12);
  r.name = i.Text(46, 34);
}

// The name and address fields are shorter here than in _TreasureInfo, 32 and 128 bytes against 68
// and 244, so the offsets of one record cannot be reused for the other.
void FillPlayerStRec(const Image<_PlayerStRec::kWireSize>& i, _PlayerStRec& r) {
  r.goodsName = i.Text(0, 32);
  r.runtimes = i.Int(32);
  r.goodsUrl = i.Text(36, 128);
  r.luckyNumb = i.Int(164);
  r.winnerName = i.Text(168, 32);
  r.winnerTimes = i.Int(200);
  r.revealTime = i.Text(204, 32);
  r.playerTimes = i.Int(236);
  r.isWin = i.Int(240);
  r.saveNo = i.Int(244);
}

void FillPlayerPurNo(const Image<_PlayerPurNo::kWireSize>& i, _PlayerPurNo& r) {
  r.numb = i.Int(0);
  r.time = i.Text(4, 32);
}

std::vector<_TreasureInfo> ReadTreasures(Reader& r) {
  return ReadRows<_TreasureInfo>(
      r, [](Reader& in, _TreasureInfo& row) { ReadRecord<_TreasureInfo::kWireSize>(in, row, FillTreasureInfo); });
}

std::vector<_PlayerPurNo> ReadNumbers(Reader& r) {
  return ReadRows<_PlayerPurNo>(
      r, [](Reader& in, _PlayerPurNo& row) { ReadRecord<_PlayerPurNo::kWireSize>(in, row, FillPlayerPurNo); });
}

// ---- Writing

engine::BitStream Message(SeizeTreasureMessageId id, std::initializer_list<int32_t> values) {
  // Each value takes four bytes after the one-byte identifier, so a buy request with its three
  // values is 13 bytes long. All values are int32_t, so the compiler will not notice two of them
  // swapped.
  engine::BitStream s;
  s.writeUInt8(id);
  for (int32_t v : values) s.writeInt32(v);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests

engine::BitStream EncodeAskTreasureRequest(int32_t playerId, int32_t treasureId) {
  return Message(kStAskTreasure, {playerId, treasureId});
}

engine::BitStream EncodeBuyTreasureRequest(int32_t playerId, int32_t treasureId, int32_t shares) {
  return Message(kStBuy, {playerId, treasureId, shares});
}

engine::BitStream EncodeShopRequest(int32_t playerId) { return Message(kStShop, {playerId}); }

engine::BitStream EncodeRecordRunningRequest(int32_t playerId) { return Message(kStRecordRunning, {playerId}); }

engine::BitStream EncodeNumbOfRecordRunningRequest(int32_t playerId, int32_t treasureId, int32_t runtimes,
                                                   int32_t pageIndex) {
  // The page size travels ahead of pageIndex. LastPageIndex in the data store divides by the same
  // constant, so the pages asked for and the pages counted agree.
  return Message(kStNumbOfRecordRunning, {playerId, treasureId, runtimes, kStNumbsPerPage, pageIndex});
}

engine::BitStream EncodePastLotteryRequest(int32_t treasureId) { return Message(kStPastLottery, {treasureId}); }

engine::BitStream EncodePastLotteryDetailRequest(int32_t playerId, int32_t saveId) {
  return Message(kStPastLotteryDetail, {playerId, saveId});
}

engine::BitStream EncodeRecordEndRequest(int32_t playerId) { return Message(kStRecordEnd, {playerId}); }

engine::BitStream EncodeNumbOfRecordEndRequest(int32_t playerId, int32_t saveNo, int32_t pageIndex) {
  return Message(kStNumbOfRecordEnd, {playerId, saveNo, kStNumbsPerPage, pageIndex});
}

// ---------------------------------------------------------------------------------------------
// Replies

StLoginReply DecodeStLoginReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  StLoginReply reply;
  // It stands before the list and has to be read to bring the reader to the rows.
  r.Int32(reply.value0);
  reply.treasures = ReadTreasures(r);
  r.String(reply.instructionUrl);
  r.String(reply.formulaUrl);
  return reply;
}

_AskTreasureInfoStr DecodeAskTreasureReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  _AskTreasureInfoStr reply;
  r.Int32(reply.value0);
  r.Int32(reply.value1);
  r.Int32(reply.coupon);
  return reply;
}

_BuyTreasureRespond DecodeBuyTreasureReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  _BuyTreasureRespond reply;
  r.Int32(reply.result);
  r.Int32(reply.value1);
  r.Int32(reply.successBuyTimes);
  r.Int32(reply.coupon);
  r.Int32(reply.remainTimes);
  return reply;
}

std::vector<_TreasureInfo> DecodeTreasureListReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadTreasures(r);
}

StNumbersReply DecodeNumbersReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  StNumbersReply reply;
  r.Int32(reply.pageIndex);
  reply.numbers = ReadNumbers(r);
  return reply;
}

std::vector<_PastStInfo> DecodePastLotteryReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadRows<_PastStInfo>(
      r, [](Reader& in, _PastStInfo& row) { ReadRecord<_PastStInfo::kWireSize>(in, row, FillPastStInfo); });
}

StLotteryDetailReply DecodePastLotteryDetailReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  StLotteryDetailReply reply;
  // No count of lines is read here: the array's size of three decides how many strings are taken
  // before the rows begin.
  for (std::string& line : reply.lines) r.String(line);
  reply.rows = ReadRows<_PurStDetail>(
      r, [](Reader& in, _PurStDetail& row) { ReadRecord<_PurStDetail::kWireSize>(in, row, FillPurStDetail); });
  return reply;
}

std::vector<_PlayerStRec> DecodeRecordEndReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadRows<_PlayerStRec>(
      r, [](Reader& in, _PlayerStRec& row) { ReadRecord<_PlayerStRec::kWireSize>(in, row, FillPlayerStRec); });
}
