#pragma once
// Touch and keyboard input.
//
// One-by-one touch listeners belong to a node. A touch goes to the listeners front-most first
// (the reverse of drawing order); a listener whose began returns true claims the touch and gets
// its moves, end or cancel. A claiming listener that swallows stops the touch from reaching the
// listeners behind it. Listeners of nodes that are not on stage, or paused, hear nothing.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Touch : public Ref {
 public:
  int getId() const { return id_; }
  // Scene coordinates (design resolution, origin bottom-left).
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void setTouchInfo(int id, Vec2 location, bool first);

 private:
  int id_ = 0;
  Vec2 location_, previous_, start_;
};

class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

class EventListener : public Ref {
 public:
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  Node* getNode() const { return node_; }

 protected:
  friend class EventDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool registered_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  bool init() { return true; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::vector<Touch*> claimed_;
};

enum class KeyCode {
  None,
  Back,  // Escape on the desktop
  Menu,
  Enter,
  Space,
  Other,
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  bool init() { return true; }
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Retains the listener; it hears while `node` is on stage and not paused.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);

  // Input from the window or the automation script, in scene coordinates.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);

  size_t listenerCount() const;

 private:
  // Touch listeners of the running scene, front-most first.
  std::vector<EventListenerTouchOneByOne*> touchListenersInOrder() const;
  std::vector<EventListenerKeyboard*> keyListenersInOrder() const;
  bool isActive(const EventListener* l) const;
  Touch* findTouch(int id) const;
  void finishTouch(int id, Vec2 location, bool cancelled);
  void sweep();

  std::vector<EventListener*> listeners_;
  std::vector<Touch*> touches_;
  int dispatching_ = 0;
};

}  // namespace engine
