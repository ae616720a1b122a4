#pragma once
// CSliderRoad: the level road, the hub's third sub-screen (start tag 3): the levels, their
// stars and treasure boxes along a scrolling road, and the stamina with its refill countdown.
//
// This header is what the hub drives. The road's screen is not built yet: create() logs and
// returns null, and the hub goes on without a road.
#include "data/Records.h"
#include "ui/CommonLayer.h"

class CSliderRoad : public CCommonLayer {
 public:
  // The road on the picture file `background` ("main_interface_bg.jpg"); null when it cannot
  // be made.
  static CSliderRoad* create(const char* background);

  // Slides the road in.
  void OpenUiEffect(AllUiStartTag tag);
  // Opens the next sub-screen (GameScene::StartUiWithTag), then slides out in 0.5 s and reports
  // itself to its owner, which deletes it.
  void CloseUiEffect(AllUiStartTag next);
  // True once the closing slide has ended.
  bool getCloseUiEffectTag() const;

  // The stamina shown, or the full-stamina state.
  void SetPowerNumb(int power);
  void FillFullPowerForPlayer();
  // Restarts the refill countdown (stamina was full and has just been spent).
  void RenewCountDown();
  // Changes the remaining refill time by `points` of stamina: sign -1 spent, 1 added.
  void UpdateTotalRemainTime(int points, int sign);
};
