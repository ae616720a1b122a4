// The game server's messages as bytes: requests to the bit, replies into typed values, and
// replies that lie about their size.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "online/GameServerCodec.h"
#include "online/ReplyBytes.h"

using namespace online_testing;

namespace {

// Returns whatever the decoder returns, by value. The bytes may be a temporary, so a result must
// not point into them; an empty vector may pass a null pointer with size 0.
template <class Decode>
auto DecodeBytes(const std::vector<uint8_t>& bytes, Decode decode) {
  return decode(bytes.data(), bytes.size());
}

// ---- Requests

TEST(GameServerCodec, ScoreReportIsTheWorkedExampleToTheBit) {
  ScoreReport r;
  r.playerId = 7;
  r.zoneId = 2;
  // The flag is the top bit of the byte after the zone and pushes the rest one bit to the right.
  // With it 30 becomes 80 00 00 0f, 120 becomes 00 00 00 3c, and 5 becomes 00 00 00 02 with its
  // lowest bit leading the next byte as 80.
  r.final = true;
  r.moveScore = 30;
  r.totalScore = 120;
  r.steps = 5;
  r.toolFlag = 0;
  // The flag is one bit: every later integer straddles a byte boundary.
  EXPECT_EQ(Bytes(EncodeScoreReport(r)),
            Hex("91 00 00 00 07 00 00 00 02 80 00 00 0f 00 00 00 3c 00 00 00 02 80 00 00 00 00"));
}

struct RequestCase {
  const char* name;
  engine::BitStream message;
  const char* bytes;
};

TEST(GameServerCodec, EveryRequestHasItsPayload) {
  // Integers go high byte first, and -2 as ff ff ff fe. A text has a two-byte length before it, so
  // an empty password still takes 00 00 and the version after it keeps its place.
  const RequestCase cases[] = {
      {"login", EncodeLoginRequest(7, "pw", "1.0"), "88 00 00 00 07 00 02 70 77 00 03 31 2e 30"},
      {"login with no password", EncodeLoginRequest(7, "", "1"), "88 00 00 00 07 00 00 00 01 31"},
      {"sign-up", EncodeSignUpRequest(7, 3), "8f 00 00 00 07 00 00 00 03"},
      {"re-match", EncodeReMatchRequest(7, 2), "9f 00 00 00 07 00 00 00 02"},
      {"share gold", EncodeShareGoldRequest(7), "8d 00 00 00 07"},
      {"top ten", EncodeTopTenRequest(-2), "93 ff ff ff fe"},
      {"today's matches", EncodeTodayMatchInfoRequest(7), "98 00 00 00 07"},
      {"one match's ranking", EncodeTodayMatchRankRequest(55), "99 00 00 00 37"},
      {"zone details", EncodeZoneDetailRequest(), "9c"},
  };
  for (const RequestCase& c : cases) EXPECT_EQ(Bytes(c.message), Hex(c.bytes)) << c.name;
}

// ---- Replies

TEST(GameServerCodec, BannerIsTheWorkedExample) {
  // The decoder is given the whole message, identifier included: 95 is 149, then comes the length
  // 3 and the text.
  EXPECT_EQ(DecodeBytes(Hex("95 00 03 61 62 63"), DecodeBannerReply), "abc");
}

TEST(GameServerCodec, DetailRowTravelsBackToFront) {
  // Rank 1, "ab", score 500, kept word 0: the last field travels first.
  std::vector<uint8_t> reply = Hex("99 00 00 00 01  00 00 00 00  00 00 01 f4");
  // The nickname is 48 bytes wide: 46 zeros and then its two letters in reverse order. With three
  // integers the row comes to 60 bytes, after 5 for the identifier and count.
  reply.insert(reply.end(), 46, 0);
  for (uint8_t b : Hex("62 61  00 00 00 01")) reply.push_back(b);
  ASSERT_EQ(reply.size(), 5u + 60u);
  // The builder is held against the hand-written dump first, so the tests that rely on it do not
  // merely agree with the decoder.
  EXPECT_EQ(Bytes(RecordRowsBytes(153, std::vector<_DetailRank>{DetailRow(1, "ab", 500, 0)})), reply);

  const std::vector<_DetailRank> rows = DecodeBytes(reply, DecodeDetailRankReply);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rank, 1);
  EXPECT_EQ(FixedText(rows[0].nickname), "ab");
  EXPECT_EQ(rows[0].score, 500);
  EXPECT_EQ(rows[0].value3, 0);
}

