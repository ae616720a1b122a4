#pragma once
// A scroll view: a window (the view, of `viewSize`, positioned by its bottom-left corner) onto a
// larger container that the finger drags around. Only what falls inside the window is drawn.
//
// The content offset is the container's position in the view: (0, 0) puts the container's
// bottom-left corner at the view's bottom-left corner, and dragging the content up raises the
// offset's y. The offsets that show nothing but content run from minContainerOffset() (the
// container's top-right corner at the view's top-right corner) to maxContainerOffset() (0, 0).
//
// Dragging: once the finger has travelled a few points (kDragThreshold) the content follows it
// from where it came down, point for point; past the ends it follows at half the pace when the
// view bounces, and not at all when it does not. On release the content glides on, slowing
// down, and a bouncing view settles back inside. setContentOffset is taken as given (a view
// that does not bounce keeps it inside) and stops any glide.
//
// The node's content size is the view size; children added to a scroll view go into its
// container, whose content size is the scrolled content's.
#include "engine/ui/TouchLayer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset (dragging, gliding, settling, setContentOffset).
  virtual void scrollViewDidScroll(ScrollView* view) {}
  // After every change of the zoom scale.
  virtual void scrollViewDidZoom(ScrollView* view) {}
};

enum class ScrollDirection { None, Horizontal, Vertical, Both };

class ScrollView : public TouchLayer {
 public:
  // Seconds an animated setContentOffset takes.
  static constexpr float kAnimationDuration = 0.15f;
  // Points the finger travels before the content starts to follow it.
  static constexpr float kDragThreshold = 7;

  // A container is made when none is given.
  static ScrollView* create(Size viewSize, Node* container = nullptr);
  bool init() override { return initWithViewSize({200, 200}, nullptr); }
  virtual bool initWithViewSize(Size viewSize, Node* container);

  // ---- Offset
  void setContentOffset(Vec2 offset, bool animated = false);
  // Glides to `offset` over `seconds`, reporting every step to the delegate.
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // True while the content glides or runs an animated offset change.
  bool isScrolling() const { return animating_ || decelerating_; }
  // Stops gliding and animated offset changes where they are.
  void stopScrolling();

  // ---- Sizes
  void setViewSize(Size size);
  Size getViewSize() const { return viewSize_; }
  Node* getContainer() const { return container_; }
  // Replaces the container (the old one and its children are removed).
  void setContainer(Node* container);
  // The scrolled content's size (the container's content size).
  void setContainerSize(Size size);
  Size getContainerSize() const;

  // ---- Behaviour
  void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection getDirection() const { return direction_; }
  void setBounceable(bool on) { bounceable_ = on; }
  bool isBounceable() const { return bounceable_; }
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  // True while a finger is down on the view; isTouchMoved once the content follows it.
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }
  // Drawing outside the view is cut off (on by default).
  void setClippingToBounds(bool on) { clipping_ = on; }
  bool isClippingToBounds() const { return clipping_; }
  void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  // ---- Zoom (the container's scale)
  void setZoomScale(float scale);
  float getZoomScale() const;
  void setMinScale(float s) { minScale_ = s; }
  void setMaxScale(float s) { maxScale_ = s; }

  // Whether any part of `node` (a descendant of the container) lies inside the view.
  bool isNodeVisible(const Node* node) const;

  // ---- Node
  void addChild(Node* child, int localZOrder, int tag) override;
  using Layer::addChild;
  void removeChild(Node* child, bool cleanup = true) override;
  void setContentSize(const Size& s) override;
  void onExit() override;
  void pause() override;
  void visit(Renderer& renderer, const VisitState& parent) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  // Called after the offset or zoom changed, before the delegate hears of it (table views lay
  // out their cells here).
  virtual void onContentMoved() {}
  // The offsets the content settles into after a drag: [low, high] per axis.
  virtual void restingRange(Vec2& low, Vec2& high) const;
  // Moves the container to `offset` (limited to the scrolling axes) and reports it.
  void moveContainerTo(Vec2 offset);
  // The touch the view follows, or null.
  Touch* getTrackedTouch() const { return touch_; }
  // Whether a scene point lies inside the view.
  bool isInsideView(Vec2 scenePoint) const;
  // `p` limited to the resting range.
  Vec2 clampToRest(Vec2 p) const;
  // Only the axes that scroll keep their change.
  Vec2 alongScrollAxes(Vec2 wanted, Vec2 current) const;

 private:
  void beginAnimation(Vec2 to, float seconds);
  void stepAnimation(float dt);
  void stepDeceleration(float dt);
  // Begins gliding with the release velocity, or settles back inside at once.
  void releaseContent();

  Node* container_ = nullptr;  // our child
  Size viewSize_;
  ScrollDirection direction_ = ScrollDirection::Both;
  ScrollViewDelegate* delegate_ = nullptr;
  bool touchEnabled_ = true;
  bool bounceable_ = true;
  bool clipping_ = true;
  float minScale_ = 0.5f, maxScale_ = 2.0f;

  // The finger.
  Touch* touch_ = nullptr;  // the tracked touch (owned by the dispatcher while it lasts)
  bool dragging_ = false;
  bool touchMoved_ = false;
  Vec2 touchStartLocal_;   // where the finger came down, in view space
  Vec2 dragStartOffset_;   // the offset when the finger came down
  Vec2 lastLocal_;
  double lastMoveTime_ = 0;
  Vec2 velocity_;          // points per second, from the last moves

  // Gliding and animations.
  bool decelerating_ = false;
  bool animating_ = false;
  Vec2 animFrom_, animTo_;
  float animTime_ = 0, animDuration_ = 0;
};

}  // namespace engine
