// The share panel: the screenshot in its frame, the line that says what a share earns in each
// game module, the five share buttons and close, and the drop-and-bounce in and slide out.
#include <gmock/gmock.h>

#include <filesystem>

#include "SideFixture.h"
#include "lobby/Share.h"

using namespace engine;
using side_testing::all;
using side_testing::contains;
using side_testing::framesUnder;
using side_testing::textsUnder;

namespace {

class ShareTest : public side_testing::SideTest {
 protected:
  // A picture of the scene as it is, saved as the play scene saves its screenshot.
  std::string screenshot() {
    Sprite* bg = Sprite::create("main_bg.jpg");
    bg->setPosition(270, 480);
    scene->addChild(bg, 0);
    const std::string path = data.file("screenshot.png");
    EXPECT_TRUE(director()->saveScreenshot(path));
    bg->removeFromParent();
    return path;
  }
  CShare* open(const std::string& path, int module) {
    CPlayerData::Instance()->SetModuelTag(module);
    panel = CShare::create(path.c_str());
    panel->setCallbackFunc(owner.get(), &screen_testing::Owner::Clicked);
    scene->addChild(panel, 1);
    panel->SetUI();
    return panel;
  }
  // The second line, under the buttons; "" when there is none.
  std::string rewardLine() const {
    for (Label* l : all<Label>(panel))
      if (std::abs(l->getPositionY() - 960 * (1 - 0.927f)) < 0.5f) return l->getString();
    return "";
  }

  CShare* panel = nullptr;
};

TEST_F(ShareTest, TheSecondLineSaysWhatASharePaysInEachModule) {
  _LoginInfo login;
  login.shareReward = 120;
  CMatchData::Instance()->SetLoginInfo(login);
  const std::string path = screenshot();
  const std::pair<int, const char*> cases[] = {
      {0, "Share with friends to get stamina!"}, {1, "Share and get 120 gold!"}, {2, ""}};
  for (const auto& [module, line] : cases) {
    SCOPED_TRACE(module);
    open(path, module);
    EXPECT_EQ(rewardLine(), line);
    EXPECT_TRUE(contains(textsUnder(panel), "Share"));
    panel->removeFromParent();
  }
}

TEST_F(ShareTest, TheScreenshotSitsInTheFrameAtTheShareScale) {
  open(screenshot(), 0);
  Sprite* shot = panel->getSpriteBackGround();
  ASSERT_EQ(shot->getParent(), panel);
  EXPECT_EQ(shot->getContentSize(), Size(540, 960));
  EXPECT_NEAR(shot->getScale(), CMatchData::Instance()->GetShareScaleFactor(), 1e-5);
  EXPECT_NEAR(shot->getScale(), 0.672f, 1e-3);
  EXPECT_EQ(shot->getPosition(), Vec2(270, 960 * (1 - 0.464f)));
  EXPECT_TRUE(contains(framesUnder(panel), "share_bg.png"));
  // The frame is drawn over the picture, which shows through its window.
  const auto& drawn = panel->getSortedChildren();
  const auto at = [&](const std::string& frame) {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (contains(framesUnder(drawn[i]), frame) && drawn[i] != shot) return i;
    return drawn.size();
  };
  EXPECT_LT(std::find(drawn.begin(), drawn.end(), shot) - drawn.begin(), static_cast<long>(at("share_bg.png")));
}

TEST_F(ShareTest, EveryButtonReportsItsTarget) {
  open(screenshot(), 0);
  frames(60);
  std::vector<ControlButton*> buttons = all<ControlButton>(panel);
  ASSERT_EQ(buttons.size(), 6u);
  for (ControlButton* b : buttons) tap(screen_testing::centreOf(b));
  EXPECT_THAT(owner->tags, testing::UnorderedElementsAre(0, 2, 3, 4, 5, 6));
  // The five share buttons stand on one line, the close button in the top-right corner.
  for (ControlButton* b : buttons) {
    const Vec2 c = screen_testing::centreOf(b);
    if (c.x > 480) {
      EXPECT_NEAR(c.y, 960 * (1 - 0.058f), 1);
    } else {
      EXPECT_NEAR(c.y, 960 * (1 - 0.87f), 1);
    }
  }
}

TEST_F(ShareTest, ItDropsInWithFourBouncesAndSlidesBackOut) {
  open(screenshot(), 0);
  EXPECT_FLOAT_EQ(panel->getPositionY(), 960);  // half the screen and half itself above
  frames(18);
  EXPECT_NEAR(panel->getPositionY(), -20, 0.5f);
  frames(6);
  EXPECT_NEAR(panel->getPositionY(), 20, 0.5f);
  frames(6);
  EXPECT_NEAR(panel->getPositionY(), -10, 0.5f);
  frames(6);
  EXPECT_NEAR(panel->getPositionY(), 10, 0.5f);
  frames(7);
  EXPECT_NEAR(panel->getPositionY(), 0, 0.5f);
  panel->CloseEffect();
  frames(10);
  EXPECT_GT(panel->getPositionY(), 100);
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ShareTest, AMissingScreenshotStillOpensThePanel) {
  open(data.file("no such picture.png"), 0);
  frames(60);
  EXPECT_EQ(panel->getSpriteBackGround()->getContentSize(), Size(0, 0));
  EXPECT_EQ(all<ControlButton>(panel).size(), 6u);
}

TEST_F(ShareTest, ThePanelTakesEveryTouch) {
  ExpectCoversTouchesAt({270, 672}, [this] {
    open(screenshot(), 0);
    frames(60);
  });
}

}  // namespace
