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
#include "engine/render/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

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
