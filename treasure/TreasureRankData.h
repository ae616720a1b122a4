#pragma once
// CTreasureRankData: the rows of the gold and experience leaderboards, as the host sends them
// row by row, with the player's own rank and value of each board and a completion flag that the
// leaderboard polls. Shares the layout "plist/power.plist".
//
// The host's rank answers reach it through HostAnswerTargets (linked when the singleton is
// made). The host clears a list only with an empty or failed answer; such an answer leaves the
// list empty and complete, with a rank and value of 0, so the leaderboard shows its empty form
// instead of waiting for ever. Game thread only.
#include <cstdint>
#include <vector>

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

  // Back to a fresh construction (tests).
  void Reset();

  // --- Gold board ---------------------------------------------------------------------------
  void SetGoldRankToList(const _GoldRank& row) { gold_.push_back(row); }
  void GetGoldRankFromList(std::vector<_GoldRank>& out) const { out = gold_; }
  void ClearGoldRankList() { gold_.clear(); }
  void SetMyGoldRank(int rank) { myGoldRank_ = rank; }
  int GetMyGoldRank() const { return myGoldRank_; }
  void SetMyGoldNumb(int64_t value) { myGold_ = value; }
  int64_t GetMyGoldNumb() const { return myGold_; }
  void SetGoldRankSuccess(bool v) { goldComplete_ = v; }
  bool GetGoldRankSuccess() const { return goldComplete_; }

  // --- Experience board ---------------------------------------------------------------------
  void SetExperienceRankToList(const _ExperienceRank& row) { experience_.push_back(row); }
  void GetExperienceRankFromList(std::vector<_ExperienceRank>& out) const { out = experience_; }
  void ClearExperienceRankList() { experience_.clear(); }
  void SetMyExperienceRank(int rank) { myExperienceRank_ = rank; }
  int GetMyExperienceRank() const { return myExperienceRank_; }
  void SetMyExperienceNumb(int64_t value) { myExperience_ = value; }
  int64_t GetMyExperienceNumb() const { return myExperience_; }
  void SetExperiRankSuccess(bool v) { experienceComplete_ = v; }
  bool GetExperiRankSuccess() const { return experienceComplete_; }

  // --- The selected tab ---------------------------------------------------------------------
  void SetClickWhichSt(ClickWhichTag tab) { tab_ = tab; }
  ClickWhichTag GetClickWhichSt() const { return tab_; }

 private:
  CTreasureRankData();
  void LinkHostAnswers();

  std::vector<_GoldRank> gold_;
  std::vector<_ExperienceRank> experience_;
  ClickWhichTag tab_ = ClickGoldRank;
  int myGoldRank_ = 0;
  int64_t myGold_ = 0;
  int myExperienceRank_ = 0;
  int64_t myExperience_ = 0;
  bool goldComplete_ = false;
  bool experienceComplete_ = false;
};
