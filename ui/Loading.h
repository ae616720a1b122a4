#pragma once
// Loading: the busy box and the short self-removing tips of a scene.
//
// Each scene root makes one Loading and keeps it above its screens for its life. The busy box
// (a turning spinner beside a short text in a framed box) shows while a request to the host or
// a server is pending, and while it is up the layer swallows every touch of the scene; at other
// times touches pass through. The busy state is the flow flag CStateMachine::GetBeingLoadingSt,
// so any code can ask whether a box is up; a second request while one is up changes nothing.
//
// The flag follows the box that raised it: when that box leaves the stage or is destroyed (its
// scene was replaced while it was up), the flag is cleared, so the next scene can show its own.
//
// A temporary tip is a text on a frame that removes itself after its delay; a tip that shows is
// never replaced or stacked.
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

class Loading : public engine::Layer {
 public:
  static Loading* create();
  bool init() override;
  ~Loading() override;
  void onEnter() override;
  void onExit() override;

  // Node properties. Only the busy box (SpriteBeingLoaded, SpriteBeingLoadedTTF, SpriteRotate)
  // and the tip (SpriteTempTip, SpriteTempTipTTF) are ever filled.
  virtual engine::Sprite* getLoadingSprite() const { return loadingSprite_.get(); }
  virtual void setLoadingSprite(engine::Sprite* s) { loadingSprite_ = s; }
  virtual engine::Sprite* getSpriteLoadingText() const { return spriteLoadingText_.get(); }
  virtual void setSpriteLoadingText(engine::Sprite* s) { spriteLoadingText_ = s; }
  virtual engine::Sprite* getSpriteSpear() const { return spriteSpear_.get(); }
  virtual void setSpriteSpear(engine::Sprite* s) { spriteSpear_ = s; }
  virtual engine::Label* getLabelPercent() const { return labelPercent_.get(); }
  virtual void setLabelPercent(engine::Label* l) { labelPercent_ = l; }
  virtual engine::Scale9Sprite* getSpriteBeingLoaded() const { return spriteBeingLoaded_.get(); }
  virtual void setSpriteBeingLoaded(engine::Scale9Sprite* s) { spriteBeingLoaded_ = s; }
  virtual engine::Scale9Sprite* getSpriteTempTip() const { return spriteTempTip_.get(); }
  virtual void setSpriteTempTip(engine::Scale9Sprite* s) { spriteTempTip_ = s; }
  virtual engine::Sprite* getSpriteRotate() const { return spriteRotate_.get(); }
  virtual void setSpriteRotate(engine::Sprite* s) { spriteRotate_ = s; }
  virtual engine::Label* getSpriteBeingLoadedTTF() const { return spriteBeingLoadedTTF_.get(); }
  virtual void setSpriteBeingLoadedTTF(engine::Label* l) { spriteBeingLoadedTTF_ = l; }
  virtual engine::Label* getSpriteTempTipTTF() const { return spriteTempTipTTF_.get(); }
  virtual void setSpriteTempTipTTF(engine::Label* l) { spriteTempTipTTF_ = l; }

  // Shows the busy box centred on `position` (scene coordinates) and starts swallowing
  // touches. Nothing while the busy flag is set. The last argument has no effect.
  void AddBeingloaded(const std::string& text, engine::Vec2 position, int fontSize, float unused = 0);
  // Hides the busy box (if one is up), clears the busy flag and stops swallowing.
  void BeingLoadedFinished();
  // Shows `text` on a nine-slice `frame` centred on `position` for `delay` seconds; nothing while
  // a tip shows. The three middle numbers have no effect.
  void AddTemporaryTip(const std::string& frame, const std::string& text, engine::Vec2 position, int fontSize,
                       float unused1, float unused2, float unused3, float delay);
  // The end of a tip's delay: removes the tip.
  void TipFinished(engine::Node* frame);

  // True while this layer's busy box is up.
  bool IsShowingBusyBox() const { return spriteBeingLoaded_.get() != nullptr; }

 private:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void RemoveBusyBox();
  void ReleaseBusyFlag();

  engine::EventListenerTouchOneByOne* listener_ = nullptr;  // owned by the dispatcher
  engine::Size visibleSize_;
  engine::Vec2 visibleOrigin_;
  engine::Size winSize_;
  bool ownsBusyFlag_ = false;  // this box raised the flag and has not let it go

  engine::RefPtr<engine::Sprite> loadingSprite_;
  engine::RefPtr<engine::Sprite> spriteLoadingText_;
  engine::RefPtr<engine::Sprite> spriteSpear_;
  engine::RefPtr<engine::Label> labelPercent_;
  engine::RefPtr<engine::Scale9Sprite> spriteBeingLoaded_;
  engine::RefPtr<engine::Scale9Sprite> spriteTempTip_;
  engine::RefPtr<engine::Sprite> spriteRotate_;
  engine::RefPtr<engine::Label> spriteBeingLoadedTTF_;
  engine::RefPtr<engine::Label> spriteTempTipTTF_;
};
