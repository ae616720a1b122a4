/*
 * Plays short frame animations on a node the caller gives. Each named effect hands a frame-name
 * pattern, frame count and frame delay to CommonRunAction, which builds and starts the sprite. Two
 * of them then rescale the sprite it returns.
 */
#include "play/Effect.h"

#include "data/AnimalData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"

using namespace engine;

CEffect* CEffect::getInstance() {
  static CEffect* instance = new CEffect();
  return instance;
}

Sprite* CEffect::CommonRunAction(Node* parent, int z, Vec2 position, const char* format, int count, float delay) {
  Animation* animation = CAnimalData::getInstance()->imageAnimation(format, count, delay);
  Sprite* effect = Sprite::create();
  effect->setPosition(position);
  parent->addChild(effect, z);
  // Playing time is count times delay, so the mirror ripple lasts 24 * 0.035 = 0.84 s. After that
  // the sprite leaves its parent, so a caller must not count on the returned pointer.
  effect->runAction(Sequence::create(Animate::create(animation), RemoveSelf::create()));
  return effect;
}

Sprite* CEffect::AddCyclone(Node* parent, int z, Vec2 position) {
  return CommonRunAction(parent, z, position, "ef_cyclone_%d.png", 20, 0.07f);
}

Sprite* CEffect::AddAbsorb(Node* parent, int z, Vec2 position) {
  Sprite* effect = CommonRunAction(parent, z, position, "ef_absorb_%d.png", 23, 0.07f);
  effect->setScale(2.0f);
  return effect;
}

Sprite* CEffect::AddBomb(Node* parent, int z, Vec2 position) {
  return CommonRunAction(parent, z, position, "ef_bomb_%d.png", 18, 0.035f);
}

Sprite* CEffect::AddMirrorRipple(Node* parent, int z, Vec2 position) {
  Sprite* effect = CommonRunAction(parent, z, position, "ef_mirror_ripple_%d.png", 24, 0.035f);
  effect->setScale(0.8f);
  return effect;
}
