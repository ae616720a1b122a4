#pragma once
// One-shot frame animations at a point of a node: the king's cyclone and absorb swirls, the
// bomb explosion and the mirror ripple. Each effect sprite removes itself after its last frame.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

class CEffect {
 public:
  static CEffect* getInstance();

  engine::Sprite* AddCyclone(engine::Node* parent, int z, engine::Vec2 position);  // 20 frames, 1.4 s
  engine::Sprite* AddAbsorb(engine::Node* parent, int z, engine::Vec2 position);   // 23 frames, at scale 2
  engine::Sprite* AddBomb(engine::Node* parent, int z, engine::Vec2 position);     // 18 frames, 0.63 s
  engine::Sprite* AddMirrorRipple(engine::Node* parent, int z, engine::Vec2 position);  // at scale 0.8

  // An empty sprite at `position` on `parent` that plays frames 1 to `count` of `format` once,
  // `delay` seconds each, and then removes itself.
  engine::Sprite* CommonRunAction(engine::Node* parent, int z, engine::Vec2 position, const char* format, int count,
                                  float delay);

 private:
  CEffect() = default;
};
