#pragma once
// What the host answered for the lucky wheel, the treasure leaderboard and the treasure
// lottery, kept for the whole process.
//
// The host may answer at any moment: the treasure server's address comes with the first main
// interface, long before a lottery screen opens, and wheel prizes or leaderboard rows can land
// while their screen is closing or not built yet. So the handlers of HostAnswers.cpp write
// these records whatever is on screen, and the wheel, leaderboard and lottery stores
// (CTurntableData, CTreasureRankData, CSeizeTreasureData) keep their host answers here rather
// than in copies of their own: a screen that opens later finds the answer waiting.
//
// Lists the host fills record by record are bounded by kHostBatchLimit; what a batch sends
// beyond it is dropped, with one log line per batch.
//
// Game thread only; nothing is locked.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "data/Records.h"

// The most records one host batch (rooms, leaderboard rows, wheel levels) may leave in a list.
inline constexpr size_t kHostBatchLimit = 1000;

// The lucky wheel: eight prizes per VIP level, the last draw and the phone-binding answer.
struct TurntableAnswers {
  int sectorCounter = 0;                              // the sector of the next prize, 0 to 7
  std::vector<_QZLuckyInfoItem> collecting;           // prizes of the level being received
  std::map<int, std::vector<_QZLuckyInfoItem>> levels;  // complete wheels; a level keeps its first
  bool allLevelsArrived = false;                      // GetAlreadGetTurntableInfo
  _QZLuckDrawRes award;                               // GetTurntableAwardInfo
  bool awardArrived = false;                          // GetAlreadyGetAward
  bool phoneBound = false;                            // GetIsBindCellPhoneNumber
  bool bindAnswered = false;                          // GetAlreadGetBindCell
  bool toldLevelsFull = false;                        // the overflow has been logged
};

// One leaderboard of the treasure screens (gold or experience).
struct RankBoardAnswers {
  std::vector<_GoldRank> rows;  // in the order the host sent them
  int myRank = 0;
  long long myScore = 0;
  bool success = false;      // a complete list has arrived (SetGoldRankSuccess, SetExperiRankSuccess)
  bool toldFull = false;     // the current batch's overflow has been logged
};

struct TreasureRankAnswers {
  RankBoardAnswers gold;        // board 3
  RankBoardAnswers experience;  // board 0
};

// The treasure server, parsed from the host's "address:port" text.
struct SeizeTreasureAnswers {
  std::string ip;  // empty until the host has answered with a usable address
  int port = 0;    // 1 to 65535 once known

  // The treasure server's address; false while the host has not named one.
  bool GetTreasureServerIpAndPort(std::string& ipOut, int& portOut) const;
};

struct HostAnswerStores {
  TurntableAnswers turntable;
  TreasureRankAnswers treasureRank;
  SeizeTreasureAnswers seizeTreasure;
};

// The one set of answer stores of the process.
HostAnswerStores& GetHostAnswerStores();

// Splits "address:port" at its last colon; false (outputs untouched) unless the address is not
// empty and the port is a number from 1 to 65535.
bool ParseHostAndPort(const std::string& text, std::string& ip, int& port);
