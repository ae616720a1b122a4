#pragma once
// CMineMenu: the menu of every button inside a scrolling list or made by the property-list
// factory.
//
// It differs from the engine's menu in three ways: it never swallows a touch, so the list under
// it still scrolls; a touch that travels more than 15 points from where it began (on either
// axis) no longer activates its button; and it can be limited to touches that fall inside one
// node (the list's visible window), so a button scrolled out of view cannot be tapped.
#include <cstdarg>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"

class CMineMenu : public engine::Menu {
 public:
  // How far a finger may travel, per axis, and still tap.
  static constexpr float kTapSlop = 15;

  // Items ended by a null item.
  static CMineMenu* create(engine::MenuItem* item, ...);
  static CMineMenu* createWithItems(engine::MenuItem* first, va_list rest);
  static CMineMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
  // The engine menu's initialisation with a listener that does not swallow.
  bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

  // Refuses touches outside `node` from now on. The node must outlive the menu (it is normally
  // the list that holds it); null lifts the limit.
  void setTouchlimit(engine::Node* node);
  // True when a limit is set and the touch falls outside it (the touch is then refused).
  bool isInTouchLimit(engine::Touch* touch) const;

  // A background property; nothing sets it.
  virtual engine::Sprite* getSpriteBackGround() const { return spriteBackGround_.get(); }
  virtual void setSpriteBackGround(engine::Sprite* s) { spriteBackGround_ = s; }

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

 private:
  engine::Node* touchLimit_ = nullptr;  // not owned
  bool hasTouchLimit_ = false;
  engine::Vec2 beganPoint_;
  bool moved_ = false;
  engine::RefPtr<engine::Sprite> spriteBackGround_;
};