TEST(GameServerCodec, ScoreReplyReadsItsFlagAsOneBit) {
  // Behind the two integers, 80 00 00 3c is the flag followed by 120. The next bytes give 5 and 3
  // in the same way, each lending its lowest bit to the byte after it.
  const _MatchSetWin w =
      DecodeBytes(Hex("91 00 00 00 00 00 00 00 01 80 00 00 3c 00 00 00 02 80 00 00 01 80 00 00 00 00"), DecodeScoreReply);
  EXPECT_EQ(w.result, 1);
  EXPECT_TRUE(w.runOver);
  EXPECT_EQ(w.winScore, 120);
  EXPECT_EQ(w.panelFigure, 5);
  EXPECT_EQ(w.rank, 3);
  EXPECT_EQ(w.step, 0);
}

TEST(GameServerCodec, LoginReplyOfKindThreeRoundTrips) {
  _LoginInfo in;
  in.value1 = 1;
  // A negative number and one above 32 bits show that these two fields keep their sign and full
  // width.
  in.value3 = -3;
  in.value4 = 1LL << 40;
  in.loginKind = 3;
  in.challengeTimesCanBuy = 5;
  in.feeType = 2;
  in.goldEachTime = 100;
  in.couponEachTime = 2;
  CopyFixedText(in.couponName, "Cup ticket(red)");
  in.countdownSeconds = 3600;
  in.runOver = true;
  in.step = 17;
  in.totalScore = 4200;
  in.value26 = 26;
  in.totalShareCount = 3;
  in.shareReward = 50;
  in.alreadyShareCount = 1;
  in.couponConverGold = 10;
  in.settleAccountTimes = 4;
  CopyFixedText(in.text3, "three");
  // Exactly as many texts as the builder writes, so no empty ones are added and the lists can be
  // compared whole.
  const std::vector<std::string> info = {"Title", "a", "b", "c", "d", "block"};

  const LoginReply out = DecodeBytes(Bytes(LoginReplyBytes(in, info)), DecodeLoginReply);
  EXPECT_EQ(Fields(out.info), Fields(in));
  EXPECT_EQ(out.matchInfo, info);
}

TEST(GameServerCodec, LoginReplyOfAnotherKindStopsAfterFieldEight) {
  _LoginInfo in;
  in.loginKind = 1;
  in.value8 = 8;
  engine::BitStream bytes = LoginReplyBytes(in);
  // If the decoder read on, this 99 would turn up in value9.
  bytes.writeInt32(99);  // whatever follows is not part of this kind
  const LoginReply out = DecodeBytes(Bytes(bytes), DecodeLoginReply);
  EXPECT_EQ(out.info.value8, 8);
  EXPECT_EQ(out.info.value9, 0);
  EXPECT_EQ(out.info.challengeTimesCanBuy, 0);
  EXPECT_TRUE(out.matchInfo.empty());
}

TEST(GameServerCodec, ShortReplyLeavesTheMissingFieldsZero) {
  _LoginInfo in;
  in.loginKind = 3;
  in.challengeTimesCanBuy = 5;
  in.couponEachTime = 9;
  std::vector<uint8_t> bytes = Bytes(LoginReplyBytes(in, {"t"}));
  // Cut in the middle of field 14: it and everything after it stay zero.
  bytes.resize(1 + 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4 + 4 * 5 + 2);
  const LoginReply out = DecodeBytes(bytes, DecodeLoginReply);
  EXPECT_EQ(out.info.challengeTimesCanBuy, 5);
  EXPECT_EQ(out.info.couponEachTime, 0);
  EXPECT_TRUE(out.matchInfo.empty());

  // Two of the integer's four bytes are there, and the result is zero, not a part of the number.
  EXPECT_EQ(DecodeBytes(Hex("9a 00 00"), DecodeOneIntegerReply), 0);
  EXPECT_EQ(DecodeBytes(std::vector<uint8_t>{}, DecodeBannerReply), "");
}

