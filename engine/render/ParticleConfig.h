#pragma once
// What a particle emitter does, as read from its property list (keys: docs/formats/particles.md),
// checked at that edge: every number within its range.
#include <string>

#include "engine/base/Types.h"
#include "engine/data/Value.h"
#include "engine/render/Color4F.h"

namespace engine {

struct ParticleConfig {
  // Free: once out, a particle stays where it is in the scene when the emitter moves (trails).
  // Grouped: particles move with the emitter.
  enum class PositionType { FREE, GROUPED };

  int maxParticles = 100;  // 1 to kMaxParticles
  float duration = -1;     // seconds of emission; -1 for ever
  float emissionRate = 0;  // per second; 0 means maxParticles / life
  float life = 1, lifeVariance = 0;
  float angle = 90, angleVariance = 0;  // degrees, 0 along +x, counter-clockwise
  float speed = 0, speedVariance = 0;   // points per second
  Vec2 gravity;                         // points per second squared
  Vec2 positionVariance;                // emission spot spread, points either side
  float startSize = 10, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // -1: keep the start size
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees, clockwise
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  std::string texture;  // a sprite-frame name or a picture file; "" gives a soft dot
  bool additive = false;
  PositionType positionType = PositionType::FREE;

  static constexpr int kMaxParticles = 5000;
};

// Reads an emitter dictionary; false (and a log line) when it is not a dictionary. Missing keys
// keep their defaults; numbers out of range are clamped.
bool parseParticleConfig(const Value& dict, ParticleConfig& out);

}  // namespace engine
