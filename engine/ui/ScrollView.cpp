/*
 * Scrolls a container node inside a fixed view by moving the container's position, which is the
 * content offset. A drag, a glide after a throw and a timed animation all end in moveContainerTo,
 * which tells the subclass hook and then the delegate. Glide and animation are scheduled steps
 * under separate keys, and stopScrolling ends whichever is running before a new touch or animation
 * takes over. restingRange gives the offsets at which the content may come to rest; content
 * released beyond them is animated back.
 */
#include "engine/ui/ScrollView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/automation/Dump.h"
#include "engine/core/Director.h"
#include "engine/ui/ClipRectNode.h"

namespace engine {
namespace {

// Gliding: the speed keeps 95% per 1/60 s inside the content, 70% past its ends, and the glide
// stops below kStopSpeed points per second.
constexpr float kFriction = 0.95f;
constexpr float kOvershootFriction = 0.7f;
constexpr float kStopSpeed = 10;
// A finger that rested this long before lifting throws nothing.
constexpr double kRestBeforeLift = 0.1;

// Separate keys let stopScrolling and each step unschedule one of the two without touching the
// other.
const char* const kGlideKey = "ScrollView.glide";
const char* const kAnimateKey = "ScrollView.animate";

float clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// Past the ends the content follows the finger at half the pace.
float rubberBand(float v, float lo, float hi) {
  // With a low end of -200, a wanted offset of -240 shows as -220.
  if (v < lo) return lo + (v - lo) * 0.5f;
  if (v > hi) return hi + (v - hi) * 0.5f;
  return v;
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
  if (!Layer::init()) return false;
  // A null container is replaced by an empty node, so the view starts with one in either case.
  setContainer(container ? container : Node::create());
  setViewSize(viewSize);

  listenForTouches(true);
  return true;
}

// ---- Sizes and container

void ScrollView::setViewSize(Size size) {
  viewSize_ = size;
  Layer::setContentSize(size);
}

// The content size of a scroll view is that of its window; the size of what scrolls is set by
// setContainerSize.
void ScrollView::setContentSize(const Size& s) { setViewSize(s); }

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  if (container_) Layer::removeChild(container_, true);
  container_ = container;
  // With its anchor at the bottom-left and counted, the container's position is directly the
  // content offset, which the range calculations rely on.
  container_->setIgnoreAnchorPointForPosition(false);
  container_->setAnchorPoint({0, 0});
  container_->setPosition(0, 0);
  Layer::addChild(container_, 0, container_->getTag());
}

void ScrollView::setContainerSize(Size size) { container_->setContentSize(size); }

Size ScrollView::getContainerSize() const { return container_->getContentSize(); }

// Children go into the container so that they scroll; only the container itself, or a child added
// while there is none, goes to the layer.
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  if (child == container_ || !container_) {
    Layer::addChild(child, localZOrder, tag);
    return;
  }
  container_->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  // Cleared before the removal below, which may free the node.
  if (child == container_) container_ = nullptr;
  if (container_ && child->getParent() == container_) {
    container_->removeChild(child, cleanup);
    return;
  }
  Layer::removeChild(child, cleanup);
}

