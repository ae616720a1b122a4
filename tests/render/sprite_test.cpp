// Where sprites land: position, anchor, scale, rotation, opacity, inherited transforms, and
// which of two overlapping sprites is on top.
#include "RenderFixture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

class SpriteTest : public RenderTest {
 protected:
  // A 40 x 20 picture: left half red, right half blue.
  Sprite* addRedBlue(Node* parent = nullptr) {
    Sprite* s = Sprite::create(writeRedBluePNG("rb.png", 40, 20));
    EXPECT_NE(s, nullptr);
    (parent ? parent : scene)->addChild(s);
    return s;
  }
};

struct Placement {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  float scaleX, scaleY;
  float rotation;
  // Expected ink rectangle in scene coordinates, and a point that must be red and one blue.
  float x0, y0, x1, y1;
  Vec2 red, blue;
};

class SpritePlacementTest : public SpriteTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacementTest, LandsOnTheExpectedPixels) {
  const Placement& p = GetParam();
  Sprite* s = addRedBlue();
  s->setPosition(p.position);
  s->setAnchorPoint(p.anchor);
  s->setScale(p.scaleX, p.scaleY);
  s->setRotation(p.rotation);
  draw();
  expectInkBox(p.x0, p.y0, p.x1, p.y1);
  EXPECT_COLOR(at(p.red.x, p.red.y), kRed);
  EXPECT_COLOR(at(p.blue.x, p.blue.y), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacementTest,
    ::testing::Values(
        Placement{"centred", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 80, 90, 120, 110, {81, 100}, {119, 100}},
        Placement{"bottomLeftAnchor", {100, 100}, {0, 0}, 1, 1, 0, 100, 100, 140, 120, {101, 101}, {139, 119}},
        Placement{"topRightAnchor", {100, 100}, {1, 1}, 1, 1, 0, 60, 80, 100, 100, {61, 81}, {99, 99}},
        Placement{"doubled", {100, 100}, {0.5f, 0.5f}, 2, 2, 0, 60, 80, 140, 120, {61, 100}, {139, 100}},
        // At half size or less the half-size copy of the picture is sampled.
        Placement{"halved", {100, 100}, {0.5f, 0.5f}, 0.5f, 0.5f, 0, 90, 95, 110, 105, {90, 100}, {109, 100}},
        Placement{"quarter", {100, 100}, {0, 0}, 0.25f, 0.25f, 0, 100, 100, 110, 105, {100, 100}, {109, 104}},
        Placement{"mirrored", {100, 100}, {0.5f, 0.5f}, -1, 1, 0, 80, 90, 120, 110, {119, 100}, {81, 100}},
        // Clockwise: the left (red) half turns to the top.
        Placement{"quarterTurn", {100, 100}, {0.5f, 0.5f}, 1, 1, 90, 90, 80, 110, 120, {100, 119}, {100, 81}},
        Placement{"halfTurn", {100, 100}, {0.5f, 0.5f}, 1, 1, 180, 80, 90, 120, 110, {119, 100}, {81, 100}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, TurnedByFortyFiveDegreesCoversADiamond) {
  Sprite* s = Sprite::create(writeSolidPNG("w.png", 40, 40, kWhite));
  scene->addChild(s);
  s->setPosition(200, 200);
  s->setRotation(45);
  draw();
  const float half = 40 / std::sqrt(2.0f);
  Box b = inkBox();
  EXPECT_NEAR(b.x0, 200 - half, 1);
  EXPECT_NEAR(b.x1, 200 + half, 1);
  EXPECT_NEAR(b.y0, 200 - half, 1);
  EXPECT_NEAR(b.y1, 200 + half, 1);
  // Corners of the unturned square are now outside, the tips of the diamond inside.
  EXPECT_COLOR(at(181, 181), kBlack);
  EXPECT_COLOR(at(200, 200 + half - 2), kWhite);
  EXPECT_NEAR(count(kWhite), 1600, 40);
}

TEST_F(SpriteTest, SkewLeansThePictureIntoAParallelogram) {
  Sprite* s = Sprite::create(writeSolidPNG("w.png", 20, 20, kWhite));
  scene->addChild(s);
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  s->setSkewX(45);  // the top edge moves right by the height
  draw();
  // Pixels count by their centres: the top row's span ends at 139.5, so pixel 139 stays out.
  expectInkBox(100, 100, 139, 120);
  EXPECT_EQ(count(kWhite), 400);  // a parallelogram keeps the square's area
  EXPECT_COLOR(at(101, 101), kWhite);
  EXPECT_COLOR(at(101, 118), kBlack);
  EXPECT_COLOR(at(137, 118), kWhite);
}

TEST_F(SpriteTest, OpacityAndTintMultiplyThePicture) {
  Sprite* s = addRedBlue();
  s->setPosition(100, 100);
  s->setOpacity(128);
  Sprite* tinted = addRedBlue();
  tinted->setPosition(300, 100);
  tinted->setColor(Color3B(128, 128, 128));
  draw();
  EXPECT_COLOR(at(85, 100), Color4B(128, 0, 0, 255));
  EXPECT_COLOR(at(115, 100), Color4B(0, 0, 128, 255));
  EXPECT_COLOR(at(285, 100), Color4B(128, 0, 0, 255));
}

TEST_F(SpriteTest, HalfTransparentPixelsBlendWithWhatIsBelow) {
  Sprite* below = Sprite::create(writeSolidPNG("white.png", 20, 20, kWhite));
  scene->addChild(below);
  below->setPosition(100, 100);
  Sprite* above = Sprite::create(writeSolidPNG("halfred.png", 20, 20, Color4B(255, 0, 0, 128)));
  scene->addChild(above);
  above->setPosition(100, 100);
  draw();
  EXPECT_COLOR(at(100, 100), Color4B(255, 127, 127, 255));
}

TEST_F(SpriteTest, ChildInheritsItsParentsTransform) {
  Node* parent = Node::create();
  scene->addChild(parent);
  parent->setPosition(200, 300);
  parent->setScale(2);
  parent->setRotation(90);
  Sprite* child = Sprite::create(writeRedBluePNG("sq.png", 10, 10));
  parent->addChild(child);
  child->setPosition(10, 0);
  draw();
  // (10, 0) doubled is (20, 0), turned clockwise is (0, -20): the child is centred on (200, 280),
  // 20 x 20, red half on top.
  Box b = inkBox();
  EXPECT_FLOAT_EQ(b.x0, 190);
  EXPECT_FLOAT_EQ(b.x1, 210);
  EXPECT_FLOAT_EQ(b.y0, 270);
  EXPECT_FLOAT_EQ(b.y1, 290);
  EXPECT_COLOR(at(200, 289), kRed);
  EXPECT_COLOR(at(200, 271), kBlue);
}

TEST_F(SpriteTest, ZOrderThenArrivalDecideWhatIsOnTop) {
  const std::string red = writeSolidPNG("r.png", 20, 20, kRed);
  const std::string blue = writeSolidPNG("b.png", 20, 20, kBlue);
  const std::string green = writeSolidPNG("g.png", 20, 20, kGreen);
  auto put = [&](const std::string& file, int z) {
    Sprite* s = Sprite::create(file);
    s->setPosition(100, 100);
    scene->addChild(s, z);
    return s;
  };
  Sprite* r = put(red, 1);
  put(blue, 0);  // added later but lower z
  draw();
  EXPECT_COLOR(at(100, 100), kRed);

  Sprite* g = put(green, 1);  // same z as red, added later: on top
  draw();
  EXPECT_COLOR(at(100, 100), kGreen);

  scene->reorderChild(r, 1);  // reordering counts as arriving again
  draw();
  EXPECT_COLOR(at(100, 100), kRed);

  g->setLocalZOrder(2);
  draw();
  EXPECT_COLOR(at(100, 100), kGreen);
}

TEST_F(SpriteTest, NegativeZChildrenDrawBelowTheirParent) {
  Sprite* parent = Sprite::create(writeSolidPNG("r.png", 20, 20, kRed));
  scene->addChild(parent);
  parent->setPosition(100, 100);
  Sprite* under = Sprite::create(writeSolidPNG("b.png", 40, 40, kBlue));
  parent->addChild(under, -1);
  under->setPosition(10, 10);
  draw();
  EXPECT_COLOR(at(100, 100), kRed);   // the parent covers the child
  EXPECT_COLOR(at(115, 115), kBlue);  // the child shows around it
}

TEST_F(SpriteTest, FlipsMirrorThePictureInPlace) {
  Sprite* s = addRedBlue();
  s->setPosition(100, 100);
  s->setFlippedX(true);
  draw();
  EXPECT_COLOR(at(85, 100), kBlue);
  EXPECT_COLOR(at(115, 100), kRed);
  Box b = inkBox();
  EXPECT_FLOAT_EQ(b.x0, 80);
  EXPECT_FLOAT_EQ(b.x1, 120);
}

TEST_F(SpriteTest, InvisibleSpritesAndTheirChildrenAreNotDrawn) {
  Sprite* s = addRedBlue();
  s->setPosition(100, 100);
  Sprite* child = addRedBlue(s);
  child->setPosition(100, 100);
  s->setVisible(false);
  draw();
  EXPECT_TRUE(inkBox().empty());
}

TEST_F(SpriteTest, GrayFlagDrawsLuminanceOnly) {
  Sprite* s = addRedBlue();
  s->setPosition(100, 100);
  s->setGray(true);
  draw();
  Color4B left = at(85, 100), right = at(115, 100);
  EXPECT_EQ(left.r, left.g);
  EXPECT_EQ(left.g, left.b);
  EXPECT_NEAR(left.r, 76, 2);  // red's luminance
  EXPECT_NEAR(right.r, 29, 2);  // blue's
  s->setGray(false);
  draw();
  EXPECT_COLOR(at(85, 100), kRed);
}

TEST_F(SpriteTest, ClearColourShowsWhereNothingOpaqueCoversTheFrame) {
  director()->setClearColor(Color4B(0, 0, 80, 255));
  Sprite* bg = Sprite::create(writeSolidPNG("bg.png", 540, 960, kRed));
  bg->setPosition(270, 480);
  scene->addChild(bg);
  draw();
  EXPECT_COLOR(at(5, 5), kRed);
  bg->setOpacity(128);  // no longer hides the clear colour
  draw();
  EXPECT_COLOR(at(5, 5), Color4B(128, 0, 40, 255));
  bg->removeFromParent();
  draw();
  EXPECT_COLOR(at(5, 5), Color4B(0, 0, 80, 255));
}

TEST_F(SpriteTest, MissingFileGivesNoSprite) {
  EXPECT_EQ(Sprite::create(dir + "nothing.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

}  // namespace
