// Clipping: rectangle stencils (the board's columns), polygon and sprite stencils with an alpha
// threshold, inverted stencils, and the rectangle sets behind the fast path.
#include "RenderFixture.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

class ClippingTest : public RenderTest {
 protected:
  // A 200 x 200 white sprite centred on (100, 100) inside `clip`.
  void fillWithWhite(ClippingNode* clip) {
    Sprite* s = Sprite::create(writeSolidPNG("white.png", 200, 200, kWhite));
    s->setPosition(100, 100);
    clip->addChild(s);
  }
};

TEST_F(ClippingTest, RectangleStencilShowsChildrenOnlyInside) {
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect({20, 30}, {70, 50}, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  scene->addChild(clip);
  fillWithWhite(clip);
  draw();
  expectInkBox(20, 30, 70, 50);
  EXPECT_EQ(count(kWhite), 50 * 20);
}

TEST_F(ClippingTest, ColumnStencilsThatTouchOrOverlapNeverDrawTwice) {
  // Columns of different heights, two overlapping: half-transparent children must come out the
  // same everywhere inside (drawn once), black outside.
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect({0, 0}, {20, 100}, Color4F::WHITE);
  stencil->drawSolidRect({20, 10}, {40, 80}, Color4F::WHITE);
  stencil->drawSolidRect({30, 0}, {60, 60}, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  scene->addChild(clip);
  Sprite* s = Sprite::create(writeSolidPNG("half.png", 200, 200, Color4B(255, 255, 255, 128)));
  s->setPosition(100, 100);
  clip->addChild(s);
  draw();
  const Color4B once(128, 128, 128, 255);
  EXPECT_COLOR(at(10, 90), once);
  EXPECT_COLOR(at(25, 70), once);
  EXPECT_COLOR(at(35, 50), once);  // in both the second and third columns
  EXPECT_COLOR(at(55, 5), once);
  EXPECT_COLOR(at(25, 5), kBlack);  // below the second column
  EXPECT_COLOR(at(50, 70), kBlack);
  EXPECT_EQ(count(once), 20 * 100 + 20 * 70 + 30 * 60 - 10 * 50);  // the overlap once
}

TEST_F(ClippingTest, StencilMovesWithTheClippingNode) {
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect({0, 0}, {10, 10}, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setPosition(50, 60);
  scene->addChild(clip);
  Sprite* s = Sprite::create(writeSolidPNG("white.png", 400, 400, kWhite));
  clip->addChild(s);
  draw();
  expectInkBox(50, 60, 60, 70);
}

TEST_F(ClippingTest, InvertedRectangleStencilCutsAHole) {
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect({50, 50}, {150, 150}, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setInverted(true);
  scene->addChild(clip);
  fillWithWhite(clip);
  draw();
  EXPECT_COLOR(at(100, 100), kBlack);
  EXPECT_COLOR(at(10, 10), kWhite);
  EXPECT_COLOR(at(160, 100), kWhite);
  EXPECT_EQ(count(kWhite), 200 * 200 - 100 * 100);
}

TEST_F(ClippingTest, TurnedStencilClipsToATriangleShape) {
  // A rotated clipping node can no longer clip by rectangles: the mask path takes over.
  DrawNode* stencil = DrawNode::create();
  const Vec2 tri[3] = {{0, 0}, {100, 0}, {0, 100}};
  stencil->drawPolygon(tri, 3, Color4F::WHITE, 0, Color4F::WHITE);
  ClippingNode* clip = ClippingNode::create(stencil);
  scene->addChild(clip);
  fillWithWhite(clip);
  draw();
  EXPECT_COLOR(at(10, 10), kWhite);
  EXPECT_COLOR(at(90, 90), kBlack);  // beyond the long side
  EXPECT_COLOR(at(40, 40), kWhite);
  EXPECT_NEAR(count(kWhite), 5000, 100);
}

TEST_F(ClippingTest, SpriteStencilWithThresholdUsesItsOpaquePixels) {
  // A 60 x 60 stencil picture whose left half is opaque and right half 25 % alpha.
  const std::string mask = writePNG("mask.png", 60, 60, [](int x, int) {
    return x < 30 ? Color4B(255, 255, 255, 255) : Color4B(255, 255, 255, 64);
  });
  for (float threshold : {0.5f, 1.0f}) {
    SCOPED_TRACE(threshold);
    scene->removeAllChildren();
    Sprite* stencil = Sprite::create(mask);
    stencil->setPosition(100, 100);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(threshold);
    scene->addChild(clip);
    fillWithWhite(clip);
    draw();
    EXPECT_COLOR(at(80, 100), kWhite);
    // Below the threshold the faint half does not count; at 1 the whole rectangle does.
    EXPECT_COLOR(at(120, 100), threshold < 1 ? kBlack : kWhite);
    EXPECT_COLOR(at(140, 100), kBlack);
    EXPECT_EQ(count(kWhite), threshold < 1 ? 30 * 60 : 60 * 60);
  }
}

TEST_F(ClippingTest, InvertedSpriteStencilShowsEverythingButIt) {
  Sprite* stencil = Sprite::create(writeSolidPNG("m.png", 20, 20, kWhite));
  stencil->setPosition(100, 100);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setInverted(true);
  clip->setAlphaThreshold(0.5f);
  scene->addChild(clip);
  fillWithWhite(clip);
  draw();
  EXPECT_COLOR(at(100, 100), kBlack);
  EXPECT_EQ(count(kWhite), 200 * 200 - 20 * 20);
}

TEST_F(ClippingTest, TwoMaskedClipsInOneFrameKeepTheirOwnContent) {
  // Each masked clip draws through scratch pictures; the second must not reuse the first's
  // before the frame is finished.
  const std::string mask = writeSolidPNG("m.png", 40, 40, kWhite);
  const Color4B colours[2] = {kRed, kBlue};
  for (int i = 0; i < 2; ++i) {
    Sprite* stencil = Sprite::create(mask);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(100 + i * 100.0f, 100);
    scene->addChild(clip);
    Sprite* content = Sprite::create(writeSolidPNG(i ? "b.png" : "r.png", 60, 60, colours[i]));
    clip->addChild(content);
  }
  draw();
  EXPECT_COLOR(at(100, 100), kRed);
  EXPECT_COLOR(at(200, 100), kBlue);
  EXPECT_EQ(count(kRed), 40 * 40);
  EXPECT_EQ(count(kBlue), 40 * 40);
}

TEST_F(ClippingTest, NestedClipsIntersect) {
  DrawNode* outer = DrawNode::create();
  outer->drawSolidRect({0, 0}, {100, 100}, Color4F::WHITE);
  ClippingNode* a = ClippingNode::create(outer);
  scene->addChild(a);
  const Vec2 diamond[4] = {{50, 0}, {150, 50}, {50, 100}, {-50, 50}};
  DrawNode* inner = DrawNode::create();
  inner->drawPolygon(diamond, 4, Color4F::WHITE, 0, Color4F::WHITE);
  ClippingNode* b = ClippingNode::create(inner);
  a->addChild(b);
  fillWithWhite(b);
  draw();
  Box box = inkBox();
  EXPECT_FLOAT_EQ(box.x0, 0);
  EXPECT_FLOAT_EQ(box.x1, 100);
  EXPECT_COLOR(at(50, 50), kWhite);
  EXPECT_COLOR(at(2, 2), kBlack);  // inside the square, outside the diamond
}

TEST_F(ClippingTest, NoStencilShowsNothingUnlessInverted) {
  ClippingNode* clip = ClippingNode::create();
  scene->addChild(clip);
  fillWithWhite(clip);
  draw();
  EXPECT_EQ(count(kWhite), 0);
  clip->setInverted(true);
  draw();
  EXPECT_EQ(count(kWhite), 200 * 200);
}

TEST(DisjointRects, UnionAndComplementCoverEachPixelOnce) {
  const std::vector<SDL_Rect> in{{0, 0, 10, 10}, {5, 5, 10, 10}, {20, 0, 5, 5}, {10, 0, 10, 10}};
  const SDL_Rect bounds{0, 0, 30, 20};
  for (bool complement : {false, true}) {
    std::vector<int> hits(30 * 20, 0);
    for (const SDL_Rect& r : disjointRects(in, bounds, complement))
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++hits[y * 30 + x];
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        bool inside = false;
        for (const SDL_Rect& r : in) inside = inside || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
        EXPECT_EQ(hits[y * 30 + x], inside != complement ? 1 : 0) << x << "," << y << " complement " << complement;
      }
  }
}

}  // namespace
