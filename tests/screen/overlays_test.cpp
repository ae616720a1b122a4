// The busy box (blocks the scene while up, one at a time, let go with its scene), the
// self-removing tips and the grey mask (dims, never blocks).
#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "ui/Loading.h"
#include "ui/MaskLayer.h"

using namespace engine;

namespace {

// Puts a screen with one button at the centre below a loading layer and uses the owner's click
// count to tell whether a tap got through. The busy box shows its state twice, in its own nodes
// and in the shared state machine flag, and the tests check that both are let go when the box
// ends, its scene is replaced or its layer is destroyed. Tips and the mask go over the same button
// to show that they leave touches alone.
class OverlayTest : public screen_testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The scene's screen with one button at the centre, under the overlays.
    addScreen(1)->AddButton("com_green_middle_bt.png", "com_green_middle_bt.png", {0.5f, 0.5f}, "", 0, 7, 0);
    loading = Loading::create();
    scene->addChild(loading, 4);
  }
  bool busy() const { return CStateMachine::Instance()->GetBeingLoadingSt(); }

  Loading* loading = nullptr;
  const Vec2 centre{270, 480};
};

TEST_F(OverlayTest, WhileTheBusyBoxIsUpNoTouchReachesTheScene) {
  // This first tap proves the button can be reached, so an unchanged count later is the box's
  // doing.
  tap(centre);
  ASSERT_EQ(owner->tags.size(), 1u);
  loading->AddBeingloaded("Connecting", centre, 30);
  EXPECT_TRUE(busy());
  tap(centre);
  tap({10, 10});
  EXPECT_EQ(owner->tags.size(), 1u);
  loading->BeingLoadedFinished();
  EXPECT_FALSE(busy());
  tap(centre);
  EXPECT_EQ(owner->tags.size(), 2u);
}

TEST_F(OverlayTest, ASecondRequestKeepsTheFirstBoxAndOneEndRemovesIt) {
  // Counted first, so the check holds whatever children the layer has of its own.
  const size_t before = loading->getChildrenCount();
  loading->AddBeingloaded("Connecting", centre, 30);
  loading->AddBeingloaded("Loading data", centre, 30);
  ASSERT_NE(loading->getSpriteBeingLoadedTTF(), nullptr);
  EXPECT_EQ(loading->getSpriteBeingLoadedTTF()->getString(), "Connecting");
  EXPECT_EQ(loading->getChildrenCount(), before + 3);  // frame, text, spinner
  // Spinner and text side by side, centred on the point, on a frame around both.
  const Rect text = loading->getSpriteBeingLoadedTTF()->getBoundingBoxInScene();
  const Rect spin = loading->getSpriteRotate()->getBoundingBoxInScene();
  EXPECT_NEAR(spin.getMaxX(), text.getMinX(), 0.5f);
  EXPECT_NEAR((spin.getMinX() + text.getMaxX()) / 2, centre.x, 0.5f);
  // The frame is 20 wider than spinner and text together.
  EXPECT_NEAR(loading->getSpriteBeingLoaded()->getContentSize().width, spin.size.width + text.size.width + 20, 0.5f);
  frames(10);
  EXPECT_NE(loading->getSpriteRotate()->getRotation(), 0.0f);  // it turns

  loading->BeingLoadedFinished();
  EXPECT_EQ(loading->getChildrenCount(), before);
  EXPECT_EQ(loading->getSpriteBeingLoaded(), nullptr);
}

TEST_F(OverlayTest, EndingWithNoBoxUpOnlyClearsTheFlagAndTheSwallowing) {
  // The flag is raised by hand, with no box behind it, so ending must not rely on there being
  // nodes to remove.
  CStateMachine::Instance()->SetBeingLoadingSt(true);
  loading->BeingLoadedFinished();
  EXPECT_FALSE(busy());
  tap(centre);
  EXPECT_EQ(owner->tags.size(), 1u);
}

