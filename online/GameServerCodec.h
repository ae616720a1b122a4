#pragma once
// The game server's messages as bytes: the requests the client sends, and the replies it
// receives turned into typed values.
//
// Encoding (engine::BitStream): a one-byte identifier, then big-endian integers, one-bit
// booleans with no re-alignment, 16-bit length-prefixed strings and fixed records sent back to
// front. Every value on the wire is plain; the protected form of match values lives in memory
// only.
//
// Decoding is the edge where server bytes become values, so it is strict about bounds and
// lenient about length:
//   - fields are read in order; from the first field that does not fit, nothing more is read
//     and the rest stay zero (a short reply is a reply with zeros at its end);
//   - a row count is capped by the bytes left: a row is kept only when it was read whole, and a
//     negative count reads none, so a huge count costs no more than the data it came with;
//   - texts land in fixed fields cut to their width less one, always terminated; texts inside
//     fixed records are terminated in their last byte.
// Nothing here touches a store or a scene.
//
// Sections: 1. identifiers; 2. requests; 3. replies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"
#include "engine/net/BitStream.h"

// ---------------------------------------------------------------------------------------------
// 1. Identifiers

enum GameServerMessageId : uint8_t {
  kGsNotice = 135,            // reply: one integer, dropped
  kGsLogin = 136,             // request and reply
  kGsForceExit = 139,         // reply
  kGsShareGold = 141,         // request and reply
  kGsSignUp = 143,            // request and reply
  kGsScoreReport = 145,       // request and reply
  kGsTopTen = 147,            // request and reply
  kGsBanner = 149,            // reply
  kGsTodayMatchInfo = 152,    // request and reply
  kGsTodayMatchRank = 153,    // request and reply
  kGsChampionScore = 154,     // reply
  kGsAddedTime = 155,         // reply
  kGsZoneDetail = 156,        // request and reply
  kGsReMatch = 159,           // request and reply
};

// ---------------------------------------------------------------------------------------------
// 2. Requests (each a whole message, identifier first)

// The login a server of the game takes on connecting, under that server's identifier (136 for
// the game server, 200 for the treasure server): the player id, the host login's password and
// the application version.
engine::BitStream EncodeServerLogin(uint8_t id, int32_t playerId, std::string_view password, std::string_view version);
engine::BitStream EncodeLoginRequest(int32_t playerId, std::string_view password, std::string_view version);
engine::BitStream EncodeSignUpRequest(int32_t playerId, int32_t challengeTimes);
engine::BitStream EncodeReMatchRequest(int32_t playerId, int32_t zoneId);
engine::BitStream EncodeShareGoldRequest(int32_t playerId);

// One score report, every figure plain.
struct ScoreReport {
  int32_t playerId = 0;
  int32_t zoneId = 0;
  bool final = false;
  int32_t moveScore = 0;
  int32_t totalScore = 0;
  int32_t steps = 0;
  int32_t toolFlag = 0;  // 1 when the move's score came from a tool
};
engine::BitStream EncodeScoreReport(const ScoreReport& report);

engine::BitStream EncodeTopTenRequest(int32_t zoneId);
engine::BitStream EncodeTodayMatchInfoRequest(int32_t playerId);
engine::BitStream EncodeTodayMatchRankRequest(int32_t matchId);
engine::BitStream EncodeZoneDetailRequest();

// ---------------------------------------------------------------------------------------------
// 3. Replies. Each decoder takes the whole message, identifier byte included.

// 136: the record, and for login kind 3 the six match-info texts (as many as arrived).
struct LoginReply {
  _LoginInfo info;
  std::vector<std::string> matchInfo;
};
LoginReply DecodeLoginReply(const uint8_t* data, size_t length);

// 143. The body (from the step limit on) is sent only for results 1 and 2.
struct SignUpReply {
  _SignUpInfo info;
  _SecretCode keys;
  int32_t zoneId = 0;
  _MapData board;
  bool HasBody() const { return info.result == 1 || info.result == 2; }
};
SignUpReply DecodeSignUpReply(const uint8_t* data, size_t length);

// 159. The body is sent only for result 1; there is no value 0 in this reply.
struct ReMatchReply {
  _SignUpInfo info;
  _SecretCode keys;
  bool HasBody() const { return info.result == 1; }
};
ReMatchReply DecodeReMatchReply(const uint8_t* data, size_t length);

// 141.
struct ShareGoldReply {
  int32_t result = 0;
  int32_t value = 0;
  int32_t count = 0;
  int32_t totalGold = 0;
};
ShareGoldReply DecodeShareGoldReply(const uint8_t* data, size_t length);

// 145.
_MatchSetWin DecodeScoreReply(const uint8_t* data, size_t length);
// 147: the rows with their scores plain, as they travel.
std::vector<_TopTenRank> DecodeTopTenReply(const uint8_t* data, size_t length);
// 149.
std::string DecodeBannerReply(const uint8_t* data, size_t length);
// 152 and 153.
std::vector<_HisRecord> DecodeHistoryReply(const uint8_t* data, size_t length);
std::vector<_DetailRank> DecodeDetailRankReply(const uint8_t* data, size_t length);
// 154 (champion score), 155 (added seconds) and 135: one integer, 0 when missing.
int32_t DecodeOneIntegerReply(const uint8_t* data, size_t length);
// 156.
std::vector<std::string> DecodeZoneDetailReply(const uint8_t* data, size_t length);
