#pragma once
// CSettings: the settings panel of the hub: switches for music, sound effects and vibration,
// log-out and quit.
//
// The panel shows and reports; the owner (GameScene::SettingsCallback) acts on the tags: 1
// close, 2 music, 4 effects, 6 vibration (a switch reports itself, with its new state), 7 log
// out, 8 quit. What a switch changes is ApplySwitch: its effect at once (volume or vibration
// flag) and the stored setting, which holds the opposite of the switch ("closed"), so a player
// who never touched the settings has everything on.
//
// The panel takes every touch while it is open.
#include <string>

#include "engine/data/Value.h"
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

  // The panel on a 480 by 590 nine-slice of `background` ("set_bg_1.png"); null when it cannot
  // be made.
  static CSettings* create(const char* background);
  bool init(const std::string& background);
  void onEnter() override;

  // Never set.
  virtual engine::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { spriteBackGround_ = s; }

  // Scales to nothing in 0.2 s, then removes itself.
  void CloseEffect();

  // What a switch turned `on` (true) or off does, for the tags 2, 4 and 6: the music or effects
  // volume 1 or 0 and the flow flag that plays them, or the vibration flag; and the stored
  // "bMusicSettings", "bEffectSettings" or "bVibrateSettings" := not on. False for any other tag.
  static bool ApplySwitch(int tag, bool on);

 private:
  // The text of a "settings_text" key; "" when missing.
  std::string Text(const char* key) const;

  engine::Value texts_ = engine::Value::dict();  // a copy of "settings_text"
  bool built_ = false;
  engine::RefPtr<engine::Sprite> spriteBackGround_;
};