// ---- Offset

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// The offset at which the content's right and top edges meet the view's. A view 300 wide over
// content 500 wide at scale 2 gives 300 - 1000 = -700. Needs a container.
Vec2 ScrollView::minContainerOffset() const {
  const Size c = getContainerSize();
  return {viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

void ScrollView::restingRange(Vec2& low, Vec2& high) const {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content narrower than the view rests at the left; shorter rests at the top.
  low.x = lo.x > hi.x ? hi.x : lo.x;
  // A view 400 high over content 100 high has a minimum y of 300 and a maximum of 0; both ends
  // become 300, which holds the content at the top.
  high.x = hi.x;
  low.y = lo.y;
  high.y = lo.y > hi.y ? lo.y : hi.y;
}

Vec2 ScrollView::clampToRest(Vec2 p) const {
  Vec2 lo, hi;
  restingRange(lo, hi);
  return {clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y)};
}

// Takes the scrolling axes from `wanted` and the rest from `current`. Passing a zero `current`
// strips a distance or speed of its part across the scroll direction.
Vec2 ScrollView::alongScrollAxes(Vec2 wanted, Vec2 current) const {
  switch (direction_) {
    case ScrollDirection::None: return current;
    case ScrollDirection::Horizontal: return {wanted.x, current.y};
    case ScrollDirection::Vertical: return {current.x, wanted.y};
    case ScrollDirection::Both: return wanted;
  }
  return wanted;
}

void ScrollView::moveContainerTo(Vec2 offset) {
  if (!container_) return;
  // The delegate may drop the last reference to this view while it is being told of the scroll.
  RefPtr<ScrollView> keep(this);
  container_->setPosition(offset);
  onContentMoved();
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    beginAnimation(offset, kAnimationDuration);
    return;
  }
  stopScrolling();
  // Without bounce no offset outside the resting range is accepted; with it the caller's offset is
  // used as given.
  if (!bounceable_) offset = clampToRest(offset);
  moveContainerTo(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) { beginAnimation(offset, seconds); }

void ScrollView::stopScrolling() {
  if (decelerating_) unschedule(kGlideKey);
  if (animating_) unschedule(kAnimateKey);
  decelerating_ = animating_ = false;
}

void ScrollView::beginAnimation(Vec2 to, float seconds) {
  stopScrolling();
  if (!bounceable_) to = clampToRest(to);
  // Arrives at once, which also keeps a zero duration out of the division in stepAnimation.
  if (seconds <= 0) {
    moveContainerTo(to);
    return;
  }
  animating_ = true;
  animFrom_ = getContentOffset();
  animTo_ = to;
  animTime_ = 0;
  animDuration_ = seconds;
  schedule([this](float dt) { stepAnimation(dt); }, kAnimateKey);
}

void ScrollView::stepAnimation(float dt) {
  if (!animating_) return;
  animTime_ += dt;
  const float t = std::min(1.0f, animTime_ / animDuration_);
  // Halfway through the time, t = 0.5 gives 1 - 0.25 = 0.75 of the way.
  const float eased = 1 - (1 - t) * (1 - t);  // quick start, soft landing
  const bool done = t >= 1;
  if (done) {
    // Ended before the last move, so an animation that the delegate starts from that move is not
    // cancelled here. The last move uses animTo_ itself, free of rounding.
    animating_ = false;
    unschedule(kAnimateKey);
  }
  moveContainerTo(done ? animTo_ : animFrom_ + (animTo_ - animFrom_) * eased);
}

void ScrollView::releaseContent() {
  // Only speed along the scroll axes counts: 6 across and 9 along a vertical view is 9, below
  // kStopSpeed, so the content does not glide but settles if it lies out of range.
  const Vec2 v = alongScrollAxes(velocity_, Vec2());
  if (v.length() >= kStopSpeed) {
    velocity_ = v;
    decelerating_ = true;
    schedule([this](float dt) { stepDeceleration(dt); }, kGlideKey);
    return;
  }
  const Vec2 rest = clampToRest(getContentOffset());
  if (!(rest == getContentOffset())) beginAnimation(rest, kAnimationDuration);
}

void ScrollView::stepDeceleration(float dt) {
  if (!decelerating_) return;
  Vec2 lo, hi;
  restingRange(lo, hi);
  Vec2 next = getContentOffset() + velocity_ * dt;
  const bool outside = next.x < lo.x || next.x > hi.x || next.y < lo.y || next.y > hi.y;
  // Without bounce the glide stops dead at the end: the zero speed falls below kStopSpeed further
  // down and ends it in this same step.
  if (outside && !bounceable_) {
    next = clampToRest(next);
    velocity_ = Vec2();
  }
  const float frames = dt * 60.0f;
  // Raising to the number of 1/60 s frames makes the slowdown independent of the frame rate: a
  // step of 1/30 s inside the content keeps 0.95 squared, about 90%.
  velocity_ = velocity_ * std::pow(outside ? kOvershootFriction : kFriction, frames);
  moveContainerTo(next);
  if (!decelerating_) return;  // the delegate set an offset of its own
  if (velocity_.length() < kStopSpeed) {
    decelerating_ = false;
    unschedule(kGlideKey);
    // A glide that ran past an end is brought back by an animation.
    const Vec2 rest = clampToRest(getContentOffset());
    if (!(rest == getContentOffset())) beginAnimation(rest, kAnimationDuration);
  }
}

// ---- Zoom

void ScrollView::setZoomScale(float scale) {
  if (!container_) return;
  scale = clampf(scale, minScale_, maxScale_);
  // An unchanged scale is not reported to the delegate.
  if (scale == container_->getScaleX() && scale == container_->getScaleY()) return;
  RefPtr<ScrollView> keep(this);
  container_->setScale(scale);
  onContentMoved();
  if (delegate_) delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1.0f; }

// ---- Touch

bool ScrollView::isInsideView(Vec2 scenePoint) const {
  const Vec2 local = convertToNodeSpace(scenePoint);
  return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
}

// Compares boxes in scene space, so the node may sit at any depth in the content; a partial
// overlap is enough.
bool ScrollView::isNodeVisible(const Node* node) const {
  if (!node) return false;
  const Rect view = getNodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
  return view.intersectsRect(node->getBoundingBoxInScene());
}

void ScrollView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (touchListener_) touchListener_->setEnabled(on);
  if (!on) {
    // Forgetting the touch makes the rest of its moves and its end be ignored.
    touch_ = nullptr;
    dragging_ = touchMoved_ = false;
  }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  // A new touch takes over from one whose end we never heard (we were paused meanwhile).
  if (!touchEnabled_ || !container_ || !isVisibleWithAncestors()) return false;
  if (!isInsideView(touch->getLocation())) return false;
  // Putting a finger down catches content that is gliding or animating.
  stopScrolling();
  touch_ = touch;
  dragging_ = true;
  touchMoved_ = false;
  // Kept in the view's own space, so a scaled view still moves its content level with the finger.
  touchStartLocal_ = lastLocal_ = convertToNodeSpace(touch->getLocation());
  dragStartOffset_ = getContentOffset();
  lastMoveTime_ = Director::getInstance()->getTotalTime();
  velocity_ = Vec2();
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch != touch_ || !container_) return;
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  const Vec2 travelled = alongScrollAxes(local - touchStartLocal_, Vec2());
  if (!touchMoved_) {
    // Until the finger has gone this far along a scroll axis it may still be a tap, and the
    // content stays put. A sideways drag on a vertical view adds nothing to the distance.
    if (travelled.length() < kDragThreshold) return;
    touchMoved_ = true;
  }

  const double now = Director::getInstance()->getTotalTime();
  double dt = now - lastMoveTime_;
  if (dt <= 0) dt = Director::getInstance()->getAnimationInterval();  // several moves in one frame
  velocity_ = (local - lastLocal_) / static_cast<float>(dt);
  lastLocal_ = local;
  lastMoveTime_ = now;

  Vec2 lo, hi;
  restingRange(lo, hi);
  // Worked out from the offset at the start of the drag, not the current one, since the current
  // one may already be halved by rubberBand and would be halved again on each move.
  Vec2 wanted = alongScrollAxes(dragStartOffset_ + travelled, getContentOffset());
  if (bounceable_) {
    wanted = {rubberBand(wanted.x, lo.x, hi.x), rubberBand(wanted.y, lo.y, hi.y)};
  } else {
    wanted = clampToRest(wanted);
  }
  moveContainerTo(wanted);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch != touch_) return;
  touch_ = nullptr;
  dragging_ = false;
  if (touchMoved_) {
    // The speed is only updated by moves, so after a rest it is out of date.
    if (Director::getInstance()->getTotalTime() - lastMoveTime_ > kRestBeforeLift) velocity_ = Vec2();
    releaseContent();
  }
  touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (touch != touch_) return;
  touch_ = nullptr;
  dragging_ = false;
  touchMoved_ = false;
  // With no speed left, releaseContent cannot start a glide and only brings content back into
  // range.
  velocity_ = Vec2();
  releaseContent();
}

void ScrollView::onExit() {
  touch_ = nullptr;
  dragging_ = touchMoved_ = false;
  stopScrolling();
  Layer::onExit();
}

// Forgets the touch, whose end will not be heard while paused. Unlike onExit, it leaves the glide
// and animation flags as they are.
void ScrollView::pause() {
  touch_ = nullptr;
  dragging_ = touchMoved_ = false;
  Layer::pause();
}

// ---- Drawing and dump

void ScrollView::visit(Renderer& renderer, const VisitState& parent) {
  if (!isVisible()) return;
  if (!clipping_) {
    Layer::visit(renderer, parent);
    return;
  }
  // The clip has to outlive the visit below, so that the container and all it holds are drawn
  // within the view's rectangle.
  ScopedClip clip(renderer, parent.toScene.concat(getNodeToParentTransform()),
                  Rect(0, 0, viewSize_.width, viewSize_.height));
  Layer::visit(renderer, parent);
}

void ScrollView::dumpFields(nlohmann::ordered_json& out) const {
  const Vec2 o = getContentOffset();
  out["offset"] = {dumpNumber(o.x), dumpNumber(o.y)};
}

}  // namespace engine
