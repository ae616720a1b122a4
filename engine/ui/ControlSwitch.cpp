/*
 * Moves a track of two images and a thumb behind a mask, and keeps the value on_ apart from the
 * track's place sliderX_. Taps, drags and setOn all end in setOn, which stores the value, starts
 * the slide and reports a change. Every movement goes through setSliderPosition, which limits the
 * place and has layoutTrack put the parts where it says. A slide is a scheduled callback under one
 * key, and a new touch, a new slide or leaving the stage cancels it.
 */
#include "engine/ui/ControlSwitch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

const char* const kSlideKey = "ControlSwitch.slide";
const Color3B kPressedThumb{166, 166, 166};
// The mask's see-through part: where its alpha is above a half.
constexpr float kMaskThreshold = 0.5f;

// The size a node takes up in its parent, with its scale applied; a null node counts as empty.
Size scaledSize(const Node* n) {
  return n ? Size(n->getContentSize().width * n->getScaleX(), n->getContentSize().height * n->getScaleY()) : Size();
}

}  // namespace

ControlSwitch* ControlSwitch::create(Node* mask, Node* on, Node* off, Node* thumb, Node* onLabel, Node* offLabel) {
  auto* s = new ControlSwitch();
  if (!s->initWithSprites(mask, on, off, thumb, onLabel, offLabel)) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}

ControlSwitch* ControlSwitch::create(const std::string& maskFile, const std::string& onFile, const std::string& offFile,
                                     const std::string& thumbFile, Node* onLabel, Node* offLabel) {
  Sprite* mask = Sprite::create(maskFile);
  Sprite* on = Sprite::create(onFile);
  Sprite* off = Sprite::create(offFile);
  Sprite* thumb = Sprite::create(thumbFile);
  if (!mask || !on || !off || !thumb) return nullptr;
  return create(mask, on, off, thumb, onLabel, offLabel);
}

bool ControlSwitch::initWithSprites(Node* mask, Node* on, Node* off, Node* thumb, Node* onLabel, Node* offLabel) {
  if (!mask || !on || !off || !thumb) return false;
  if (!Control::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);

  // The mask decides the size of the switch. This has to follow Control::init, which sets the
  // content size to zero.
  const Size size = scaledSize(mask);
  setContentSize(size);
  // The track is seen through the mask's shape.
  if (mask->getParent()) mask->removeFromParentAndCleanup(false);
  mask->setIgnoreAnchorPointForPosition(false);
  mask->setAnchorPoint({0.5f, 0.5f});
  mask->setPosition(size.width / 2, size.height / 2);
  mask_ = mask;
  ClippingNode* window = ClippingNode::create(mask);
  window->setAlphaThreshold(kMaskThreshold);
  window_ = window;
  window_->setContentSize(size);
  window_->setCascadeColorEnabled(true);
  window_->setCascadeOpacityEnabled(true);
  addChild(window_);

  // Takes a part from its old parent and centres its anchor, as layoutTrack works with centres.
  // Null labels are skipped. The order given puts labels over the images and the thumb over both.
  auto adopt = [this](Node* n, int z) {
    if (!n) return;
    if (n->getParent()) n->removeFromParentAndCleanup(false);
    n->setIgnoreAnchorPointForPosition(false);
    n->setAnchorPoint({0.5f, 0.5f});
    window_->addChild(n, z);
  };
  onImage_ = on;
  offImage_ = off;
  thumb_ = thumb;
  onLabel_ = onLabel;
  offLabel_ = offLabel;
  adopt(on, 0);
  adopt(off, 0);
  adopt(onLabel, 1);
  adopt(offLabel, 1);
  adopt(thumb, 2);
  thumbColor_ = thumb->getColor();

  // A new switch starts on, without sending ValueChanged.
  on_ = true;
  setSliderPosition(0);
  return true;
}

// The thumb's whole travel as a negative number: a mask 100 wide and a thumb 30 wide give -70. The
// thumb must be no wider than the mask, because the clamp below needs its lower bound to be at
// most 0.
float ControlSwitch::getOffPosition() const { return -(getContentSize().width - scaledSize(thumb_).width); }

void ControlSwitch::setSliderPosition(float x) {
  sliderX_ = std::clamp(x, getOffPosition(), 0.0f);
  layoutTrack();
}

