/*
 * Plays a list of sprite frames on a sprite over the length of a timed action. An Animation holds
 * the frames, delay and loop count; an Animate takes its length from them once, in init(), and
 * update() turns the progress t into a frame index. startWithTarget() must run before update() and
 * stop(), because it records the frame to put back and resets the index last shown.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

// ---- Animation

Animation* Animation::create() { return createAutoreleased<Animation>(std::vector<SpriteFrame*>{}, 0.0f, 1u); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  for (SpriteFrame* f : frames)
    if (f) frames_.emplace_back(f);
  delay_ = delayPerUnit;
  setLoops(loops);
  return true;
}

Animation* Animation::clone() const {
  Animation* a = create();
  a->frames_ = frames_;
  a->delay_ = delay_;
  a->loops_ = loops_;
  a->restore_ = restore_;
  return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
  SpriteFrame* f = SpriteFrame::create(file);
  if (!f) return false;
  frames_.emplace_back(f);
  return true;
}

// ---- Animate

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  // Four frames of 0.1 s with two loops last 4 * 0.1 * 2 = 0.8 s.
  return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

// The clone gets its own frame list and settings, while the SpriteFrame objects stay shared.
Animate* Animate::clone() const { return create(animation_->clone()); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  original_ = sprite ? sprite->getSpriteFrame() : nullptr;
  shown_ = -1;
}

void Animate::stop() {
  if (animation_->getRestoreOriginalFrame() && original_) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
  }
  original_.reset();
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  const size_t n = frames.size();
  size_t index;
  // At t = 1 the modulo below would wrap round to frame 0, so the end is pinned to the last frame.
  if (t >= 1.0f) {
    index = n - 1;
  } else {
    // Elapsed frame units; the small bias keeps a frame boundary that falls on a step from
    // showing the previous frame one step longer than it should.
    const double units = static_cast<double>(t) * static_cast<double>(n) * animation_->getLoops() + 1e-4;
    // With 4 frames, 2 loops and t = 0.6 this is floor(4.8) % 4 = 0, the first frame of the second
    // pass.
    index = static_cast<size_t>(std::floor(units)) % n;
  }
  if (static_cast<int>(index) == shown_) return;
  shown_ = static_cast<int>(index);
  sprite->setSpriteFrame(frames[index].get());
}

}  // namespace engine
