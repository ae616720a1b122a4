// The treasure server's replies as bytes: each fixed record read field by field at its place on
// the wire, texts that fill their fields, and replies that lie about their size.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "treasure/TreasureFixture.h"

using namespace treasure_testing;

namespace {

// A fixed record as it travels: integers big-endian and texts back to front, each at its
// offset in the reversed record.
class WireRecord {
 public:
  explicit WireRecord(size_t size) : bytes_(size, 0x5a) {}  // nothing left at zero by chance
  // Each step of b takes the next lower byte, so 0x01020304 at offset 376 puts 01 at 376 and 04 at
  // 379. The caller keeps wireOffset + 3 inside the record, as the index is not checked.
  WireRecord& Int(size_t wireOffset, uint32_t v) {
    for (int b = 0; b < 4; ++b) bytes_[wireOffset + b] = static_cast<uint8_t>(v >> (24 - 8 * b));
    return *this;
  }
  // A text fills its field from the field's last wire byte down; a shorter one is terminated.
  WireRecord& Text(size_t wireOffset, size_t size, const std::string& text) {
    // The loop covers the whole field, not just the text, so what is left of a short text becomes
    // zeros. "Gold ticket" in the 32 bytes at 256 puts 'G' at 287 and the last 't' at 277, and 276
    // down to 256 are zero. A text longer than its field is cut.
    for (size_t j = 0; j < size; ++j) {
      bytes_[wireOffset + size - 1 - j] = j < text.size() ? static_cast<uint8_t>(text[j]) : 0;
    }
    return *this;
  }
  // A message of one row of this record.
  std::vector<uint8_t> Message(uint8_t id, std::initializer_list<int32_t> before = {}) const {
    // The integers in `before` stand between the id and the row count, for replies that carry
    // something ahead of their rows.
    engine::BitStream s = Reply(id, before);
    s.writeInt32(1);
    for (uint8_t b : bytes_) s.writeUInt8(b);
    return Bytes(s);
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Runs through 26 consecutive codes and starts again, so neighbours differ and a text read shifted
// or backwards does not compare equal. The codes are not kept to letters: from 'w' (119) the tenth
// character is already 128, so bytes beyond ASCII have to survive decoding too.
std::string Filled(size_t n, char first) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

template <class Decoder>
auto Decode(const std::vector<uint8_t>& bytes, Decoder decode) {
  // The decoder learns the message's end only from this size, which is what the tests with cut
  // messages rely on.
  return decode(bytes.data(), bytes.size());
}

TEST(SeizeTreasureCodec, TreasureRecordIsReadAtItsWireOffsets) {
  const std::string name = Filled(68, 'a');  // fills its field: no terminator
  const std::string url = "http://pics/" + Filled(232, 'A');  // 244 bytes
  // Offsets fall as the fields go on, because the record is reversed as a whole. The full name has
  // no zero behind it: reading one byte too far would take wire byte 299, the low byte of 100, and
  // add a 'd'. Bytes 368 to 371 and 288 to 291 belong to no field set here and keep the 0x5a
  // filling.
  const auto bytes = WireRecord(380)
                         .Int(376, 0x01020304).Int(372, 12).Text(300, 68, name).Int(296, 100).Int(292, 10)
                         .Text(256, 32, "Gold ticket").Int(252, 3).Text(8, 244, url).Int(4, 40).Int(0, 7)
                         .Message(kStShop);
  const std::vector<_TreasureInfo> rows = Decode(bytes, DecodeTreasureListReply);
  ASSERT_EQ(rows.size(), 1u);
  const _TreasureInfo& t = rows[0];
  EXPECT_EQ(t.treasureId, 0x01020304);
  EXPECT_EQ(t.runtimes, 12);
  EXPECT_EQ(t.goodsName, name);
  EXPECT_EQ(t.totalTimesNeed, 100);
  EXPECT_EQ(t.humanTimeMax, 10);
  EXPECT_EQ(t.couponName, "Gold ticket");
  EXPECT_EQ(t.couponNumbPerTime, 3);
  EXPECT_EQ(t.goodsUrl, url);
  EXPECT_EQ(t.alreadyBuyTimes, 40);
  EXPECT_EQ(t.playerBuyTimes, 7);
}

TEST(SeizeTreasureCodec, PastDrawDetailEndedAndNumberRecordsAreReadAtTheirWireOffsets) {
  // The six fields cover the 80 bytes without a gap (4 + 4 + 32 + 4 + 32 + 4), so a wrong size for
  // one of them shifts those after it.
  const auto past = Decode(WireRecord(80)
                               .Int(76, 5).Int(72, 10000123).Text(40, 32, Filled(32, 'w')).Int(36, 9)
                               .Text(4, 32, "2026-01-01 12:00").Int(0, 77)
                               .Message(kStPastLottery),
                           DecodePastLotteryReply);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].runtimes, 5);
  EXPECT_EQ(past[0].luckyNumb, 10000123);
  EXPECT_EQ(past[0].winnerName, Filled(32, 'w'));
  EXPECT_EQ(past[0].winnerTimes, 9);
  EXPECT_EQ(past[0].revealTime, "2026-01-01 12:00");
  EXPECT_EQ(past[0].saveId, 77);

