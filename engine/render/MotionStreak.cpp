/*
 * Keeps a list of aged points along the path of the node's position and draws them as one textured
 * ribbon. Entering the scene schedules updates; each update ages the points, drops the expired
 * ones and may lay a new one at the head. Drawing only reads that list, turning every point into a
 * pair of vertices on either side of the path.
 */
#include "engine/render/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
  Texture2D* tex = TextureCache::getInstance()->addImage(textureFile);
  if (!tex) return nullptr;
  return create(fade, minSegment, stroke, color, tex);
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture) {
  return createInitialised<MotionStreak>(
      [&](MotionStreak* s) { return s->init(fade, minSegment, stroke, color, texture); });
}

bool MotionStreak::init(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture) {
  if (!texture || !Node::init()) return false;
  // Ages are divided by this value when drawing, so it must stay above zero.
  fade_ = std::max(fade, 1e-3f);
  minSegment_ = std::max(minSegment, 0.0f);
  stroke_ = std::max(stroke, 0.0f);
  color_ = color;
  texture_ = texture;
  return true;
}

void MotionStreak::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float dt) {
  for (Point& p : points_) p.age += dt;
  points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age >= fade_; }),
                points_.end());
  // Appending at the back keeps the list oldest first, which the drawing relies on. With a minimum
  // of 5, a head 3 points from the last one lays nothing; once all points have expired, the next
  // is laid at once.
  if (points_.empty() || points_.back().at.distance(position_) >= minSegment_) points_.push_back({position_, 0});
}

void MotionStreak::visit(Renderer& renderer, const VisitState& parent) {
  if (!visible_) return;
  // The ribbon is drawn in the parent's space, whatever the streak's own transform.
  const size_t n = points_.size();
  // One point has no direction, and n - 1 is a divisor below.
  if (n >= 2 && stroke_ > 0) {
    const Bitmap& tex = texture_->getBitmap();
    const uint8_t opacity = static_cast<uint8_t>(opacity_ * parent.opacity / 255);
    std::vector<Vertex> verts;
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
      // The normal of the path around point i.
      const Vec2 a = points_[i == 0 ? 0 : i - 1].at, b = points_[i + 1 < n ? i + 1 : n - 1].at;
      Vec2 d = b - a;
      const float len = d.length();
      d = len > 0 ? d / len : Vec2(1, 0);
      const Vec2 normal(-d.y * stroke_ / 2, d.x * stroke_ / 2);
      const float fadeLeft = 1 - points_[i].age / fade_;
      const Color4B c(color_, static_cast<uint8_t>(std::clamp(fadeLeft, 0.0f, 1.0f) * opacity));
      const float v = 1 - static_cast<float>(i) / static_cast<float>(n - 1);  // 0 at the head
      verts.push_back({parent.toScene.apply(points_[i].at + normal), c, {0, v}});
      verts.push_back({parent.toScene.apply(points_[i].at - normal), c, {1, v}});
    }
    std::vector<int> idx;
    idx.reserve((n - 1) * 6);
    // Two triangles per segment share the edge k + 1 to k + 2: the first segment gives 0, 1, 2 and
    // 1, 3, 2.
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
      const int k = 2 * i;
      idx.insert(idx.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    renderer.drawGeometry(&tex, verts, idx);
  }
  Node::visit(renderer, parent);
}

}  // namespace engine
