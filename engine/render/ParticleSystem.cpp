/*
 * Emits, ages and draws the particles of one emitter. The create functions funnel into init(),
 * which copies the config, seeds the random source and settles on a picture. After that each
 * update() turns elapsed time into new particles through emit(), moves them all and drops the
 * dead, and draw() derives size, colour and spin from each particle's age without changing it.
 * Free particles keep their birth place in world space, which draw() maps back into the node's
 * current space; grouped ones live in node space.
 */
#include "engine/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Plist.h"
#include "engine/render/DrawNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// The picture used when an emitter names none: a soft round dot.
Texture2D* softDot() {
  static RefPtr<Texture2D> dot;
  if (!dot) {
    Bitmap b = makeBitmap(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distance from the centre in radii, measured at pixel centres. Pixel (16, 16) is 0.044
        // away, so a is about 0.956 and the squared falloff gives alpha 232; pixel (0, 0) is at
        // 1.37 and clamps to 0.
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        const float a = std::clamp(1 - d, 0.0f, 1.0f);
        b.row(y)[x] = premultiply(Color4B(255, 255, 255, static_cast<uint8_t>(a * a * 255)));
      }
    dot = Texture2D::createWithBitmap(std::move(b));
  }
  return dot.get();
}

Color4F lerp(const Color4F& a, const Color4F& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// ---- Creation

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  Value dict;
  if (!readPlist(plistFile, dict)) {
    log("ParticleSystem::create() cannot read %s", plistFile.c_str());
    return nullptr;
  }
  return createWithDictionary(dict);
}

ParticleSystem* ParticleSystem::createWithDictionary(const Value& dict) {
  ParticleConfig cfg;
  if (!parseParticleConfig(dict, cfg)) return nullptr;
  return createWithConfig(cfg);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  return createAutoreleased<ParticleSystem>(config);
}

bool ParticleSystem::init(const ParticleConfig& config) {
  if (!Node::init()) return false;
  config_ = config;
  rng_.seed(effectRandom());
  texture_ = nullptr;
  if (!config_.texture.empty()) {
    // draw() maps the frame as an upright rectangle, so a frame stored rotated is passed over and
    // the name is tried as a picture file instead.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(config_.texture); f && !f->isRotated()) {
      texture_ = f->getTexture();
      texRect_ = f->getRect();
    } else if (Texture2D* t = TextureCache::getInstance()->addImage(config_.texture)) {
      texture_ = t;
      texRect_ = Rect(Vec2(0, 0), t->getContentSize());
    }
  }
  if (!texture_) setTexture(softDot());
  particles_.reserve(static_cast<size_t>(std::min(config_.maxParticles, 512)));
  return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
  if (!texture) return;
  texture_ = texture;
  texRect_ = Rect(Vec2(0, 0), texture->getContentSize());
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitDebt_ = 0;
  active_ = true;
}

void ParticleSystem::stopSystem() { active_ = false; }

// ---- Simulation

float ParticleSystem::spread(float base, float variance) {
  // Uniform over base minus variance to base plus variance: 90 and 10 give 80 to 100. Each call
  // advances rng_, so adding or reordering calls in emit() changes what a given seed produces.
  std::uniform_real_distribution<float> d(-1, 1);
  return base + variance * d(rng_);
}

