// Treasure-server replies come off the network: whatever bytes arrive, decoding them must
// neither crash nor hang, must keep every text within the width of its field, and must keep no
// more rows than the bytes could hold.
// fuzz-sources: treasure/SeizeTreasureCodec.cpp engine/net/BitStream.cpp
#include <cstddef>
#include <cstdint>
#include <string>

#include "treasure/SeizeTreasureCodec.h"

namespace {

void MustFit(const std::string& text, size_t width) {
  if (text.size() > width) __builtin_trap();
}

void MustFit(const _TreasureInfo& t) {
  MustFit(t.goodsName, 68);
  MustFit(t.couponName, 32);
  MustFit(t.goodsUrl, 244);
}

// No more rows than whole records in the bytes after the identifier and the count.
template <class Row>
void MustHold(const std::vector<Row>& rows, size_t size) {
  if (rows.size() * Row::kWireSize > size) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const StLoginReply login = DecodeStLoginReply(data, size);
  MustHold(login.treasures, size);
  for (const _TreasureInfo& t : login.treasures) MustFit(t);
  if (login.instructionUrl.size() + login.formulaUrl.size() > size) __builtin_trap();

  const auto list = DecodeTreasureListReply(data, size);
  MustHold(list, size);
  for (const _TreasureInfo& t : list) MustFit(t);

  const StNumbersReply numbers = DecodeNumbersReply(data, size);
  MustHold(numbers.numbers, size);
  for (const _PlayerPurNo& n : numbers.numbers) MustFit(n.time, 32);

  const auto past = DecodePastLotteryReply(data, size);
  MustHold(past, size);
  for (const _PastStInfo& p : past) {
    MustFit(p.winnerName, 32);
    MustFit(p.revealTime, 32);
  }

  const StLotteryDetailReply detail = DecodePastLotteryDetailReply(data, size);
  MustHold(detail.rows, size);
  for (const _PurStDetail& d : detail.rows) {
    MustFit(d.leftText, 30);
    MustFit(d.rightText, 12);
    MustFit(d.name, 34);
  }

  const auto ended = DecodeRecordEndReply(data, size);
  MustHold(ended, size);
  for (const _PlayerStRec& r : ended) {
    MustFit(r.goodsName, 32);
    MustFit(r.goodsUrl, 128);
    MustFit(r.winnerName, 32);
    MustFit(r.revealTime, 32);
  }
  (void)DecodeAskTreasureReply(data, size);
  (void)DecodeBuyTreasureReply(data, size);
  return 0;
}
