// Progress timers: bars from a midpoint, radial sweeps, and the ProgressTo action driving them.
#include "RenderFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ProgressTimer.h"

using namespace engine;
using namespace render_test;

namespace {

// Draws progress timers into a test scene and checks the pixels they leave. addBar places the same
// white bar each time, so the parameterised bar cases, the empty bar and the ProgressTo test
// differ only in midpoint, change rate and percentage. The radial test builds its own square timer
// and redraws it after each change. Pixels are looked up with y growing upwards, so a larger y is
// nearer the top.
class ProgressTest : public RenderTest {
 protected:
  // A 100 x 40 white bar centred on (200, 200): x 150..250, y 180..220.
  ProgressTimer* addBar(Vec2 midpoint, Vec2 rate, float percent) {
    ProgressTimer* p = ProgressTimer::create(Sprite::create(writeSolidPNG("bar.png", 100, 40, kWhite)));
    p->setType(ProgressTimer::Type::BAR);
    p->setMidpoint(midpoint);
    p->setBarChangeRate(rate);
    p->setPercentage(percent);
    p->setPosition(200, 200);
    scene->addChild(p);
    return p;
  }
};

// The midpoint stays in place while the bar fills: with rate {1, 0}, half of 100 is 50 wide and
// starts at 150 + midpoint.x * (100 - 50), so at 150, 175 or 200.
struct BarCase {
  const char* name;
  Vec2 midpoint, rate;
  float percent;
  float x0, y0, x1, y1;
};

class BarTest : public ProgressTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, FillsTheExpectedPartOfItsRectangle) {
  const BarCase& c = GetParam();
  addBar(c.midpoint, c.rate, c.percent);
  draw();
  expectInkBox(c.x0, c.y0, c.x1, c.y1);
  // The box fixes only the outer edges; the exact count also rules out holes and blended borders,
  // as in 50 * 20 = 1000 for bothAxesHalf.
  EXPECT_EQ(count(kWhite), static_cast<int>((c.x1 - c.x0) * (c.y1 - c.y0)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarTest,
    ::testing::Values(BarCase{"halfFromLeft", {0, 0.5f}, {1, 0}, 50, 150, 180, 200, 220},
                      BarCase{"halfFromRight", {1, 0.5f}, {1, 0}, 50, 200, 180, 250, 220},
                      BarCase{"halfFromCentre", {0.5f, 0.5f}, {1, 0}, 50, 175, 180, 225, 220},
                      BarCase{"quarterFromBottom", {0.5f, 0}, {0, 1}, 25, 150, 180, 250, 190},
                      BarCase{"full", {0, 0}, {1, 0}, 100, 150, 180, 250, 220},
                      BarCase{"bothAxesHalf", {0, 0}, {1, 1}, 50, 150, 180, 200, 200}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, EmptyBarDrawsNothing) {
  addBar({0, 0}, {1, 0}, 0);
  draw();
  EXPECT_TRUE(inkBox().empty());
}

TEST_F(ProgressTest, RadialSweepsClockwiseFromTwelve) {
  // No type is set here, so the test also relies on radial being the default.
  ProgressTimer* p = ProgressTimer::create(Sprite::create(writeSolidPNG("disc.png", 100, 100, kWhite)));
  p->setPosition(200, 200);  // x 150..250, y 150..250
  p->setPercentage(25);
  scene->addChild(p);
  draw();
  // A quarter clockwise from twelve o'clock is the top-right quadrant.
  EXPECT_COLOR(at(230, 230), kWhite);
  EXPECT_COLOR(at(170, 230), kBlack);
  EXPECT_COLOR(at(230, 170), kBlack);
  EXPECT_NEAR(count(kWhite), 2500, 60);

  p->setPercentage(62.5f);  // down to half past seven: right half and a triangle of bottom-left
  draw();
  EXPECT_COLOR(at(230, 170), kWhite);
  EXPECT_COLOR(at(190, 160), kWhite);
  EXPECT_COLOR(at(160, 190), kBlack);
  // The right half is 5000 pixels and the triangle half of a 2500 quadrant; the slack covers
  // pixels cut by the slanted edge.
  EXPECT_NEAR(count(kWhite), 6250, 100);

  p->setReverseDirection(true);
  p->setPercentage(25);  // counter-clockwise: the top-left quadrant
  draw();
  EXPECT_COLOR(at(170, 230), kWhite);
  EXPECT_COLOR(at(230, 230), kBlack);
}

TEST_F(ProgressTest, ProgressToDrivesThePercentage) {
  ProgressTimer* p = addBar({0, 0}, {1, 0}, 10);
  p->runAction(ProgressTo::create(0.5f, 60));
  frames(15);  // half the time
  // 10 + (60 - 10) / 2 = 35.
  EXPECT_NEAR(p->getPercentage(), 35, 0.5);
  frames(15);
  EXPECT_FLOAT_EQ(p->getPercentage(), 60);
  p->setPercentage(140);
  EXPECT_FLOAT_EQ(p->getPercentage(), 100);
}

}  // namespace
