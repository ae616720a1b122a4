#pragma once
// Particle systems: an emitter that sends out textured particles which move, grow or shrink,
// turn and change colour over their life. The emitter keys are ours, documented in
// docs/formats/particles.md; a file is read once into a ParticleConfig, checked at that edge.
//
// Particles are simulated in update() (at the director's fixed step headless, so runs repeat)
// with a random source of their own seeded from the engine's.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/data/Value.h"
#include "engine/render/Color4F.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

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

class ParticleSystem : public Node {
 public:
  // Null when the file cannot be read as an emitter.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithDictionary(const Value& dict);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  bool init(const ParticleConfig& config);

  const ParticleConfig& getConfig() const { return config_; }
  void setDuration(float seconds) { config_.duration = seconds; }
  void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
  void setPositionType(ParticleConfig::PositionType t) { config_.positionType = t; }
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  void setBlendAdditive(bool additive) { config_.additive = additive; }

  // Starts emitting again from the beginning; drops the particles out.
  void resetSystem();
  // Stops emitting; the particles out live on.
  void stopSystem();
  bool isActive() const { return active_; }
  // Removes the system from its parent once it stopped and its last particle died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  size_t getParticleCount() const { return particles_.size(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const VisitState& state) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 private:
  struct Particle {
    Vec2 pos;        // node space (grouped), or offset from `origin` (free)
    Vec2 origin;     // scene position of the emitter at birth (free)
    Vec2 velocity;
    float life = 0, age = 0;
    float size0 = 0, size1 = 0;
    float spin0 = 0, spin1 = 0;
    Color4F color0, color1;
  };
  float spread(float base, float variance);
  void emit();

  ParticleConfig config_;
  RefPtr<Texture2D> texture_;
  Rect texRect_;  // the frame within the texture
  std::vector<Particle> particles_;
  std::mt19937 rng_;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
};

}  // namespace engine
