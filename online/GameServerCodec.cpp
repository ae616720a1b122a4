/*
 * Builds outgoing requests as bit streams and turns incoming bytes into typed replies, visiting
 * the fields in both directions in the exact order they travel. Requests grow from two small
 * helpers that write the identifier, or the identifier and one integer, and longer messages append
 * to that stem. Each decoder wraps the bytes in its own Reader and fills a fresh result. A
 * truncated message is not reported to the caller: it shows only as fields left at their initial
 * values or as fewer rows. No state survives between calls.
 */
#include "online/GameServerCodec.h"

#include <bit>

#include "online/WireReader.h"

// Fixed records travel as their memory image reversed, so the image must be little-endian.
static_assert(std::endian::native == std::endian::little, "fixed records assume a little-endian memory image");

namespace {

// ---- Reading

using wire::Reader;
using wire::ReadRows;

// The array's size sets how many integers are consumed, so resizing it would shift the zone id and
// board that follow the keys in a sign-up reply.
void ReadKeys(Reader& r, _SecretCode& code) {
  for (int32_t& key : code.key) r.Int32(key);
}

// What the sign-up and the re-match replies share after their result: the run's figures, one
// count (the challenges bought, or those remaining) and the protection keys.
void ReadRunStart(Reader& r, _SignUpInfo& i, int32_t& count, _SecretCode& keys) {
  r.Int32(i.stepLimit);
  r.Int32(i.startScore);
  r.Int32(i.value4);
  r.Int32(i.rank);
  // Both callers pass a member of the same record as i, so this one wire position lands in
  // timesBought or remainChallenges and leaves the other untouched.
  r.Int32(count);
  r.Int64(i.gold);
  r.Int64(i.remainSeconds);
  ReadKeys(r, keys);
}

// A text inside a fixed record ends within its width, whatever the sender put there.
template <size_t N>
void Terminate(char (&field)[N]) {
  // N is deduced from the array type, so a plain pointer does not compile here. A text that fills
  // a 16-byte field keeps 15 characters.
  field[N - 1] = '\0';
}

// Works from a hand-kept list: a text array added to _MapData needs its own line here, or it can
// reach string code without an end.
void TerminateTexts(_MapData& b) {
  Terminate(b.diff_line);
  Terminate(b.cane);
  Terminate(b.create);
  Terminate(b.eddy);
  Terminate(b.effect);
  Terminate(b.empty);
  Terminate(b.g_map);
  Terminate(b.ice);
  Terminate(b.invalid);
  Terminate(b.lock);
  Terminate(b.m_cane);
  Terminate(b.snow);
  Terminate(b.tool);
  Terminate(b.z_cane);
  // The padding is part of the memory image and so arrives from the sender too; zeroing it leaves
  // no stray bytes in the board.
  b.pad1[0] = b.pad1[1] = b.pad2[0] = b.pad2[1] = b.pad3[0] = b.pad3[1] = 0;
}

// ---- Writing

engine::BitStream Message(GameServerMessageId id) {
  engine::BitStream s;
  s.writeUInt8(id);
  return s;
}

// The result can be sent as it is or extended, which is how the sign-up, re-match and score
// requests use it.
engine::BitStream MessageWithInt(GameServerMessageId id, int32_t value) {
  engine::BitStream s = Message(id);
  s.writeInt32(value);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests

engine::BitStream EncodeServerLogin(uint8_t id, int32_t playerId, std::string_view password, std::string_view version) {
  // The identifier is a raw byte because a login for another server uses a value outside
  // GameServerMessageId, so Message() cannot start this one.
  engine::BitStream s;
  s.writeUInt8(id);
  s.writeInt32(playerId);
  s.writeString(password);
  s.writeString(version);
  return s;
}

engine::BitStream EncodeLoginRequest(int32_t playerId, std::string_view password, std::string_view version) {
  return EncodeServerLogin(kGsLogin, playerId, password, version);
}

// The whole message is 1 + 4 + 4 = 9 bytes.
engine::BitStream EncodeSignUpRequest(int32_t playerId, int32_t challengeTimes) {
  engine::BitStream s = MessageWithInt(kGsSignUp, playerId);
  s.writeInt32(challengeTimes);
  return s;
}

engine::BitStream EncodeReMatchRequest(int32_t playerId, int32_t zoneId) {
  engine::BitStream s = MessageWithInt(kGsReMatch, playerId);
  s.writeInt32(zoneId);
  return s;
}

engine::BitStream EncodeShareGoldRequest(int32_t playerId) { return MessageWithInt(kGsShareGold, playerId); }

engine::BitStream EncodeScoreReport(const ScoreReport& report) {
  engine::BitStream s = MessageWithInt(kGsScoreReport, report.playerId);
  s.writeInt32(report.zoneId);
  // This takes a single bit, so every later integer starts one bit past a byte boundary. The bits
  // before it are 8 + 32 + 32 = 72, and the total is 72 + 1 + 4 * 32 = 201, which needs 26 bytes.
  // Moving this line changes the position of everything after it.
  s.writeBool(report.final);
  s.writeInt32(report.moveScore);
  s.writeInt32(report.totalScore);
  s.writeInt32(report.steps);
  s.writeInt32(report.toolFlag);
  return s;
}

engine::BitStream EncodeTopTenRequest(int32_t zoneId) { return MessageWithInt(kGsTopTen, zoneId); }

engine::BitStream EncodeTodayMatchInfoRequest(int32_t playerId) { return MessageWithInt(kGsTodayMatchInfo, playerId); }

engine::BitStream EncodeTodayMatchRankRequest(int32_t matchId) { return MessageWithInt(kGsTodayMatchRank, matchId); }

engine::BitStream EncodeZoneDetailRequest() { return Message(kGsZoneDetail); }

// ---------------------------------------------------------------------------------------------
// Replies

LoginReply DecodeLoginReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  LoginReply reply;
  _LoginInfo& i = reply.info;
  r.Int32(i.value1);
  r.Int32(i.value2);
  r.Int64(i.value3);
  r.Int64(i.value4);
  r.Int32(i.value5);
  r.Int32(i.loginKind);
  r.Int32(i.value7);
  r.Int32(i.value8);
  // A message cut before the login kind also leaves here, because the kind is then still 0. The
  // remaining fields keep their defaults and matchInfo stays empty.
  if (i.loginKind != 3) return reply;

  r.Int32(i.value9);
  r.Int32(i.challengeTimesCanBuy);
  r.Int32(i.feeType);
  r.Int32(i.goldEachTime);
  r.Int32(i.value13);
  r.Int32(i.couponEachTime);
  r.Int32(i.value15);
  r.Text(i.couponName);
  r.Int32(i.value17);
  r.Int64(i.countdownSeconds);
  r.Int32(i.value19);
  r.Int32(i.value20);
  r.Bool(i.runOver);
  r.Int32(i.step);
  r.Int32(i.totalScore);
  r.Int32(i.value24);
  r.Int32(i.value25);
  r.Int32(i.value26);
  // No count travels with these texts; six is fixed by the format, and the share figures follow
  // directly after the sixth.
  for (int k = 0; k < 6; ++k) {
    std::string text;
    r.String(text);
    // Checked before the push so that a text that did not fit is not stored as an empty entry. If
    // the fourth text is cut, three remain and the reads below add nothing; a text that is really
    // empty is still kept.
    if (!r.ok()) break;
    reply.matchInfo.push_back(std::move(text));
  }
  r.Int32(i.totalShareCount);
  r.Int32(i.shareReward);
  r.Int32(i.alreadyShareCount);
  r.Int32(i.couponConverGold);
  r.Int32(i.settleAccountTimes);
  r.Text(i.text1);
  r.Text(i.text2);
  r.Text(i.text3);
  return reply;
}

SignUpReply DecodeSignUpReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  SignUpReply reply;
  _SignUpInfo& i = reply.info;
  r.Int32(i.value0);
  r.Int32(i.result);
  // Depends on the result having just been read. When it is missing it stays 0, which counts as no
  // body, so the body reads are skipped.
  if (reply.HasBody()) {
    ReadRunStart(r, i, i.timesBought, reply.keys);
    r.Int32(reply.zoneId);
    r.FixedRecord(reply.board);
  }
  // Runs outside the branch, so the board's texts are terminated even when no body came.
  TerminateTexts(reply.board);
  return reply;
}

