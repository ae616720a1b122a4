/*
 * Builds server messages in memory, so that tests can feed them to a client or a decoder without a
 * socket. A builder starts from Reply, which writes the one-byte identifier, and appends the body
 * to the same bit stream; lists go through IntReply, so the row count comes right after the
 * identifier. The format is nothing but the order and width of the writes, and a boolean takes a
 * single bit. Bytes and Hex bring a stream and a written-out dump to the same byte vector for
 * comparison, while the row and Fields helpers fill records and flatten them to text.
 */
#pragma once
// The server's side of the codec: replies as a game server writes them, field by field in the
// order the client reads them. A list reply's count is the number of rows unless given.
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/net/BitStream.h"

namespace online_testing {

inline engine::BitStream Reply(uint8_t id) {
  engine::BitStream s;
  s.writeUInt8(id);
  return s;
}

inline engine::BitStream IntReply(uint8_t id, int32_t value) {
  engine::BitStream s = Reply(id);
  s.writeInt32(value);
  return s;
}

// 136. Fields 9 on and the texts go only with login kind 3.
inline engine::BitStream LoginReplyBytes(const _LoginInfo& i, const std::vector<std::string>& matchInfo = {}) {
  engine::BitStream s = Reply(136);
  s.writeInt32(i.value1);
  s.writeInt32(i.value2);
  s.writeInt64(i.value3);
  s.writeInt64(i.value4);
  s.writeInt32(i.value5);
  s.writeInt32(i.loginKind);
  s.writeInt32(i.value7);
  s.writeInt32(i.value8);
  // Other kinds stop at 41 bytes: the identifier, six 32-bit and two 64-bit integers.
  if (i.loginKind != 3) return s;
  for (int32_t v : {i.value9, i.challengeTimesCanBuy, i.feeType, i.goldEachTime, i.value13, i.couponEachTime, i.value15})
    s.writeInt32(v);
  s.writeString(FixedText(i.couponName));
  s.writeInt32(i.value17);
  s.writeInt64(i.countdownSeconds);
  s.writeInt32(i.value19);
  s.writeInt32(i.value20);
  // One bit only, so the integers that follow straddle byte boundaries.
  s.writeBool(i.runOver);
  for (int32_t v : {i.step, i.totalScore, i.value24, i.value25, i.value26}) s.writeInt32(v);
  // Six texts go out without a count: missing ones are sent empty, any past the sixth are dropped.
  for (size_t k = 0; k < 6; ++k) s.writeString(k < matchInfo.size() ? matchInfo[k] : "");
  for (int32_t v : {i.totalShareCount, i.shareReward, i.alreadyShareCount, i.couponConverGold, i.settleAccountTimes})
    s.writeInt32(v);
  s.writeString(FixedText(i.text1));
  s.writeString(FixedText(i.text2));
  s.writeString(FixedText(i.text3));
  return s;
}

// 143. The body goes only with results 1 and 2.
inline engine::BitStream SignUpReplyBytes(const _SignUpInfo& i, const _SecretCode& keys = {}, int32_t zone = 0,
                                          const _MapData& board = {}) {
  engine::BitStream s = Reply(143);
  s.writeInt32(i.value0);
  s.writeInt32(i.result);
  if (i.result != 1 && i.result != 2) return s;
  for (int32_t v : {i.stepLimit, i.startScore, i.value4, i.rank, i.timesBought}) s.writeInt32(v);
  s.writeInt64(i.gold);
  s.writeInt64(i.remainSeconds);
  // No count precedes the keys, so the length of the array is part of the format.
  for (int32_t k : keys.key) s.writeInt32(k);
  s.writeInt32(zone);
  // The board goes as one block of memory, so any change to the layout of _MapData changes the
  // message.
  s.writeRecord(&board, sizeof board);
  return s;
}

// 159. The body goes only with result 1.
inline engine::BitStream ReMatchReplyBytes(const _SignUpInfo& i, const _SecretCode& keys = {}) {
  engine::BitStream s = Reply(159);
  s.writeInt32(i.result);
  if (i.result != 1) return s;
  // The fifth integer is remainChallenges, where the sign-up reply has timesBought. Neither
  // value0, the zone nor a board is sent here.
  for (int32_t v : {i.stepLimit, i.startScore, i.value4, i.rank, i.remainChallenges}) s.writeInt32(v);
  s.writeInt64(i.gold);
  s.writeInt64(i.remainSeconds);
  for (int32_t k : keys.key) s.writeInt32(k);
  return s;
}

inline engine::BitStream ScoreReplyBytes(const _MatchSetWin& w) {
  engine::BitStream s = Reply(145);
  s.writeInt32(w.value0);
  s.writeInt32(w.result);
  s.writeBool(w.runOver);
  for (int32_t v : {w.winScore, w.panelFigure, w.rank, w.step}) s.writeInt32(v);
  return s;
}

inline engine::BitStream ShareGoldReplyBytes(int32_t result, int32_t value, int32_t count, int32_t totalGold) {
  engine::BitStream s = Reply(141);
  for (int32_t v : {result, value, count, totalGold}) s.writeInt32(v);
  return s;
}

// The nickname has no fixed width, so a row can carry a longer text than the client's record
// holds.
struct TopTenRow {
  int32_t value0;
  int32_t score;
  std::string nickname;
};
// A given count is written as it stands while all rows still follow, so a message can claim
// INT_MAX rows and hold two.
inline engine::BitStream TopTenBytes(const std::vector<TopTenRow>& rows, std::optional<int32_t> count = {}) {
  engine::BitStream s = IntReply(147, count.value_or(static_cast<int32_t>(rows.size())));
  for (const TopTenRow& r : rows) {
    s.writeInt32(r.value0);
    s.writeInt32(r.score);
    s.writeString(r.nickname);
  }
  return s;
}

// Rows are sent as raw memory, padding included, so Row must be a plain record without pointers.
// writeRecord sends the last byte first: a _DetailRank begins with value3 and ends with rank.
template <class Row>
engine::BitStream RecordRowsBytes(uint8_t id, const std::vector<Row>& rows, std::optional<int32_t> count = {}) {
  engine::BitStream s = IntReply(id, count.value_or(static_cast<int32_t>(rows.size())));
  for (const Row& r : rows) s.writeRecord(&r, sizeof r);
  return s;
}

inline engine::BitStream StringsBytes(uint8_t id, const std::vector<std::string>& texts,
                                      std::optional<int32_t> count = {}) {
  engine::BitStream s = IntReply(id, count.value_or(static_cast<int32_t>(texts.size())));
  for (const std::string& t : texts) s.writeString(t);
  return s;
}

inline engine::BitStream BannerBytes(const std::string& text) {
  engine::BitStream s = Reply(149);
  s.writeString(text);
  return s;
}

// A last byte that is only partly used is included: 25 bytes and one bit give 26 bytes.
inline std::vector<uint8_t> Bytes(const engine::BitStream& s) {
  return std::vector<uint8_t>(s.data(), s.data() + s.sizeInBytes());
}

// "c8 00 07" as bytes; blanks are skipped.
inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  // Testing i + 1 keeps a whole pair in reach and, unlike size() - 1, cannot wrap on an empty
  // text. A single digit left at the end is ignored.
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

inline _DetailRank DetailRow(int32_t rank, const char* nick, int32_t score, int32_t kept = 0) {
  _DetailRank r;
  r.rank = rank;
  CopyFixedText(r.nickname, nick);
  r.score = score;
  r.value3 = kept;
  return r;
}

inline _HisRecord HistoryRow(int32_t id, const char* time, int32_t zone, int32_t finished, int32_t number) {
  _HisRecord r;
  r.matchId = id;
  CopyFixedText(r.matchTime, time);
  r.zone = zone;
  r.finished = finished;
  r.number = number;
  return r;
}

// Every field of a record in order, for comparing records that have padding between fields.
inline std::string Fields(const _SignUpInfo& i) {
  std::string s;
  // The list needs one element type, hence the widening to 64 bits. The blank after each number
  // keeps 1, 23 apart from 12, 3.
  for (int64_t v : {int64_t{i.value0}, int64_t{i.result}, int64_t{i.stepLimit}, int64_t{i.startScore}, int64_t{i.value4},
                    int64_t{i.rank}, int64_t{i.timesBought}, i.gold, i.remainSeconds, int64_t{i.remainChallenges}})
    s += std::to_string(v) + " ";
  return s;
}

inline std::string Fields(const _LoginInfo& i) {
  std::string s;
  for (int64_t v : {int64_t{i.value1}, int64_t{i.value2}, i.value3, i.value4, int64_t{i.value5}, int64_t{i.loginKind},
                    int64_t{i.value7}, int64_t{i.value8}, int64_t{i.value9}, int64_t{i.challengeTimesCanBuy},
                    int64_t{i.feeType}, int64_t{i.goldEachTime}, int64_t{i.value13}, int64_t{i.couponEachTime},
                    int64_t{i.value15}, int64_t{i.value17}, i.countdownSeconds, int64_t{i.value19}, int64_t{i.value20},
                    int64_t{i.runOver}, int64_t{i.step}, int64_t{i.totalScore}, int64_t{i.value24}, int64_t{i.value25},
                    int64_t{i.value26}, int64_t{i.totalShareCount}, int64_t{i.shareReward},
                    int64_t{i.alreadyShareCount}, int64_t{i.couponConverGold}, int64_t{i.settleAccountTimes}})
    s += std::to_string(v) + " ";
  // Texts are compared up to their terminator, so bytes behind it make no difference.
  return s + "[" + FixedText(i.couponName) + "|" + FixedText(i.text1) + "|" + FixedText(i.text2) + "|" +
         FixedText(i.text3) + "]";
}

}  // namespace online_testing
