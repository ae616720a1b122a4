// Frame animations: each frame shown for its delay, loops, and the original frame restored.
#include "RenderFixture.h"
#include "engine/actions/Action.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

// Plays frame animations on one sprite and reads back which frame it shows after a given number of
// steps. The fixture cuts a 40 x 10 texture into four named 10 x 10 frames, then leaves the sprite
// on a separate 5 x 5 frame, so a test can tell the animation's frames from the one shown before
// it. The tests run an action, move time on with frames() at 60 steps a second, and compare the
// name from shown() or the frame pointer itself.
class AnimationTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Texture2D* tex = Texture2D::createWithBitmap(makeBitmap(40, 10));
    for (int i = 0; i < 4; ++i) {
      SpriteFrame* f = SpriteFrame::createWithTexture(tex, Rect(i * 10.0f, 0, 10, 10));
      f->setName("f" + std::to_string(i));
      frames_.push_back(f);
    }
    sprite = Sprite::createWithSpriteFrame(frames_[0]);
    // A second sprite is made only to get a frame that bears none of the names f0 to f3.
    rest = Sprite::createWithTexture(tex, Rect(0, 0, 5, 5))->getSpriteFrame();
    sprite->setSpriteFrame(rest);
    scene->addChild(sprite);
  }
  // n may be at most 4, the number of frames cut in SetUp.
  std::vector<SpriteFrame*> framesList(int n) { return {frames_.begin(), frames_.begin() + n}; }
  std::string shown() { return sprite->getSpriteFrame()->getName(); }

  std::vector<RefPtr<SpriteFrame>> keep_;
  std::vector<SpriteFrame*> frames_;
  Sprite* sprite = nullptr;
  SpriteFrame* rest = nullptr;
};

TEST_F(AnimationTest, EachFrameShowsForItsDelayThenTheActionEnds) {
  // 0.1 s per frame = 6 frames at 60 per second.
  Animation* a = Animation::createWithSpriteFrames(framesList(3), 0.1f);
  sprite->runAction(Animate::create(a));
  std::vector<std::string> seen;
  for (int i = 0; i < 18; ++i) {
    frames(1);
    seen.push_back(shown());
  }
  // seen[i] is read after step i + 1, so seen[4] is 5/60 s, still short of the first change.
  EXPECT_EQ(seen[0], "f0");
  EXPECT_EQ(seen[4], "f0");
  EXPECT_EQ(seen[5], "f1");  // frame 6 is 0.1 s in
  EXPECT_EQ(seen[11], "f2");
  EXPECT_EQ(seen[17], "f2");
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, LoopsRepeatTheFramesAndRestoreBringsBackTheOldFrame) {
  Animation* a = Animation::createWithSpriteFrames(framesList(2), 0.1f, 2);
  a->setRestoreOriginalFrame(true);
  Animate* anim = Animate::create(a);
  // 2 frames x 0.1 s x 2 loops, which the 24 steps below cover exactly.
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.4f);
  sprite->runAction(anim);
  std::vector<std::string> seen;
  for (int i = 0; i < 24; ++i) {
    frames(1);
    seen.push_back(shown());
  }
  // The samples lie inside a frame's time, not on a change: seen[3] is 0.067 s and seen[8] is 0.15
  // s.
  EXPECT_EQ(seen[3], "f0");
  EXPECT_EQ(seen[8], "f1");
  EXPECT_EQ(seen[14], "f0");  // second loop
  EXPECT_EQ(seen[20], "f1");
  EXPECT_EQ(sprite->getSpriteFrame(), rest);
}

TEST_F(AnimationTest, ForeverKeepsCyclingAndStoppingKeepsTheLastFrameShown) {
  Animation* a = Animation::createWithSpriteFrames(framesList(4), 0.05f);
  Action* forever = sprite->runAction(RepeatForever::create(Animate::create(a)));
  frames(60);  // one second = five rounds of 0.2 s
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  frames(3);  // 0.05 s into a round
  EXPECT_EQ(shown(), "f1");
  sprite->stopAction(forever);
  EXPECT_EQ(shown(), "f1");
}

TEST_F(AnimationTest, EmptyAnimationLeavesTheSpriteAlone) {
  sprite->runAction(Animate::create(Animation::create()));
  frames(2);
  EXPECT_EQ(sprite->getSpriteFrame(), rest);
}

}  // namespace
