// Render textures read back what was drawn into them; screen captures land in the writable
// folder with their completion on the game thread after the frame.
#include "RenderFixture.h"
#include "engine/base/GameThread.h"
#include "engine/data/FileUtils.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

using namespace engine;
using namespace render_test;

namespace {

// Checks what drawing off screen leaves behind, first in render textures and then in saved screen
// captures. Texture tests draw between beginWithClear and end, then read the pixels back or add
// the texture to the scene and look at the screen. Capture tests point the shared FileUtils at a
// save folder, ask for a capture, and run a frame before looking at the result their completion
// stored.
class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, ReadsBackWhatWasDrawn) {
  RenderTexture* rt = RenderTexture::create(64, 32);
  ASSERT_NE(rt, nullptr);
  Sprite* s = Sprite::create(writeRedBluePNG("rb.png", 20, 10));
  s->setPosition(10, 5);  // bottom-left quarter of the texture... 0..20 x 0..10
  rt->beginWithClear(0, 1, 0, 1);
  rt->renderNode(s);
  rt->end();
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(rt->readPixels(rgba));
  ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
  auto pixel = [&](int x, int row) {
    // Rows are stored top first, four bytes a pixel, so y 0 of the drawing is row 31 and pixel (2,
    // 31) starts at byte (31 * 64 + 2) * 4 = 7944.
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * 64 + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  EXPECT_COLOR(pixel(2, 31), kRed);    // bottom row, left
  EXPECT_COLOR(pixel(15, 22), kBlue);  // row 22 from the top is y 9
  EXPECT_COLOR(pixel(2, 21), kGreen);  // just above the sprite
  EXPECT_COLOR(pixel(40, 0), kGreen);
  // getPixel counts y from the bottom, unlike the rows of readPixels: this is the same pixel as
  // (2, 31) above.
  EXPECT_COLOR(rt->getPixel(2, 0), kRed);
}

TEST_F(RenderTextureTest, KeepsHalfTransparentPixelsExact) {
  RenderTexture* rt = RenderTexture::create(8, 8);
  DrawNode* d = DrawNode::create();
  d->drawSolidRect({0, 0}, {8, 8}, Color4F(1, 0, 0, 0.5f));
  rt->beginWithClear(0, 0, 0, 0);
  rt->renderNode(d);
  rt->end();
  // Red stays 255 rather than 128, so the colour is read back without its alpha multiplied in.
  EXPECT_COLOR(rt->getPixel(4, 4), Color4B(255, 0, 0, 128));
  // Shown on screen over black it blends once, like the shape drawn directly.
  rt->setPosition(100, 100);
  scene->addChild(rt);
  draw();
  // 255 * 0.5 rounds to 128; applying the alpha twice would leave about 64.
  EXPECT_COLOR(at(100, 100), Color4B(128, 0, 0, 255));
}

TEST_F(RenderTextureTest, SpriteShowsTheTextureOnScreen) {
  RenderTexture* rt = RenderTexture::create(10, 10);
  rt->beginWithClear(0, 0, 1, 1);
  rt->end();
  rt->setPosition(50, 50);
  scene->addChild(rt);
  draw();
  EXPECT_EQ(count(kBlue), 100);
  EXPECT_COLOR(at(45, 45), kBlue);
  // The 10 x 10 square covers 45 up to but not including 55 on both axes.
  EXPECT_COLOR(at(55, 55), kBlack);
}

class CaptureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    oldWritable_ = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->setWritablePath(dir + "save");
  }
  void TearDown() override {
    // FileUtils is shared, so the old path must go back or later code would write to this test's
    // folder.
    FileUtils::getInstance()->setWritablePath(oldWritable_);
    RenderTest::TearDown();
  }
  std::string oldWritable_;
};

TEST_F(CaptureTest, WritesTheNextFrameAndCompletesAfterIt) {
  DrawNode* d = DrawNode::create();
  d->drawSolidRect({0, 0}, {540, 480}, Color4F::RED);
  scene->addChild(d);
  bool ok = false;
  std::string path;
  uint64_t doneAt = 0;
  captureScreen(
      [&](bool success, const std::string& p) {
        ok = success;
        path = p;
        doneAt = director()->getFrameCount();
        EXPECT_TRUE(isGameThread());
      },
      "screenshot.png");
  // Still zero: the completion must not run inside the call itself. It writes to locals by
  // reference, so it has to run before this test returns.
  EXPECT_EQ(doneAt, 0u);
  uint64_t before = director()->getFrameCount();
  frames(1);
  EXPECT_EQ(doneAt, before + 1);
  ASSERT_TRUE(ok);
  EXPECT_EQ(path, dir + "save/screenshot.png");
  Texture2D* t = TextureCache::getInstance()->addImage(path);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 540);
  // A loaded picture counts y from the top, so 950 lies in the red lower half and 10 in the black
  // upper half.
  EXPECT_COLOR(t->getPixel(10, 950), kRed);
  EXPECT_COLOR(t->getPixel(10, 10), kBlack);

  // A second capture under the same name is never served from the old cached picture.
  d->clear();
  d->drawSolidRect({0, 0}, {540, 960}, Color4F::BLUE);
  captureScreen([&](bool success, const std::string&) { ok = success; }, "screenshot.png");
  frames(1);
  ASSERT_TRUE(ok);
  // This pixel was black in the first capture, so blue can only come from the new file.
  EXPECT_COLOR(TextureCache::getInstance()->addImage(path)->getPixel(10, 10), kBlue);
}

TEST_F(CaptureTest, RefusesNamesThatLeaveTheWritableFolder) {
  for (const char* name : {"../escape.png", "sub/x.png", "/tmp/abs.png", ""}) {
    // ok starts true so that only a completion reporting failure can turn it false.
    bool called = false, ok = true;
    captureScreen(
        [&](bool success, const std::string& p) {
          called = true;
          ok = success;
          EXPECT_EQ(p, "");
        },
        name);
    frames(1);
    EXPECT_TRUE(called) << name;
    EXPECT_FALSE(ok) << name;
  }
  // From the save folder, "../escape.png" would land here.
  EXPECT_FALSE(std::filesystem::exists(dir + "escape.png"));
}

}  // namespace
