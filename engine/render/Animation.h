#pragma once
// Frame animations: an Animation lists sprite frames shown for a fixed delay each; Animate plays
// it on a sprite as a timed action.
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                           unsigned loops = 1);
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
  Animation* clone() const;

  void addSpriteFrame(SpriteFrame* frame);
  // Adds the whole picture of a file; false when it cannot be loaded.
  bool addSpriteFrameWithFile(const std::string& file);
  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

  // Seconds each frame is shown.
  void setDelayPerUnit(float seconds) { delay_ = seconds; }
  float getDelayPerUnit() const { return delay_; }
  // Times the frames play in one Animate (at least once).
  void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
  unsigned getLoops() const { return loops_; }
  // When set, the sprite shows the frame it had before once the animation stops.
  void setRestoreOriginalFrame(bool on) { restore_ = on; }
  bool getRestoreOriginalFrame() const { return restore_; }
  // Seconds of one pass over the frames.
  float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

// Plays an animation on a sprite: frame i from i * delay on; lasts frames * delay * loops.
class Animate : public ActionInterval {
 public:
  // Null without an animation.
  static Animate* create(Animation* animation);
  bool init(Animation* animation);
  Animate* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  RefPtr<Animation> animation_;
  RefPtr<SpriteFrame> original_;
  int shown_ = -1;
};

}  // namespace engine
