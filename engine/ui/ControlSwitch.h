#pragma once
// A two-state switch: the "on" and "off" images (each a whole track the size of the mask) side
// by side under a thumb, seen through the mask (where its alpha is above a half). On, the "on"
// image fills the window and the thumb stands at its right end; off, the "off" image fills it
// and the thumb stands at the left. A tap flips it; a drag carries the thumb and the switch
// takes the side the thumb was let go on. ValueChanged is sent whenever the value changes, by a
// finger or by setOn.
#include <string>

#include "engine/ui/Control.h"

namespace engine {

class ControlSwitch : public Control {
 public:
  // Seconds the thumb takes to slide to its end.
  static constexpr float kSlideDuration = 0.2f;
  // Points the finger travels before a touch becomes a drag rather than a tap.
  static constexpr float kDragThreshold = 4;

  // The images (usually sprites from image files) and optional labels are taken as children.
  static ControlSwitch* create(Node* mask, Node* on, Node* off, Node* thumb, Node* onLabel = nullptr,
                               Node* offLabel = nullptr);
  // The same from image files; null when one of them cannot be loaded.
  static ControlSwitch* create(const std::string& maskFile, const std::string& onFile, const std::string& offFile,
                               const std::string& thumbFile, Node* onLabel = nullptr, Node* offLabel = nullptr);
  bool init() override { return false; }  // a switch needs its images
  bool initWithSprites(Node* mask, Node* on, Node* off, Node* thumb, Node* onLabel, Node* offLabel);

  void setOn(bool on, bool animated = false);
  bool isOn() const { return on_; }
  // True while the current touch drags the thumb.
  bool hasMoved() const { return moved_; }
  void setEnabled(bool on) override;

  Node* getMaskSprite() const { return mask_; }
  Node* getOnSprite() const { return onImage_; }
  Node* getOffSprite() const { return offImage_; }
  Node* getThumbSprite() const { return thumb_; }
  Node* getOnLabel() const { return onLabel_; }
  Node* getOffLabel() const { return offLabel_; }
  // Where the track stands: 0 fully on, getOffPosition() fully off.
  float getSliderPosition() const { return sliderX_; }
  float getOffPosition() const;

  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onExit() override;

 private:
  void setSliderPosition(float x);
  void slideTo(float x, bool animated);
  void layoutTrack();
  void setThumbPressed(bool pressed);

  Node* window_ = nullptr;  // our child: shows the track through the mask
  Node* mask_ = nullptr;    // the window's stencil (held by it); not drawn itself
  Node* onImage_ = nullptr;
  Node* offImage_ = nullptr;
  Node* thumb_ = nullptr;
  Node* onLabel_ = nullptr;
  Node* offLabel_ = nullptr;
  bool on_ = true;
  bool moved_ = false;
  bool tracking_ = false;
  float sliderX_ = 0;
  float touchStartX_ = 0, sliderAtTouch_ = 0;
  float slideFrom_ = 0, slideTo_ = 0, slideTime_ = 0;
  Color3B thumbColor_;
};

}  // namespace engine