TEST(GameServerCodec, SignUpReplyCarriesKeysZoneAndBoard) {
  _SignUpInfo in;
  in.value0 = 9;
  in.result = 2;
  in.stepLimit = 25;
  in.startScore = 300;
  in.rank = 4;
  in.timesBought = 3;
  // Too large for 32 bits, so a narrower read would show.
  in.gold = 123456789012LL;
  in.remainSeconds = -5;
  _SecretCode keys;
  keys.key[0] = 11;
  keys.key[3] = -44;
  _MapData board;
  board.step = 25;
  board.mode = 1;
  CopyFixedText(board.g_map, "1,2,3");
  CopyFixedText(board.diff_line, "7");

  const SignUpReply out = DecodeBytes(Bytes(SignUpReplyBytes(in, keys, 6, board)), DecodeSignUpReply);
  EXPECT_EQ(Fields(out.info), Fields(in));
  EXPECT_EQ(out.keys, keys);
  EXPECT_EQ(out.zoneId, 6);
  // The board travels as a whole block of memory, padding included, so it can be compared byte for
  // byte; the other record needs Fields.
  EXPECT_EQ(std::memcmp(&out.board, &board, sizeof board), 0);
}

TEST(GameServerCodec, RefusedSignUpAndReMatchCarryNoBody) {
  _SignUpInfo in;
  in.value0 = 1;
  in.result = -3;
  engine::BitStream bytes = SignUpReplyBytes(in);
  // If the body were read in spite of the refusal, 77 would land in stepLimit.
  bytes.writeInt32(77);
  const SignUpReply s = DecodeBytes(Bytes(bytes), DecodeSignUpReply);
  EXPECT_EQ(s.info.result, -3);
  EXPECT_EQ(s.info.stepLimit, 0);

  _SignUpInfo re;
  // Fields that a re-match reply does not carry, such as value0 and timesBought, are left at their
  // defaults so that the full comparison holds.
  re.result = 1;
  re.stepLimit = 20;
  re.remainChallenges = 2;
  re.gold = 5;
  re.remainSeconds = 600;
  _SecretCode keys;
  keys.key[1] = 3;
  const ReMatchReply r = DecodeBytes(Bytes(ReMatchReplyBytes(re, keys)), DecodeReMatchReply);
  EXPECT_EQ(Fields(r.info), Fields(re));
  EXPECT_EQ(r.keys, keys);
}

// ---- Texts within their width

TEST(GameServerCodec, TextsAreKeptWithinTheirWidth) {
  const std::string longName(100, 'n');
  const std::vector<_TopTenRank> top = DecodeBytes(Bytes(TopTenBytes({{1, 2, longName}})), DecodeTopTenReply);
  ASSERT_EQ(top.size(), 1u);
  // The last byte of the field is kept for the terminator, so 31 of the 100 letters remain.
  EXPECT_EQ(FixedText(top[0].nickname), std::string(31, 'n'));

  _LoginInfo in;
  in.loginKind = 3;
  // Written by hand because LoginReplyBytes takes the coupon name from a record, which could not
  // hold 80 characters.
  engine::BitStream login = Reply(136);
  login.writeInt32(0);
  login.writeInt32(0);
  login.writeInt64(0);
  login.writeInt64(0);
  login.writeInt32(0);
  login.writeInt32(3);
  // Two integers for value7 and value8, then the seven that stand before the coupon name.
  for (int i = 0; i < 2 + 7; ++i) login.writeInt32(0);
  login.writeString(std::string(80, 'c'));
  EXPECT_EQ(FixedText(DecodeBytes(Bytes(login), DecodeLoginReply).info.couponName), std::string(51, 'c'));

  // A fixed record's text without a terminator ends in its last byte.
  _DetailRank full = DetailRow(1, "", 5);
  // All 48 bytes are filled, so decoding has to give up the last letter for the terminator; the
  // score next to it must stay 5.
  std::memset(full.nickname, 'x', sizeof full.nickname);
  const std::vector<_DetailRank> rows = DecodeBytes(Bytes(RecordRowsBytes(153, std::vector<_DetailRank>{full})),
                                                    DecodeDetailRankReply);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(FixedText(rows[0].nickname), std::string(47, 'x'));
  EXPECT_EQ(rows[0].score, 5);
}