  // This reply has three strings ahead of its rows, which WireRecord cannot write, so the message
  // is put together from two parts.
  engine::BitStream withLines = Reply(kStPastLotteryDetail);
  for (const char* line : {"a", "b", "c"}) withLines.writeString(line);
  std::vector<uint8_t> detailBytes = Bytes(withLines);
  // The three texts take 76 bytes (30 + 12 + 34). The other four, 76 to 79, keep the 0x5a filling.
  const auto row = WireRecord(80).Text(46, 30, Filled(30, 'l')).Text(34, 12, Filled(12, 'r')).Text(0, 34, Filled(34, 'n'))
                       .Message(0);
  // The row's message begins with an id byte of its own. Skipping it leaves the row count and the
  // record, which is what must follow the three strings.
  detailBytes.insert(detailBytes.end(), row.begin() + 1, row.end());
  const StLotteryDetailReply d = Decode(detailBytes, DecodePastLotteryDetailReply);
  EXPECT_EQ(d.lines[0], "a");
  EXPECT_EQ(d.lines[2], "c");
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0].leftText, Filled(30, 'l'));
  EXPECT_EQ(d.rows[0].rightText, Filled(12, 'r'));
  EXPECT_EQ(d.rows[0].name, Filled(34, 'n'));

  const auto ended = Decode(WireRecord(248)
                                .Text(216, 32, "Gold coin").Int(212, 4).Text(84, 128, Filled(128, 'u')).Int(80, 31)
                                .Text(48, 32, "winner").Int(44, 6).Text(12, 32, Filled(32, 't')).Int(8, 2).Int(4, 1)
                                .Int(0, 55)
                                .Message(kStRecordEnd),
                            DecodeRecordEndReply);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].goodsName, "Gold coin");
  EXPECT_EQ(ended[0].runtimes, 4);
  EXPECT_EQ(ended[0].goodsUrl, Filled(128, 'u'));
  EXPECT_EQ(ended[0].luckyNumb, 31);
  EXPECT_EQ(ended[0].winnerName, "winner");
  EXPECT_EQ(ended[0].winnerTimes, 6);
  EXPECT_EQ(ended[0].revealTime, Filled(32, 't'));
  EXPECT_EQ(ended[0].playerTimes, 2);
  EXPECT_EQ(ended[0].isWin, 1);
  EXPECT_EQ(ended[0].saveNo, 55);

  // The 3 goes ahead of the row count and must come back as the page index, not as a number of
  // rows.
  const StNumbersReply numbers =
      Decode(WireRecord(36).Int(32, 10000007).Text(0, 32, Filled(32, 'd')).Message(kStNumbOfRecordEnd, {3}),
             DecodeNumbersReply);
  EXPECT_EQ(numbers.pageIndex, 3);
  ASSERT_EQ(numbers.numbers.size(), 1u);
  EXPECT_EQ(numbers.numbers[0].numb, 10000007);
  EXPECT_EQ(numbers.numbers[0].time, Filled(32, 'd'));
}

