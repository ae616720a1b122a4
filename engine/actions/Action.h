#pragma once
// Actions change a node over time: the node runs them, the action manager steps them once per
// frame, and a finished action is stopped and dropped.
//
// Every finite action has a duration and an update(t) with t from 0 to 1. Instant actions have
// duration 0 and run on the first step after they start. Time is counted in doubles and an
// action that is due within a microsecond counts as done, so a 0.3 s move at 1/60 s steps ends
// exactly on the 18th frame.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual Action* clone() const = 0;
  virtual void startWithTarget(Node* target);
  virtual void stop();
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Sets the state for the normalised time t (0 to 1).
  virtual void update(float t) {}
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float d);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return elapsed_; }
  ActionInterval* clone() const override = 0;

 protected:
  double elapsed_ = 0;
  bool firstStep_ = true;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  ActionInstant* clone() const override = 0;

 protected:
  bool done_ = false;
};

// Runs an inner action for ever, restarting it each time it ends.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* inner);
  bool init(ActionInterval* inner);
  ~RepeatForever() override;
  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  ActionInterval* inner_ = nullptr;
};

// Plays an interval action at a different speed.
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* inner, float speed);
  bool init(ActionInterval* inner, float speed);
  ~Speed() override;
  Speed* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  void setSpeed(float s) { speed_ = s; }
  float getSpeed() const { return speed_; }

 private:
  ActionInterval* inner_ = nullptr;
  float speed_ = 1;
};

}  // namespace engine
