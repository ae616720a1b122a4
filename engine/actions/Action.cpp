/*
 * Keeps the time for actions and wraps one interval action in another. ActionInterval turns the
 * seconds given to step into a share of the duration and hands it to update, while a step of
 * ActionInstant calls update(1). RepeatForever and Speed own a retained inner action and pass
 * start, stop and step on to it. startWithTarget has to come before step, since it resets the
 * clock and sets the node.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
  duration_ = std::max(0.0f, d);
  elapsed_ = 0;
  firstStep_ = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstStep_ = true;
}

// A 2 s action with 0.5 s elapsed calls update(0.25). A zero duration leaves t at 1, so the first
// step already sets the end state.
void ActionInterval::step(float dt) {
  firstStep_ = false;
  elapsed_ += dt;
  float t = 1.0f;
  if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) t = static_cast<float>(elapsed_ / duration_);
  update(std::clamp(t, 0.0f, 1.0f));
}

// firstStep_ keeps a zero-length action from counting as done before it has had a step.
bool ActionInterval::isDone() const { return !firstStep_ && elapsed_ + kTimeEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1.0f);
}

RepeatForever* RepeatForever::create(ActionInterval* inner) { return createAutoreleased<RepeatForever>(inner); }

bool RepeatForever::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = inner;
  inner_->retain();
  return true;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// With a 1 s inner action at 1.1 s, the restart resets its clock, so the 0.1 s left over is read
// first and then stepped into the new round.
void RepeatForever::step(float dt) {
  firstStep_ = false;
  inner_->step(dt);
  if (inner_->isDone()) {
    // Carry the time past the end into the next round; a round of zero length runs once a frame.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    if (over > kTimeEpsilon && inner_->getDuration() > 0) inner_->step(static_cast<float>(over));
  }
}

Speed* Speed::create(ActionInterval* inner, float speed) { return createAutoreleased<Speed>(inner, speed); }

bool Speed::init(ActionInterval* inner, float speed) {
  if (!inner) return false;
  inner_ = inner;
  inner_->retain();
  speed_ = speed;
  return true;
}

Speed::~Speed() {
  if (inner_) inner_->release();
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

// At speed 2 a 0.1 s frame moves the inner clock by 0.2 s, and isDone reads that same clock.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
