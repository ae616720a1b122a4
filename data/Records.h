#pragma once
// The records the data stores keep: host answers, game-server replies, level tasks, and the
// small enumerations that go with them.
//
// Every record is a plain value, zero when made (a room's ids and port are -1), copied whole.
// Text fields are fixed arrays holding zero-terminated UTF-8: CopyFixedText fills them (cut to
// the width minus one, always terminated) and FixedText reads them back.
//
// Sections:
//   1. Enumerations
//   2. Fixed-width text
//   3. Host records (login, wallet, purchases, rooms, wheel, leaderboard)
//   4. Game-server records (login, sign-up, match board, score report, rows)
//   5. Protected match values (_SecretCode)
//   6. Level tasks and test records
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/Types.h"

// ---------------------------------------------------------------------------------------------
// 1. Enumerations

// The hub's three sub-screens, kept on the start-tag stack of CStateMachine.
enum AllUiStartTag {
  StartTagNone = 0,
  StartTagTreasureRank = 1,
  StartTagMatchRoom = 2,
  StartTagSliderRoad = 3,
};

// Which match-end panel opens after a match.
enum FinishMatchUiTag {
  FinishMatchChallengesRemain = 0,
  FinishMatchNoChallengeLeft = 1,
  FinishMatchNoButtons = 2,
};

// Which server client a retry reconnects.
enum NetWorkMode {
  NetWorkGameServer = 0,
  NetWorkTreasureServer = 1,
};

// 1: a real online match through the game server; 0: a local test match from level files.
enum MatchTestModeEnum {
  MatchTestLocal = 0,
  MatchTestOnline = 1,
};

// 1: rooms, logins and purchases come from the host; 0: a built-in test configuration.
enum NetworkOrSingle {
  SingleDebug = 0,
  NetworkRun = 1,
};

// ---------------------------------------------------------------------------------------------
// 2. Fixed-width text

// Copies `text` into a fixed field: at most N - 1 bytes, the rest of the field zeroed.
template <size_t N>
void CopyFixedText(char (&field)[N], std::string_view text) {
  static_assert(N > 0);
  size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), n);
}

// The text of a fixed field, up to its first zero (or its whole width when it has none).
template <size_t N>
std::string FixedText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// ---------------------------------------------------------------------------------------------
// 3. Host records

// The host's login answer (positional arguments of the login native).
struct _QZRegistLoginRes {
  int32_t value1 = 0;
  int32_t playerid = 0;  // the player's identity everywhere
  char text1[64] = {};
  char nickname[64] = {};
  char text3[64] = {};
  char text4[32] = {};
  int32_t value3 = 0;
  char password[164] = {};  // sent in the game-server and treasure-server logins
};

// The player's wallet.
struct _QZPlayerScoreInfo {
  int64_t totalscore = 0;  // gold
  int64_t prize = 0;
  int32_t firstscore = 0;
  int32_t level = 0;
  int64_t win = 0;
  int32_t ingot = 0;
  int64_t mlPlayTicket = 0;  // tickets (coupons)
  int32_t mnChargeCount = 0;
  int32_t mnHaiFeiCount = 0;
  int32_t mnDiamonds = 0;  // gems
  int32_t viplevel = 0;
  int32_t mnDuoBaoQuan = 0;
};

// The result of a goods purchase.
struct _QZPlayerCostRes {
  int32_t state = 0;  // 0 failed, above 0 succeeded, below 0 ignored
  int32_t playerid = 0;
  int32_t datatype = 0;  // 999 when paid in gems
  int32_t datavalue = 0;
  char selfparam[104] = {};  // the purchase key, echoed back
  int64_t totalscore = 0;
  int64_t prize = 0;
  int32_t ingot = 0;
  int64_t coupon = 0;
  int32_t goodsSurplusNum = 0;  // new gem count when datatype is 999
};

struct _QZReceiveRes {
  int32_t state = 0;
  int64_t totalscore = 0;
  int64_t prize = 0;
  int32_t ingot = 0;
  int64_t playerticket = 0;
};

