/*
 * Implements the scene tree: ownership of children, entering and leaving the stage, transforms,
 * inherited opacity and colour, and the recursive drawing pass. A parent retains its children, and
 * running_ spreads down through onEnter and onExit. Timers and actions are held by the Director's
 * scheduler and its action manager with the node as target; the node forwards calls and has them
 * paused while it is off stage or paused_. Drawing and touch order both come from
 * getSortedChildren, a cache rebuilt after sortDirty_ is set.
 */
#include "engine/core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return scheduler()->getActionManager(); }

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
  Director* d = Director::peekInstance();
  if (d) {
    // The scheduler, action manager and dispatcher refer to this node by pointer, so their entries
    // have to go before its memory does.
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getScheduler()->getActionManager()->removeAllActionsFromTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
  }
  for (Node* child : children_) {
    // A child retained elsewhere outlives this node and must not keep a pointer to it.
    child->parent_ = nullptr;
    child->release();
  }
}

// ---- Tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag) {
  if (!child || child == this) return;
  if (child->parent_) {
    log("Node::addChild() child already has a parent; ignored");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->tag_ = tag;
  child->arrival_ = nextArrival();
  children_.push_back(child);
  sortDirty_ = true;
  // Comes last, so the child's onEnter already finds its parent, z order and place in children_.
  // Under a parent that is off stage, the child waits for that parent's own onEnter.
  if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its exit hooks even when we hold the last reference.
  RefPtr<Node> keep(child);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched only after the exit hook and cleanup, which may change children_ and make an earlier
  // iterator invalid.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  sortDirty_ = true;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::setLocalZOrder(int z) {
  if (localZOrder_ == z) return;
  localZOrder_ = z;
  if (parent_) parent_->sortDirty_ = true;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  // A new arrival number puts the child in front of siblings with the same z, which setLocalZOrder
  // does not do. With A (arrival 1) and B (arrival 2) at z 0, reorderChild(A, 0) gives A number 3
  // and the order becomes B, A.
  child->arrival_ = nextArrival();
  child->localZOrder_ = z;
  sortDirty_ = true;
}

const std::vector<Node*>& Node::getSortedChildren() const {
  // Sorts only after a change. The result refers to the cache itself, so a later call can rewrite
  // it under a loop still using it; visit takes a copy.
  if (sortDirty_ || sorted_.size() != children_.size()) {
    sorted_ = children_;
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Node* a, const Node* b) {
      if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
      return a->arrival_ < b->arrival_;
    });
    sortDirty_ = false;
  }
  return sorted_;
}

// ---- Stage

void Node::onEnter() {
  // Set before the children are walked, so a child added by a hook enters through addChild. One
  // that a sibling's hook removes and adds again has then already entered, and the running_ test
  // below skips it.
  running_ = true;
  if (!paused_) {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
  }
  // Children may be added or removed by a child's onEnter: walk a snapshot.
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
  running_ = false;
  // Timers and actions are only paused, so a node removed without cleanup goes on with them once
  // it is added again.
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot)
    if (c->parent_ == this && c->running_) c->onExit();
}

// Unlike onExit, this drops timers and actions for good, down the whole branch, whether or not it
// is on stage.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (auto& c : snapshot) c->cleanup();
}

void Node::pause() {
  paused_ = true;
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  // Off stage only the flag is cleared; onEnter reads it later and starts the timers and actions
  // then.
  if (running_) {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
  }
}

// ---- Transform

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) {
  setScaleX(s);
  setScaleY(s);
}
void Node::setScale(float sx, float sy) {
  setScaleX(sx);
  setScaleY(sy);
}
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setRotationY(float degrees) { rotationY_ = degrees; }
void Node::setSkewX(float degrees) { skewX_ = degrees; }
void Node::setSkewY(float degrees) { skewY_ = degrees; }

bool Node::isVisibleWithAncestors() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

uint8_t Node::getDisplayedOpacity() const {
  // Works in float and rounds once at the end: 128 under a cascading parent at 128 gives 128 * 128
  // / 255 = 64.25, so 64. The first ancestor that does not cascade ends the walk, and those above
  // it no longer count.
  float o = opacity_;
  for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255.0f;
  return static_cast<uint8_t>(std::lround(o));
}

