/*
 * Delivers touch and key input to listeners attached to nodes of the running scene. An input call
 * ranks the matching listeners by the drawing order of their nodes and checks that a listener is
 * still active just before calling it. A touch lives in touches_ from touchBegan to finishTouch,
 * and the listeners that accepted it keep it in claimed_, which decides who hears its moves and
 * its end. Handlers may remove listeners meanwhile, so during a dispatch removal leaves a null
 * slot in listeners_.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

// The first report sets previous_ to the same point, so the delta starts at zero. A touch that
// begins at (10, 10) and moves to (13, 10) then has a delta of (3, 0), while start_ stays (10,
// 10).
void Touch::setTouchInfo(int id, Vec2 location, bool first) {
  id_ = id;
  previous_ = first ? location : location_;
  location_ = location;
  if (first) start_ = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createAutoreleased<EventListenerTouchOneByOne>(); }
EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventDispatcher::~EventDispatcher() {
  for (EventListener* l : listeners_)
    if (l) l->release();
  for (Touch* t : touches_) t->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  // A registered listener is refused, so it cannot sit in listeners_ twice and one release
  // balances the one retain.
  if (!listener || !node || listener->registered_) return;
  listener->retain();
  listener->node_ = node;
  listener->registered_ = true;
  listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  for (EventListener*& l : listeners_) {
    if (l == listener) {
      l->registered_ = false;
      l->node_ = nullptr;
      // Emptied before the release, which may free the listener, so the slot is not left pointing
      // at a dead object.
      l = nullptr;
      listener->release();
      break;
    }
  }
  sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  for (EventListener*& l : listeners_) {
    if (l && l->node_ == node) {
      EventListener* victim = l;
      l = nullptr;
      victim->registered_ = false;
      victim->node_ = nullptr;
      victim->release();
    }
  }
  sweep();
}

void EventDispatcher::sweep() {
  // dispatching_ is a count because a handler can feed in more input. Null slots stay until the
  // outermost dispatch has brought it back to zero.
  if (dispatching_ > 0) return;
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](auto* l) { return l != nullptr; }));
}

bool EventDispatcher::isActive(const EventListener* l) const {
  if (!l || !l->registered_ || !l->enabled_ || !l->node_) return false;
  // A paused ancestor silences the whole branch, like it stops its timers.
  if (!l->node_->isRunning()) return false;
  if (Director::getInstance()->getScheduler()->isTargetPaused(l->node_)) return false;
  return true;
}

namespace {

// Drawing order of every node of the running scene: later means more in front.
void collectOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& counter) {
  // Follows the same path as Node::visit. A node with one child at z -1 and one at z 0 gives the
  // first child rank 0, itself rank 1 and the second child rank 2, so the child at z 0 is
  // front-most.
  const auto& sorted = node->getSortedChildren();
  size_t i = 0;
  for (; i < sorted.size() && sorted[i]->getLocalZOrder() < 0; ++i) collectOrder(sorted[i], order, counter);
  order[node] = counter++;
  for (; i < sorted.size(); ++i) collectOrder(sorted[i], order, counter);
}

}  // namespace

template <class L>
static std::vector<L*> listenersInOrder(const std::vector<EventListener*>& all) {
  std::vector<L*> out;
  Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return out;
  std::unordered_map<const Node*, size_t> order;
  size_t counter = 0;
  collectOrder(scene, order, counter);
  std::vector<std::pair<size_t, L*>> ranked;
  for (size_t idx = 0; idx < all.size(); ++idx) {
    // The cast gives null both for an emptied slot and for a listener of another kind.
    auto* l = dynamic_cast<L*>(all[idx]);
    if (!l || !l->getNode()) continue;
    auto it = order.find(l->getNode());
    // A node without a rank is not in the running scene's tree, so its listener is left out.
    if (it == order.end()) continue;
    ranked.push_back({it->second, l});
  }
  // Front-most first; among listeners of one node, the last added first.
  std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [rank, l] : ranked) out.push_back(l);
  return out;
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::touchListenersInOrder() const {
  auto v = listenersInOrder<EventListenerTouchOneByOne>(listeners_);
  return v;
}

std::vector<EventListenerKeyboard*> EventDispatcher::keyListenersInOrder() const {
  return listenersInOrder<EventListenerKeyboard>(listeners_);
}

Touch* EventDispatcher::findTouch(int id) const {
  for (Touch* t : touches_)
    if (t->getId() == id) return t;
  return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // An id that is still down is cancelled first, so an id names at most one live touch and
  // findTouch has one answer.
  if (findTouch(id)) finishTouch(id, location, true);
  Touch* touch = new Touch();
  touch->setTouchInfo(id, location, true);
  touches_.push_back(touch);

  ++dispatching_;
  auto ordered = touchListenersInOrder();
  // ordered holds bare pointers. The extra references keep the listeners alive when a handler
  // removes one of them.
  std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
  Event event;
  for (auto* l : ordered) {
    if (!isActive(l) || !l->onTouchBegan) continue;
    RefPtr<Node> keepNode(l->getNode());
    bool claimed = l->onTouchBegan(touch, &event);
    // The handler may have removed its own listener, and then no claim is stored. Swallowing
    // counts only together with a claim, so a swallowing listener that returns false lets the
    // touch go on.
    if (claimed && l->registered_) {
      l->claimed_.push_back(touch);
      if (l->swallow_) break;
    }
    if (event.isStopped()) break;
  }
  --dispatching_;
  sweep();
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  Touch* touch = findTouch(id);
  if (!touch) return;
  touch->setTouchInfo(id, location, false);
  ++dispatching_;
  auto ordered = touchListenersInOrder();
  std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
  Event event;
  for (auto* l : ordered) {
    if (std::find(l->claimed_.begin(), l->claimed_.end(), touch) == l->claimed_.end()) continue;
    if (!isActive(l) || !l->onTouchMoved) continue;
    RefPtr<Node> keepNode(l->getNode());
    l->onTouchMoved(touch, &event);
    if (event.isStopped()) break;
  }
  --dispatching_;
  sweep();
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
  Touch* touch = findTouch(id);
  if (!touch) return;
  touch->setTouchInfo(id, location, false);
  ++dispatching_;
  // Every listener that claimed the touch hears its end, even one whose node left the stage
  // meanwhile is skipped (it is no longer active), and the claim is dropped either way.
  std::vector<RefPtr<EventListener>> keep;
  for (EventListener* l : listeners_)
    if (l) keep.emplace_back(l);
  auto ordered = touchListenersInOrder();
  Event event;
  for (auto* l : ordered) {
    auto it = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
    if (it == l->claimed_.end()) continue;
    l->claimed_.erase(it);
    if (!isActive(l)) continue;
    RefPtr<Node> keepNode(l->getNode());
    auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
    if (handler) handler(touch, &event);
  }
  // Drops the claims of listeners missing from the ranked list, such as those whose node left the
  // scene. Otherwise claimed_ would still point to the touch released below.
  for (EventListener* l : listeners_) {
    if (auto* tl = dynamic_cast<EventListenerTouchOneByOne*>(l))
      tl->claimed_.erase(std::remove(tl->claimed_.begin(), tl->claimed_.end(), touch), tl->claimed_.end());
  }
  --dispatching_;
  touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
  // Gives up the reference made by new in touchBegan, so a handler that needs the touch for longer
  // has to retain it.
  touch->release();
  sweep();
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, location, false); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { finishTouch(id, location, true); }

void EventDispatcher::keyPressed(KeyCode key) {
  ++dispatching_;
  auto ordered = keyListenersInOrder();
  std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
  Event event;
  for (auto* l : ordered) {
    if (!isActive(l) || !l->onKeyPressed) continue;
    RefPtr<Node> keepNode(l->getNode());
    l->onKeyPressed(key, &event);
    if (event.isStopped()) break;
  }
  --dispatching_;
  sweep();
}

// Releases are ranked afresh and do not depend on who heard the press, so a listener can get one
// without the other.
void EventDispatcher::keyReleased(KeyCode key) {
  ++dispatching_;
  auto ordered = keyListenersInOrder();
  std::vector<RefPtr<EventListener>> keep(ordered.begin(), ordered.end());
  Event event;
  for (auto* l : ordered) {
    if (!isActive(l) || !l->onKeyReleased) continue;
    RefPtr<Node> keepNode(l->getNode());
    l->onKeyReleased(key, &event);
    if (event.isStopped()) break;
  }
  --dispatching_;
  sweep();
}

}  // namespace engine
