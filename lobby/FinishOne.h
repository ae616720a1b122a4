#pragma once
// The level result popups of the play scene.
//
// CFinishOne (success) rates the attempt's score against the level's one-star score, animates
// the stars, pays the stamina reward and, the first time a level reaches three stars, one random
// tool, and writes the stars to "level_star.plist" when they beat the stored ones. All of that
// happens once, when the popup enters the scene; the rewards are stored at once. CFinishOneFail
// (failure) shows the score and offers a retry. Both act on no click themselves: the tags go to
// PlayGame::FinishOneCallback and PlayGame::FinishOneFailCallback.
#include <string>

#include "engine/anim/SamAnimation.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "ui/CommonLayer.h"

class CFinishOne : public CCommonLayer, public engine::SamListener {
 public:
  // What the owner hears; close counts as next.
  enum Tag {
    kTagClose = 1,
    kTagNext = 2,
    kTagShare = 3,
  };
  // The id and tag of the flash over a star that lights.
  static constexpr int kFlashId = 101;

  // ---- The rules
  // Stars of `score` against the level's one-star score: 3 from 3x, 2 from 2x, 1 from 1x, else 0.
  static int RateStars(int score, int oneStar);
  // Stamina paid for the stars: 5, 3, 1 or 0 on a new level; nothing on a replay.
  static int PowerRewardFor(int stars, bool newLevel);
  // Whether a rating beats the stored star value ("star_numb": stars + 1, 0 without an entry).
  static bool BeatsStoredStars(int storedStarNumb, int stars);

  static CFinishOne* create();
  bool init() override;
  void onEnter() override;

  // The attempt's outcome, as worked out when the popup entered the scene.
  int GetStars() const { return stars_; }
  int GetPowerReward() const { return powerReward_; }
  int GetRewardTool() const { return rewardTool_; }  // 1 realignment, 2 hammer, 3 magic wand, 0 none

  void SetScore(int score);
  void SetRedHeart(int reward);
  void SetRewardToolNumb(int count);

  // The flash's section ended: the child tagged with its id goes.
  void OnAnimSectionEnd(int id, const std::string& section);
  void onAnimSectionEnd(int id, const std::string& section) override { OnAnimSectionEnd(id, section); }

  // Node properties (the popup's children; each setter keeps a reference to the new node).
  virtual engine::Label* getLabelScore() const { return labelScore_.get(); }
  virtual void setLabelScore(engine::Label* l) { labelScore_ = l; }
  virtual engine::Label* getLabelRedHeart() const { return labelRedHeart_.get(); }
  virtual void setLabelRedHeart(engine::Label* l) { labelRedHeart_ = l; }
  virtual engine::Label* getLabelRewardTool() const { return labelRewardTool_.get(); }
  virtual void setLabelRewardTool(engine::Label* l) { labelRewardTool_ = l; }
  virtual engine::Sprite* getSpriteStar1() const { return spriteStar_[0].get(); }
  virtual void setSpriteStar1(engine::Sprite* s) { spriteStar_[0] = s; }
  virtual engine::Sprite* getSpriteStar2() const { return spriteStar_[1].get(); }
  virtual void setSpriteStar2(engine::Sprite* s) { spriteStar_[1] = s; }
  virtual engine::Sprite* getSpriteStar3() const { return spriteStar_[2].get(); }
  virtual void setSpriteStar3(engine::Sprite* s) { spriteStar_[2] = s; }

 private:
  void AddPicToUI();
  void AddLableToUI();
  void AddBtToUI();
  // Rating, rewards and saving.
  void HandleMatchResult();
  void AddRward(int stars, bool newLevel);
  void AddPowerRward(engine::Vec2 heart);
  void AddPowerNumb(int reward);
  void AddToolNumb();
  void AddToolRward(int tool);
  // Stars 1 to n fly in one after another; nothing for 0.
  void PlayStarEffect(int n);
  void FirstStar() { FlyStar(1); }
  void SecondStar() { FlyStar(2); }
  void ThirdStar() { FlyStar(3); }
  void FlyStar(int k);
  // Lights fixed stars 1 to k, flashes star k and plays the star sound.
  void ChangeStarFrame(int k);
  void AddStarEffect(engine::Vec2 at);
  void AddFlashSam(engine::Vec2 at);

  int enteredLv_ = 0;
  int stars_ = 0;
  int powerReward_ = 0;
  int rewardTool_ = 0;
  bool done_ = false;
  engine::RefPtr<engine::Label> labelScore_, labelRedHeart_, labelRewardTool_;
  engine::RefPtr<engine::Sprite> spriteStar_[3];
};

class CFinishOneFail : public CCommonLayer {
 public:
  // What the owner hears.
  enum Tag {
    kTagClose = 1,
    kTagRetry = 2,
  };

  static CFinishOneFail* create();
  bool init() override;
  void onEnter() override;

  void SetScore(int score);

  virtual engine::Label* getLabelScore() const { return labelScore_.get(); }
  virtual void setLabelScore(engine::Label* l) { labelScore_ = l; }

 private:
  void AddPicToUI();
  void AddLableToUI();
  void AddBtToUI();

  bool built_ = false;
  engine::RefPtr<engine::Label> labelScore_;
};
