/*
 * Declares timed actions that are built by a static create(), tied to a node by startWithTarget()
 * and advanced by update(). The move, scale, skew and bezier pairs each share one update(): the
 * derived class keeps its own form of the target values and overrides startWithTarget(), while
 * rotation has two independent classes. Every inline clone() calls its own class's create() with
 * the stored settings, so a copy carries neither progress nor a captured start value. The
 * composites hold their inner actions by raw pointer and override stop() too, because ending one
 * early concerns whatever is running inside it.
 */
#pragma once
// Actions that take time: composites (sequence, spawn, repeat, delay) and the ones that change
// a node property from a start value to an end value.
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs its actions one after another. Instant actions between timed ones run in the frame the
// previous one ends, several in the same frame when they follow each other.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::vector<FiniteTimeAction*> actions);
  // Takes a mixed list such as create(move, delay, fade) and converts each pointer to
  // FiniteTimeAction*, so an argument of another type fails to compile. A literal nullptr is
  // refused as well, since A cannot be deduced from it: the list takes no terminator. With no
  // arguments an empty vector goes to the overload above.
  template <class... A>
  static Sequence* create(A*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }
  bool init(std::vector<FiniteTimeAction*> actions);
  ~Sequence() override;
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  // Raw pointers: the vector itself neither retains nor deletes the actions, so copying or
  // clearing it has no effect on their lifetime.
  std::vector<FiniteTimeAction*> actions_;
  std::vector<double> ends_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::vector<FiniteTimeAction*> actions);
  // Chosen for pointer arguments only; a ready-made vector goes to the plain overload, so the call
  // in the body cannot recurse into this template.
  template <class... A>
  static Spawn* create(A*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }
  bool init(std::vector<FiniteTimeAction*> actions);
  ~Spawn() override;
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> finished_;
};

// Runs an action n times.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* inner, unsigned times);
  bool init(FiniteTimeAction* inner, unsigned times);
  ~Repeat() override;
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 1;
  unsigned finished_ = 0;
  bool innerRunning_ = false;
};

// Only takes up time: it adds no field and no startWithTarget() or update() of its own.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float d);
  bool init(float d) { return initWithDuration(d); }
  DelayTime* clone() const override { return create(duration_); }
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float d, Vec2 delta);
  bool init(float d, Vec2 delta);
  MoveBy* clone() const override { return create(duration_, delta_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_, start_;
};

// Runs on MoveBy's update(); only the preparation at the start differs. clone() has to be
// overridden because the inherited one would build a MoveBy from delta_. It passes end_, so the
// copy heads for the same point wherever its own node stands.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float d, Vec2 end);
  bool init(float d, Vec2 end);
  MoveTo* clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  // One value for both axes: create(2, 0.5f) becomes create(2, 0.5f, 0.5f).
  static ScaleTo* create(float d, float s) { return create(d, s, s); }
  static ScaleTo* create(float d, float sx, float sy);
  bool init(float d, float sx, float sy);
  ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

// Runs on ScaleTo's update(), with the factors in fields of their own because clone() must pass on
// the factors and not an end value. For a node at scale 2 and a factor of 3, the copy has to be
// given 3, not 6.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float d, float s) { return create(d, s, s); }
  static ScaleBy* create(float d, float sx, float sy);
  ScaleBy* clone() const override { return create(duration_, factorX_, factorY_); }
  bool init(float d, float sx, float sy);
  void startWithTarget(Node* target) override;

 private:
  float factorX_ = 1, factorY_ = 1;
};

// Rotation in degrees, clockwise. The "Y" forms turn the node around its vertical axis, which
// looks like a card flip (the node narrows to nothing at 90 degrees and shows mirrored beyond).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float d, float deltaDegrees);
  static RotateBy* createY(float d, float deltaDegrees);
  bool init(float d, float delta, bool aroundY);
  // create() takes no axis, so a copy made from the duration and delta_ alone would turn a
  // createY() action into a plain rotation; aroundY_ has to be carried over as well.
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0, start_ = 0;
  bool aroundY_ = false;
};

