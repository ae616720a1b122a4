#pragma once
// CSettings: the settings panel: music, effects and vibration switches, log-out and quit.
//
// This header is what the hub drives. The panel is not built yet: create() logs and returns
// null.
#include "ui/CommonLayer.h"

class CSettings : public CCommonLayer {
 public:
  // Tags the panel reports; the switches report their new on state.
  static constexpr int kCloseTag = 1;
  static constexpr int kMusicTag = 2;
  static constexpr int kEffectsTag = 4;
  static constexpr int kVibrationTag = 6;
  static constexpr int kLogOutTag = 7;
  static constexpr int kQuitTag = 8;

  // The panel on the frame `background` ("set_bg_1.png"); null when it cannot be made.
  static CSettings* create(const char* background);

  // Closing effect, then removal.
  void CloseEffect();
};
