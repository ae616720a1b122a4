#pragma once
// The records of the seize-treasure lottery, as the treasure server sends them and the lottery
// store keeps them.
//
// Five of them travel as fixed records: a little-endian image of a known size sent back to
// front (SeizeTreasureCodec.cpp reads each field at its offset in the image). Here they are
// plain values: integers as sent, and each text field as the text before its first zero byte,
// never more than its width on the wire. Records cross the lottery's screens by value.
#include <cstddef>
#include <cstdint>
#include <string>

// One treasure on sale, or one of the player's running records.
struct _TreasureInfo {
  static constexpr size_t kWireSize = 380;
  int32_t treasureId = 0;         // also the tag of the treasure's buttons
  int32_t runtimes = 0;           // period number of this draw
  std::string goodsName;          // the prize (68 bytes)
  int32_t totalTimesNeed = 0;     // shares that make up the draw
  int32_t humanTimeMax = 0;       // most shares one player may hold
  std::string couponName;         // the coupon kind that pays for a share (32 bytes)
  int32_t couponNumbPerTime = 0;  // coupons per share
  std::string goodsUrl;           // the prize picture's address (244 bytes)
  int32_t alreadyBuyTimes = 0;    // shares sold so far
  int32_t playerBuyTimes = 0;     // shares the player holds
};

// One past draw of a treasure.
struct _PastStInfo {
  static constexpr size_t kWireSize = 80;
  int32_t runtimes = 0;
  int32_t luckyNumb = 0;    // the winning number
  std::string winnerName;   // 32 bytes
  int32_t winnerTimes = 0;  // the winner's shares in that period
  std::string revealTime;   // time of the draw (32 bytes)
  int32_t saveId = 0;       // id of the draw; tag of its detail button
};

// One line of a draw's calculation.
struct _PurStDetail {
  static constexpr size_t kWireSize = 80;
  std::string leftText;   // left of the arrow (30 bytes)
  std::string rightText;  // right of the arrow (12 bytes)
  std::string name;       // at the start of the line (34 bytes)
};

// One of the player's ended records.
struct _PlayerStRec {
  static constexpr size_t kWireSize = 248;
  std::string goodsName;    // 32 bytes
  int32_t runtimes = 0;
  std::string goodsUrl;     // 128 bytes
  int32_t luckyNumb = 0;
  std::string winnerName;   // 32 bytes
  int32_t winnerTimes = 0;
  std::string revealTime;   // 32 bytes
  int32_t playerTimes = 0;  // the player's shares
  int32_t isWin = 0;        // 1 when the player won
  int32_t saveNo = 0;       // id of the record; tag of its buttons
};

// One share number of the player.
struct _PlayerPurNo {
  static constexpr size_t kWireSize = 36;
  int32_t numb = 0;
  std::string time;  // purchase time (32 bytes)
};

// The answer to a treasure query (three integers, not a fixed record).
struct _AskTreasureInfoStr {
  int32_t value0 = 0;  // kept, not used
  int32_t value1 = 0;  // kept, not used
  int32_t coupon = 0;  // the player's coupons
};

// The answer to a purchase (five integers, not a fixed record).
struct _BuyTreasureRespond {
  int32_t result = 0;  // 1 bought; -2 the treasure is gone; -3 no shares left; -4 limit reached
  int32_t value1 = 0;  // not used
  int32_t successBuyTimes = 0;   // shares this purchase bought
  int32_t coupon = 0;            // the player's coupons after it
  int32_t remainTimes = 0;       // shares of the treasure still unsold
};
