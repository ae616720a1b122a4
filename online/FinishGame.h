#pragma once
// CFinishGame: the match-end panel of the play scene.
//
// It shows the final score, the panel figure and the rank under their captions, the
// challenges still left, and by its mode (FinishMatchUiTag) play again (0) or sign up again (0)
// beside leave (3), or no buttons. It slides in from the left, takes every touch while it is
// up, and keeps the match-end flag set while it is on stage. Its owner is PlayGame.
#include "engine/data/Value.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/CommonLayer.h"

class CFinishGame : public CCommonLayer {
 public:
  static constexpr engine::Size kBackgroundSize{462, 638};

  // The panel over a nine-slice background of the frame `background`; null when it cannot be
  // made.
  static CFinishGame* create(const char* background);
  bool initWithBackground(const char* background);
  void onEnter() override;
  void onExit() override;

  // Fills the panel from the match result and adds the buttons of `mode`. Called once.
  void SetMode(int mode);
  // The big score number.
  void AddWinScore(int score);
  // Slides out to the left and removes itself.
  void CloseEffect();

  virtual engine::Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { background_ = s; }

 private:
  // A caption of "finish_game_text" in the panel's red at (0.5, y).
  void AddCaption(const char* key, float y);
  void AddNumber(int value, const char* font, float scale, float kerning, float y);

  bool onStage_ = false;
  engine::Value captions_ = engine::Value::dict();  // a copy of "finish_game_text"
  engine::RefPtr<engine::Sprite> background_;
};