TEST(SeizeTreasureCodec, LoginReplyCarriesTheShopAndTwoPictureAddresses) {
  const StLoginReply r = Decode(Bytes(LoginBytes({Treasure(11), Treasure(12)}, "http://h/readme.png", "http://h/f.jpg")),
                                DecodeStLoginReply);
  ASSERT_EQ(r.treasures.size(), 2u);
  // Checking the second row, and then the addresses behind it, shows that the decoder moves on by
  // exactly one row's size.
  EXPECT_EQ(r.treasures[1].treasureId, 12);
  EXPECT_EQ(r.treasures[1].goodsName, "Prize 12");
  EXPECT_EQ(r.instructionUrl, "http://h/readme.png");
  EXPECT_EQ(r.formulaUrl, "http://h/f.jpg");
}

TEST(SeizeTreasureCodec, IntegerRepliesAndTheirShortForms) {
  // The 99 holds the place of the second integer, so successBuyTimes has to come from the third,
  // coupon from the fourth and remainTimes from the fifth.
  const _BuyTreasureRespond buy = Decode(Bytes(Reply(kStBuy, {1, 99, 3, 470, 40})), DecodeBuyTreasureReply);
  EXPECT_EQ(buy.result, 1);
  EXPECT_EQ(buy.successBuyTimes, 3);
  EXPECT_EQ(buy.coupon, 470);
  EXPECT_EQ(buy.remainTimes, 40);
  const _AskTreasureInfoStr ask = Decode(Bytes(Reply(kStAskTreasure, {4, 5, 600})), DecodeAskTreasureReply);
  EXPECT_EQ(ask.coupon, 600);
  // Cut short: what did not arrive stays zero.
  std::vector<uint8_t> shortBuy = Bytes(Reply(kStBuy, {-3, 1, 2}));
  // This takes one byte off the third integer. The three bytes that did arrive must not turn into
  // a partial successBuyTimes.
  shortBuy.pop_back();
  const _BuyTreasureRespond cut = Decode(shortBuy, DecodeBuyTreasureReply);
  EXPECT_EQ(cut.result, -3);
  EXPECT_EQ(cut.successBuyTimes, 0);
  EXPECT_EQ(cut.remainTimes, 0);
}

TEST(SeizeTreasureCodec, CountsNeverKeepMoreRowsThanArrived) {
  struct Case {
    const char* name;
    int32_t count;
    int rowsSent;
    bool cutLast;
    size_t kept;
  };
  // The rows kept are the smaller of the count and the whole rows that arrived, and none for a
  // negative count. Three rows with the last one cut leave 2, and a count of 1 over three rows
  // leaves 1.
  const Case cases[] = {
      {"count far beyond the data", INT_MAX, 2, false, 2},
      {"negative count", -5, 2, false, 0},
      {"last row cut off", 3, 3, true, 2},
      {"count below the rows sent", 1, 3, false, 1},
  };
  for (const Case& c : cases) {
    std::vector<_TreasureInfo> rows;
    for (int i = 0; i < c.rowsSent; ++i) rows.push_back(Treasure(i + 1));
    std::vector<uint8_t> bytes = Bytes(ListBytes(kStRecordRunning, rows, c.count));
    // Ten bytes are far less than one row, so only the last row becomes incomplete.
    if (c.cutLast) bytes.resize(bytes.size() - 10);
    const std::vector<_TreasureInfo> got = Decode(bytes, DecodeTreasureListReply);
    ASSERT_EQ(got.size(), c.kept) << c.name;
    // The ids were given out from 1 in sending order, so this shows that the rows kept are the
    // first ones, still in order.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].treasureId, static_cast<int>(i + 1)) << c.name;
  }
  // A login reply whose count runs past its rows has no picture addresses either.
  const StLoginReply login = Decode(Bytes(LoginBytes({Treasure(1)}, "i", "f", 1000)), DecodeStLoginReply);
  EXPECT_EQ(login.treasures.size(), 1u);
  EXPECT_EQ(login.instructionUrl, "");
  EXPECT_EQ(login.formulaUrl, "");
  // A detail whose count lies keeps only the rows that came.
  const StLotteryDetailReply detail = Decode(Bytes(DetailBytes({"x", "y", "z"}, {_PurStDetail{}}, 70000)),
                                             DecodePastLotteryDetailReply);
  EXPECT_EQ(detail.rows.size(), 1u);
}

}  // namespace