void ControlSwitch::layoutTrack() {
  const Size size = getContentSize();
  const float thumbW = scaledSize(thumb_).width;
  // With those widths, position 0 puts the thumb's centre at 85 and position -70 puts it at 15, so
  // its edge touches the window's end both times.
  const float thumbX = size.width - thumbW / 2 + sliderX_;
  const float midY = size.height / 2;
  thumb_->setPosition(thumbX, midY);
  // Each image is a whole track: the "on" one ends under the thumb's right edge (filling the
  // window when on), the "off" one starts under its left edge (filling it when off).
  onImage_->setPosition(thumbX + thumbW / 2 - scaledSize(onImage_).width / 2, midY);
  // Fully off, an image 100 wide lands at 15 - 15 + 50 = 50, the middle of the window.
  offImage_->setPosition(thumbX - thumbW / 2 + scaledSize(offImage_).width / 2, midY);
  // Each label centred in the part of the track it shows on when its side is chosen.
  if (onLabel_) onLabel_->setPosition(thumbX - size.width / 2, midY);
  // Fully off, the free part runs from 30 to 100, and 15 + 50 = 65 is its centre. Fully on, the
  // other label sits at 85 - 50 = 35, the centre of 0 to 70.
  if (offLabel_) offLabel_->setPosition(thumbX + size.width / 2, midY);
}

void ControlSwitch::slideTo(float x, bool animated) {
  // Any running slide is stopped first, even for a jump, or it would go on moving the track away
  // from the new place.
  unschedule(kSlideKey);
  if (!animated || std::fabs(x - sliderX_) < 0.01f) {
    setSliderPosition(x);
    return;
  }
  slideFrom_ = sliderX_;
  slideTo_ = x;
  slideTime_ = 0;
  schedule(
      [this](float dt) {
        slideTime_ += dt;
        // Capped at 1 so that a long frame cannot overshoot. From -70 to 0, 0.05 seconds gives t =
        // 0.25 and a place of -52.5.
        const float t = std::min(1.0f, slideTime_ / kSlideDuration);
        setSliderPosition(slideFrom_ + (slideTo_ - slideFrom_) * t);
        if (t >= 1) unschedule(kSlideKey);
      },
      kSlideKey);
}

void ControlSwitch::setOn(bool on, bool animated) {
  const bool changed = on != on_;
  on_ = on;
  // The slide starts even when the value is unchanged, which brings a thumb dropped partway back
  // to its end. Handlers run after on_ is stored, though an animated thumb may still be moving.
  slideTo(on ? 0.0f : getOffPosition(), animated);
  if (changed) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSwitch::setEnabled(bool on) {
  Control::setEnabled(on);
  setOpacity(on ? 255 : 128);
}

void ControlSwitch::setThumbPressed(bool pressed) { thumb_->setColor(pressed ? kPressedThumb : thumbColor_); }

// ---- Touch

bool ControlSwitch::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !isVisible() || !hasVisibleParents() || !isTouchInside(touch)) return false;
  // A touch during a slide puts the track straight at the end for the current value, so a drag is
  // measured from a known place.
  unschedule(kSlideKey);
  setSliderPosition(on_ ? 0.0f : getOffPosition());
  tracking_ = true;
  moved_ = false;
  touchStartX_ = convertToNodeSpace(touch->getLocation()).x;
  sliderAtTouch_ = sliderX_;
  setThumbPressed(true);
  return true;
}

void ControlSwitch::onTouchMoved(Touch* touch, Event*) {
  if (!tracking_) return;
  const float dx = convertToNodeSpace(touch->getLocation()).x - touchStartX_;
  // The threshold matters only until the drag begins. A move of 3 is ignored; at 5 the thumb
  // catches up by the full 5, and later moves back under 4 still count.
  if (!moved_ && std::fabs(dx) < kDragThreshold) return;
  moved_ = true;
  setSliderPosition(sliderAtTouch_ + dx);
}

void ControlSwitch::onTouchEnded(Touch*, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  setThumbPressed(false);
  // A drag is settled by the middle of the travel: with an off position of -70 the line is at -35,
  // so -20 means on and -50 means off. A touch that never became a drag flips the value.
  const bool on = moved_ ? sliderX_ > getOffPosition() / 2 : !on_;
  moved_ = false;
  setOn(on, true);
}

void ControlSwitch::onTouchCancelled(Touch*, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  moved_ = false;
  setThumbPressed(false);
  // Uses slideTo and not setOn, as the value has not changed and nothing is to be reported.
  slideTo(on_ ? 0.0f : getOffPosition(), true);
}

void ControlSwitch::onExit() {
  if (tracking_) {
    tracking_ = moved_ = false;
    setThumbPressed(false);
  }
  unschedule(kSlideKey);
  // The slide was just cancelled, so the track is set at its end directly; otherwise the switch
  // could come back with its thumb partway.
  setSliderPosition(on_ ? 0.0f : getOffPosition());
  Control::onExit();
}

void ControlSwitch::dumpFields(nlohmann::ordered_json& out) const {
  Control::dumpFields(out);
  out["on"] = on_;
}

}  // namespace engine
