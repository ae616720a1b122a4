#pragma once
// A push button: a background (usually a nine-slice sprite) per state and a centred title whose
// text and colour may change per state. The finger's path is reported as control events:
// down on it, drags inside, outside, onto and off it, and the lift inside or outside.
//
// Size: with "adjust background to title" on (and a title), the background is the title plus
// margins (at least the preferred size); with it off, the background is the preferred size when one is set
// and its own size otherwise. The button's content size covers the background and the title.
#include <map>
#include <string>

#include "engine/ui/Control.h"

namespace engine {

class ControlButton : public Control {
 public:
  // Space around the title when the background adjusts to it.
  static constexpr float kMarginHorizontal = 8;
  static constexpr float kMarginVertical = 2;

  static ControlButton* create() { return createAutoreleased<ControlButton>(); }
  // A button of a background alone; the background keeps its own size.
  static ControlButton* create(Node* background);
  // A button of a title node (a label) on a background that adjusts to it.
  static ControlButton* create(Node* title, Node* background);
  // A button of a title alone (no background), in `font` (see createTextNode) at `size`.
  static ControlButton* create(const std::string& title, const std::string& font, float size);
  bool init() override { return initWithTitleAndBackground(nullptr, nullptr); }
  // Either may be null. The button takes them as children.
  virtual bool initWithTitleAndBackground(Node* title, Node* background);

  // ---- Per state (a state without its own falls back to Normal)
  void setTitleForState(const std::string& title, ControlState state);
  std::string getTitleForState(ControlState state) const;
  void setTitleColorForState(Color3B color, ControlState state);
  Color3B getTitleColorForState(ControlState state) const;
  void setBackgroundSpriteForState(Node* background, ControlState state);
  Node* getBackgroundSpriteForState(ControlState state) const;

  // The title node and the background shown now.
  Node* getTitleLabel() const { return title_; }
  Node* getBackgroundSprite() const;

  // ---- Size
  void setPreferredSize(Size size);
  Size getPreferredSize() const { return preferredSize_; }
  void setAdjustBackgroundImage(bool on);
  bool doesAdjustBackgroundImage() const { return adjustBackground_; }
  void setMargins(float horizontal, float vertical);
  // Grows the button by a tenth while it is pressed (off by default).
  void setZoomOnTouchDown(bool on) { zoomOnTouchDown_ = on; }
  bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

  // A finger came down on the button and has not lifted yet.
  bool isPushed() const { return pushed_; }

  void setHighlighted(bool on) override;
  void needsLayout() override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onExit() override;

 private:
  Node* title_ = nullptr;  // our child
  std::map<ControlState, Node*> backgrounds_;  // our children
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Color3B> titleColors_;
  Size preferredSize_;
  bool adjustBackground_ = true;
  bool zoomOnTouchDown_ = false;
  bool pushed_ = false;
  bool laidOut_ = false;  // false while initialising
  float marginH_ = kMarginHorizontal, marginV_ = kMarginVertical;
  float scaleBeforeZoom_ = 1;
};

}  // namespace engine
