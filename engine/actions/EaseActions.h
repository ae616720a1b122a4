#pragma once
// Easings: an eased action runs its inner action with the time reshaped by a curve.
#include "engine/actions/Action.h"

namespace engine {

enum class EaseKind {
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  ExponentialIn,
  ExponentialOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackOut,
  BounceOut,
  RateIn,
  RateOut,
  RateInOut,
};

// The curve itself, for tests and for code that eases by hand.
float easeValue(EaseKind kind, float t, float param);

class ActionEase : public ActionInterval {
 public:
  // `param` is the period of the elastic curves (default 0.3) or the rate of the Rate curves.
  static ActionEase* create(EaseKind kind, ActionInterval* inner, float param = -1);
  bool init(EaseKind kind, ActionInterval* inner, float param);
  ~ActionEase() override;
  ActionEase* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInner() const { return inner_; }

 private:
  EaseKind kind_ = EaseKind::SineIn;
  ActionInterval* inner_ = nullptr;
  float param_ = 0;
};

// The names game code reads best.
inline ActionEase* EaseSineIn(ActionInterval* a) { return ActionEase::create(EaseKind::SineIn, a); }
inline ActionEase* EaseSineOut(ActionInterval* a) { return ActionEase::create(EaseKind::SineOut, a); }
inline ActionEase* EaseSineInOut(ActionInterval* a) { return ActionEase::create(EaseKind::SineInOut, a); }
inline ActionEase* EaseQuadInOut(ActionInterval* a) { return ActionEase::create(EaseKind::QuadInOut, a); }
inline ActionEase* EaseExponentialIn(ActionInterval* a) { return ActionEase::create(EaseKind::ExponentialIn, a); }
inline ActionEase* EaseElasticInOut(ActionInterval* a, float period = 0.3f) {
  return ActionEase::create(EaseKind::ElasticInOut, a, period);
}
inline ActionEase* EaseElasticOut(ActionInterval* a, float period = 0.3f) {
  return ActionEase::create(EaseKind::ElasticOut, a, period);
}
inline ActionEase* EaseBackOut(ActionInterval* a) { return ActionEase::create(EaseKind::BackOut, a); }

}  // namespace engine