// The host's two exchange answers share one layout.
struct _QZExchangeToCoinRes {
  int32_t state = 0;
  int64_t totalscore = 0;
  int64_t prize = 0;
  int32_t ingot = 0;
  int64_t coupon = 0;
};
using _QZExchangeGiftRes = _QZExchangeToCoinRes;

// One match room as the host lists it.
struct _QZRoom {
  int32_t id = -1;
  int32_t gameid = -1;
  char roomname[30] = {};
  char ip[20] = {};  // the room's game-server address, dotted text
  int32_t port = -1;
  int32_t online = 0;
  int32_t limitnum = 0;
  int32_t roomtype = 0;
  int32_t roomratio = 0;
  int32_t entryfee = 0;
  int32_t minrequest = 0;
  int32_t maxrequest = 0;  // the match id of the room
  int32_t matchstate = 0;
  char starttime[30] = {};
  char urllitter[100] = {};
  char urlbig[100] = {};
  char blacklist[50] = {};
  char whitelist[50] = {};
  char remarks[200] = {};
};

// One lucky-wheel prize; `index` is the sector 0 to 7, given in order of arrival.
struct _QZLuckyInfoItem {
  int32_t index = 0;
  int32_t type = 0;
  int32_t num = 0;
  char name[64] = {};
};

// The result of a lucky-wheel draw.
struct _QZLuckDrawRes {
  int32_t state = 0;  // 1 drawn
  char msg[128] = {};
  int32_t index = 0;  // the winning sector
  int32_t type = 0;
  int32_t value = 0;
  int64_t totalscore = 0;
  int32_t diamonds = 0;
};

// One leaderboard row (gold and experience boards share the layout).
struct _GoldRank {
  int32_t mnRank = 0;
  char msNick[132] = {};
  int64_t mlRankScore = 0;
};
using _ExperienceRank = _GoldRank;

// ---------------------------------------------------------------------------------------------
// 4. Game-server records

// The game server's login reply. Fields from challengeTimesCanBuy on are filled only when
// loginKind is 3 (a match open for sign-up).
struct _LoginInfo {
  int32_t value1 = 0;
  int32_t value2 = 0;
  int64_t value3 = 0;
  int64_t value4 = 0;
  int32_t value5 = 0;
  int32_t loginKind = 0;
  int32_t value7 = 0;
  int32_t value8 = 0;
  int32_t value9 = 0;
  int32_t challengeTimesCanBuy = 0;  // the most challenges the player may buy now
  int32_t feeType = 0;               // 1 gold, 2 and 3 tickets
  int32_t goldEachTime = 0;
  int32_t value13 = 0;
  int32_t couponEachTime = 0;
  int32_t value15 = 0;
  char couponName[52] = {};
  int32_t value17 = 0;
  int64_t countdownSeconds = 0;
  int32_t value19 = 0;
  int32_t value20 = 0;
  bool runOver = false;
  int32_t step = 0;
  int32_t totalScore = 0;
  int32_t value24 = 0;
  int32_t value25 = 0;
  int32_t value26 = 0;
  int32_t totalShareCount = 0;
  int32_t shareReward = 0;
  int32_t alreadyShareCount = 0;
  int32_t couponConverGold = 0;
  int32_t settleAccountTimes = 0;
  char text1[50] = {};
  char text2[50] = {};
  char text3[56] = {};
};

// The sign-up and re-match reply.
struct _SignUpInfo {
  int32_t value0 = 0;
  int32_t result = 0;
  int32_t stepLimit = 0;
  int32_t startScore = 0;
  int32_t value4 = 0;
  int32_t rank = 0;
  int32_t timesBought = 0;
  int64_t gold = 0;
  int64_t remainSeconds = 0;
  int32_t remainChallenges = 0;
};