ReMatchReply DecodeReMatchReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  ReMatchReply reply;
  _SignUpInfo& i = reply.info;
  // The result is the first field here, whereas a sign-up reply has value0 ahead of it.
  r.Int32(i.result);
  if (reply.HasBody()) ReadRunStart(r, i, i.remainChallenges, reply.keys);
  return reply;
}

ShareGoldReply DecodeShareGoldReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  ShareGoldReply reply;
  // All four figures are read whatever the result. A reply cut after value leaves count at 0,
  // which HandleShareGoldReply ignores.
  r.Int32(reply.result);
  r.Int32(reply.value);
  r.Int32(reply.count);
  r.Int32(reply.totalGold);
  return reply;
}

_MatchSetWin DecodeScoreReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  _MatchSetWin w;
  r.Int32(w.value0);
  r.Int32(w.result);
  // One bit wide, so the four integers after it are not byte-aligned.
  r.Bool(w.runOver);
  r.Int32(w.winScore);
  r.Int32(w.panelFigure);
  r.Int32(w.rank);
  r.Int32(w.step);
  return w;
}

std::vector<_TopTenRank> DecodeTopTenReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  // Rows vary in length because the nickname carries its own length. Text also terminates the
  // field, so no Terminate call is needed, unlike in the fixed-record rows.
  return ReadRows<_TopTenRank>(r, [](Reader& in, _TopTenRank& row) {
    in.Int32(row.value0);
    in.Int32(row.score);
    in.Text(row.nickname);
  });
}

std::string DecodeBannerReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  std::string text;
  r.String(text);
  return text;
}

std::vector<_HisRecord> DecodeHistoryReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadRows<_HisRecord>(r, [](Reader& in, _HisRecord& row) {
    // The record overwrites the whole row, including the text's last byte, so termination has to
    // come after it.
    in.FixedRecord(row);
    Terminate(row.matchTime);
  });
}

std::vector<_DetailRank> DecodeDetailRankReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadRows<_DetailRank>(r, [](Reader& in, _DetailRank& row) {
    // Same order as for the history rows: fill the image first, then end the nickname.
    in.FixedRecord(row);
    Terminate(row.nickname);
  });
}

int32_t DecodeOneIntegerReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  // A missing integer and a sent 0 look the same to the caller.
  int32_t value = 0;
  r.Int32(value);
  return value;
}

std::vector<std::string> DecodeZoneDetailReply(const uint8_t* data, size_t length) {
  Reader r(data, length);
  return ReadRows<std::string>(r, [](Reader& in, std::string& text) { in.String(text); });
}
