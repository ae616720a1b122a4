/*
 * Turns an emitter dictionary into a ParticleConfig. parseParticleConfig() first resets the target
 * to its defaults, then passes the numeric entries to small readers for one number, a pair or four
 * colour channels. The readers take string values, parse them with parseNumberList() and clamp the
 * result. Their return values are ignored, so a bad entry leaves its field at the default and the
 * rest are still read.
 */
#include "engine/render/ParticleConfig.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/NumberList.h"

namespace engine {
namespace {

// Writes `out` only when the entry is a string holding exactly one number; otherwise the caller's
// default stays. With the range 0 to 4096, "5000" gives 4096 and "{1,2}" changes nothing.
bool number(const Value& d, const char* key, float& out, float lo, float hi) {
  const Value* v = d.find(key);
  std::vector<double> n;
  if (!v || !v->isString() || !parseNumberList(v->asString(), n) || n.size() != 1) return false;
  out = std::clamp(static_cast<float>(n[0]), lo, hi);
  return true;
}

bool point(const Value& d, const char* key, Vec2& out, float limit) {
  const Value* v = d.find(key);
  std::vector<double> n;
  if (!v || !v->isString() || !parseNumberList(v->asString(), n) || n.size() != 2) return false;
  out = {std::clamp(static_cast<float>(n[0]), -limit, limit), std::clamp(static_cast<float>(n[1]), -limit, limit)};
  return true;
}

bool color(const Value& d, const char* key, Color4F& out) {
  const Value* v = d.find(key);
  std::vector<double> n;
  if (!v || !v->isString() || !parseNumberList(v->asString(), n) || n.size() != 4) return false;
  auto c = [](double x) { return std::clamp(static_cast<float>(x), 0.0f, 1.0f); };
  out = {c(n[0]), c(n[1]), c(n[2]), c(n[3])};
  return true;
}

}  // namespace

bool parseParticleConfig(const Value& d, ParticleConfig& out) {
  out = ParticleConfig{};
  if (!d.isDict()) {
    log("parseParticleConfig() the emitter is not a dictionary");
    return false;
  }
  constexpr float kBig = 1e6f;
  // The shared reader works on floats, so the count goes through one and is cut back to an int
  // after clamping: "2.9" gives 2, "0" gives 1.
  float maxParticles = static_cast<float>(out.maxParticles);
  number(d, "maxParticles", maxParticles, 1, ParticleConfig::kMaxParticles);
  out.maxParticles = static_cast<int>(maxParticles);
  number(d, "duration", out.duration, -1, kBig);
  number(d, "emissionRate", out.emissionRate, 0, kBig);
  number(d, "life", out.life, 0, kBig);
  number(d, "lifeVariance", out.lifeVariance, 0, kBig);
  number(d, "angle", out.angle, -kBig, kBig);
  number(d, "angleVariance", out.angleVariance, 0, kBig);
  number(d, "speed", out.speed, -kBig, kBig);
  number(d, "speedVariance", out.speedVariance, 0, kBig);
  point(d, "gravity", out.gravity, kBig);
  point(d, "positionVariance", out.positionVariance, kBig);
  number(d, "startSize", out.startSize, 0, 4096);
  number(d, "startSizeVariance", out.startSizeVariance, 0, 4096);
  // The lower bound is -1, not 0, since emit() takes a negative end size as keeping the start
  // size.
  number(d, "endSize", out.endSize, -1, 4096);
  number(d, "endSizeVariance", out.endSizeVariance, 0, 4096);
  number(d, "startSpin", out.startSpin, -kBig, kBig);
  number(d, "startSpinVariance", out.startSpinVariance, 0, kBig);
  number(d, "endSpin", out.endSpin, -kBig, kBig);
  number(d, "endSpinVariance", out.endSpinVariance, 0, kBig);
  color(d, "startColor", out.startColor);
  color(d, "startColorVariance", out.startColorVariance);
  color(d, "endColor", out.endColor);
  color(d, "endColorVariance", out.endColorVariance);
  out.texture = d["texture"].asString();
  out.additive = d["additive"].asString() == "1" || d["additive"].asString() == "true";
  out.positionType = d["positionType"].asString() == "grouped" ? ParticleConfig::PositionType::GROUPED
                                                              : ParticleConfig::PositionType::FREE;
  return true;
}

}  // namespace engine
