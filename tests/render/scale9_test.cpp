// Nine-slice sprites keep their corners at pixel size whatever the content size.
#include "RenderFixture.h"
#include "engine/render/Scale9Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

class Scale9Test : public RenderTest {
 protected:
  // 30 x 30: red 10 x 10 corners, green edges, blue centre (a third of each side).
  std::string writePanel() {
    return writePNG("panel.png", 30, 30, [](int x, int y) {
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      if (edgeX && edgeY) return kRed;
      if (edgeX || edgeY) return kGreen;
      return kBlue;
    });
  }
};

TEST_F(Scale9Test, CornersKeepTheirSizeEdgesAndCentreStretch) {
  Scale9Sprite* s = Scale9Sprite::create(writePanel());
  ASSERT_NE(s, nullptr);
  s->setContentSize(Size(100, 60));
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  scene->addChild(s);
  draw();
  expectInkBox(100, 100, 200, 160);
  EXPECT_EQ(count(kRed), 4 * 10 * 10);
  EXPECT_EQ(count(kBlue), 80 * 40);
  EXPECT_EQ(count(kGreen), 100 * 60 - 400 - 80 * 40);
  EXPECT_COLOR(at(109, 109), kRed);
  EXPECT_COLOR(at(110, 109), kGreen);
  EXPECT_COLOR(at(190, 150), kRed);
  EXPECT_COLOR(at(189, 149), kBlue);
}

TEST_F(Scale9Test, ExplicitInsetsAndTooSmallContentShrinkCornersTogether) {
  Scale9Sprite* s = Scale9Sprite::create(writePanel(), Rect(10, 10, 10, 10));
  s->setContentSize(Size(10, 40));  // narrower than two corners
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  scene->addChild(s);
  draw();
  EXPECT_EQ(count(kBlue), 0);
  EXPECT_EQ(count(kRed), 4 * 5 * 10);
  Box b = inkBox();
  EXPECT_FLOAT_EQ(b.x1 - b.x0, 10);
  EXPECT_FLOAT_EQ(b.y1 - b.y0, 40);
}

}  // namespace
