/*
 * Keeps a list of handlers, each tied to a mask of events, and calls the matching ones when a
 * derived widget reports what happened. The three flags for enabled, selected and highlighted are
 * folded by getState into the one state that layouts are chosen by. Their setters store the flag
 * first and then call needsLayout, so an override already sees the new state.
 */
#include "engine/ui/Control.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

bool Control::init() {
  if (!Layer::init()) return false;
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize({0, 0});
  enabled_ = true;
  selected_ = highlighted_ = false;
  listenForTouches(true);
  return true;
}

// ---- Handlers

int Control::addHandler(ControlEvent events, Handler handler) {
  if (events == ControlEvent::None || !handler) return 0;
  // Ids start at 1, which leaves 0 free to mean that nothing was registered.
  const int id = nextHandlerId_++;
  handlers_.push_back({id, events, std::move(handler)});
  return id;
}

void Control::removeHandler(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                  handlers_.end());
}

void Control::removeHandlersForEvents(ControlEvent events) {
  // Clears only the given bits: a mask of 33 (TouchDown and TouchUpInside) stripped of 32 stays as
  // 1, and the entry is kept.
  for (Entry& e : handlers_)
    e.events = static_cast<ControlEvent>(static_cast<unsigned>(e.events) & ~static_cast<unsigned>(events));
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [](const Entry& e) { return e.events == ControlEvent::None; }),
                  handlers_.end());
}

void Control::sendActionsForControlEvents(ControlEvent events) {
  // A handler may close the screen that holds the control, or change the handlers.
  RefPtr<Control> keep(this);
  for (unsigned bit = 1; bit <= static_cast<unsigned>(ControlEvent::ValueChanged); bit <<= 1) {
    const auto event = static_cast<ControlEvent>(bit);
    if (!hasAny(events, event)) continue;
    // The entries are copied for each bit, so handlers can be added or removed during the calls
    // without disturbing this loop. An entry removed by an earlier handler of the same event still
    // runs; for the next bit the list is read afresh.
    std::vector<Entry> due;
    for (const Entry& e : handlers_)
      if (hasAny(e.events, event)) due.push_back(e);
    for (Entry& e : due) e.handler(this, event);
  }
}

// ---- State

void Control::setEnabled(bool on) {
  enabled_ = on;
  needsLayout();
}

void Control::setSelected(bool on) {
  selected_ = on;
  needsLayout();
}

void Control::setHighlighted(bool on) {
  highlighted_ = on;
  needsLayout();
}

ControlState Control::getState() const {
  if (!enabled_) return ControlState::Disabled;
  if (highlighted_) return ControlState::Highlighted;
  if (selected_) return ControlState::Selected;
  return ControlState::Normal;
}

bool Control::isTouchInside(Touch* touch) const {
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

bool Control::hasVisibleParents() const {
  for (const Node* p = getParent(); p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

void Control::dumpFields(nlohmann::ordered_json& out) const {
  out["enabled"] = enabled_;
  out["highlighted"] = highlighted_;
  out["selected"] = selected_;
}

}  // namespace engine