TEST(GameServerCodec, BoardTextOfNineHundredNinetyNineFillsItsThousandBytes) {
  _SignUpInfo in;
  in.result = 1;
  _MapData board;
  // 999 letters leave the last byte free and survive uncut, while the full field below loses its
  // last letter and also ends up with 999.
  std::memset(board.z_cane, 'z', 999);
  std::memset(board.m_cane, 'm', sizeof board.m_cane);  // no terminator at all
  const SignUpReply out = DecodeBytes(Bytes(SignUpReplyBytes(in, {}, 0, board)), DecodeSignUpReply);
  EXPECT_EQ(FixedText(out.board.z_cane), std::string(999, 'z'));
  EXPECT_EQ(out.board.z_cane[999], '\0');
  EXPECT_EQ(FixedText(out.board.m_cane), std::string(999, 'm'));
}

// ---- Counts that lie

struct CountCase {
  const char* name;
  std::optional<int32_t> count;  // none: the number of rows sent
  size_t rowsSent;
  size_t cutBytes;  // taken off the end of the message
  // The smaller of the count and the rows that came whole; a negative count keeps none.
  size_t rowsKept;
};

class RowCounts : public testing::TestWithParam<CountCase> {};

// Every list reply with the same lie: rows are kept only when read whole, and the count never
// makes the reader wait for, or invent, rows that did not come.
TEST_P(RowCounts, AreCappedByTheBytesThatCame) {
  const CountCase& c = GetParam();
  auto cut = [&](engine::BitStream s) {
    std::vector<uint8_t> b = Bytes(s);
    // Cut after encoding, so the count in the message still includes the damaged row. cutBytes
    // must not exceed the size of the message.
    b.resize(b.size() - c.cutBytes);
    return b;
  };
  std::vector<TopTenRow> top;
  std::vector<_HisRecord> history;
  std::vector<_DetailRank> details;
  std::vector<std::string> texts;
  for (size_t i = 0; i < c.rowsSent; ++i) {
    // The values are derived from the index, so the checks below also show that the kept rows are
    // the first ones and in order.
    top.push_back({static_cast<int32_t>(i), 100 + static_cast<int32_t>(i), "p" + std::to_string(i)});
    history.push_back(HistoryRow(static_cast<int32_t>(i), "2026-01-01 10:00", 1, 0, 3));
    details.push_back(DetailRow(static_cast<int32_t>(i + 1), "d", 9));
    texts.push_back("zone " + std::to_string(i));
  }
  // The same case goes through four row formats: mixed fields with a text, two fixed-size records
  // and plain texts. Each has its own row length, yet all must keep the same number of rows.
  const auto topRows = DecodeBytes(cut(TopTenBytes(top, c.count)), DecodeTopTenReply);
  const auto historyRows = DecodeBytes(cut(RecordRowsBytes(152, history, c.count)), DecodeHistoryReply);
  const auto detailRows = DecodeBytes(cut(RecordRowsBytes(153, details, c.count)), DecodeDetailRankReply);
  const auto zoneTexts = DecodeBytes(cut(StringsBytes(156, texts, c.count)), DecodeZoneDetailReply);
  EXPECT_EQ(topRows.size(), c.rowsKept);
  EXPECT_EQ(historyRows.size(), c.rowsKept);
  EXPECT_EQ(detailRows.size(), c.rowsKept);
  EXPECT_EQ(zoneTexts.size(), c.rowsKept);
  for (size_t i = 0; i < c.rowsKept; ++i) {
    EXPECT_EQ(topRows[i].score, 100 + static_cast<int32_t>(i));
    EXPECT_EQ(historyRows[i].matchId, static_cast<int32_t>(i));
    EXPECT_EQ(detailRows[i].rank, static_cast<int32_t>(i + 1));
    EXPECT_EQ(zoneTexts[i], "zone " + std::to_string(i));
  }
}

// An empty count means the true number of rows, whereas 0 is itself a claim of none. INT_MAX with
// two rows sent keeps 2; a true count of 3 with one byte missing also keeps 2, since the third row
// is incomplete.
INSTANTIATE_TEST_SUITE_P(
    Lists, RowCounts,
    testing::Values(CountCase{"as_sent", {}, 3, 0, 3}, CountCase{"none", 0, 2, 0, 0},
                    CountCase{"fewer_than_sent", 1, 3, 0, 1}, CountCase{"far_beyond_the_data", INT_MAX, 2, 0, 2},
                    CountCase{"negative", -5, 2, 0, 0}, CountCase{"minimum", INT_MIN, 2, 0, 0},
                    CountCase{"last_row_cut_off", {}, 3, 1, 2}, CountCase{"beyond_and_cut", INT_MAX, 3, 1, 2}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