// The match board, sent as a fixed 5,156-byte record. Text fields hold the notation of the
// level files, zero-terminated within their width.
struct _MapData {
  char diff_line[20] = {};
  char cane[250] = {};
  char create[30] = {};
  int32_t dw_sum = 0;
  char eddy[350] = {};
  char effect[600] = {};
  char empty[250] = {};
  char g_map[600] = {};
  char ice[250] = {};
  char pad1[2] = {};
  int32_t ice_sum = 0;
  char invalid[250] = {};
  char lock[250] = {};
  char m_cane[1000] = {};
  int32_t mode = 0;
  char snow[250] = {};
  char pad2[2] = {};
  int32_t snow_sum = 0;
  int32_t step = 0;
  char tool[30] = {};
  char z_cane[1000] = {};
  char pad3[2] = {};
};
static_assert(sizeof(_MapData) == 5156);
static_assert(offsetof(_MapData, dw_sum) == 300 && offsetof(_MapData, ice_sum) == 2356 &&
              offsetof(_MapData, mode) == 3860 && offsetof(_MapData, snow_sum) == 4116 &&
              offsetof(_MapData, step) == 4120 && offsetof(_MapData, tool) == 4124 &&
              offsetof(_MapData, z_cane) == 4154);

// The score-report reply.
struct _MatchSetWin {
  int32_t value0 = 0;
  int32_t result = 0;  // 1 accepted; -3 and -4 rejected figures
  bool runOver = false;
  int32_t winScore = 0;
  int32_t panelFigure = 0;
  int32_t rank = 0;
  int32_t step = 0;
};

// One top-ten row; the score is held in the protected form of _SecretCode.
struct _TopTenRank {
  int32_t value0 = 0;
  int32_t score = 0;
  char nickname[32] = {};
};

// One row of today's matches, a fixed 40-byte record.
struct _HisRecord {
  int32_t matchId = 0;
  char matchTime[24] = {};
  int32_t zone = 0;
  int32_t finished = 0;
  int32_t number = 0;
};
static_assert(sizeof(_HisRecord) == 40);

// One row of a match's ranking, a fixed 60-byte record.
struct _DetailRank {
  int32_t rank = 0;
  char nickname[48] = {};
  int32_t score = 0;
  int32_t value3 = 0;
};
static_assert(sizeof(_DetailRank) == 60);

// The step count and the total score (protected form) last agreed with the game server.
struct _LocalMatchInfo {
  int32_t step = 0;
  int32_t totalScore = 0;
};

// The 64-byte ask-signup record; only word 5 (the zone id) is ever written.
struct AskSignupInfoStr {
  int32_t word[16] = {};
  static constexpr int kZoneIdWord = 5;
  static constexpr int kTotalCouponWord = 3;
};

// ---------------------------------------------------------------------------------------------
// 5. Protected match values

// The four protection keys of the sign-up and re-match replies. A match's step and score values
// are held in a form derived from them, so that a memory scanner looking for the score the
// player sees finds nothing. The form is a bijection of int32 that depends on the keys alone;
// all-zero keys protect too. Values on the wire stay plain.
struct _SecretCode {
  int32_t key[4] = {0, 0, 0, 0};

  // The protected form of a plain value, and back.
  int32_t Encode(int32_t plain) const;
  int32_t Decode(int32_t stored) const;
  // A value held under `from`, converted to this code's form.
  int32_t Rekey(int32_t stored, const _SecretCode& from) const { return Encode(from.Decode(stored)); }

  bool operator==(const _SecretCode&) const = default;
};

// ---------------------------------------------------------------------------------------------
// 6. Level tasks and test records

// One goal of a level, read from the level-task file.
struct _LvTaskStr {
  int task_id = 0;   // 1, 2, 3 within the level
  int task_tag = 0;  // colour + 1, or an obstacle code
  char name[32] = {};
  engine::Vec2 bg_pos;
  engine::Vec2 numb_pos;
  engine::Vec2 pos;
  int numb = 0;  // how many are needed
  float scale = 0;
};

// The built-in address of a local test server.
struct DebugAddressStr {
  char ip[20] = {};
  int port = 0;
};

// Run-mode switches and test values set at start.
struct DebugCommonStr {
  int debugTip = 0;
  int androidSingleDebug = 0;  // NetworkOrSingle
  int roomNumb = 0;
  int oneYuan = 0;
  int singleDebugStepNumb = 0;
  int singleDebugCountDownTime = 0;
  int sdkTag = 0;
  char versionName[12] = {};
};
