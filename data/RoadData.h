#pragma once
// What the level road needs besides its screen: five packaged tables (pictures, animations,
// level numbers, match buttons, scroll position per level), the writable star file
// "level_star.plist", and three values that survive a trip into the play scene and back.
//
// The star file is the single truth for stars: every star read goes to disk. It maps the level
// number as text to {"star_numb": stars + 1, "is_finish": "1", "alreadyThreeStars": "1" or ""}.
//
// A damaged star file (kept aside by ReadStoreFile) leaves the stars unknown: the file starts
// again empty, but the player's stars are still in the copy the host keeps, so nothing may
// send the empty list over it. The stars stay unknown, across restarts too (a marker file
// beside the star file says so), until a restore from the host has brought them back.
// Game thread only.
#include <set>
#include <string>
#include <vector>

#include "engine/data/Value.h"

class CRoadData {
 public:
  static CRoadData* Instance();
  virtual ~CRoadData() = default;

  // Back to a fresh construction: reloads the tables and prepares the files of the current
  // writable folder (the runner after --data, and tests).
  void Reset() { *this = CRoadData(); }

  // The packaged tables (empty dictionaries when missing).
  const engine::Value& GetRoadPicDict() const { return roadPic_; }
  const engine::Value& GetRoadAnimationDict() const { return roadAnimation_; }
  const engine::Value& GetRoadNumbDict() const { return roadNumb_; }
  const engine::Value& GetRoadMatchDict() const { return roadMatch_; }
  const engine::Value& GetLvPosByTableDict() const { return lvPosByTable_; }

  // Re-reads the star file and returns it; empty when it is missing or unreadable.
  const engine::Value& GetLvStarDataDict();
  // Writes a level's entry: "alreadyThreeStars" is "1" when the old entry had it, or when the
  // star number is 4 (three stars); else "". False when the file could not be written.
  bool SaveLvStarData(const std::string& lv, const std::string& isFinish, const std::string& starNumb);
  // How SaveLvStarDataFromLevelOne treats a level that already has an entry.
  enum class StarMerge {
    Replace,     // the given star number replaces it, as SaveLvStarData does
    KeepBetter,  // the higher of the two star numbers stays
  };
  // Writes levels 1..n at once, as n calls of SaveLvStarData with is-finish "1" and the given
  // star numbers would (one file write instead of n).
  bool SaveLvStarDataFromLevelOne(const std::vector<int>& starNumbs, StarMerge merge = StarMerge::Replace);
  // The entry's "star_numb" as a number; 0 for a level never finished.
  int GetStarNumbFromLv(int lv);
  // The entry's "alreadyThreeStars" as a number; 0 for a level never finished.
  int GetAlreadThreeStarsFromList(int lv);
  // Loads the star file when it exists; otherwise writes an empty one.
  void CreateStarPlist();
  // Deletes the star file and drops the cached stars.
  void DeleteStarFile();

  // The next-level request: the road walks on to the next level when the hub is rebuilt.
  void SetClickNextLv(bool v) { clickNextLv_ = v; }
  bool GetClickNextLv() const { return clickNextLv_; }
  // The road table's last scroll offset.
  void SetRoadOffset(float offset) { roadOffset_ = offset; }
  float GetRoadOffset() const { return roadOffset_; }
  // Matches under maintenance; nothing in the game marks one, so every match reads valid.
  void SetMatchInvalid(int matchId) { invalidMatches_.insert(matchId); }
  bool GetMatchInvalid(int matchId) const { return invalidMatches_.count(matchId) != 0; }

  const std::string& GetStarFilePath() const { return starPath_; }

  // False from the moment the star file is found damaged until SetStarsKnown: the local stars
  // may be fewer than the player earned.
  bool AreStarsKnown() const { return starsKnown_; }
  // The stars are whole again (restored from the host's copy, or there is no copy to protect).
  void SetStarsKnown();

 private:
  CRoadData();
  CRoadData(const CRoadData&) = default;
  CRoadData& operator=(const CRoadData&) = default;

  // ReadStoreFile on the star file; a damaged file makes the stars unknown.
  bool ReadStars(engine::Value& stars);
  void MarkStarsUnknown();

  engine::Value roadPic_, roadAnimation_, roadNumb_, roadMatch_, lvPosByTable_;
  std::string starPath_;
  std::string unknownMarkPath_;
  bool starsKnown_ = true;
  engine::Value stars_ = engine::Value::dict();
  std::string posPath_;
  engine::Value positions_ = engine::Value::dict();
  bool clickNextLv_ = false;
  float roadOffset_ = 0;
  std::set<int> invalidMatches_;
};
