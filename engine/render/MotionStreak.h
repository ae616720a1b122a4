#pragma once
// A ribbon that trails behind a moving node: move the streak (by actions or by hand) and it
// leaves a textured strip along its path that fades out over `fade` seconds.
//
// The trail lies in the parent's space: the streak's own position is the head of the ribbon.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

class MotionStreak : public Node {
 public:
  // `minSegment`: points the head must move before a new point is laid; `stroke`: the width.
  // Null when the picture cannot be loaded.
  static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color, const std::string& textureFile);
  static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);
  bool init(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

  // Forgets the trail.
  void reset() { points_.clear(); }
  size_t getPointCount() const { return points_.size(); }

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const VisitState& parent) override;

 private:
  struct Point {
    Vec2 at;  // parent space
    float age = 0;
  };
  float fade_ = 1;
  float minSegment_ = 1;
  float stroke_ = 1;
  RefPtr<Texture2D> texture_;
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
