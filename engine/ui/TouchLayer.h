#pragma once
// The base of widgets that take touches: a layer with one touch listener of its own whose
// handlers are the layer's virtual functions, so a subclass changes a widget's touch rules by
// overriding them.
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace engine {

class TouchLayer : public Layer {
 public:
  // Swallowing can be switched while the widget runs.
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const;

 protected:
  // Registers the listener (replacing one registered before).
  void listenForTouches(bool swallow);

  // True claims the touch: its moves, end or cancel come here.
  virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
  virtual void onTouchMoved(Touch* touch, Event* event) {}
  virtual void onTouchEnded(Touch* touch, Event* event) {}
  virtual void onTouchCancelled(Touch* touch, Event* event) {}

  EventListenerTouchOneByOne* touchListener_ = nullptr;  // owned by the dispatcher
};

}  // namespace engine
