#pragma once
// CRankUp: the rank-change banner of an online match.
//
// A rise shows the new rank and the places gained below the middle of the screen and, after
// 2 s, drifts up off the top in 2 s; a fall shows above the middle and drifts off the bottom.
// Then the banner removes itself. It has no buttons and lets every touch through to the board.
#include <functional>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "ui/CommonLayer.h"

class CRankUp : public CCommonLayer {
 public:
  // The name is not used; null when the banner cannot be made.
  static CRankUp* create(const char* name);
  bool init() override;
  void onEnter() override;

  // Fills the banner with the rise or the fall to `rank` by `change` places and starts its
  // four seconds. Both numbers show exactly as passed.
  void SetRankUp(int rank, int change);
  void SetRankDown(int rank, int change);
  // The end of the timeline: `node` (the container) goes, then the banner.
  void EndRankUp(engine::Node* node);
  // Called once when the banner removes itself, so its owner can let go of it.
  void SetRemovedCallback(std::function<void()> removed) { removed_ = std::move(removed); }

  virtual engine::Sprite* getSpriteBackGround() const { return background_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { background_ = s; }
  virtual engine::Label* getLabelRemainTime() const { return labelRemainTime_.get(); }
  virtual void setLabelRemainTime(engine::Label* l) { labelRemainTime_ = l; }
  virtual engine::Node* getNodeRankUp() const { return nodeRankUp_.get(); }
  virtual void setNodeRankUp(engine::Node* n) { nodeRankUp_ = n; }

 private:
  engine::Node* Container();
  engine::Sprite* AddBannerSprite(const char* frame, engine::Vec2 ratio);
  engine::Label* AddBannerNumber(int value, const char* font, engine::Vec2 ratio);
  // Waits 2 s, then moves the container by `dy` in 2 s and ends the banner.
  void RunTimeline(float dy);

  std::function<void()> removed_;
  engine::RefPtr<engine::Sprite> background_;
  engine::RefPtr<engine::Label> labelRemainTime_;
  engine::RefPtr<engine::Node> nodeRankUp_;
};
