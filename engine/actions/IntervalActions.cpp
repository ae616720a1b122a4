/*
 * Implements the actions that take time, both the ones that change a node and the ones that run
 * other actions. The first kind typically reads the node's state in startWithTarget and has update
 * write that state plus a share of the change, so a result depends on t and not on the update
 * before. Sequence, Spawn and Repeat turn t back into seconds and drive their children through
 * startWithTarget, update and stop, not through step. They retain their children, and because a
 * child's update may run a call-back that stops the whole action, they check target_ before they
 * go on to the next child or round.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

void retainAll(const std::vector<FiniteTimeAction*>& v) {
  for (auto* a : v) a->retain();
}

void releaseAll(std::vector<FiniteTimeAction*>& v) {
  for (auto* a : v) a->release();
  v.clear();
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& v) {
  std::vector<FiniteTimeAction*> out;
  for (auto* a : v) out.push_back(a->clone());
  return out;
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) { return createAutoreleased<Sequence>(std::move(actions)); }

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  actions_ = std::move(actions);
  retainAll(actions_);
  double total = 0;
  // ends_ holds the running total, so durations 1, 0 and 2 give ends 1, 1 and 3.
  for (auto* a : actions_) {
    total += a->getDuration();
    ends_.push_back(total);
  }
  return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No child starts here. update starts each one when its turn comes, so a MoveBy reads the
  // position the child before it left.
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Finished children were stopped by update and later ones have not started, so only the one in
  // progress is stopped.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const double now = t >= 1.0f ? duration_ : t * static_cast<double>(duration_);
  RefPtr<Sequence> keep(this);
  Node* target = target_;
  // One call can finish several children. With ends 1, 1 and 3 and t = 0.5, now is 1.5: the first
  // two get update(1) and stop, and the third gets (1.5 - 1) / 2 = 0.25.
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    if (!currentStarted_) {
      a->startWithTarget(target);
      currentStarted_ = true;
    }
    const double end = ends_[current_];
    const double start = end - a->getDuration();
    if (end <= now + kTimeEpsilon) {
      a->update(1.0f);
      if (!target_) return;  // a call-back stopped us (the node was cleaned up)
      a->stop();
      ++current_;
      currentStarted_ = false;
      continue;
    }
    a->update(static_cast<float>((now - start) / a->getDuration()));
    return;
  }
}

// ---- Spawn

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) { return createAutoreleased<Spawn>(std::move(actions)); }

bool Spawn::init(std::vector<FiniteTimeAction*> actions) {
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  actions_ = std::move(actions);
  retainAll(actions_);
  float longest = 0;
  for (auto* a : actions_) longest = std::max(longest, a->getDuration());
  finished_.assign(actions_.size(), false);
  return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // The children start together and read the same state of the node, before an update has changed
  // it.
  for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  // A child whose own update leads to this stop is not marked finished yet, so it is stopped here
  // too.
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double now = t >= 1.0f ? duration_ : t * static_cast<double>(duration_);
  RefPtr<Spawn> keep(this);
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    const double d = a->getDuration();
    // With children of 1 s and 4 s, t = 0.5 gives now = 2: the first gets update(1), the second
    // 0.5. The d <= 0 test keeps instant children out of the division, and finished_ keeps them
    // from running again.
    const bool ends = d <= 0 || now + kTimeEpsilon >= d;
    a->update(ends ? 1.0f : static_cast<float>(now / d));
    if (!target_) return;
    if (ends) {
      finished_[i] = true;
      a->stop();
    }
  }
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) { return createAutoreleased<Repeat>(inner, times); }

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
  if (!inner) return false;
  inner_ = inner;
  inner_->retain();
  times_ = std::max(1u, times);
  return initWithDuration(inner->getDuration() * static_cast<float>(times_));
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_ = 0;
  inner_->startWithTarget(target);
  innerRunning_ = true;
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double d = inner_->getDuration();
  const double now = t >= 1.0f ? duration_ : t * static_cast<double>(duration_);
  RefPtr<Repeat> keep(this);
  // Finishes the rounds that now has passed. With an inner 0.5 s, three rounds and t = 0.8, now is
  // 1.2: two rounds end and the third gets (1.2 - 1) / 0.5 = 0.4. With a zero-length inner action
  // all rounds run in the first update.
  while (finished_ < times_) {
    const double roundEnd = d * (finished_ + 1);
    if (d > 0 && roundEnd > now + kTimeEpsilon) {
      inner_->update(static_cast<float>((now - d * finished_) / d));
      return;
    }
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    innerRunning_ = false;
    ++finished_;
    // The fresh start lets a relative action such as MoveBy go on from where the last round ended.
    if (finished_ < times_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
  }
}

DelayTime* DelayTime::create(float d) { return createAutoreleased<DelayTime>(d); }

// ---- Move

MoveBy* MoveBy::create(float d, Vec2 delta) { return createAutoreleased<MoveBy>(d, delta); }

bool MoveBy::init(float d, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(d);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float d, Vec2 end) { return createAutoreleased<MoveTo>(d, end); }

bool MoveTo::init(float d, Vec2 end) {
  end_ = end;
  return MoveBy::init(d, {});
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs the start_ that the base call has just read: from (10, 0) to (30, 0) delta_ is (20, 0),
  // and a restart elsewhere gets a new one.
  delta_ = end_ - start_;
}

// ---- Scale

ScaleTo* ScaleTo::create(float d, float sx, float sy) { return createAutoreleased<ScaleTo>(d, sx, sy); }

bool ScaleTo::init(float d, float sx, float sy) {
  endX_ = sx;
  endY_ = sy;
  return initWithDuration(d);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) { return createAutoreleased<ScaleBy>(d, sx, sy); }

bool ScaleBy::init(float d, float sx, float sy) {
  factorX_ = sx;
  factorY_ = sy;
  return ScaleTo::init(d, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the end values set at init, which were the bare factors: a node at scale 2 with a
  // factor of 1.5 ends at 3.
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

// ---- Rotate

RotateBy* RotateBy::create(float d, float delta) { return createAutoreleased<RotateBy>(d, delta, false); }
RotateBy* RotateBy::createY(float d, float delta) { return createAutoreleased<RotateBy>(d, delta, true); }

bool RotateBy::init(float d, float delta, bool aroundY) {
  delta_ = delta;
  aroundY_ = aroundY;
  return initWithDuration(d);
}

// create is fixed to the plain rotation, so the axis decides which factory makes the copy.
RotateBy* RotateBy::clone() const { return aroundY_ ? createY(duration_, delta_) : create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = aroundY_ ? target->getRotationY() : target->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  float r = start_ + delta_ * t;
  aroundY_ ? target_->setRotationY(r) : target_->setRotation(r);
}

RotateTo* RotateTo::create(float d, float deg) { return createAutoreleased<RotateTo>(d, deg, false); }
RotateTo* RotateTo::createY(float d, float deg) { return createAutoreleased<RotateTo>(d, deg, true); }

bool RotateTo::init(float d, float end, bool aroundY) {
  end_ = end;
  aroundY_ = aroundY;
  return initWithDuration(d);
}

RotateTo* RotateTo::clone() const { return aroundY_ ? createY(duration_, end_) : create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = aroundY_ ? target->getRotationY() : target->getRotation();
  // Both angles are cut to less than one turn, and a difference beyond 180 is changed by one turn.
  // From 350 to 10 the difference is -340, becomes 20, and the node ends on 370 rather than
  // turning back.
  start_ = std::fmod(start_, 360.0f);
  float diff = std::fmod(end_, 360.0f) - start_;
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  delta_ = diff;
}

void RotateTo::update(float t) {
  if (!target_) return;
  float r = start_ + delta_ * t;
  aroundY_ ? target_->setRotationY(r) : target_->setRotation(r);
}

// ---- Fade and tint

FadeTo* FadeTo::create(float d, uint8_t opacity) { return createAutoreleased<FadeTo>(d, opacity); }

bool FadeTo::init(float d, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(d);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  // Rounds rather than cuts off: halfway from 0 to 255 is 127.5, which becomes 128.
  if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

// Fades from the opacity the node has at the start, not from 0, so a node already at 255 does not
// change.
FadeIn* FadeIn::create(float d) {
  auto* a = new FadeIn();
  a->init(d, 255);
  a->autorelease();
  return a;
}

FadeOut* FadeOut::create(float d) {
  auto* a = new FadeOut();
  a->init(d, 0);
  a->autorelease();
  return a;
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) { return createAutoreleased<TintTo>(d, Color3B(r, g, b)); }

bool TintTo::init(float d, Color3B to) {
  end_ = to;
  return initWithDuration(d);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  auto c = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(lerp(a, b, t))); };
  target_->setColor({c(start_.r, end_.r), c(start_.g, end_.g), c(start_.b, end_.b)});
}

// ---- Skew

SkewTo* SkewTo::create(float d, float sx, float sy) { return createAutoreleased<SkewTo>(d, sx, sy); }

bool SkewTo::init(float d, float sx, float sy) {
  endX_ = sx;
  endY_ = sy;
  return initWithDuration(d);
}

void SkewTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getSkewX();
  startY_ = target->getSkewY();
}

void SkewTo::update(float t) {
  if (!target_) return;
  target_->setSkewX(lerp(startX_, endX_, t));
  target_->setSkewY(lerp(startY_, endY_, t));
}

SkewBy* SkewBy::create(float d, float dx, float dy) { return createAutoreleased<SkewBy>(d, dx, dy); }

bool SkewBy::init(float d, float dx, float dy) {
  dx_ = dx;
  dy_ = dy;
  // The zeros only fill the end angles until startWithTarget works them out from dx_ and dy_.
  return SkewTo::init(d, 0, 0);
}

void SkewBy::startWithTarget(Node* target) {
  SkewTo::startWithTarget(target);
  endX_ = startX_ + dx_;
  endY_ = startY_ + dy_;
}

// ---- Curves

BezierBy* BezierBy::create(float d, const BezierConfig& c) { return createAutoreleased<BezierBy>(d, c); }

bool BezierBy::init(float d, const BezierConfig& c) {
  config_ = c;
  return initWithDuration(d);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // Cubic Bezier weights. The curve begins at 0 because the points are offsets from start_; at t =
  // 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
  auto bez = [t](float a, float b, float c, float d) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
  };
  Vec2 p(bez(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x),
         bez(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y));
  target_->setPosition(start_ + p);
}

BezierTo* BezierTo::create(float d, const BezierConfig& c) {
  auto* a = new BezierTo();
  a->init(d, c);
  a->absolute_ = c;
  a->autorelease();
  return a;
}

// absolute_ keeps the points as given and config_ is worked out anew from it, so a second start
// from another place still reaches the same end.
void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  config_.controlPoint1 = absolute_.controlPoint1 - start_;
  config_.controlPoint2 = absolute_.controlPoint2 - start_;
  config_.endPosition = absolute_.endPosition - start_;
}

JumpBy* JumpBy::create(float d, Vec2 delta, float height, int jumps) {
  return createAutoreleased<JumpBy>(d, delta, height, jumps);
}

bool JumpBy::init(float d, Vec2 delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = std::max(1, jumps);
  return initWithDuration(d);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  // frac is the progress within the current jump, and 4 * frac * (1 - frac) rises from 0 to 1 and
  // falls back. With 2 jumps, t = 0.25 gives frac 0.5 and the full height.
  float frac = std::fmod(t * jumps_, 1.0f);
  if (t >= 1.0f) frac = 0;
  float y = height_ * 4 * frac * (1 - frac);
  target_->setPosition(start_ + delta_ * t + Vec2(0, y));
}

Blink* Blink::create(float d, int times) { return createAutoreleased<Blink>(d, times); }

bool Blink::init(float d, int times) {
  // update divides by times_, so it must not be 0.
  times_ = std::max(1, times);
  return initWithDuration(d);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::stop() {
  // Has to come before the base stop, which clears target_. It brings the visibility back when the
  // action is cut short in a hidden phase.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_) return;
  if (t >= 1.0f) {
    target_->setVisible(originalVisible_);
    return;
  }
  float slice = 1.0f / times_;
  // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
  // 0.5, so t = 0.1 hides the node and t = 0.4 shows it.
  target_->setVisible(std::fmod(t, slice) > slice / 2);
}

// ---- Progress

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) { return createAutoreleased<ProgressFromTo>(d, from, to); }

bool ProgressFromTo::init(float d, float from, float to) {
  from_ = from;
  to_ = to;
  return initWithDuration(d);
}

void ProgressFromTo::update(float t) {
  // For a null target or a node that is not a PercentageTarget the cast gives null, and nothing is
  // written.
  if (auto* p = dynamic_cast<PercentageTarget*>(target_)) p->setPercentage(lerp(from_, to_, t));
}

ProgressTo* ProgressTo::create(float d, float to) {
  auto* a = new ProgressTo();
  a->init(d, 0, to);
  a->autorelease();
  return a;
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Replaces the 0 passed at init with the node's current percentage, so the change goes on from
  // there without a jump.
  if (auto* p = dynamic_cast<PercentageTarget*>(target)) from_ = p->getPercentage();
}

}  // namespace engine