// Turns the shorter way round to the end angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float d, float degrees);
  static RotateTo* createY(float d, float degrees);
  bool init(float d, float end, bool aroundY);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // end_ is the setting, while delta_ belongs to one run, because the shorter way depends on where
  // the node starts: from 350 to 10 degrees it is +20, not -340.
  float end_ = 0, start_ = 0, delta_ = 0;
  bool aroundY_ = false;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float d, uint8_t opacity);
  bool init(float d, uint8_t opacity);
  FadeTo* clone() const override { return create(duration_, end_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t end_ = 255, start_ = 255;
};

// The end opacity is not a parameter here, so clone() needs only the duration. Without this
// override a copy would come out as a plain FadeTo.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float d);
  FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float d);
  FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
  bool init(float d, Color3B to);
  // create() takes three channels where init() takes one Color3B, so the stored colour is unpacked
  // again.
  TintTo* clone() const override { return create(duration_, end_.r, end_.g, end_.b); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B end_, start_;
};

class SkewTo : public ActionInterval {
 public:
  static SkewTo* create(float d, float skewX, float skewY);
  bool init(float d, float sx, float sy);
  SkewTo* clone() const override { return create(duration_, endX_, endY_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_ = 0, endY_ = 0, startX_ = 0, startY_ = 0;
};

// dx_ and dy_ hold the change itself, apart from the inherited end values, which depend on the
// node's skew at the start. clone() passes the change, so the copy is relative to its own node.
class SkewBy : public SkewTo {
 public:
  static SkewBy* create(float d, float dx, float dy);
  bool init(float d, float dx, float dy);
  SkewBy* clone() const override { return create(duration_, dx_, dy_); }
  void startWithTarget(Node* target) override;

 private:
  float dx_ = 0, dy_ = 0;
};

// Nothing in the struct says whether its points are relative or absolute; the action that receives
// it decides. For a node at (100, 0), an end of (150, 0) given to BezierTo matches (50, 0) given
// to BezierBy.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// A cubic curve from the start position; the "By" form's points are relative to the start.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float d, const BezierConfig& c);
  bool init(float d, const BezierConfig& c);
  BezierBy* clone() const override { return create(duration_, config_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;
  Vec2 start_;
};

// absolute_ keeps the points as they were given, next to the inherited config_. clone() must pass
// absolute_, since the relative form depends on where one particular run started.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float d, const BezierConfig& c);
  BezierTo* clone() const override { return create(duration_, absolute_); }
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float d, Vec2 delta, float height, int jumps);
  bool init(float d, Vec2 delta, float height, int jumps);
  JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_, start_;
  float height_ = 0;
  int jumps_ = 1;
};

// Toggles visibility `times` times over the duration; restores the visibility it found.
class Blink : public ActionInterval {
 public:
  static Blink* create(float d, int times);
  bool init(float d, int times);
  Blink* clone() const override { return create(duration_, times_); }
  void startWithTarget(Node* target) override;
  // Overridden because an action ended early can catch the node in a hidden phase.
  void stop() override;
  void update(float t) override;

 private:
  int times_ = 1;
  bool originalVisible_ = true;
};

// Something with a percentage (progress timers).
class PercentageTarget {
 public:
  // The interface is not a Node, so code holding a Node* needs a dynamic_cast to reach it, which
  // yields null for a node without a percentage.
  virtual ~PercentageTarget() = default;
  virtual float getPercentage() const = 0;
  virtual void setPercentage(float p) = 0;
};

// Both ends are known from creation, so there is no startWithTarget() here. ProgressTo is given
// only the end and overrides it; its clone() likewise leaves from_ out.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float d, float from, float to);
  bool init(float d, float from, float to);
  ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
  void update(float t) override;

 protected:
  float from_ = 0, to_ = 100;
};

class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float d, float to);
  ProgressTo* clone() const override { return create(duration_, to_); }
  void startWithTarget(Node* target) override;
};

}  // namespace engine