Color3B Node::getDisplayedColor() const {
  float r = color_.r, g = color_.g, b = color_.b;
  for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
    r = r * p->color_.r / 255.0f;
    g = g * p->color_.g / 255.0f;
    b = b * p->color_.b / 255.0f;
  }
  return {static_cast<uint8_t>(std::lround(r)), static_cast<uint8_t>(std::lround(g)),
          static_cast<uint8_t>(std::lround(b))};
}

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 ap = getAnchorPointInPoints();
  // A turn around the vertical axis is flattened into a change of width: 60 degrees halves it, and
  // just past 90 the cosine turns negative and mirrors the node.
  const float sx = scaleX_ * std::cos(rotationY_ * kDegToRad);
  const float sy = scaleY_;
  // Rotation is clockwise on screen, so counter-clockwise angle -rotation in y-up space.
  const float rad = -rotation_ * kDegToRad;
  const float cr = std::cos(rad), sr = std::sin(rad);
  const float tkx = std::tan(skewX_ * kDegToRad), tky = std::tan(skewY_ * kDegToRad);

  // M = T(position [+ anchor offset]) * R * K * S * T(-anchor)
  AffineTransform s{sx, 0, 0, sy, 0, 0};
  AffineTransform k{1, tky, tkx, 1, 0, 0};
  AffineTransform r{cr, sr, -sr, cr, 0, 0};
  Vec2 pos = position_;
  // Makes up for the anchor shift in back. Without rotation or skew, ap (50, 25), scale 2 and
  // position (0, 0) give pos (100, 50), and the local corner goes from (-50, -25) to (-100, -50)
  // to (0, 0).
  if (ignoreAnchor_) pos += Vec2(ap.x * sx, ap.y * sy);
  AffineTransform t{1, 0, 0, 1, pos.x, pos.y};
  AffineTransform back{1, 0, 0, 1, -ap.x, -ap.y};
  return t.concat(r).concat(k).concat(s).concat(back);
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform m = getNodeToParentTransform();
  // The parent's matrix goes on the left, so a point passes through the node's own transform first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform().concat(m);
  return m;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& w) const { return getWorldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }
// The AR variants measure from the anchor instead of the bottom-left corner: with an anchor at
// (50, 25), node point (60, 25) becomes (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const { return convertToNodeSpace(w) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }

// Given in the parent's coordinates and taken from contentSize_ alone, so children that stick out
// do not count.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getBoundingBoxInScene() const {
  return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- Actions

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actions()->addAction(action, this, !running_ || paused_);
  return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// ---- Timers

void Node::scheduleUpdate() { scheduler()->scheduleUpdate(this, !running_ || paused_); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(TimerCallback fn, const std::string& key, float interval, unsigned repeat, float delay) {
  scheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, !running_ || paused_);
}

void Node::scheduleOnce(TimerCallback fn, float delay, const std::string& key) {
  // Interval and repeat are 0, so delay alone decides when the call comes. The key works as in
  // schedule, and unschedule can cancel it before then.
  scheduler()->schedule(std::move(fn), this, key, 0, 0, delay, !running_ || paused_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, const_cast<Node*>(this)); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// ---- Drawing

void Node::visit(Renderer& renderer, const VisitState& parent) {
  if (!visible_) return;
  VisitState state;
  state.toScene = parent.toScene.concat(getNodeToParentTransform());
  state.opacity = static_cast<uint8_t>(std::lround(opacity_ * parent.opacity / 255.0f));
  state.color = {static_cast<uint8_t>(color_.r * parent.color.r / 255), static_cast<uint8_t>(color_.g * parent.color.g / 255),
                 static_cast<uint8_t>(color_.b * parent.color.b / 255)};
  VisitState forChildren = state;
  // 255 and white are neutral factors, so children of a node that does not cascade ignore its
  // values and what it inherited.
  forChildren.opacity = cascadeOpacity_ ? state.opacity : 255;
  forChildren.color = cascadeColor_ ? state.color : Color3B::WHITE;

  // Copy: drawing never changes the tree, but a custom draw could.
  std::vector<Node*> sorted = getSortedChildren();
  size_t i = 0;
  // Children with negative z are drawn first and lie behind the node's own picture. collectOrder
  // in EventDispatcher.cpp has to keep the same split.
  for (; i < sorted.size() && sorted[i]->localZOrder_ < 0; ++i) sorted[i]->visit(renderer, forChildren);
  draw(renderer, state);
  for (; i < sorted.size(); ++i) sorted[i]->visit(renderer, forChildren);
}

std::string Node::getDumpClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::string prefix = "engine::";
  // rfind at position 0 matches only at the start: engine::LayerColor becomes LayerColor, and a
  // name from elsewhere stays whole.
  if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
  return name;
}

// ---- Layer, LayerColor, Scene

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  // position_ now places the bottom-left corner of an unrotated layer, while rotation still turns
  // around the centred anchor.
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* l = new LayerColor();
  if (!l->initWithColor(color)) {
    // Not autoreleased yet, so a failed layer is deleted directly. On success the caller has to
    // retain it or add it to a parent to keep it.
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

LayerColor* LayerColor::create(const Color4B& color, float w, float h) {
  auto* l = new LayerColor();
  if (!l->initWithColor(color, w, h)) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

bool LayerColor::initWithColor(const Color4B& color) {
  Size s = Director::getInstance()->getVisibleSize();
  return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float w, float h) {
  if (!Layer::init()) return false;
  // Alpha is stored as opacity_, so a change of the node's opacity or its parent's fades the fill
  // too.
  color_ = {color.r, color.g, color.b};
  opacity_ = color.a;
  setContentSize({w, h});
  return true;
}

void LayerColor::draw(Renderer& renderer, const VisitState& state) {
  // state already combines this node's colour and opacity with the inherited ones, so color_ and
  // opacity_ must not be applied again.
  renderer.fillRect(state.toScene, Rect(0, 0, contentSize_.width, contentSize_.height),
                    Color4B(state.color, state.opacity));
}

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  // The visible size is read once, at init, and the scene does not follow later changes by itself.
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace engine
