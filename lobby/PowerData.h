#pragma once
// CPowerData: the stamina recovery store and the layout "plist/power.plist".
//
// Stamina recovers one point every 300 s, also while the game is closed, so the moment the
// game last let go of the countdown is stored ("power_close_time"); the level road counts the
// points earned meanwhile from it. Game thread only.
#include "ui/FatherPlistData.h"

class CPowerData : public CFatherPlistData {
 public:
  static CPowerData* Instance();

  // The road must refresh its recovery countdown (a potion or a purchase changed the stamina).
  void SetUpdateCountDown(bool v) { updateCountDown_ = v; }
  bool GetUpdateCountDown() const { return updateCountDown_; }
  // Stores the wall clock's seconds as decimal text under "power_close_time".
  void SetCloseTime();

 private:
  CPowerData();

  bool updateCountDown_ = false;
};
