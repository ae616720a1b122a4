/*
 * Draws a button from per-state tables of titles, colours and backgrounds, and turns a touch into
 * control events. The setters fill the tables and needsLayout applies them: it picks the entries
 * for getState, sizes the background, and then fits the content size around background and title.
 * A touch moves through pushed_, set from press to lift, and highlighted_, which also remembers
 * whether the finger was last on the button. In the touch methods the flags change before the
 * event goes out, so handlers see the button in its new state.
 */
#include "engine/ui/ControlButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/ui/NodeText.h"

namespace engine {

ControlButton* ControlButton::create(Node* background) {
  auto* button = new ControlButton();
  button->adjustBackground_ = false;
  if (!button->initWithTitleAndBackground(nullptr, background)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

ControlButton* ControlButton::create(Node* title, Node* background) {
  auto* button = new ControlButton();
  if (!button->initWithTitleAndBackground(title, background)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& font, float size) {
  return create(createTextNode(title, font, size), nullptr);
}

bool ControlButton::initWithTitleAndBackground(Node* title, Node* background) {
  // needsLayout returns at once while this is false, so no layout can run on a half-built button.
  laidOut_ = false;
  if (!Control::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  if (title) {
    title_ = title;
    if (title->getParent()) title->removeFromParentAndCleanup(false);
    addChild(title, 1);
    // The title's own text and colour become the Normal entries, because needsLayout writes both
    // from the tables each time. Without them the label would lose what it was made with.
    titles_[ControlState::Normal] = nodeText(title);
    titleColors_[ControlState::Normal] = title->getColor();
  }
  // emplace leaves an existing entry alone, so white is used only when no title has supplied a
  // colour.
  titleColors_.emplace(ControlState::Normal, Color3B::WHITE);
  laidOut_ = true;
  if (background) setBackgroundSpriteForState(background, ControlState::Normal);
  needsLayout();
  return true;
}

// ---- Per state

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
  titles_[state] = title;
  // A title for another state is just stored and shows up when that state is entered. Normal lays
  // out in any case, since the current state may be falling back to it.
  if (getState() == state || state == ControlState::Normal) needsLayout();
}

std::string ControlButton::getTitleForState(ControlState state) const {
  auto it = titles_.find(state);
  if (it == titles_.end()) it = titles_.find(ControlState::Normal);
  return it == titles_.end() ? std::string() : it->second;
}

void ControlButton::setTitleColorForState(Color3B color, ControlState state) {
  titleColors_[state] = color;
  needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const {
  auto it = titleColors_.find(state);
  if (it == titleColors_.end()) it = titleColors_.find(ControlState::Normal);
  return it == titleColors_.end() ? Color3B::WHITE : it->second;
}

void ControlButton::setBackgroundSpriteForState(Node* background, ControlState state) {
  auto it = backgrounds_.find(state);
  // Setting the same node again must stop here; going on would remove and clean up the very node
  // that is about to be used.
  if (it != backgrounds_.end() && it->second == background) return;
  if (it != backgrounds_.end()) {
    Node* old = it->second;
    // The entry goes before the search below, so that this state's own use of the node does not
    // count. With a null background the state is left without an entry and falls back to Normal.
    backgrounds_.erase(it);
    // The same node may serve several states.
    const bool stillUsed = std::any_of(backgrounds_.begin(), backgrounds_.end(), [old](auto& kv) { return kv.second == old; });
    if (!stillUsed) removeChild(old, true);
  }
  if (background) {
    if (background->getParent() != this) {
      if (background->getParent()) background->removeFromParentAndCleanup(false);
      addChild(background, 0);
    }
    backgrounds_[state] = background;
  }
  needsLayout();
}

Node* ControlButton::getBackgroundSpriteForState(ControlState state) const {
  auto it = backgrounds_.find(state);
  if (it == backgrounds_.end()) it = backgrounds_.find(ControlState::Normal);
  return it == backgrounds_.end() ? nullptr : it->second;
}

Node* ControlButton::getBackgroundSprite() const { return getBackgroundSpriteForState(getState()); }

// ---- Size and layout

void ControlButton::setPreferredSize(Size size) {
  preferredSize_ = size;
  needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool on) {
  adjustBackground_ = on;
  needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
  marginH_ = horizontal;
  marginV_ = vertical;
  needsLayout();
}

void ControlButton::needsLayout() {
  if (!laidOut_) return;
  const ControlState state = getState();

  Size titleSize;
  if (title_) {
    setNodeText(title_, getTitleForState(state));
    title_->setColor(getTitleColorForState(state));
    title_->setIgnoreAnchorPointForPosition(false);
    title_->setAnchorPoint({0.5f, 0.5f});
    titleSize = {title_->getContentSize().width * title_->getScaleX(), title_->getContentSize().height * title_->getScaleY()};
  }

  Node* shown = getBackgroundSprite();
  // Compares nodes rather than states: a node shared by Normal and Selected would otherwise be
  // shown for one entry and hidden again for the other.
  for (auto& [s, bg] : backgrounds_) bg->setVisible(bg == shown);
  Size bgSize;
  if (shown) {
    shown->setIgnoreAnchorPointForPosition(false);
    shown->setAnchorPoint({0.5f, 0.5f});
    // A preferred size counts only when both sides are above zero.
    const bool hasPreferred = preferredSize_.width > 0 && preferredSize_.height > 0;
    if (adjustBackground_ && title_) {
      // With the default margins of 8 and 2, a 100 by 20 title asks for 116 by 24. A preferred
      // size of 120 by 20 then raises only the width, giving 120 by 24.
      Size s{titleSize.width + 2 * marginH_, titleSize.height + 2 * marginV_};
      if (hasPreferred) s = {std::max(s.width, preferredSize_.width), std::max(s.height, preferredSize_.height)};
      shown->setContentSize(s);
    } else if (hasPreferred) {
      shown->setContentSize(preferredSize_);
    }
    // The size set above is before scaling, so the background's scale is applied here to get the
    // room it really takes up in the button.
    bgSize = {shown->getContentSize().width * shown->getScaleX(), shown->getContentSize().height * shown->getScaleY()};
  }

  const Size size{std::max(titleSize.width, bgSize.width), std::max(titleSize.height, bgSize.height)};
  setContentSize(size);
  const Vec2 centre{size.width / 2, size.height / 2};
  if (title_) title_->setPosition(centre);
  if (shown) shown->setPosition(centre);
}

void ControlButton::setHighlighted(bool on) {
  // The zoom acts only on a real change, so this must be tested before the base method updates
  // highlighted_. A second call with true would otherwise save the enlarged scale: 1 becomes 1.1,
  // and 1.1 would be kept as the scale to return to.
  if (zoomOnTouchDown_ && on != highlighted_) {
    if (on) {
      scaleBeforeZoom_ = getScaleX();
      setScale(scaleBeforeZoom_ * 1.1f);
    } else {
      setScale(scaleBeforeZoom_);
    }
  }
  Control::setHighlighted(on);
}

// ---- Touch

bool ControlButton::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !isVisible() || !hasVisibleParents() || !isTouchInside(touch)) return false;
  pushed_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEvent::TouchDown);
  return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*) {
  // A button disabled or selected in mid-touch loses its highlight and reports no more drags.
  // pushed_ stays set, so the lift is still reported.
  if (!enabled_ || !pushed_ || selected_) {
    if (highlighted_) setHighlighted(false);
    return;
  }
  const bool inside = isTouchInside(touch);
  // highlighted_ holds where the finger was at the last move. Off then on gives DragEnter, on
  // twice gives DragInside, on then off gives DragExit, and off twice gives DragOutside.
  if (inside && !highlighted_) {
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::DragEnter);
  } else if (inside) {
    sendActionsForControlEvents(ControlEvent::DragInside);
  } else if (highlighted_) {
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::DragExit);
  } else {
    sendActionsForControlEvents(ControlEvent::DragOutside);
  }
}

void ControlButton::onTouchEnded(Touch* touch, Event*) {
  if (!pushed_) return;
  // Cleared before the event is sent: a handler may take the button off the stage, and onExit then
  // finds no press left to undo. The highlight goes first too, so with zoom on the inside test
  // below uses the button's normal scale.
  pushed_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch*, Event*) {
  if (!pushed_) return;
  pushed_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEvent::TouchCancel);
}

void ControlButton::onExit() {
  // The lift of a touch that began before the button left the stage is never heard.
  if (pushed_) {
    // The press is dropped silently; handlers get neither a lift nor TouchCancel for it.
    pushed_ = false;
    setHighlighted(false);
  }
  Control::onExit();
}

void ControlButton::dumpFields(nlohmann::ordered_json& out) const {
  Control::dumpFields(out);
  out["title"] = getTitleForState(getState());
}

}  // namespace engine
