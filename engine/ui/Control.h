#pragma once
// Controls: widgets that report what a finger does to them as control events, to handlers
// registered per event mask. Buttons, switches and edit boxes derive from Control.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TouchLayer.h"

namespace engine {

// One bit per event; handlers are registered for a mask of them.
enum class ControlEvent : unsigned {
  None = 0,
  TouchDown = 1,        // a finger came down on the control
  DragInside = 2,       // it moved while on the control
  DragOutside = 4,      // it moved while off the control
  DragEnter = 8,        // it came back onto the control
  DragExit = 16,        // it left the control
  TouchUpInside = 32,   // it lifted on the control
  TouchUpOutside = 64,  // it lifted off the control
  TouchCancel = 128,    // the system took the touch away
  ValueChanged = 256,   // a switch changed its value
  AllTouchEvents = 255,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
  return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ControlEvent operator&(ControlEvent a, ControlEvent b) {
  return static_cast<ControlEvent>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when `mask` holds any event of `events`.
constexpr bool hasAny(ControlEvent mask, ControlEvent events) { return (mask & events) != ControlEvent::None; }

enum class ControlState { Normal, Highlighted, Disabled, Selected };

class Control : public TouchLayer {
 public:
  // Receives the control and the one event that happened.
  using Handler = std::function<void(Ref* sender, ControlEvent event)>;

  static Control* create() { return createAutoreleased<Control>(); }
  // Anchored at its centre, positioned by the anchor; a swallowing touch listener.
  bool init() override;

  // Calls `handler` for every event of `events`; returns an id for removeHandler.
  int addHandler(ControlEvent events, Handler handler);
  // The member-function form: target->action(sender, event).
  template <class T>
  int addTargetWithActionForControlEvents(T* target, void (T::*action)(Ref*, ControlEvent), ControlEvent events) {
    return addHandler(events, [target, action](Ref* sender, ControlEvent e) { (target->*action)(sender, e); });
  }
  void removeHandler(int id);
  // Drops the given events from every handler (a handler left with none is removed).
  void removeHandlersForEvents(ControlEvent events);
  // Runs the handlers of each event of `events`, lowest bit first, handlers in the order added.
  void sendActionsForControlEvents(ControlEvent events);

  virtual void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  virtual void setSelected(bool on);
  bool isSelected() const { return selected_; }
  virtual void setHighlighted(bool on);
  bool isHighlighted() const { return highlighted_; }
  // Disabled wins over highlighted, highlighted over selected.
  ControlState getState() const;

  // Whether the touch lies on the control's content rectangle.
  virtual bool isTouchInside(Touch* touch) const;
  // Whether every ancestor is visible.
  bool hasVisibleParents() const;
  // Lays out the control's children for its state.
  virtual void needsLayout() {}

  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;

 private:
  struct Entry {
    int id;
    ControlEvent events;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int nextHandlerId_ = 1;
};

}  // namespace engine
