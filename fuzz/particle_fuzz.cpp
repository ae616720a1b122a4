// Particle lists are packaged property lists. Whatever one holds, reading it must neither crash
// nor hang, and the emitter it gives keeps every number inside the range the simulation relies
// on (finite, particle counts and sizes bounded, colours between 0 and 1).
// fuzz-sources: engine/render/ParticleConfig.cpp engine/render/NumberList.cpp engine/data/PlistReader.cpp engine/data/Value.cpp engine/base/Log.cpp engine/base/Types.cpp
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/PlistReader.h"
#include "engine/render/ParticleConfig.h"
#include "fuzz/FuzzLog.h"

namespace {

bool within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

bool isColour(const engine::Color4F& c) {
  return within(c.r, 0, 1) && within(c.g, 0, 1) && within(c.b, 0, 1) && within(c.a, 0, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzLogScope quiet;
  engine::Value dict;
  if (!engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size), dict)) return 0;
  engine::ParticleConfig c;
  if (!engine::parseParticleConfig(dict, c)) return 0;
  constexpr float kBig = 1e6f;
  if (c.maxParticles < 1 || c.maxParticles > engine::ParticleConfig::kMaxParticles) __builtin_trap();
  if (!within(c.duration, -1, kBig) || !within(c.emissionRate, 0, kBig) || !within(c.life, 0, kBig) ||
      !within(c.lifeVariance, 0, kBig) || !within(c.speed, -kBig, kBig) || !within(c.angle, -kBig, kBig))
    __builtin_trap();
  if (!within(c.startSize, 0, 4096) || !within(c.startSizeVariance, 0, 4096) || !within(c.endSize, -1, 4096) ||
      !within(c.endSizeVariance, 0, 4096))
    __builtin_trap();
  if (!within(c.gravity.x, -kBig, kBig) || !within(c.gravity.y, -kBig, kBig) ||
      !within(c.positionVariance.x, -kBig, kBig) || !within(c.positionVariance.y, -kBig, kBig))
    __builtin_trap();
  if (!within(c.startSpin, -kBig, kBig) || !within(c.endSpin, -kBig, kBig)) __builtin_trap();
  if (!isColour(c.startColor) || !isColour(c.startColorVariance) || !isColour(c.endColor) ||
      !isColour(c.endColorVariance))
    __builtin_trap();
  return 0;
}