TEST_F(OverlayTest, AReplacedSceneLetsGoOfItsBusyFlag) {
  loading->AddBeingloaded("Connecting", centre, 30);
  ASSERT_TRUE(busy());
  Scene* next = Scene::create();
  // The new layer is created while the old one's flag is still up. The old scene has to clear it
  // on the way out, and the new layer must then be able to show its own box.
  Loading* nextLoading = Loading::create();
  next->addChild(nextLoading, 4);
  director()->replaceScene(next);
  frames(2);
  EXPECT_FALSE(busy());
  nextLoading->AddBeingloaded("Loading data", centre, 30);
  ASSERT_NE(nextLoading->getSpriteBeingLoadedTTF(), nullptr);
  EXPECT_EQ(nextLoading->getSpriteBeingLoadedTTF()->getString(), "Loading data");
  EXPECT_TRUE(busy());
}

TEST_F(OverlayTest, ABoxDestroyedBeforeItWasShownStillLetsGo) {
  // This layer never joins a scene, so leaving the stage cannot clear the flag; only its
  // destruction can. The pointer here and the autorelease pool both hold it, which is why the
  // reset needs a frame after it.
  engine::RefPtr<Loading> offStage(Loading::create());
  offStage->AddBeingloaded("Connecting", centre, 30);
  ASSERT_TRUE(busy());
  offStage.reset();
  frames(1);  // the autorelease pool lets go of it
  EXPECT_FALSE(busy());
}

TEST_F(OverlayTest, ATipRemovesItselfAfterItsTimeAndIsNeverStacked) {
  loading->AddTemporaryTip("com_loading_bg.png", "Not enough gold", centre, 30, 255, 4, 1, 1.0f);
  ASSERT_NE(loading->getSpriteTempTipTTF(), nullptr);
  loading->AddTemporaryTip("com_loading_bg.png", "Full of stamina", centre, 30, 255, 4, 1, 1.0f);
  // The second tip is dropped, not queued: the first keeps its text, and a new one is accepted
  // only once it has gone.
  EXPECT_EQ(loading->getSpriteTempTipTTF()->getString(), "Not enough gold");
  const Size text = loading->getSpriteTempTipTTF()->getContentSize();
  EXPECT_EQ(loading->getSpriteTempTip()->getContentSize(), Size(text.width + 20, text.height + 10));
  // Tips do not block the scene.
  tap(centre);
  EXPECT_EQ(owner->tags.size(), 1u);

  // The tip lasts about a second, 60 frames: it is still up after 55 and gone 10 later.
  frames(55);
  EXPECT_NE(loading->getSpriteTempTip(), nullptr);
  frames(10);
  EXPECT_EQ(loading->getSpriteTempTip(), nullptr);
  EXPECT_EQ(loading->getSpriteTempTipTTF(), nullptr);
  loading->AddTemporaryTip("com_loading_bg.png", "Full of stamina", centre, 30, 255, 4, 1, 1.0f);
  EXPECT_EQ(loading->getSpriteTempTipTTF()->getString(), "Full of stamina");
}

TEST_F(OverlayTest, TheMaskDimsTheScreenButLetsTouchesThrough) {
  MaskLayer* mask = MaskLayer::create("");
  scene->addChild(mask, 2);
  LayerColor* grey = mask->getLayerColorGray();
  ASSERT_NE(grey, nullptr);
  // 150 of 255 is about 59% black, so the screen below stays visible.
  EXPECT_EQ(grey->getOpacity(), 150);
  EXPECT_EQ(grey->getColor(), Color3B(0, 0, 0));
  EXPECT_EQ(grey->getContentSize(), Size(540, 960));
  // The mask is at 2, above the button's screen at 1, so the tap has to pass through it to count.
  tap(centre);
  EXPECT_EQ(owner->tags.size(), 1u);
  mask->removeFromParent();
  EXPECT_EQ(mask->getLayerColorGray(), nullptr);
}

}  // namespace
