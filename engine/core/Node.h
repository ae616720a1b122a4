#pragma once
// The node tree: every thing on screen is a node with a place among its siblings (z-order, then
// the order it was added), a transform relative to its parent, and optional actions, timers and
// input listeners that live and pause with it.
//
// Ownership: a parent retains its children; `create` functions return autoreleased nodes.
// Removing a node with clean-up stops its actions and timers; a node removed from inside one of
// its own call-backs stays alive until that call-back returns.
#include <nlohmann/json_fwd.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// What a visit hands down to children: the transform to scene coordinates and the cascaded
// opacity and colour.
struct VisitState {
  AffineTransform toScene;
  uint8_t opacity = 255;  // cascaded from ancestors that cascade opacity
  Color3B color;          // cascaded from ancestors that cascade colour
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node();
  static Node* create();
  virtual bool init();
  ~Node() override;

  // ---- Tree
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  virtual void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void reorderChild(Node* child, int localZOrder);
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  // The scene this node is in, or null.
  Scene* getScene() const;

  // ---- Life on stage
  virtual void onEnter();
  virtual void onExit();
  // Stops every action and timer of this node and its descendants.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- Transform
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  // Anchor as a fraction of the content size: (0,0) bottom-left, (0.5,0.5) centre.
  virtual void setAnchorPoint(const Vec2& a);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
  // When set, the position places the bottom-left corner instead of the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float s);
  void setScale(float sx, float sy);
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  // The uniform scale; meaningful when x and y agree.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  // Degrees around the vertical axis (a card flip seen head-on).
  void setRotationY(float degrees);
  float getRotationY() const { return rotationY_; }
  void setSkewX(float degrees);
  void setSkewY(float degrees);
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }

  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible itself and every ancestor up to the root.
  bool isVisibleWithAncestors() const;

  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  // The opacity drawn: own opacity times that of every cascading ancestor.
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }
  Color3B getDisplayedColor() const;
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Local to parent, local to scene, and back.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle in the parent's space, and in scene space.
  Rect getBoundingBox() const;
  Rect getBoundingBoxInScene() const;

  // ---- Actions
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- Timers (see Scheduler)
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}
  void schedule(TimerCallback fn, const std::string& key, float interval = 0,
                unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
  void scheduleOnce(TimerCallback fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // Member-function forms: schedule(&GameScene::LoginTimer), the function is its own key.
  template <class T>
  void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                float delay = 0) {
    T* self = static_cast<T*>(this);
    schedule([self, fn](float dt) { (self->*fn)(dt); }, memberKey(fn), interval, repeat, delay);
  }
  template <class T>
  void scheduleOnce(void (T::*fn)(float), float delay) {
    T* self = static_cast<T*>(this);
    scheduleOnce([self, fn](float dt) { (self->*fn)(dt); }, delay, memberKey(fn));
  }
  template <class T>
  void unschedule(void (T::*fn)(float)) {
    unschedule(memberKey(fn));
  }
  template <class T>
  bool isScheduled(void (T::*fn)(float)) const {
    return isScheduled(memberKey(fn));
  }

  // Stops (and later resumes) this node's actions, timers and input listeners.
  virtual void pause();
  virtual void resume();

  // ---- Drawing
  // Draws this node and its children in order: children below zero, the node, the rest.
  virtual void visit(Renderer& renderer, const VisitState& parent);
  // Draws the node itself; `state` holds its own transform to the scene and displayed values.
  virtual void draw(Renderer& renderer, const VisitState& state) {}

  // ---- Automation dump
  // The class name shown in the dump (the C++ class, without the engine namespace).
  std::string getDumpClassName() const;
  // Adds this node's own fields (label text, frame name, board cell, ...) to its dump object.
  virtual void dumpFields(nlohmann::ordered_json& out) const {}

  // Children in drawing order (z, then arrival). Cached; rebuilt after changes.
  const std::vector<Node*>& getSortedChildren() const;

 protected:
  template <class F>
  static std::string memberKey(F fn) {
    unsigned char bytes[sizeof(F)];
    std::memcpy(bytes, &fn, sizeof(F));
    std::string key = "m:";
    static const char* hex = "0123456789abcdef";
    for (unsigned char b : bytes) {
      key += hex[b >> 4];
      key += hex[b & 15];
    }
    return key;
  }

  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  mutable std::vector<Node*> sorted_;
  mutable bool sortDirty_ = true;
  uint64_t arrival_ = 0;
  int localZOrder_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  bool running_ = false;
  bool paused_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0, rotationY_ = 0;
  float skewX_ = 0, skewY_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
};

// A node that covers the whole design area and takes input: the base of screens and popups.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);
  void changeWidth(float w) { setContentSize({w, contentSize_.height}); }
  void changeHeight(float h) { setContentSize({contentSize_.width, h}); }
  void changeWidthAndHeight(float w, float h) { setContentSize({w, h}); }
  void draw(Renderer& renderer, const VisitState& state) override;
};

// The root of a tree the director runs.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
