// Loading pictures: synchronous, asynchronous (completion on the game thread on a fixed later
// frame), missing files, files rewritten on disk, and removal of textures nothing uses.
#include <thread>

#include "RenderFixture.h"
#include "engine/base/GameThread.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

// These tests write small pictures into the test directory and check which texture object the
// cache hands back for them. Sharing, replacement and reloading show up as pointer identity, so
// the synchronous tests compare the results of addImage, getTextureForKey and reloadTexture. The
// asynchronous tests queue callbacks with addImageAsync and then step one frame to let them run,
// so the locals those callbacks capture by reference must outlive that step. The last tests cover
// which textures survive a purge and how a packaged name is resolved.
class TextureCacheTest : public RenderTest {
 protected:
  TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, SyncLoadIsSharedAndKeepsItsPixels) {
  const std::string path = writeRedBluePNG("a.png", 8, 4);
  Texture2D* t = cache()->addImage(path);
  ASSERT_NE(t, nullptr);
  // The same pointer, not merely equal pixels, proves that the second call did not build another
  // texture.
  EXPECT_EQ(cache()->addImage(path), t);
  EXPECT_EQ(cache()->getTextureForKey(path), t);
  EXPECT_EQ(t->getPixelsWide(), 8);
  EXPECT_EQ(t->getPixelsHigh(), 4);
  EXPECT_COLOR(t->getPixel(0, 0), kRed);
  // With a width of 8, columns 0 to 3 are red and 4 to 7 blue, so the opposite corners land in
  // different halves.
  EXPECT_COLOR(t->getPixel(7, 3), kBlue);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheGameThreadOnTheNextFrame) {
  const std::string path = writeRedBluePNG("async.png", 16, 16);
  // Read before the request, so that the completion frame can be compared with the frame of the
  // request itself.
  uint64_t requested = director()->getFrameCount();
  // Zero stands for "not called yet". It cannot pass for a proper completion, because requested +
  // 1 is at least 1.
  uint64_t completedAt = 0;
  bool onGameThread = false;
  Texture2D* got = nullptr;
  cache()->addImageAsync(path, [&](Texture2D* t) {
    completedAt = director()->getFrameCount();
    onGameThread = isGameThread();
    got = t;
  });
  EXPECT_EQ(completedAt, 0u);  // never inside the request
  frames(1);
  EXPECT_EQ(completedAt, requested + 1);
  EXPECT_TRUE(onGameThread);
  // Fatal, because the checks below dereference the texture.
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got, cache()->getTextureForKey(path));
  EXPECT_COLOR(got->getPixel(15, 0), kBlue);
  EXPECT_EQ(cache()->getPendingCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsRequestedInOneFrameCompleteTogetherInOrder) {
  std::vector<std::string> order;
  const std::string a = writeSolidPNG("a.png", 4, 4, kRed), b = writeSolidPNG("b.png", 4, 4, kBlue);
  cache()->addImage(b);  // already cached: still completes on the next frame
  // Each callback records its letter and whether it got a texture, so one comparison at the end
  // covers both order and outcome.
  cache()->addImageAsync(a, [&](Texture2D* t) { order.push_back(t ? "a" : "a-null"); });
  cache()->addImageAsync(b, [&](Texture2D* t) { order.push_back(t ? "b" : "b-null"); });
  cache()->addImageAsync(dir + "missing.png", [&](Texture2D* t) { order.push_back(t ? "m" : "m-null"); });
  EXPECT_TRUE(order.empty());
  frames(1);
  // The cached picture does not jump ahead of the uncached one, and the failed load keeps its
  // place in the queue.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "m-null"}));
}

TEST_F(TextureCacheTest, AsyncLoadOfAMissingOrBrokenFileCompletesWithNull) {
  const std::string broken = dir + "broken.png";
  {
    FILE* f = fopen(broken.c_str(), "wb");
    fputs("not a picture", f);
    // Closing flushes the text to disk, so the loader finds a file that exists but cannot be
    // decoded, a different failure from a missing one.
    fclose(f);
  }
  int calls = 0;
  // Starts true and would stay true if no callback ran, so it means something only together with
  // the count of 2.
  bool allNull = true;
  for (const std::string& name : {dir + "missing.png", broken}) {
    cache()->addImageAsync(name, [&](Texture2D* t) {
      ++calls;
      allNull = allNull && t == nullptr;
    });
  }
  frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(allNull);
  EXPECT_EQ(cache()->getTextureForKey(broken), nullptr);
}

TEST_F(TextureCacheTest, FileRewrittenOnDiskIsLoadedAgain) {
  const std::string path = writeSolidPNG("screenshot.png", 4, 4, kRed);
  Texture2D* first = cache()->addImage(path);
  ASSERT_NE(first, nullptr);
  // Keeps the first texture alive after the cache replaces its entry. If it were freed, the second
  // could be given the same address and the pointer comparison would prove nothing.
  RefPtr<Texture2D> keep(first);
  writeSolidPNG("screenshot.png", 6, 6, kBlue);
  Texture2D* second = cache()->addImage(path);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_COLOR(second->getPixel(0, 0), kBlue);
  EXPECT_EQ(second->getPixelsWide(), 6);
  // Whoever held the old picture still has it, unchanged.
  EXPECT_COLOR(keep->getPixel(0, 0), kRed);
}

TEST_F(TextureCacheTest, ReloadReadsTheFileEvenWhenItLooksUnchanged) {
  const std::string path = writeSolidPNG("r.png", 4, 4, kRed);
  Texture2D* first = cache()->addImage(path);
  RefPtr<Texture2D> keep(first);
  // Nothing has written to the file since the first load, so only a forced read can give a
  // different object.
  Texture2D* again = cache()->reloadTexture(path);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesThatSpritesHold) {
  const std::string used = writeSolidPNG("used.png", 4, 4, kRed);
  const std::string unused = writeSolidPNG("unused.png", 4, 4, kBlue);
  scene->addChild(Sprite::create(used));
  // The result is dropped on purpose: no sprite or local reference may hold this texture when the
  // purge runs.
  cache()->addImage(unused);
  frames(1);  // the autorelease pool lets go of the new textures
  cache()->removeUnusedTextures();
  EXPECT_NE(cache()->getTextureForKey(used), nullptr);
  EXPECT_EQ(cache()->getTextureForKey(unused), nullptr);
}

TEST_F(TextureCacheTest, PackagedTextureNamesFindThePng) {
  // "X.pvr.ccz" is shipped as "X.png" beside it.
  writeSolidPNG("sheet.png", 4, 4, kGreen);
  FileUtils* files = FileUtils::getInstance();
  const std::vector<std::string> roots = files->getResourceRoots();
  files->addResourceRootFront(dir);
  Texture2D* t = cache()->addImage("sheet.pvr.ccz");
  // Restored before the assertions, because a failed ASSERT leaves the test at once and would keep
  // the extra root in place for later tests.
  files->setResourceRoots(roots);
  ASSERT_NE(t, nullptr);
  EXPECT_COLOR(t->getPixel(1, 1), kGreen);
}

}  // namespace
