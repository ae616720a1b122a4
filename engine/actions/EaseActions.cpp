/*
 * Maps a normalised time onto a curve and drives an inner action with the result. ActionEase takes
 * its duration from the inner action at init and keeps the clock itself. Start and stop are passed
 * on, but the inner action gets update calls and no step, so its own elapsed time stays at 0.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each moved along t and raised so that they meet at 1. For t =
// 0.5 the second applies: t becomes about -0.045 and the result is about 0.766.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float easeValue(EaseKind kind, float t, float param) {
  // Pins both ends, which some curves miss: ExponentialIn would give about 0.999 at t = 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // A param of 0 or less, such as the default -1, selects a period of 0.3 and a rate of 2.
  const float period = param > 0 ? param : 0.3f;
  const float rate = param > 0 ? param : 2.0f;
  switch (kind) {
    case EaseKind::SineIn: return 1 - std::cos(t * kPi / 2);
    case EaseKind::SineOut: return std::sin(t * kPi / 2);
    case EaseKind::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case EaseKind::QuadIn: return t * t;
    case EaseKind::QuadOut: return -t * (t - 2);
    case EaseKind::QuadInOut: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u;
      u -= 1;
      return -0.5f * (u * (u - 2) - 1);
    }
    case EaseKind::ExponentialIn: return std::pow(2.0f, 10 * (t - 1)) - 0.001f;
    case EaseKind::ExponentialOut: return 1 - std::pow(2.0f, -10 * t);
    case EaseKind::ElasticIn: {
      float s = period / 4;
      float u = t - 1;
      return -std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
    }
    case EaseKind::ElasticOut: {
      float s = period / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
    }
    case EaseKind::ElasticInOut: {
      float s = period / 4;
      float u = t * 2 - 1;
      if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
      return std::pow(2.0f, -10 * u) * std::sin((u - s) * kPi * 2 / period) * 0.5f + 1;
    }
    // Runs past the end and comes back: t = 0.5 gives about 1.088, so the inner update can see a
    // value above 1.
    case EaseKind::BackOut: {
      const float overshoot = 1.70158f;
      float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case EaseKind::BounceOut: return bounceOut(t);
    case EaseKind::RateIn: return std::pow(t, rate);
    case EaseKind::RateOut: return std::pow(t, 1 / rate);
    case EaseKind::RateInOut: {
      float u = t * 2;
      if (u < 1) return 0.5f * std::pow(u, rate);
      return 1 - 0.5f * std::pow(2 - u, rate);
    }
  }
  return t;
}

ActionEase* ActionEase::create(EaseKind kind, ActionInterval* inner, float param) {
  return createAutoreleased<ActionEase>(kind, inner, param);
}

bool ActionEase::init(EaseKind kind, ActionInterval* inner, float param) {
  if (!inner) return false;
  kind_ = kind;
  inner_ = inner;
  inner_->retain();
  param_ = param;
  return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

ActionEase* ActionEase::clone() const { return create(kind_, inner_->clone(), param_); }

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(easeValue(kind_, t, param_)); }

}  // namespace engine
