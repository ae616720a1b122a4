#pragma once
// CTreasureRankData: the gold and experience leaderboards as the host sends them row by row,
// with the player's own rank and value of each board and a completion flag that the leaderboard
// polls; and the selected tab. Shares the layout "plist/power.plist".
//
// What the host sent stays in the process-wide answer records of HostAnswerStores, which the
// host's handlers write whatever is on screen; this store reads and changes them there. An
// empty or failed answer also completes its board, empty, so the leaderboard shows its empty
// form instead of waiting for ever (HostAnswers). Game thread only.
#include <cstdint>
#include <vector>

#include "app/HostAnswerStores.h"
#include "data/Records.h"
#include "ui/FatherPlistData.h"

// The selected tab.
enum ClickWhichTag {
  ClickGoldRank = 0,
  ClickExperienceRank = 1,
};

class CTreasureRankData : public CFatherPlistData {
 public:
  static CTreasureRankData* Instance();

  // Back to a fresh construction, the host's rank answers too (tests).
  void Reset();

  // --- Gold board ---------------------------------------------------------------------------
  void SetGoldRankToList(const _GoldRank& row) { Gold().rows.push_back(row); }
  void GetGoldRankFromList(std::vector<_GoldRank>& out) const { out = Gold().rows; }
  void ClearGoldRankList() { Gold().rows.clear(); }
  void SetMyGoldRank(int rank) { Gold().myRank = rank; }
  int GetMyGoldRank() const { return Gold().myRank; }
  void SetMyGoldNumb(int64_t value) { Gold().myScore = value; }
  int64_t GetMyGoldNumb() const { return Gold().myScore; }
  void SetGoldRankSuccess(bool v) { Gold().success = v; }
  bool GetGoldRankSuccess() const { return Gold().success; }

  // --- Experience board ---------------------------------------------------------------------
  void SetExperienceRankToList(const _ExperienceRank& row) { Experience().rows.push_back(row); }
  void GetExperienceRankFromList(std::vector<_ExperienceRank>& out) const { out = Experience().rows; }
  void ClearExperienceRankList() { Experience().rows.clear(); }
  void SetMyExperienceRank(int rank) { Experience().myRank = rank; }
  int GetMyExperienceRank() const { return Experience().myRank; }
  void SetMyExperienceNumb(int64_t value) { Experience().myScore = value; }
  int64_t GetMyExperienceNumb() const { return Experience().myScore; }
  void SetExperiRankSuccess(bool v) { Experience().success = v; }
  bool GetExperiRankSuccess() const { return Experience().success; }

  // --- The selected tab ---------------------------------------------------------------------
  void SetClickWhichSt(ClickWhichTag tab) { tab_ = tab; }
  ClickWhichTag GetClickWhichSt() const { return tab_; }

 private:
  CTreasureRankData();
  static RankBoardAnswers& Gold() { return GetHostAnswerStores().treasureRank.gold; }
  static RankBoardAnswers& Experience() { return GetHostAnswerStores().treasureRank.experience; }

  ClickWhichTag tab_ = ClickGoldRank;
};
