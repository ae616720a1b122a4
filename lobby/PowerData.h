#pragma once
// CPowerData: the stamina rules, the stored recovery state and the stamina panel's layout
// ("plist/power.plist").
//
// Stamina ("power" in the single-player store) is capped at 30 and recovers one point every
// 300 s, also while the game is closed. Three stored settings carry the recovery across runs:
//
//   "power_remain_time"  seconds until the stamina is full again, counted from the close time
//   "power_close_time"   when "power_remain_time" was last valid ("%lld" of epoch seconds)
//   "rt_f_5"             seconds to the next point, as the level road last showed them
//
// The road (CSliderRoad) drives the live countdowns with these operations; the panel (CPower)
// shows them. Time is read from engine::Clock, so tests set it.
//
// Settings can hold anything (an older build, a clock set back), so the readings are kept
// sound here: an elapsed time never counts below 0 (a clock set back grants nothing and does
// not lengthen the wait), zero elapsed seconds never grant a point, and "rt_f_5" counts as at
// most one point's 300 s. Game thread only.
#include <cstdint>
#include <string>

#include "ui/FatherPlistData.h"

class CPowerData : public CFatherPlistData {
 public:
  static constexpr int kMaxPower = 30;
  static constexpr int kSecondsPerPoint = 300;

  static CPowerData* Instance();

  // Seconds to full stamina from the stored stamina p: (30 - p) x 300, 0 at 30 or more.
  int GetCountDownTime() const;
  // "HH:MM:SS" (7509 gives "02:05:09"); negative seconds show as 0.
  static std::string GetCountDownTimeString(int seconds);
  // "MM:SS" (245 gives "04:05"); negative seconds show as 0.
  static std::string GetFiveMinCountTimeString(int seconds);

  // "power_remain_time".
  void SetRemainCountTime(int seconds);
  int GetRemainCountTime();
  // Stamps now into "power_close_time"; GetCloseTime reads it (0 when absent or not a number).
  void SetCloseTime();
  int64_t GetCloseTime() const;
  // "rt_f_5".
  void SetRemainTimeForFiveToXML(int seconds);
  int GetRemainTimeForFiveToXML() const;

  // elapsed = seconds since the close time (never below 0); remaining = the stored total.
  void GetDifferAndRemainTime(int& elapsed, int& remaining);
  // 1: the stored time to full has passed (the total becomes 0 and the close time now);
  // 2: still recovering; 0: the stored total is negative (nothing changes).
  int GetCountDownStatus();
  // The points regained since the close time; when still recovering, the stored total drops by
  // the elapsed time and the close time becomes now. See the .cpp for the rule.
  int GetIncreaseHowManyPower();
  // Seconds to the next point from the stored state: (remaining - elapsed) mod 300, with a
  // whole number of points giving 300 and nothing left giving 0.
  int GetFiveMinRemainTime();

  // Stamina spent where no level road runs the clocks (a retry in the play scene): the stored
  // state moves as the road would move it. Call after storing the lowered stamina: from full
  // stamina the wait starts now, a point every 300 s; below it the wait grows by `cost` x 300 s.
  void RecordPowerSpent(int powerBefore, int cost);

  // The stamina panel rebuilds its recovery label at its next refresh.
  void SetUpdateCountDown(bool v) { updateCountDown_ = v; }
  bool GetUpdateCountDown() const { return updateCountDown_; }

 private:
  CPowerData();

  bool updateCountDown_ = false;
  int remainingTotal_ = 0;  // the last value written to or read from "power_remain_time"
  int64_t closeTime_ = 0;   // the last close time stamped
};