void ParticleSystem::emit() {
  Particle p;
  p.life = std::max(0.0f, spread(config_.life, config_.lifeVariance));
  const float a = spread(config_.angle, config_.angleVariance) * kDegToRad;
  const float v = spread(config_.speed, config_.speedVariance);
  p.velocity = {std::cos(a) * v, std::sin(a) * v};
  p.pos = {spread(0, config_.positionVariance.x), spread(0, config_.positionVariance.y)};
  if (config_.positionType == ParticleConfig::PositionType::FREE) p.origin = convertToWorldSpace(Vec2(0, 0));
  p.size0 = std::max(0.0f, spread(config_.startSize, config_.startSizeVariance));
  p.size1 = config_.endSize < 0 ? p.size0 : std::max(0.0f, spread(config_.endSize, config_.endSizeVariance));
  p.spin0 = spread(config_.startSpin, config_.startSpinVariance);
  p.spin1 = spread(config_.endSpin, config_.endSpinVariance);
  auto vary = [&](const Color4F& c, const Color4F& v) {
    return Color4F(std::clamp(spread(c.r, v.r), 0.0f, 1.0f), std::clamp(spread(c.g, v.g), 0.0f, 1.0f),
                   std::clamp(spread(c.b, v.b), 0.0f, 1.0f), std::clamp(spread(c.a, v.a), 0.0f, 1.0f));
  };
  p.color0 = vary(config_.startColor, config_.startColorVariance);
  p.color1 = vary(config_.endColor, config_.endColorVariance);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (active_) {
    elapsed_ += dt;
    // With no rate set, the system fills up once per lifetime: 100 particles at life 2 give 50 per
    // second.
    const float rate = config_.emissionRate > 0 ? config_.emissionRate
                                                : (config_.life > 0 ? config_.maxParticles / config_.life : 0);
    emitDebt_ += rate * dt;
    // Whole particles are taken from the debt and the fraction is carried over. At 50 per second
    // and a step of 1/60 the debt is 0.83, emitting none, then 1.67, emitting one and keeping
    // 0.67.
    while (emitDebt_ >= 1 && static_cast<int>(particles_.size()) < config_.maxParticles) {
      emit();
      emitDebt_ -= 1;
    }
    // A full system does not save up particles for later.
    if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitDebt_ = std::min(emitDebt_, 1.0f);
    // Tested after emission, so a duration of 0 still emits for one update; a negative duration
    // never ends.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }
  // Newborn particles take this step too, so one with life 0 is removed below before it can be
  // drawn.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += config_.gravity * dt;
    p.pos += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  // Kept last, as removal may release the final reference to this node.
  if (!active_ && particles_.empty() && autoRemove_ && parent_) removeFromParentAndCleanup(true);
}

// ---- Drawing

void ParticleSystem::draw(Renderer& renderer, const VisitState& state) {
  if (particles_.empty() || !texture_) return;
  const bool free = config_.positionType == ParticleConfig::PositionType::FREE;
  const AffineTransform worldToNode = free ? getWorldToNodeTransform() : AffineTransform{};
  const float tw = texRect_.size.width, th = texRect_.size.height;
  // A particle's size is its width; the height follows the picture, so size 10 with a 64 by 32
  // frame gives 10 by 5.
  const float aspect = tw > 0 ? th / tw : 1;
  const float u0 = texRect_.getMinX(), u1 = texRect_.getMaxX(), v0 = texRect_.getMinY(), v1 = texRect_.getMaxY();
  const BlendMode mode = config_.additive ? BlendMode::Additive : BlendMode::Normal;
  for (const Particle& p : particles_) {
    const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1;
    const float size = p.size0 + (p.size1 - p.size0) * t;
    if (size <= 0) continue;
    const Color4F c = lerp(p.color0, p.color1, t);
    Color4B color = c.toColor4B();
    color.r = static_cast<uint8_t>(color.r * state.color.r / 255);
    color.g = static_cast<uint8_t>(color.g * state.color.g / 255);
    color.b = static_cast<uint8_t>(color.b * state.color.b / 255);
    color.a = static_cast<uint8_t>(color.a * state.opacity / 255);
    if (color.a == 0) continue;
    // If an unscaled, unrotated emitter has moved 30 to the right since the birth, the origin maps
    // to x = -30 and the particle stays put in the scene.
    const Vec2 at = free ? worldToNode.apply(p.origin) + p.pos : p.pos;
    const float spin = -(p.spin0 + (p.spin1 - p.spin0) * t) * kDegToRad;  // clockwise on screen
    const float cs = std::cos(spin), sn = std::sin(spin);
    const float hw = size / 2, hh = size * aspect / 2;
    auto corner = [&](float x, float y) { return Vec2(at.x + x * cs - y * sn, at.y + x * sn + y * cs); };
    TexturedQuad q;
    q.corners[0] = corner(-hw, -hh);
    q.corners[1] = corner(hw, -hh);
    q.corners[2] = corner(hw, hh);
    q.corners[3] = corner(-hw, hh);
    // Rows in the picture run downwards while node y runs up, so the bottom corners take v1.
    q.texels[0] = {u0, v1};
    q.texels[1] = {u1, v1};
    q.texels[2] = {u1, v0};
    q.texels[3] = {u0, v0};
    renderer.drawQuads(texture_->getBitmap(), state.toScene, &q, 1, color, mode);
  }
}

void ParticleSystem::dumpFields(nlohmann::ordered_json& out) const {
  out["particles"] = particles_.size();
  out["active"] = active_;
}

}  // namespace engine
